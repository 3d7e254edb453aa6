#include <SDL.h>
#include <gtest/gtest.h>
#include <cmath>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>
#include "app/startup/GameSetup.h"
#include "common/GameHarness.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/backend/sdl/SpriteRasterizer.h"
#include "engine/render/ArtIndex.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"

namespace {

const std::string kArtTestDir = std::string(GLIMRISE_CONTENT_DIR) + "/../tests/art";

// Names allowed to lack art while it is being drawn: one a line, "#" starts a comment.
std::set<std::string> ReadAllowance(const std::string& path) {
    std::set<std::string> names;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line[0] != '#') names.insert(line);
    }
    return names;
}

std::string JoinNames(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += "\n  " + n;
    return out;
}

// Lines of the log that contain the text.
int LinesWith(const std::string& text) {
    int n = 0;
    for (const std::string& line : Debug::Lines()) n += line.find(text) != std::string::npos;
    return n;
}

// A software picture the painter draws one list into.
struct ArtCanvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    ArtCanvas(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~ArtCanvas() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // Painted by a fresh painter (as a screenshot is), `times` frames running.
    void Paint(const DrawList& list, int times = 1) {
        SdlPainter painter(renderer);
        for (int i = 0; i < times; ++i) painter.Paint(list, surface->w, surface->h);
        SDL_RenderPresent(renderer);
    }
    // RGBA at x from the left, y from the top.
    SDL_Color At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
};

DrawItem ArtItem(const std::string& sprite, Vector2 center, Vector2 size) {
    DrawItem d;
    d.kind = DrawKind::Sprite;
    d.sprite = sprite;
    d.color = Color::white();
    d.center = center;
    d.size = size;
    d.clip = Rect{0, 0, 4096, 4096};
    return d;
}

bool Near(SDL_Color c, int r, int g, int b) {
    return std::abs(c.r - r) <= 24 && std::abs(c.g - g) <= 24 && std::abs(c.b - b) <= 24;
}

}  // namespace

// Every sprite of the game (the look files' and whatever the main scenes draw) has an art
// file that the index reads and librsvg parses, at 100 units per world unit of its look; the
// names still waiting for their pictures are listed in art_missing.txt, which only shrinks.
class ShippedArtTest : public GameHarness {
protected:
    void SetUp() override {
        RegisterGameContent();
        GameHarness::SetUp();
    }
};

