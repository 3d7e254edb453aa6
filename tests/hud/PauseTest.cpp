#include "engine/Input.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "hud/HudFixture.h"
#include "play/UIPowerup.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/menus/InGameMenu.h"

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
        Vector2 c = Pause()->GetComponent<Collider2D>()->WorldCenter();
        Vector3 s = Camera::main()->WorldToScreenPoint(Vector3(c.x, c.y, 0));
        return {s.x, s.y};
    }
    bool MenuOpen() { return Engine::FindObjectOfType<InGameMenu>() != nullptr; }

    HudBoard* board = nullptr;
};

}  // namespace

TEST_F(PauseTest, AClickOnThePauseButtonOpensTheInGameMenu) {
    ScriptedPointer::Tap(PauseOnScreen());
    ASSERT_TRUE(RunUntil([this] { return MenuOpen(); }, 10));
    EXPECT_TRUE(board->menu_active);
    EXPECT_TRUE(board->timerPaused);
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
    ScriptedPointer::NextFrame();
    ScriptedPointer::NextFrame();
    ScriptedPointer::MoveTo(at + Vector2(300, -400));
    ScriptedPointer::NextFrame();
    ScriptedPointer::Release();
    RunFrames(2);
    EXPECT_TRUE(Pause()->GetComponent<UIButton>()->down) << "the press shows on the button";
    RunFrames(8);
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(board->menu_active);
    EXPECT_FALSE(Pause()->GetComponent<UIButton>()->down);
}

TEST_F(PauseTest, TheBackKeyOpensTheMenuUnlessAPowerUpIsInUse) {
    GameObject* go = GameObject::Create("power");
    board->currentPowerup = Ref<UIPowerup>(go->AddComponent<UIPowerup>());
    ScriptedPointer::KeyPress(KeyCode::Escape);
    RunFrames(6);
    EXPECT_FALSE(MenuOpen());

    board->currentPowerup.reset();
    ScriptedPointer::KeyPress(KeyCode::Escape);
    EXPECT_TRUE(RunUntil([this] { return MenuOpen(); }, 10));
}
