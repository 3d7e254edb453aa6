#pragma once
#include <map>
#include <optional>
#include <string>
#include "engine/Component.h"

// The persistent controller: configuration table, loading overlay and scene changes.
class MainController : public Behaviour {
public:
    // The stored value ("" when the key is absent or has no value).
    static std::string GetConfigValue(const std::string& key);
    // Replaces the value of an existing key in memory; unknown keys are ignored.
    static void SetConfigValue(const std::string& key, const std::string& value);
    // Reads "Settings/config": android, then general, then extradata (inner XML), later wins.
    static void LoadConfigFile();
    // Same, from XML text (tests, tools).
    static void LoadConfigText(const std::string& xml);
    static bool HasConfigKey(const std::string& key);

    static inline std::map<std::string, std::optional<std::string>> configValues;
};