TEST_F(ShippedArtTest, EverySpriteTheScenesUseHasItsPicture) {
    std::set<std::string> names;
    // (The drawing tests below add their fixtures' sprites to the same library.)
    for (const std::string& n : SpriteLibrary::Names())
        if (n.rfind("Fixture/", 0) != 0) names.insert(n);
    for (const char* scene : {"intro", "saga", "mixedScene", "EndlessSaga", "board-demo-kinds", "hud-demo", "windows-demo",
                              "windows-demo-landscape", "play-demo-chain", "demo"}) {
        SceneManager::LoadScene(scene);
        for (int frame = 0; frame < 150; ++frame) {
            RunFrames(1);
            if (frame % 10 == 0)
                for (const DrawItem& d : Graphics::LastDrawList())
                    if (!d.sprite.empty() && !d.missingSprite) names.insert(d.sprite);
        }
    }
    ASSERT_GT(names.size(), 100u);

    Debug::ClearLines();
    std::set<std::string> missing, misdrawn, missized;
    for (const std::string& name : names) {
        const ArtFile* art = ArtIndex::Find(name);
        std::string why;
        if (!art) {
            missing.insert(name);
            continue;
        }
        if (!SpriteRasterizer::ArtParses(name, *art, &why)) {
            misdrawn.insert(name + " (" + why + ")");
            continue;
        }
        // Drawn small, every picture still shows something (one that draws nothing falls back
        // on its look).
        if (SDL_Surface* drawn = SpriteRasterizer::RasterizeArt(name, *art, 24, 24)) {
            SDL_FreeSurface(drawn);
        } else {
            misdrawn.insert(name + " (draws nothing at 24 x 24)");
            continue;
        }
        // The picture's box is 100 units to each unit of its look's size.
        const Vector2 size = SpriteLibrary::Size(name);
        if (std::fabs(art->root.width - 100 * size.x) > 1 || std::fabs(art->root.height - 100 * size.y) > 1)
            missized.insert(name + " (" + std::to_string(art->root.width) + " x " + std::to_string(art->root.height) +
                            ", look " + std::to_string(size.x) + " x " + std::to_string(size.y) + ")");
    }
    std::set<std::string> warned;
    for (const std::string& line : Debug::Lines())
        if (line.rfind("[Art] Art/", 0) == 0) warned.insert(line);
    EXPECT_TRUE(warned.empty()) << "art files the index reads with complaints:" << JoinNames(warned);
    EXPECT_TRUE(misdrawn.empty()) << "art files librsvg refuses:" << JoinNames(misdrawn);
    EXPECT_TRUE(missized.empty()) << "art files whose size is not 100 x the look's:" << JoinNames(missized);

    const std::string allowancePath = kArtTestDir + "/art_missing.txt";
    const std::set<std::string> allowed = ReadAllowance(allowancePath);
    std::set<std::string> unexpected, arrived, gone;
    for (const std::string& n : missing)
        if (!allowed.count(n)) unexpected.insert(n);
    for (const std::string& n : allowed) {
        if (!names.count(n)) gone.insert(n);
        else if (!missing.count(n)) arrived.insert(n);
    }
    EXPECT_TRUE(unexpected.empty()) << unexpected.size() << " sprites have no art file (content/Art/<name>.svg):"
                                    << JoinNames(unexpected);
    EXPECT_TRUE(arrived.empty()) << arrived.size() << " sprites of " << allowancePath
                                 << " have their picture now; take them off the list:" << JoinNames(arrived);
    EXPECT_TRUE(gone.empty()) << gone.size() << " names of " << allowancePath << " are no sprite any more:" << JoinNames(gone);
    std::cout << "[art] " << names.size() - missing.size() << " of " << names.size() << " sprites drawn from art files, "
              << missing.size() << " still from their looks\n";

    // Every art file belongs to a sprite (a misspelt file name would never be drawn).
    std::set<std::string> orphans;
    for (const std::string& n : ArtIndex::Names())
        if (!names.count(n)) orphans.insert("content/Art/" + n + ".svg");
    EXPECT_TRUE(orphans.empty()) << "art files no sprite has:" << JoinNames(orphans);
}

// The painter against the art files of tests/art/fixtures: a good one is drawn from the file;
// one the index or librsvg cannot read is named in the log once and the sprite is drawn from
// its look; a missing file is no fault.
class ArtDrawingTest : public GameHarness {
protected:
    void SetUp() override {
        contentRoot = kArtTestDir + "/fixtures";
        GameHarness::SetUp();
        SpriteDesc look;   // pure blue: whatever is blue was drawn from the look
        look.shape = SpriteShape::Rect;
        look.fill = Color(0, 0, 1, 1);
        look.sheen = false;
        for (const char* name : {"Good", "Garbage", "NotSvg", "LibraryRefuses", "AbsurdBox", "Missing", "EmbeddedImage",
                                 "OutsideFile", "TinyBox", "DrawsNothing", "Costly", "Heavy"})
            SpriteLibrary::Register(std::string("Fixture/") + name, look);
        SpriteLibrary::Register("Fixture/Sliced", look);
    }
};

