/*
 * Adds the Home button to the shared options set-up. Pressing it starts closing the window and
 * passes the change to the intro scene along as a callback.
 */
#include "ui/menus/OptionsMenu2.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "engine/PlayerPrefs.h"
#include "ui/buttons/UITextButton.h"

void OptionsMenu2::Start() {
    OptionsMenu::Start();
    if (UITextButton* b = buttonHome.get()) b->OnPress.Add([this] { onButtonHome(); });
    menuType = "OptionsMenu2";
    if (UITextButton* b = buttonHome.get()) b->SetText(Locale::GetString("HOME"));
}

void OptionsMenu2::onButtonHome() {
    // The backdrop stays up and the scene change's overlay follows it.
    close_overlay = false;
    // The callback captures nothing, so it does not depend on this window still existing.
    StartClosing([] { MainController::StartSceneTransition(GlobalVars::INTRO_SCENE); });
    PlayerPrefs::SetString("LastSagaType", "");
}
