#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The persistent data folder: $XDG_DATA_HOME/<game>/, else ~/.local/share/<game>/,
// or a folder given on the command line. File names are relative to it.
class Storage {
public:
    static void SetDataFolder(const std::string& folder);   // creates it when missing
    static const std::string& DataFolder();
    static std::string DefaultDataFolder(const std::string& gameName);

    static std::string PathOf(const std::string& fileName);
    static bool Exists(const std::string& fileName);
    static std::optional<std::vector<uint8_t>> ReadAll(const std::string& fileName);
    // The file's size in bytes; none when it is missing or cannot be asked.
    static std::optional<uintmax_t> SizeOf(const std::string& fileName);
    // Writes a temporary file in the same folder, flushes it and renames it over the target,
    // so a crash mid-write never leaves a torn file. Returns false (and logs) on failure.
    static bool WriteAllAtomic(const std::string& fileName, const std::vector<uint8_t>& bytes);
    static bool WriteAllAtomic(const std::string& fileName, const std::string& text);
    static bool Delete(const std::string& fileName);
    // Renames a file that could not be read to "<name>.damaged-<tag>" so a later write cannot
    // destroy it; only the `keep` newest such copies stay. Answers the new path, none on failure.
    static std::optional<std::string> KeepAside(const std::string& fileName, const std::string& tag, size_t keep = 3);
};
