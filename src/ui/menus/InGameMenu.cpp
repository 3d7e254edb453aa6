/*
 * Opens and runs the pause menu of a level. A delayed routine on the window manager shows the
 * window, and Start then labels and binds the buttons on top of the inherited sound switches.
 * Retry and Exit first close the menu, then refresh the lives and act on the level through
 * LevelLink. The last saga type stored in the preferences decides whether Retry is offered at all.
 */
#include "ui/menus/InGameMenu.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/level/LevelData.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/menus/LevelLink.h"

namespace {
// The action is taken by value so that it lives in the routine itself during the wait; a reference
// could dangle by then.
Routine OpenAfter(float delay, std::function<void()> action) {
    co_await Seconds(delay);
    UIManager::Instance()->ShowWindow<InGameMenu>(std::move(action));
}
}  // namespace

void InGameMenu::ShowInGameMenu(float delay, std::function<void()> action) {
    if (UIManager* m = UIManager::Instance()) m->StartRoutine(OpenAfter(delay, std::move(action)), "ShowInGameMenu");
}

void InGameMenu::Start() {
    BaseOptionsMenu::Start();
    if (GameObject* name = gameObject()->FindChild("TextLevelName"))
        if (auto* tm = name->GetComponent<TextMesh>())
            tm->text = LevelManager::CurrentLevelIsTSY()
                           ? Locale::GetString("TESSALY")
                           : Locale::GetString("LEVEL_NAME") + " " +
                                 std::to_string(UserData::NormalizeLevelNumber(LevelManager::currentLevelIndex));
    if (UITextButton* b = buttonExitGame.get()) {
        b->OnPress.Add([this] { ExitToMainMenu(); });
        b->SetText(Locale::GetString("EXIT"));
    }
    if (UITextButton* b = buttonContinue.get()) {
        b->OnPress.Add([this] { Continue(); });
        b->SetText(Locale::GetString("CONTINUE"));
    }
    if (UITextButton* b = buttonRetryLevel.get()) {
        b->OnPress.Add([this] { RetryLevel(); });
        b->SetText(Locale::GetString("RETRY"));
    }
    // The stored title as it stands in the level file, not through the text table.
    if (TextMesh* t = title.get())
        if (LevelData* level = LevelManager::GetCurrentLevel()) t->text = level->levelTitle;
    menuType = "InGameMenu";

    if (PlayerPrefs::GetString("LastSagaType", "") == "AnniversarySagaScreen") {
        // No retry on the anniversary road: the other four share the span it leaves.
        if (UITextButton* retry = buttonRetryLevel.get()) retry->gameObject()->SetActive(false);
        UITextButton* first = buttonContinue.get();
        UITextButton* last = buttonExitGame.get();
        if (first && last) {
            // Both end positions are read before any button moves, since place() shifts those two
            // buttons as well.
            float y0 = first->transform()->position().y;
            float d = last->transform()->position().y - y0;
            // The fraction f runs from Continue's old height to Exit's. With Continue at 2 and
            // Exit at -2, d is -4 and the four buttons land at 1.6, 0.56, -0.52 and -1.6.
            auto place = [&](UITextButton* b, float f) {
                if (!b) return;
                Vector3 p = b->transform()->position();
                p.y = y0 + d * f;
                b->transform()->SetPosition(p);
            };
            place(buttonContinue.get(), 0.1f);
            place(buttonSFX.get(), 0.36f);
            place(buttonMusic.get(), 0.63f);
            place(buttonExitGame.get(), 0.9f);
        }
    }
}

void InGameMenu::Continue() { StartClosing(); }

void InGameMenu::ReturnToSagaScreen() { LevelLink::ReturnToSaga(); }

void InGameMenu::RetryLevel() {
    close_overlay = false;
    // The callback captures nothing, so it does not depend on this menu still existing when it
    // runs.
    StartClosing([] {
        // Lives are brought up to date before they are read, so the test below does not use an old
        // count.
        UserData::Instance()->UpdateLives();
        // Only a board where a move was made needs a life left: with 0 lives and a move, the
        // player goes to the saga with showBuyLives set, while an untouched board restarts even at
        // 0 lives.
        if (LevelLink::Moved() && UserData::Instance()->GetLives() <= 0) {
            GlobalVars::showBuyLives = true;
            LevelLink::ReturnToSaga();
        } else {
            LevelLink::Restart();
        }
    });
}

void InGameMenu::ExitToMainMenu() {
    close_overlay = false;
    StartClosing([] {
        UserData::Instance()->UpdateLives();
        LevelLink::ReturnToSaga();
    });
}
