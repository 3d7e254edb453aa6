#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "board/level/TileColors.h"

// A level's spawn rule: per board column the tile types that may drop in there, and the
// colours the level uses.
class TileSpawner {
public:
    enum class TileTypes : int32_t {
        Orange = 0,
        White = 1,
        Red = 2,
        Purple = 3,
        Green = 4,
        Blue = 5,
        Blink = 28,
        Pumpkin = 29,
        MysteryTileOrange = 30,
        MysteryTileWhite = 31,
        MysteryTileRed = 32,
        MysteryTilePurple = 33,
        MysteryTileGreen = 34,
        MysteryTileBlue = 35,
        Invalid = 99
    };

    std::vector<std::vector<TileTypes>> spawnedPoolMatrix;
    std::vector<TileColors> possibleColors;

    void clearTilePool();
    void generateTilePool(int colNum, const std::string& ruleString, const std::string& fileName);

    TileTypes getTileAt(int colNum);
    TileTypes getNormalTileAt(int colNum);
    int GetTileCount(int colNum) const;
    TileColors GetRandomColor(TileColors forbiddenColor);

    // Plain types 0-5; every value above 27 is special.
    static bool IsPlainType(TileTypes t) { return static_cast<int32_t>(t) >= 0 && static_cast<int32_t>(t) <= 5; }
    // The colour the board gives a plain type (White is colourless).
    static TileColors ColorOfType(TileTypes t);
    // The colour a type drops in (plain, mystery, or None for blink and pumpkin).
    static TileColors SpawnColorOfType(TileTypes t);

private:
    bool ColumnInside(int colNum) const;
    void LogOnce(const std::string& message);
    std::vector<std::string> loggedFallbacks_;
};
