#pragma once
#include <string>
#include <vector>

// Plain-text log lines to standard error, also kept in memory so tests can read them.
class Debug {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);

    // Every line logged since the last ClearLines (message text only, no level prefix).
    static const std::vector<std::string>& Lines();
    static void ClearLines();
    // True when some logged line contains the text.
    static bool Contains(const std::string& text);
    // Silence standard error (tests keep the in-memory list).
    static void SetQuiet(bool quiet);
};
