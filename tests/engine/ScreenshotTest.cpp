#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>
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

PngInfo ReadPngHeader(const std::filesystem::path& path) {
    PngInfo info;
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> h(24);
    if (!f.read(reinterpret_cast<char*>(h.data()), 24)) return info;
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    info.ok = std::equal(sig, sig + 8, h.begin());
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
