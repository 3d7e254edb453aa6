/*
 * Runs the demo scene without a real display and checks it from the outside, through a saved
 * screenshot, the recorded draw calls and a scripted tap. The fixture registers the game's content
 * before loading, because the scene is looked up by name, and runs two frames so that it is up
 * before a test starts.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>
#include "app/demo/DemoController.h"
#include "app/startup/GameSetup.h"
#include "common/GameHarness.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/audio/Audio.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"

namespace {
class DemoSceneTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        RegisterGameContent();
        SceneManager::LoadScene("demo");
        RunFrames(2);
    }
};
}  // namespace

TEST_F(DemoSceneTest, ScreenshotIsANonEmptyPngOfTheWindowSize) {
    RunFrames(20);
    auto file = dataDir / "demo.png";
    ASSERT_TRUE(Graphics::SaveScreenshot(file.string()));
    std::ifstream f(file, std::ios::binary);
    std::vector<unsigned char> h(24);
    ASSERT_TRUE(f.read(reinterpret_cast<char*>(h.data()), 24));
    EXPECT_EQ(h[1], 'P');
    EXPECT_EQ(h[2], 'N');
    EXPECT_EQ(h[3], 'G');
    // PNG stores numbers with the highest byte first. Its 8-byte signature and the first chunk's
    // 8-byte header put the width at byte 16 and the height at byte 20; bytes 0, 0, 5, 0 would
    // read as 1280.
    auto be = [&](int at) { return uint32_t(h[at]) << 24 | uint32_t(h[at + 1]) << 16 | uint32_t(h[at + 2]) << 8 | h[at + 3]; };
    EXPECT_EQ(be(16), static_cast<uint32_t>(Screen::width()));
    EXPECT_EQ(be(20), static_cast<uint32_t>(Screen::height()));
    // The header alone would pass with hardly any picture data behind it, so the size is checked
    // too.
    EXPECT_GT(std::filesystem::file_size(file), 5000u);
    EXPECT_FALSE(Graphics::Find(DrawKind::Sprite).empty());
    EXPECT_FALSE(Graphics::Find(DrawKind::Text).empty());
    EXPECT_FALSE(Graphics::Find(DrawKind::Particle).empty());
    EXPECT_FALSE(Graphics::Find(DrawKind::UIText).empty());
}

TEST_F(DemoSceneTest, ClickBurstsPlaysASoundAndCounts) {
    auto* ctl = Engine::FindObjectOfType<DemoController>();
    ASSERT_NE(ctl, nullptr);
    ScriptedPointer::Tap({200, 300});
    RunFrames(4);
    EXPECT_EQ(ctl->clicks, 1);
    EXPECT_GT(ctl->burst->particleCount(), 0);
    EXPECT_EQ(Audio::PlayCount("button_sfx"), 1);
    // Exactly one draw must carry the counter, so the old text is not drawn beside the new one.
    ASSERT_EQ(Graphics::FindByObject("ClickCount").size(), 1u);
    EXPECT_EQ(Graphics::FindByObject("ClickCount")[0]->text, "Clicks: 1");
}
