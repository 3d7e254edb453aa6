#pragma once
#include <map>
#include <string>
#include <vector>
#include "engine/Math.h"

enum class SpriteShape { Rect, RoundedRect, Circle, Ring, Star, Diamond, Heart, Hexagon, Triangle, Drop, Glow };

// How the engine draws a sprite of a given name: a flat, bright shape with an outline and
// an optional glyph, at a size in world units.
struct SpriteDesc {
    SpriteShape shape = SpriteShape::RoundedRect;
    Color fill = Color::white();
    Color outline = Color::clear();     // clear: no outline
    float outlineWidth = 0.06f;         // fraction of the smaller side
    float cornerRadius = 0.22f;         // rounded rectangles: fraction of the smaller side
    Vector2 size{1, 1};                 // world units at scale 1
    std::string glyph;                  // a few UTF-8 characters drawn in the middle
    Color glyphColor = Color::white();
    float glyphScale = 0.6f;            // glyph height as a fraction of the smaller side
    int points = 5;                     // stars
    float innerRadius = 0.45f;          // stars and rings, fraction of the outer radius
    bool sheen = true;                  // a soft highlight on the upper half
};

// The sprite descriptions by name. A name without a description draws as a placeholder
// (and is logged once).
class SpriteLibrary {
public:
    static void Register(const std::string& name, const SpriteDesc& desc);
    static bool Exists(const std::string& name);
    static const SpriteDesc* Find(const std::string& name);
    // World size at scale 1; a missing sprite counts as 1 x 1.
    static Vector2 Size(const std::string& name);
    // Logs "Sprite not found: <name>" the first time a name is missed.
    static void ReportMissing(const std::string& name);
    // Bumped on every change so texture caches know to rebuild.
    static int Revision();
    static std::vector<std::string> Names();
};
