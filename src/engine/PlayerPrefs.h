#pragma once
#include <string>

// Key-value preference store, written through to one JSON file ("prefs.json") in the data
// folder atomically on every change. Values are typed; asking for a key with another type
// answers the default.
class PlayerPrefs {
public:
    static void Load();              // reads the file of the current data folder (damaged file: logged, empty)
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
    static void Save();
};
