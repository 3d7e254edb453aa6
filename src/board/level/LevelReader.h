#pragma once
#include <string>
#include <pugixml.hpp>
#include "board/level/BoardObjectKind.h"
#include "board/level/CellGrid.h"
#include "board/level/TileColors.h"

class LevelData;

// Reads a level file into a LevelData. Stops at the first fault of the file (a missing part,
// a layer smaller than the map, a row short of numbers, an unknown cell code, a value that is
// not the number it must be) with one log line naming the file and, where it applies, the
// layer and cell; the level is then refused.
class LevelReader {
public:
    LevelReader(LevelData& level, std::string filePath, bool configurePowerups);
    bool Read(const std::string& xml);

    // Largest map the reader accepts; bigger sizes are taken as damage.
    static constexpr int kMaxRows = 64;
    static constexpr int kMaxCols = 16;

    // The first node of the list (the children of parent) with that element name and, when
    // nameAttr is given, that attribute "name".
    static pugi::xml_node FindNode(const pugi::xml_node& parent, const std::string& name, const char* nameAttr = nullptr);
    static const char* GetAttribute(const pugi::xml_node& node, const std::string& name);
    // The value of the layer's property, or none.
    static const char* GetLayerProperty(const pugi::xml_node& layerNode, const std::string& propName);

private:
    bool Fail(const std::string& message);
    bool GetLayerData(const pugi::xml_node& layerNode, CellGrid& out);
    bool CheckCodes(const CellGrid& grid, const char* layerWord, bool (*valid)(uint32_t));
    bool ReadCoachLayers(const pugi::xml_node& map);
    bool ApplyProperty(const std::string& name, const std::string& value);
    bool ReadTutorialSteps(const pugi::xml_node& map, int count);
    bool ReadDeeds(const pugi::xml_node& map, int count);
    bool ParseIntProperty(const std::string& name, const std::string& value, int& out);
    void AddTileGoal(BoardObjectKind kind, TileColors color, int amount);

    LevelData& level_;
    std::string path_;
    bool configurePowerups_;
    int tutorialCount_ = -1;
    int deedCount_ = -1;
};
