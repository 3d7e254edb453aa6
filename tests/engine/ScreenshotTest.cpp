/*
 * Renders small scenes without a window, saves the frame as a PNG and checks the result: first the
 * file's header and length, then single pixels of the decoded picture. Each test runs at least one
 * frame before it asks for a screenshot. Files go to the harness's data folder.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>
#include <SDL.h>
#include <SDL_image.h>
#include "common/GameHarness.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {
struct PngInfo { bool ok = false; uint32_t width = 0, height = 0; uintmax_t bytes = 0; };

// Reads just the first 24 bytes: 8 of signature, 8 of chunk length and type, then width at byte 16
// and height at 20. A missing or shorter file comes back with ok false and zero sizes.
PngInfo ReadPngHeader(const std::filesystem::path& path) {
    PngInfo info;
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> h(24);
    if (!f.read(reinterpret_cast<char*>(h.data()), 24)) return info;
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    info.ok = std::equal(sig, sig + 8, h.begin());
    // PNG numbers have their high byte first: 0, 0, 1, 0x90 is 256 + 144 = 400. The casts keep the
    // top byte's shift out of signed int.
    auto be = [&](int at) { return uint32_t(h[at]) << 24 | uint32_t(h[at + 1]) << 16 | uint32_t(h[at + 2]) << 8 | h[at + 3]; };
    info.width = be(16);
    info.height = be(20);
    info.bytes = std::filesystem::file_size(path);
    return info;
}

class ScreenshotTest : public GameHarness {};
}  // namespace

TEST_F(ScreenshotTest, SoftwareRenderedFrameIsAPngOfTheScreenSize) {
    GameObject::Create("cam")->AddComponent<Camera>();
    SpriteDesc star;
    star.shape = SpriteShape::Star;
    star.fill = Color(1, 0.8f, 0.1f);
    star.outline = Color::white();
    star.glyph = "A";
    SpriteLibrary::Register("Test/Star", star);
    GameObject::Create("star")->AddComponent<SpriteRenderer>("Test/Star");
    // This name is not registered here, so the frame also has to get past a renderer without a
    // known sprite.
    GameObject::Create("missing")->AddComponent<SpriteRenderer>("Test/Unknown");
    GameObject* label = GameObject::Create("label");
    label->AddComponent<TextMesh>()->text = "Text";
    ScriptedPointer::Resize(400, 300);
    RunFrames(2);

    auto file = dataDir / "shot.png";
    ASSERT_TRUE(Graphics::SaveScreenshot(file.string()));
    PngInfo png = ReadPngHeader(file);
    EXPECT_TRUE(png.ok);
    EXPECT_EQ(png.width, 400u);
    EXPECT_EQ(png.height, 300u);
    EXPECT_GT(png.bytes, 1000u);
}

TEST_F(ScreenshotTest, UnwritablePathFailsWithALogLine) {
    RunFrames(1);
    EXPECT_FALSE(Graphics::SaveScreenshot((dataDir / "no-such-folder" / "x.png").string()));
    EXPECT_TRUE(Debug::Contains("Screenshot failed"));
}

TEST_F(ScreenshotTest, PlainRectanglesFillToTheirEdgesSoPiecesSideBySideLeaveNoLine) {
    // A half-dark dim in two pieces meeting at a fractional pixel, over a white ground: the
    // picture is one even shade across the meeting line and right up to the screen's edge.
    ScriptedPointer::Resize(200, 100);
    RunFrames(1);
    GameObject* cam = GameObject::Create("cam");
    cam->transform()->localPosition = {0, 0, -10};
    // Half the height is 5 units, so 100 pixels show 10 units, and the 200 pixels across show x
    // from -10 to 10.
    cam->AddComponent<Camera>()->orthographicSize = 5;   // 10 pixels a unit
    SpriteDesc plain;
    plain.shape = SpriteShape::Rect;
    plain.sheen = false;
    plain.size = {1, 1};
    SpriteLibrary::Register("Test/Ground", plain);
    plain.fill = Color(0, 0, 0, 0.5f);
    SpriteLibrary::Register("Test/Dim", plain);
    // Takes the left and right edges in units and turns them into centre and scale of a 1 by 1
    // sprite: -10 to 1.263 gives centre -4.3685 and width 11.263.
    auto piece = [](const char* name, const char* sprite, float left, float right, float z) {
        GameObject* go = GameObject::Create(name);
        go->transform()->localPosition = {(left + right) / 2, 0, z};
        go->transform()->localScale = {right - left, 10, 1};
        go->AddComponent<SpriteRenderer>(sprite);
    };
    piece("ground", "Test/Ground", -10, 10, 1);
    // The edge at 1.263 falls at pixel (10 + 1.263) * 10 = 112.63, inside column 112.
    piece("left", "Test/Dim", -10, 1.263f, 0);
    piece("right", "Test/Dim", 1.263f, 10, 0);
    RunFrames(2);
    auto file = dataDir / "dim.png";
    ASSERT_TRUE(Graphics::SaveScreenshot(file.string()));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    // A fixed byte order puts red first in each group of four bytes, whatever format the loader
    // chose.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(shot);
    // Rows are stepped by pitch, as a row may be padded beyond width * 4 bytes.
    auto red = [shot](int x, int y) { return int{static_cast<const uint8_t*>(shot->pixels)[y * shot->pitch + x * 4]}; };
    const int shade = red(50, 50);
    // Half-transparent black over white leaves about 127.5.
    EXPECT_NEAR(shade, 128, 3);
    // Columns 110 to 113 straddle the meeting line; a gap or a double layer there would show as a
    // lighter or darker value than the reference pixel inside the left piece.
    for (int x : {0, 1, 110, 111, 112, 113, 198, 199}) EXPECT_EQ(red(x, 50), shade) << "column " << x;
    for (int y : {0, 1, 98, 99}) EXPECT_EQ(red(100, y), shade) << "row " << y;
    SDL_FreeSurface(shot);
}
