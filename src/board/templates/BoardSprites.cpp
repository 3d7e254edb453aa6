#include "board/templates/BoardSprites.h"
#include "engine/render/SpriteLibrary.h"

namespace {

SpriteDesc Shape(SpriteShape shape, Color fill, Vector2 size, const char* glyph = "", Color glyphColor = Color::white()) {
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

SpriteDesc Flat(SpriteShape shape, Color fill, Color outline, Vector2 size, const char* glyph = "") {
    SpriteDesc d = Shape(shape, fill, size, glyph, Color(1, 1, 1, 0.8f));
    d.outline = outline;
    d.outlineWidth = 0.03f;
    d.cornerRadius = 0.16f;
    d.sheen = false;
    return d;
}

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

constexpr Vector2 kTile{1.42f, 1.42f};
constexpr Vector2 kCell{1.64f, 1.64f};

}  // namespace

namespace BoardSprites {

std::string ColorName(TileColors c) { return Look(c).name; }
std::string Tile(TileColors c) { return "Board/Tile" + ColorName(c); }
std::string Mystery(TileColors c) { return "Board/Mystery" + ColorName(c); }
std::string Link(TileColors c) { return "Board/Link" + ColorName(c); }
std::string Coach(TileColors c) { return "Board/Coach" + ColorName(c); }
std::string ColorSlot(TileColors c) { return "Board/ColorSlot" + ColorName(c); }
std::string Counted(const std::string& base, int n) { return base + std::to_string(n); }

void Register() {
    for (const ColorLook& l : kLooks) {
        Color ink = l.color == TileColors::None ? Color::FromBytes(110, 110, 140) : Color(1, 1, 1, 0.95f);
        SpriteLibrary::Register(Tile(l.color), Shape(l.shape, l.fill, kTile));
        SpriteLibrary::Register(Mystery(l.color), Shape(l.shape, l.fill, kTile, "?", ink));
        SpriteLibrary::Register(Link(l.color), Shape(l.shape, l.fill, kTile, "∞", ink));
        SpriteLibrary::Register(Coach(l.color), Shape(SpriteShape::RoundedRect, l.fill, kTile));
        Color tint = l.fill;
        tint.a = 0.55f;
        SpriteLibrary::Register(ColorSlot(l.color), Flat(SpriteShape::RoundedRect, tint, l.fill, kCell));
    }
    SpriteDesc glow = Shape(SpriteShape::Glow, Color(1, 1, 0.8f, 0.8f), {1.9f, 1.9f});
    glow.outline = Color::clear();
    SpriteLibrary::Register("Board/Glow", glow);
    SpriteDesc shine = Shape(SpriteShape::Glow, Color(1, 1, 0.85f, 0.75f), {1.9f, 1.9f});
    shine.outline = Color::clear();
    shine.sheen = false;
    SpriteLibrary::Register("Board/Shine", shine);
    SpriteLibrary::Register("Board/Butterfly", Shape(SpriteShape::Circle, Color(1, 0.85f, 0.3f, 0.95f), {0.6f, 0.6f}, "❦"));

    SpriteLibrary::Register("Board/Back", Flat(SpriteShape::RoundedRect, Color::FromBytes(95, 70, 45, 230),
                                                Color::FromBytes(170, 130, 80, 200), {1.68f, 1.68f}));
    // Slots.
    SpriteLibrary::Register("Board/Slot", Flat(SpriteShape::RoundedRect, Color(0.10f, 0.12f, 0.28f, 0.72f),
                                                Color(1, 1, 1, 0.25f), kCell));
    SpriteLibrary::Register("Board/SootSlot", Flat(SpriteShape::RoundedRect, Color(0.22f, 0.19f, 0.17f, 0.95f),
                                                    Color(0.6f, 0.55f, 0.5f, 0.7f), kCell, "✱"));
    SpriteLibrary::Register("Board/LinkSlot", Flat(SpriteShape::RoundedRect, Color(0.35f, 0.2f, 0.45f, 0.8f),
                                                    Color(0.95f, 0.8f, 1, 0.8f), kCell, "✂"));
    SpriteLibrary::Register("Board/HidingSlot", Flat(SpriteShape::RoundedRect, Color(0.12f, 0.25f, 0.3f, 0.8f),
                                                      Color(1, 1, 1, 0.3f), kCell));
    for (int n = 1; n <= 3; ++n)
        SpriteLibrary::Register(Counted("Board/HidingFront", n),
                                Flat(SpriteShape::RoundedRect, Color(0.55f, 0.75f, 0.85f, 0.45f + 0.15f * n),
                                     Color(1, 1, 1, 0.7f), {1.5f, 1.5f}, n == 1 ? "▪" : n == 2 ? "▪▪" : "▪▪▪"));
    SpriteLibrary::Register("Board/SpawnerSlot", Flat(SpriteShape::RoundedRect, Color(0.15f, 0.35f, 0.3f, 0.8f),
                                                       Color(0.6f, 1, 0.8f, 0.6f), kCell));
    SpriteLibrary::Register("Board/SpreadableSlot", Flat(SpriteShape::RoundedRect, Color(0.35f, 0.55f, 0.2f, 0.85f),
                                                          Color(0.8f, 1, 0.6f, 0.7f), kCell, "❀"));
    SpriteLibrary::Register("Board/DeerPathSlot", Flat(SpriteShape::RoundedRect, Color(0.5f, 0.36f, 0.2f, 0.85f),
                                                        Color(0.9f, 0.75f, 0.5f, 0.7f), kCell, "·"));
    SpriteDesc grid = Flat(SpriteShape::RoundedRect, Color::clear(), Color(1, 1, 1, 0.12f), kCell);
    SpriteLibrary::Register("Board/Grid", grid);
    grid.outline = Color(1, 0.95f, 0.6f, 0.9f);
    grid.outlineWidth = 0.06f;
    SpriteLibrary::Register("Board/GridLit", grid);
    SpriteDesc arrow = Shape(SpriteShape::Triangle, Color(1, 0.9f, 0.3f, 0.9f), {0.5f, 0.35f});
    SpriteLibrary::Register("Board/Arrow", arrow);

    // Tile kinds.
    SpriteLibrary::Register("Board/Goal", Shape(SpriteShape::Star, Color::FromBytes(255, 215, 60), kTile, "", Color::black()));
    SpriteLibrary::Register("Board/ColorBomb", Shape(SpriteShape::Circle, Color::FromBytes(250, 250, 255), kTile, "✺",
                                                     Color::FromBytes(200, 60, 200)));
    SpriteLibrary::Register("Board/Spreader", Shape(SpriteShape::Circle, Color::FromBytes(120, 80, 50), kTile, "✥"));
    SpriteLibrary::Register("Board/Kestrow", Shape(SpriteShape::Triangle, Color::FromBytes(40, 170, 170), kTile, "❖"));
    SpriteLibrary::Register("Board/Prince", Shape(SpriteShape::Circle, Color::FromBytes(80, 110, 220), kTile, "♔"));
    SpriteLibrary::Register("Board/Tavvy", Shape(SpriteShape::Circle, Color::FromBytes(230, 120, 170), kTile, "♕"));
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
    SpriteLibrary::Register("Board/MirrorH", Shape(SpriteShape::RoundedRect, Color::FromBytes(180, 220, 240), kTile, "⇔",
                                                   Color::FromBytes(40, 70, 110)));
    SpriteLibrary::Register("Board/MirrorV", Shape(SpriteShape::RoundedRect, Color::FromBytes(180, 220, 240), kTile, "⇕",
                                                   Color::FromBytes(40, 70, 110)));
    SpriteLibrary::Register("Board/Wheel", Shape(SpriteShape::Ring, Color::FromBytes(200, 160, 90), kTile, "✇"));
    SpriteLibrary::Register("Board/PortalIn", Shape(SpriteShape::Ring, Color::FromBytes(150, 90, 255), kTile, "▼"));
    SpriteLibrary::Register("Board/PortalOut", Shape(SpriteShape::Ring, Color::FromBytes(60, 220, 220), kTile, "▲"));
    SpriteLibrary::Register("Board/Deer", Shape(SpriteShape::Circle, Color::FromBytes(160, 100, 50), kTile, "♞"));
    for (int n = 1; n <= 5; ++n) {
        std::string digits = std::to_string(n);
        SpriteLibrary::Register(Counted("Board/Stone", n),
                                Shape(SpriteShape::Hexagon, Color(0.45f + 0.06f * n, 0.45f + 0.05f * n, 0.5f + 0.05f * n),
                                      kTile, digits.c_str(), Color::FromBytes(40, 40, 50)));
        SpriteLibrary::Register(Counted("Board/Pumpkin", n),
                                Shape(SpriteShape::Circle, Color::FromBytes(240, 120, 20), {0.9f + 0.12f * n, 0.9f + 0.12f * n},
                                      digits.c_str(), Color::FromBytes(70, 30, 0)));
    }
    for (int n = 1; n <= 3; ++n) {
        std::string digits = std::to_string(n);
        SpriteLibrary::Register(Counted("Board/Spider", n), Shape(SpriteShape::Circle, Color::FromBytes(45, 40, 55), kTile,
                                                                  ("✳" + digits).c_str()));
        SpriteDesc web = Flat(SpriteShape::Ring, Color(1, 1, 1, 0.35f + 0.15f * n), Color(1, 1, 1, 0.8f), kTile);
        web.innerRadius = 0.85f - 0.1f * n;
        SpriteLibrary::Register(Counted("Board/Web", n), web);
    }
    SpriteLibrary::Register("Board/ArrowV", Shape(SpriteShape::Circle, Color(1, 1, 1, 0.9f), {0.55f, 0.55f}, "↕",
                                                  Color::FromBytes(200, 40, 40)));
    SpriteLibrary::Register("Board/ArrowH", Shape(SpriteShape::Circle, Color(1, 1, 1, 0.9f), {0.55f, 0.55f}, "↔",
                                                  Color::FromBytes(200, 40, 40)));
    SpriteLibrary::Register("Board/Spool", Shape(SpriteShape::Circle, Color::FromBytes(240, 200, 120), {2.6f, 2.6f}, "✿"));
    SpriteLibrary::Register("Board/Cloth", Shape(SpriteShape::RoundedRect, Color::FromBytes(230, 150, 200), {2.6f, 4.2f}, "✿"));
    SpriteLibrary::Register("Board/Ribbon", Shape(SpriteShape::RoundedRect, Color::FromBytes(240, 80, 120), {1.0f, 2.6f}, "✿"));
}

void RegisterLook(const std::string& look, Color wood, Color edge) {
    SpriteLibrary::Register("Board/Back" + look, Flat(SpriteShape::RoundedRect, wood, edge, {1.68f, 1.68f}));
    Color darker(wood.r * 0.8f, wood.g * 0.8f, wood.b * 0.8f, wood.a);
    for (const char* side : {"Up", "Down", "Left", "Right", "LeftUp", "LeftDown", "RightUp", "RightDown"})
        SpriteLibrary::Register("Board/Back" + look + side, Flat(SpriteShape::RoundedRect, darker, edge, {1.68f, 1.68f}));
    SpriteDesc frame = Flat(SpriteShape::RoundedRect, Color(wood.r * 0.6f, wood.g * 0.6f, wood.b * 0.6f, 0.95f), edge,
                            {9 * 1.68f + 0.7f, 9 * 1.68f + 0.7f});
    frame.outlineWidth = 0.02f;
    frame.cornerRadius = 0.05f;
    SpriteLibrary::Register("Board/Frame" + look, frame);
}

}  // namespace BoardSprites