TEST_F(ArtDrawingTest, BrokenFilesAreLoggedOnceAndDrawnFromTheirLook) {
    struct Case {
        const char* name;
        bool fromArt;
        const char* logged;   // a warning naming the file, or none
        int r, g, b;          // the middle pixel
    };
    const Case cases[] = {
        {"Good", true, nullptr, 0xF4, 0xCA, 0x62},
        {"AbsurdBox", true, "viewBox", 0x46, 0xC8, 0x5A},
        {"Garbage", false, "cannot be read (not XML", 0, 0, 255},
        {"NotSvg", false, "cannot be read (root element <html>", 0, 0, 255},
        {"LibraryRefuses", false, "cannot be drawn", 0, 0, 255},
        {"Missing", false, nullptr, 0, 0, 255},
        {"EmbeddedImage", false, "cannot be read (holds an image element", 0, 0, 255},
        {"OutsideFile", false, "cannot be read (holds a reference to \"Good.svg#shape\" outside the file", 0, 0, 255},
        {"TinyBox", true, "viewBox \"0 0 1e-30 1e-30\" out of range", 0x46, 0xC8, 0x5A},
        {"DrawsNothing", false, "cannot be drawn (it draws nothing at 64x64)", 0, 0, 255},
        {"Costly", false, "cannot be read (holds more than 64 filtered or masked elements", 0, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sprite = std::string("Fixture/") + c.name;
        const std::string file = "Art/" + sprite + ".svg";
        Debug::ClearLines();
        ArtCanvas canvas(64, 64);
        ASSERT_NE(canvas.renderer, nullptr);
        const DrawList list{ArtItem(sprite, {32, 32}, {64, 64})};
        // Two painters (a window and a screenshot), several frames each: one log line.
        canvas.Paint(list, 3);
        canvas.Paint(list, 3);
        const SDL_Color mid = canvas.At(32, 32);
        EXPECT_TRUE(Near(mid, c.r, c.g, c.b)) << int(mid.r) << "," << int(mid.g) << "," << int(mid.b);
        EXPECT_EQ(mid.a, 255);
        EXPECT_EQ(ArtIndex::Find(sprite) != nullptr, c.fromArt);
        if (c.logged) {
            EXPECT_EQ(LinesWith(file), 1) << (Debug::Lines().empty() ? "" : Debug::Lines().back());
            EXPECT_EQ(LinesWith(c.logged), 1);
        } else {
            EXPECT_EQ(LinesWith("[Art] " + file), 0);
        }
    }
}

// What a picture may cost to draw depends on its size: a file with many filtered elements is
// drawn small, but asked for large it is named in the log and drawn from its look from then on.
TEST_F(ArtDrawingTest, APictureTooCostlyAtItsSizeIsDrawnFromItsLook) {
    const ArtFile* art = ArtIndex::Find("Fixture/Heavy");
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->root.layers, 40);
    SDL_Surface* small = SpriteRasterizer::RasterizeArt("Fixture/Heavy", *art, 48, 48);
    ASSERT_NE(small, nullptr);
    SDL_FreeSurface(small);
    Debug::ClearLines();
    EXPECT_EQ(SpriteRasterizer::RasterizeArt("Fixture/Heavy", *art, 1024, 1024), nullptr);
    EXPECT_EQ(LinesWith("Art/Fixture/Heavy.svg: cannot be drawn (at 1024x1024 its 123 elements (0 with an opacity, 40 "
                        "filtered or masked) would cost more to draw than a picture may)"), 1)
        << (Debug::Lines().empty() ? "" : Debug::Lines().back());
    EXPECT_EQ(ArtIndex::Find("Fixture/Heavy"), nullptr);
    ArtCanvas canvas(64, 64);
    ASSERT_NE(canvas.renderer, nullptr);
    canvas.Paint({ArtItem("Fixture/Heavy", {32, 32}, {64, 64})});
    EXPECT_TRUE(Near(canvas.At(32, 32), 0, 0, 255));
}

// A scene's first frame makes its pictures together on a few threads: each comes out as it
// does alone, and each broken file is still named once and drawn from its look.
TEST_F(ArtDrawingTest, PicturesMadeTogetherMatchEachMadeAlone) {
    const char* names[] = {"Good", "AbsurdBox", "Garbage", "LibraryRefuses", "Missing", "Sliced"};
    constexpr int kSide = 64;
    constexpr int kCount = sizeof(names) / sizeof(names[0]);
    std::vector<SDL_Color> alone;
    for (const char* name : names) {
        ArtCanvas canvas(kSide, kSide);
        ASSERT_NE(canvas.renderer, nullptr);
        canvas.Paint({ArtItem(std::string("Fixture/") + name, {kSide / 2.0f, kSide / 2.0f}, {kSide, kSide})});
        for (int y : {6, 32, 58})
            for (int x : {6, 32, 58}) alone.push_back(canvas.At(x, y));
    }
    // Anew: no file read yet, as at a boot.
    TearDown();
    SetUp();
    Debug::ClearLines();
    ArtCanvas canvas(kSide * (kCount + 2), kSide * 2);
    ASSERT_NE(canvas.renderer, nullptr);
    DrawList list;
    for (int i = 0; i < kCount; ++i)
        list.push_back(ArtItem(std::string("Fixture/") + names[i], {kSide * (i + 0.5f), kSide / 2.0f}, {kSide, kSide}));
    // (y up: the row of items is the canvas's lower half.)
    // One file at two sizes at once, off to the right.
    list.push_back(ArtItem("Fixture/Sliced", {kSide * (kCount + 1.0f), kSide * 1.0f}, {kSide * 2, kSide * 2}));
    canvas.Paint(list, 3);
    size_t k = 0;
    for (int i = 0; i < kCount; ++i)
        for (int y : {6, 32, 58})
            for (int x : {6, 32, 58}) {
                SCOPED_TRACE(std::string(names[i]) + " at " + std::to_string(x) + "," + std::to_string(y));
                const SDL_Color a = alone[k++], b = canvas.At(kSide * i + x, kSide + y);
                EXPECT_TRUE(std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2 &&
                            std::abs(a.a - b.a) <= 2);
            }
    EXPECT_EQ(LinesWith("Art/Fixture/Garbage.svg"), 1);
    EXPECT_EQ(LinesWith("Art/Fixture/LibraryRefuses.svg: cannot be drawn"), 1);
    EXPECT_EQ(LinesWith("Art/Fixture/Good.svg"), 0);
}

