#pragma once
#include <optional>
#include <string>
#include <vector>

// Text resources under the content folder, looked up by path without extension:
// "Settings/config" -> content/Settings/config.xml (then .json, .txt).
class Resources {
public:
    static void SetContentRoot(const std::string& folder);
    static const std::string& ContentRoot();
    // Finds the content folder next to the executable (or its parents); empty when none.
    static std::string FindContentRoot(const std::string& executablePath);

    static std::optional<std::string> LoadText(const std::string& path);
    static bool TextExists(const std::string& path);
    // Resource paths (without extension) of the text files directly in a folder, sorted.
    static std::vector<std::string> ListFolder(const std::string& folder);
};
