#pragma once
#include <string>
#include <vector>
#include "engine/Math.h"

// One flat shape of a chapter background: hills, water, trees, flowers and rocks, laid out
// around the chapter's path.
struct SceneryPiece {
    std::string sprite;
    Vector3 position;     // in the background image's own space (-10.24..10.24 both ways)
    Vector2 scale{1, 1};
    float rotation = 0;
    Color color = Color::white();
    int order = 0;
};

// The look of the chapter backgrounds: each chapter has a theme (ground colour and the kind
// of scenery), and each of its two halves a fixed layout of pieces.
class MapScenery {
public:
    static constexpr float kHalfSize = 10.24f;
    // The pieces drawn over a background sprite; empty for a name that is no background.
    static const std::vector<SceneryPiece>& PiecesFor(const std::string& backgroundSprite);
    // The colour of the chapter's road.
    static Color RoadColor(int chapter);
    static Color RoadDashColor(int chapter);
    static Color GroundColor(int chapter);
};