TEST_F(ArtDrawingTest, NineSliceKeepsTheCornersWhenStretched) {
    // The fixture's top-left 30 x 30 units are dark blue; the rest is a cream panel.
    auto darkBlue = [](SDL_Color c) { return Near(c, 0x23, 0x30, 0x6B); };
    struct Case {
        int w, h;
        int cornerPixels;   // the corner's side on screen
    };
    for (const Case& c : {Case{100, 100, 30}, Case{300, 100, 30}, Case{100, 240, 30}, Case{200, 200, 60}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ArtCanvas canvas(c.w, c.h);
        ASSERT_NE(canvas.renderer, nullptr);
        canvas.Paint({ArtItem("Fixture/Sliced", {c.w / 2.0f, c.h / 2.0f}, {float(c.w), float(c.h)})});
        const int in = c.cornerPixels - 3, out = c.cornerPixels + 3;
        EXPECT_TRUE(darkBlue(canvas.At(in, in)));
        EXPECT_FALSE(darkBlue(canvas.At(out, in / 2)));
        EXPECT_FALSE(darkBlue(canvas.At(in / 2, out)));
        // The opposite corner is the panel's rim, not stretched dark blue.
        EXPECT_FALSE(darkBlue(canvas.At(c.w - in, c.h - in)));
    }
}

// A bar that fills up is a nine-slice picture whose length changes every frame: each frame
// it keeps its corners and reaches its length, drawn from the one picture made for it.
TEST_F(ArtDrawingTest, AFillingBarIsDrawnFromOnePicture) {
    auto darkBlue = [](SDL_Color c) { return Near(c, 0x23, 0x30, 0x6B); };
    ArtCanvas canvas(400, 60);
    ASSERT_NE(canvas.renderer, nullptr);
    SdlPainter painter(canvas.renderer);
    const long before = SpriteRasterizer::ArtPicturesMade();
    for (int w = 120; w <= 390; w += 30) {
        SCOPED_TRACE(w);
        painter.Paint({ArtItem("Fixture/Sliced", {w / 2.0f, 30}, {float(w), 60})}, 400, 60);
        SDL_RenderPresent(canvas.renderer);
        // 60 pixels high: the 30-unit corner is 18 pixels.
        EXPECT_TRUE(darkBlue(canvas.At(14, 14)));
        EXPECT_FALSE(darkBlue(canvas.At(22, 8)));
        EXPECT_FALSE(darkBlue(canvas.At(w - 14, 46)));
        // The rim ends at the bar's end; past it is the cleared black screen.
        EXPECT_TRUE(Near(canvas.At(w - 2, 30), 0xD9, 0xA4, 0x41));
        EXPECT_TRUE(Near(canvas.At(w + 2, 30), 0, 0, 0));
    }
    EXPECT_EQ(SpriteRasterizer::ArtPicturesMade() - before, 1);
    // Held at one length, it gets a picture of its own size (one plain copy a frame).
    for (int i = 0; i < 3; ++i) painter.Paint({ArtItem("Fixture/Sliced", {100, 30}, {200, 60})}, 400, 60);
    EXPECT_EQ(SpriteRasterizer::ArtPicturesMade() - before, 2);
}

// What the game's art never holds is refused before the drawing library sees the bytes: raster
// images (decoded whole, whatever size they claim), anything outside the file, entities, and
// more elements or filters than a picture may cost. References inside the file are fine.
TEST(ArtRootTest, WhatTheGameDoesNotDrawIsRefused) {
    Debug::SetQuiet(true);
    const std::string svg = R"x(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 10 10">)x";
    const auto many = [](int n, const std::string& element) {
        std::string out;
        for (int i = 0; i < n; ++i) out += element;
        return out;
    };
    const struct {
        std::string body;
        const char* why;   // none: read
    } cases[] = {
        {R"x(<defs><linearGradient id="g"/></defs><rect fill="url(#g)"/><use xlink:href="#g"/><use href=" #g"/>)x", nullptr},
        {R"x(<filter id="f"><feImage href="#r"/></filter><rect id="r" style="fill: url( '#g' )"/>)x", nullptr},
        {R"x(<image width="20000" height="20000" href="data:image/png;base64,AAAA"/>)x", "an image element"},
        {R"x(<g><svg:image xmlns:svg="http://www.w3.org/2000/svg" xlink:href="pic.png"/></g>)x", "an image element"},
        {R"x(<use xlink:href="data:image/svg+xml;base64,AAAA#a"/>)x", "a reference to \"data:image/svg+xml;base64,AAAA#a\""},
        {R"x(<filter id="f"><feImage href="/dev/zero"/></filter>)x", "a reference to \"/dev/zero\" outside the file"},
        {R"x(<rect fill="url(data:image/png;base64,AAAA)"/>)x", "outside the file"},
        {R"x(<rect style="filter:url(other.svg#f)"/>)x", "outside the file"},
        {R"x(<style>@import url(other.css);</style>)x", "a style sheet that refers outside the file"},
        {R"x(<style><![CDATA[rect { fill: url(x.svg#g) }]]></style>)x", "a style sheet that refers outside the file"},
        {R"x(<xi:include xmlns:xi="http://www.w3.org/2001/XInclude" href="#x"/>)x", "an included file"},
        {many(20000, "<rect/>"), "more than 20000 elements"},
        {"<filter id=\"b\"/>" + many(65, R"x(<rect filter="url(#b)"/>)x"), "more than 64 filtered or masked elements"},
        {many(65, R"x(<rect style="mask: url(#m)"/>)x"), "more than 64 filtered or masked elements"},
        // Ten uses of ten uses of ... ten rectangles: few bytes, a hundred thousand drawn.
        {R"x(<defs><g id="l0">)x" + many(10, "<rect/>") + "</g>" + [&] {
             std::string levels;
             for (int i = 1; i <= 4; ++i)
                 levels += "<g id=\"l" + std::to_string(i) + "\">" + many(10, "<use href=\"#l" + std::to_string(i - 1) + "\"/>") + "</g>";
             return levels;
         }() + "</defs>",
         "more than 20000 elements once its references are drawn out"},
        {"<filter id=\"b\"/><rect id=\"r\" filter=\"url(#b)\"/>" + many(64, "<use href=\"#r\"/>"),
         "more than 64 filtered or masked elements once its references are drawn out"},
        {R"x(<g id="a"><rect/><g><use href="#a"/></g></g>)x", "a reference that leads back to itself"},
        {R"x(<linearGradient id="p" href="#q"/><linearGradient id="q" href="#p"/><rect fill="url(#p)"/>)x",
         "a reference that leads back to itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 120));
        ArtRoot r;
        std::string why;
        ASSERT_EQ(ArtIndex::ReadRoot(svg + c.body + "</svg>", "t.svg", r, why), c.why == nullptr) << why;
        if (c.why) {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
    ArtRoot r;
    std::string why;
    EXPECT_TRUE(ArtIndex::ReadRoot(svg + many(19999, "<rect/>") + "</svg>", "t.svg", r, why)) << why;
    for (const char* head : {"<!DOCTYPE svg [<!ENTITY a \"aaaa\">]>", "<?xml-stylesheet href=\"data:text/css,x\"?>"}) {
        EXPECT_FALSE(ArtIndex::ReadRoot(head + svg + "</svg>", "t.svg", r, why)) << head;
        EXPECT_NE(why.find("never uses"), std::string::npos) << why;
    }
}

TEST(ArtRootTest, ValuesOutOfRangeAreLoggedAndReplaced) {
    Debug::SetQuiet(true);
    struct Case {
        const char* root;
        bool reads;
        float viewWidth, viewHeight, width, height;
        bool sliced;
        const char* logged;
    };
    const Case cases[] = {
        {R"(<svg viewBox="0 0 168 50" width="168" height="50" data-slice="20 10 20 10"/>)", true, 168, 50, 168, 50, true, nullptr},
        {R"(<svg viewBox="0,0,40,30"/>)", true, 40, 30, 40, 30, false, nullptr},
        {R"(<svg width="120px" height="80"/>)", true, 120, 80, 120, 80, false, nullptr},
        {R"(<svg viewBox="0 0 nan 5" width="60" height="60"/>)", true, 60, 60, 60, 60, false, "viewBox"},
        {R"(<svg viewBox="0 0 1e9 10" width="50" height="10"/>)", true, 50, 10, 50, 10, false, "viewBox"},
        {R"(<svg viewBox="0 0 1e-30 1e-30" width="50" height="10"/>)", true, 50, 10, 50, 10, false, "viewBox"},
        {R"(<svg viewBox="0 0 100 100" width="1e-30" height="10"/>)", true, 100, 100, 100, 10, false, "width"},
        {R"(<svg viewBox="0 0 100 100" width="-3" height="2em"/>)", true, 100, 100, 100, 100, false, "width"},
        {R"(<svg viewBox="0 0 100 100" data-slice="60 0 60 0"/>)", true, 100, 100, 100, 100, false, "data-slice"},
        {R"(<svg viewBox="0 0 100 100" data-slice="10 10 10"/>)", true, 100, 100, 100, 100, false, "data-slice"},
        {R"(<svg/>)", true, 100, 100, 100, 100, false, nullptr},
        {R"(<svg:svg xmlns:svg="http://www.w3.org/2000/svg" viewBox="0 0 10 20"/>)", true, 10, 20, 10, 20, false, nullptr},
        {R"(<g/>)", false, 0, 0, 0, 0, false, nullptr},
        {"", false, 0, 0, 0, 0, false, nullptr},
        {"<svg", false, 0, 0, 0, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        Debug::ClearLines();
        ArtRoot r;
        std::string why;
        ASSERT_EQ(ArtIndex::ReadRoot(c.root, "t.svg", r, why), c.reads) << why;
        if (!c.reads) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_FLOAT_EQ(r.viewWidth, c.viewWidth);
        EXPECT_FLOAT_EQ(r.viewHeight, c.viewHeight);
        EXPECT_FLOAT_EQ(r.width, c.width);
        EXPECT_FLOAT_EQ(r.height, c.height);
        EXPECT_EQ(r.sliced, c.sliced);
        if (c.logged) EXPECT_EQ(LinesWith(std::string("t.svg: ") + c.logged), 1);
        else EXPECT_TRUE(Debug::Lines().empty()) << Debug::Lines().front();
    }
    // A blur anywhere in the file marks it (the painter draws such files smaller).
    ArtRoot r;
    std::string why;
    ASSERT_TRUE(ArtIndex::ReadRoot(R"(<svg><defs><filter id="f"><feGaussianBlur stdDeviation="4"/></filter></defs></svg>)",
                                   "t.svg", r, why));
    EXPECT_TRUE(r.blurred);
    ASSERT_TRUE(ArtIndex::ReadRoot(R"(<svg><filter id="f"><feOffset/></filter><circle r="3"/></svg>)", "t.svg", r, why));
    EXPECT_FALSE(r.blurred);
    // So does an outline, given as an attribute or in a style (a soft glow has none).
    EXPECT_FALSE(r.stroked);
    for (const char* svg : {R"(<svg><g><path d="M0 0L5 5" stroke="#123"/></g></svg>)",
                            R"(<svg><circle r="3" style="fill:red;stroke:#000"/></svg>)"}) {
        ASSERT_TRUE(ArtIndex::ReadRoot(svg, "t.svg", r, why));
        EXPECT_TRUE(r.stroked) << svg;
    }
    ASSERT_TRUE(ArtIndex::ReadRoot(R"(<svg><circle r="3" stroke="none"/></svg>)", "t.svg", r, why));
    EXPECT_FALSE(r.stroked);
}
