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

SpriteDesc Shape(SpriteShape shape, Color fill, Vector2 size, const char* glyph, Color glyphColor) {
    SpriteDesc d;
    d.shape = shape;
    d.fill = fill;
    d.outline = Color(1, 1, 1, 0.9f);
    d.outlineWidth = 0.05f;
    d.size = size;
    d.glyph = glyph;
    d.glyphColor = glyphColor;
    return d;
}

// Looks added after the look files were written; the rest come from content/Looks.
void Register() {
    SpriteDesc shine = Shape(SpriteShape::Glow, Color(1, 1, 0.85f, 0.75f), {1.9f, 1.9f});
    shine.outline = Color::clear();
    shine.sheen = false;
    SpriteLibrary::Register("Board/Shine", shine);
    // The prince's chain colour behind him, the glow of his offer and the picture of the meeting.
    const std::pair<const char*, Color> backs[] = {{"Orange", Color::FromBytes(255, 150, 30)}, {"Red", Color::FromBytes(235, 50, 70)},
                                                   {"Purple", Color::FromBytes(165, 85, 225)}, {"Green", Color::FromBytes(70, 200, 90)},
                                                   {"Blue", Color::FromBytes(50, 140, 240)}};
    for (const auto& [name, fill] : backs) {
        SpriteDesc back = Shape(SpriteShape::Circle, fill, {1.6f, 1.6f});
        back.outline = Color::clear();
        SpriteLibrary::Register(std::string("Board/PrinceBack") + name, back);
    }
    SpriteDesc princeGlow = Shape(SpriteShape::Glow, Color(1, 1, 1, 0.75f), {2.0f, 2.0f});
    princeGlow.outline = Color::clear();
    SpriteLibrary::Register("Board/PrinceGlow", princeGlow);
    SpriteLibrary::Register("Board/PrinceWin", Shape(SpriteShape::Heart, Color::FromBytes(240, 80, 130), {1.6f, 1.6f}, "♔♕"));
}

}  // namespace BoardSprites
