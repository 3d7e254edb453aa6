#pragma once
#include <functional>
#include <string>

// Key-value preference store, written through to one compact JSON object of flat values
// ("prefs.json") in the data folder atomically on every change. Values are typed; asking for a
// key with another type answers the default.
class PlayerPrefs {
public:
    // Reads the file of the current data folder. A damaged file (larger than 1 MB, not one JSON
    // object, nested deeper than flat values, or with bytes after the value) is logged and read
    // as empty, and
    // kept aside as "prefs.json.damaged-<date>" before the first write over it.
    static void Load();
    static void Reset();             // forget everything in memory (tests, new data folder)

    static std::string GetString(const std::string& key, const std::string& def = "");
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // False when the file could not be written; the handler (if any) is told each time.
    static bool Save();
    static void SetSaveFailedHandler(std::function<void()> handler);
};
