#pragma once
#include <string>
#include <vector>
#include "engine/Math.h"

// Where each chapter's levels lie on the map: the level numbers it holds, the control points
// of its path (map units: the map spans x -10.24..10.24, y -20.48..20.48) and its scenery.
struct ChapterLayout {
    int chapter = 0;
    int firstLevel = 1;
    int levelCount = 0;
    int theme = 0;
    std::vector<Vector3> controlPoints;
    std::vector<Vector3> turns;   // the outermost point of each turn of the path, bottom first
};

class ChapterLayouts {
public:
    static constexpr int kChapterCount = 21;
    static constexpr int kNormalChapters = 11;
    // How far from the map's middle line a chapter's path reaches at most (map units). Its level
    // nodes reach kNodeReach: the path and a node's half width with the padlock that hangs off it.
    static constexpr float kPathReach = 5.0f;
    static constexpr float kNodeReach = kPathReach + 1.0f;

    static const ChapterLayout& Get(int chapter);   // clamped to the chapters there are
    // "Saga/Chapters/Chapter07".
    static std::string TemplatePath(int chapter);
    // "Map/Chapter07_Top" / "Map/Chapter07_Bottom".
    static std::string BackgroundSprite(int chapter, bool top);
    // The chapter and half a background sprite name stands for; false for other names.
    static bool ParseBackground(const std::string& sprite, int& chapter, bool& top);
    // Samples of the chapter's path in map units.
    static const std::vector<Vector3>& PathSamples(int chapter);
};
