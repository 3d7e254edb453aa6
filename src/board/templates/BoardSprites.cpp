/*
 * Turns a tile colour or a number into a sprite name. The colour functions share one table lookup,
 * so a colour's suffix is the same in each family: Red gives "Board/TileRed" and "Board/LinkRed",
 * None gives "Board/TileWhite". Only strings are built; whether such a sprite exists is not
 * checked.
 */
#include "board/templates/BoardSprites.h"
#include "engine/render/SpriteLibrary.h"

namespace {

struct ColorLook {
    TileColors color;
    const char* name;
    SpriteShape shape;
    Color fill;
};

// Each colour has its own shape, so the colours read apart without their hue.
const ColorLook kLooks[] = {
    {TileColors::None, "White", SpriteShape::Star, Color::FromBytes(240, 240, 250)},
    {TileColors::Orange, "Orange", SpriteShape::Circle, Color::FromBytes(255, 150, 30)},
    {TileColors::Red, "Red", SpriteShape::Heart, Color::FromBytes(235, 50, 70)},
    {TileColors::Purple, "Purple", SpriteShape::Diamond, Color::FromBytes(165, 85, 225)},
    {TileColors::Green, "Green", SpriteShape::Hexagon, Color::FromBytes(70, 200, 90)},
    {TileColors::Blue, "Blue", SpriteShape::Drop, Color::FromBytes(50, 140, 240)},
};

const ColorLook& Look(TileColors c) {
    for (const ColorLook& l : kLooks)
        if (l.color == c) return l;
    // A colour missing from the table gets the first row, so its name ends in "White" like None's.
    return kLooks[0];
}


}  // namespace

namespace BoardSprites {

std::string ColorName(TileColors c) { return Look(c).name; }
std::string Tile(TileColors c) { return "Board/Tile" + ColorName(c); }
std::string Mystery(TileColors c) { return "Board/Mystery" + ColorName(c); }
std::string Link(TileColors c) { return "Board/Link" + ColorName(c); }
std::string Coach(TileColors c) { return "Board/Coach" + ColorName(c); }
std::string ColorSlot(TileColors c) { return "Board/ColorSlot" + ColorName(c); }
std::string Counted(const std::string& base, int n) { return base + std::to_string(n); }

}  // namespace BoardSprites
