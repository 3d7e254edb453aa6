/*
 * Loads the demo scene at a chosen window size, lets it run for a while and saves what is drawn as
 * a PNG. The tests differ in size, file name and an optional big floating text, and all go through
 * Shoot. Nothing about the picture itself is checked, just that it could be saved.
 */
#include <cstdlib>
#include <string>
#include "engine/SceneManager.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Graphics.h"
#include "hud/HudFixture.h"

namespace {
// Pictures of the demo level with its heads-up display, for looking at by eye. Run with
// --gtest_also_run_disabled_tests; the files go to $HUD_SHOT_DIR (default: the temp folder).
class HudScreenshotTest : public HudFixture {
protected:
    void Shoot(int w, int h, const std::string& name, const std::string& bigText = "") {
        ScriptedPointer::Resize(w, h);
        // The new size gets a frame of its own before the scene loads.
        RunFrames(1);
        SceneManager::LoadScene("hud-demo");
        RunFrames(150);
        if (!bigText.empty()) {
            Engine::FindObjectOfType<BaseBoard>()->SpawnBigFloatingText(bigText);
            // A short run, to catch the text while it is still on show.
            RunFrames(20);
        }
        const char* dir = std::getenv("HUD_SHOT_DIR");
        std::string path = std::string(dir ? dir : "/tmp") + "/" + name + ".png";
        EXPECT_TRUE(Graphics::SaveScreenshot(path)) << path;
    }
};
}  // namespace

TEST_F(HudScreenshotTest, DISABLED_Portrait) { Shoot(720, 1280, "hud_portrait"); }
TEST_F(HudScreenshotTest, DISABLED_Landscape) { Shoot(1280, 720, "hud_landscape"); }
TEST_F(HudScreenshotTest, DISABLED_Square) { Shoot(900, 900, "hud_square"); }
TEST_F(HudScreenshotTest, DISABLED_Tablet) { Shoot(1536, 2048, "hud_tablet"); }
TEST_F(HudScreenshotTest, DISABLED_TabletLandscape) { Shoot(1024, 768, "hud_tablet_landscape"); }
TEST_F(HudScreenshotTest, DISABLED_BigText) { Shoot(720, 1280, "hud_bigtext", "GAME_SCORE"); }
