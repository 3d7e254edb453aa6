/*
 * Drives the pause button and the in-game menu with scripted clicks and keys, then checks both the
 * state of the board and the menu as drawn. Input goes in as screen points, which PauseOnScreen
 * works out from the button's collider through the main camera. Opening the menu marks it active
 * on the board and pauses the timer; closing it through UIManager undoes both. The last test opens
 * the menu directly and measures its sprites and texts instead.
 */
#include "engine/Input.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "hud/HudFixture.h"
#include "play/UIPowerup.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/menus/InGameMenu.h"
#include <cstdlib>
#include <string>
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/level/LevelData.h"
#include "engine/render/TextMesh.h"
#include "ui/DrawnItems.h"
#include "ui/buttons/UITextButton.h"

namespace {

class PauseTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        board = Lay(HudLevel{});
        RunFrames(2);
    }

    GameObject* Pause() { return board->boardVisuals->transform()->Find("UI_PausePortrait")->gameObject(); }
    Vector2 PauseOnScreen() {
        // Aims at the centre of the collider, not at the object's position, since the two need not
        // coincide.
        Vector2 c = Pause()->GetComponent<Collider2D>()->WorldCenter();
        Vector3 s = Camera::main()->WorldToScreenPoint(Vector3(c.x, c.y, 0));
        return {s.x, s.y};
    }
    // Searches the scene afresh on each call, so it can be polled while frames run.
    bool MenuOpen() { return Engine::FindObjectOfType<InGameMenu>() != nullptr; }

    HudBoard* board = nullptr;
};

}  // namespace

TEST_F(PauseTest, AClickOnThePauseButtonOpensTheInGameMenu) {
    ScriptedPointer::Tap(PauseOnScreen());
    // The menu may take a few frames to appear after the tap, hence a wait with a limit instead of
    // an immediate check.
    ASSERT_TRUE(RunUntil([this] { return MenuOpen(); }, 10));
    EXPECT_TRUE(board->menu_active);
    EXPECT_TRUE(board->timerPaused);
    // The button must be up again and the board must have let go of it, or it would still look
    // pressed behind the menu.
    EXPECT_FALSE(Pause()->GetComponent<UIButton>()->down);
    EXPECT_FALSE(board->pauseButton);

    // Closing the menu gives the board its timer back.
    UIManager::Instance()->CloseCurrentWindow();
    RunFrames(2);
    EXPECT_FALSE(board->menu_active);
    EXPECT_FALSE(board->timerPaused);
}

TEST_F(PauseTest, APressDraggedOffTheButtonDoesNotOpenTheMenu) {
    Vector2 at = PauseOnScreen();
    ScriptedPointer::Press(at);
    // The press rests on the button for two scripted frames before it moves, long enough to
    // register as a press.
    ScriptedPointer::NextFrame();
    ScriptedPointer::NextFrame();
    // Far enough off the button that the release lands outside it.
    ScriptedPointer::MoveTo(at + Vector2(300, -400));
    ScriptedPointer::NextFrame();
    ScriptedPointer::Release();
    RunFrames(2);
    EXPECT_TRUE(Pause()->GetComponent<UIButton>()->down) << "the press shows on the button";
    // Leaves time for the release to play out, and for a menu to open if one wrongly would.
    RunFrames(8);
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(board->menu_active);
    EXPECT_FALSE(Pause()->GetComponent<UIButton>()->down);
}

TEST_F(PauseTest, TheBackKeyOpensTheMenuUnlessAPowerUpIsInUse) {
    GameObject* go = GameObject::Create("power");
    // A bare component is enough, as what matters is that the board has a current power-up at all.
    board->currentPowerup = Ref<UIPowerup>(go->AddComponent<UIPowerup>());
    ScriptedPointer::KeyPress(KeyCode::Escape);
    RunFrames(6);
    EXPECT_FALSE(MenuOpen());

    // With the power-up gone, the same key must now work, which shows that it was the power-up
    // that held the menu back.
    board->currentPowerup.reset();
    ScriptedPointer::KeyPress(KeyCode::Escape);
    EXPECT_TRUE(RunUntil([this] { return MenuOpen(); }, 10));
}

// The menu as drawn in every window shape: its buttons stand on the inner panel, no two texts
// meet; the ribbon names the level and the title shows the level file's own title unlocalised.
TEST_F(PauseTest, TheMenusButtonsKeepToTheInnerPanelAndTheTitleShowsAsStored) {
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ScriptedPointer::Resize(w, h);
        RunFrames(2);
        // The ribbon is expected to end in this number.
        LevelManager::currentLevelIndex = 61;
        // The text is also a key that Locale is asked for below, so a title that had been
        // localised by mistake would no longer read the same.
        LevelManager::GetCurrentLevel()->levelTitle = "LEVEL_NAME";   // a key: shown as it stands
        auto* menu = UIManager::Instance()->ShowWindow<InGameMenu>();
        ASSERT_TRUE(menu);
        // Measured after a second, to let the menu finish opening.
        RunSeconds(1);
        // The pictures are an extra for viewing by eye; without the variable none are written, and
        // a failed save does not fail the test.
        if (const char* dir = std::getenv("HUD_SHOT_DIR"))
            Graphics::SaveScreenshot(std::string(dir) + "/pause_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        GameObject* root = menu->gameObject();
        const auto inset = drawn::Sprites(root, "Inset");
        ASSERT_EQ(inset.size(), 1u);
        for (UITextButton* b : {menu->buttonContinue.get(), menu->buttonSFX.get(), menu->buttonMusic.get(),
                                menu->buttonRetryLevel.get(), menu->buttonExitGame.get()}) {
            // The face is looked up by the button's object name, and exactly one match is required
            // so that face[0] is certain to belong to it.
            const auto face = drawn::Sprites(root, b->gameObject()->name);
            ASSERT_EQ(face.size(), 1u) << b->gameObject()->name;
            EXPECT_TRUE(face[0].Inside(inset[0])) << drawn::Describe({face[0], inset[0]});
        }
        const auto texts = drawn::Texts(root);
        int names = 0, titles = 0;
        for (size_t i = 0; i < texts.size(); ++i) {
            // A comparison adds 0 or 1, which makes these two sums counts of matching texts.
            names += texts[i].text == Locale::GetString("LEVEL_NAME") + " 61";
            titles += texts[i].text == "LEVEL_NAME";
            // Starting at i + 1 compares a pair once and never a text with itself: four texts make
            // six pairs.
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].Overlaps(texts[j])) << drawn::Describe({texts[i], texts[j]});
        }
        EXPECT_EQ(names, 1) << drawn::Describe(texts);
        EXPECT_EQ(titles, 1) << drawn::Describe(texts);
        EXPECT_EQ(menu->title->text, "LEVEL_NAME");
        // Closed and given a second to go, so that the next window shape starts without the old
        // menu.
        UIManager::Instance()->CloseCurrentWindow();
        RunSeconds(1);
    }
}
