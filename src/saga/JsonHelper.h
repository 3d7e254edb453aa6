#pragma once
#include <optional>
#include <string>
#include <vector>
#include "engine/Math.h"

// The endless map's three data files: each a JSON object whose member "Items" is the array
// of records. Members are read by name; an absent one keeps the field's default.
struct MapParams {
    // Defaults that draw a usable map when the data leaves a value out; a size of zero would
    // make the fit divide by zero.
    float zoomMin = 1;
    float zoomMax = 2;
    float zoomLevel = 1;
    float zoomSensitivity = 1;
    float mapWidth = 20.48f;
    float mapHeight = 40.96f;
    float chapterLevelsOffset = 0;
    float backGroundOffset = 0;
};

struct SpriteObject {
    std::string spriteName;
    bool flipx = false;
    bool flipy = false;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale;
    int orderInLayer = 0;
};

struct LevelObject {
    Vector3 position;
    Vector3 rotation;
    Vector3 scale;
    int levelNum = 0;
    std::string levelNumText;
};

class JsonHelper {
public:
    // The records of "Items"; none (and a log line naming `what`) when the text is not such
    // an object. A record that is not an object, or a member of the wrong type, is skipped.
    static std::optional<std::vector<SpriteObject>> SpritesFromJson(const std::string& json, const std::string& what);
    static std::optional<std::vector<LevelObject>> LevelsFromJson(const std::string& json, const std::string& what);
    // The last record wins; members it leaves out keep the defaults, and sizes or zoom limits
    // that cannot work are replaced by the defaults.
    static std::optional<MapParams> ParamsFromJson(const std::string& json, const std::string& what);

    static std::string ToJson(const std::vector<LevelObject>& items);
};
