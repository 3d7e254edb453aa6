/*
 * Fills the lost level's window and sends Retry either back into the level or, without lives, to
 * the map, in both cases as an action handed to StartClosing.
 */
#include "ui/dialogs/LevelFailed.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "engine/render/TextMesh.h"
#include "play/ConnectGame.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/LevelFlow.h"

void LevelFailed::Start() {
    close_overlay = false;
    open_overlay = true;
    close_overlay_on_default = false;
    UIInteractiveWindow::Start();
    GlobalVars::context = "map1_post_game";
    if (UITextButton* retry = retryButton.get()) {
        retry->OnPress.Add([this] { RetryLevel(); });
        LevelFlow::Label(retry, "RETRY");
    }
    LevelFlow::SetText(lifeLost.get(), Locale::GetString("LIFE_LOST"));
    // From index 100 the Russian title gets font size 92; 0 keeps the template's size.
    LevelFlow::ShowTitle(levelTitle.get(), LevelManager::currentLevelIndex >= 100 ? 92 : 0);
    UserData::Instance()->UpdateLives();
}

void LevelFailed::RetryLevel() {
    UserData* user = UserData::Instance();
    // Brings the lives up to date first, since time has passed while the window stood open.
    user->UpdateLives();
    if (user->GetLives() <= 0) {
        // Out of lives: the map offers more.
        StartClosing([] {
            GlobalVars::showBuyLives = true;
            if (ConnectGame* game = LevelFlow::Controller()) game->ReturnToSagaScreen();
        });
        return;
    }
    // Captures nothing, so it still works if the window is gone when it runs.
    StartClosing([] {
        GlobalVars::context = "map1_in_game";
        if (ConnectGame* game = LevelFlow::Controller()) game->RestartLevel();
    });
}

void LevelFailed::ReturnToSagaScreen() {
    if (ConnectGame* game = LevelFlow::Controller()) game->ReturnToSagaScreen();
}
