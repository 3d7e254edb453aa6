/*
 * Runs the title menu and starts the game from it. Start switches off the window effects, binds
 * the buttons and hides two of them. Play starts a routine that waits and then changes the scene,
 * while Options and the back key open further windows over the menu.
 */
#include "ui/menus/MainMenu.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/menus/ExitAppConfirm.h"
#include "ui/menus/OptionsMenu1.h"

void MainMenu::Start() {
    // The title menu neither grows in nor dims the scene.
    scale = false;
    use_pause_overlay = false;
    UIInteractiveWindow::Start();
    if (UITextButton* b = buttonPlay.get()) b->OnPress.Add([this] { onButtonPlay(); });
    if (UITextButton* b = buttonMoreVessar.get()) b->OnPress.Add([this] { onButtonVessar(); });
    if (UITextButton* b = buttonOptions.get()) b->OnPress.Add([this] { onButtonOptions(); });
    // Nothing reaches the restore test pad from the title menu.
    if (UITextButton* b = buttonTestRestoreProgress.get()) b->gameObject()->SetActive(false);
    // The button is hidden, and its handler is empty as well.
    if (UITextButton* b = buttonMoreVessar.get()) b->gameObject()->SetActive(false);
    ScaleToScreen();
    if (UITextButton* b = buttonPlay.get()) b->SetText(Locale::GetString("MENU_PLAY"));
}

void MainMenu::onButtonPlay() {
    // One scene change per title screen: a second tap would load the map twice.
    if (sceneChangeStarted_) return;
    // The flag is not cleared again in this class, so Play works once per menu object.
    sceneChangeStarted_ = true;
    StartRoutine(WaitAndLoadNextScene(0), "WaitAndLoadNextScene");
}

Routine MainMenu::WaitAndLoadNextScene(float time) {
    co_await Seconds(time);
    // A lastLevelType that is not zero leads back to the endless scene; zero leads to the saga
    // map.
    MainController::StartSceneTransition(UserData::Instance()->lastLevelType ? GlobalVars::ENDLESS_SCENE
                                                                             : GlobalVars::SAGA_SCENE);
}

void MainMenu::onButtonTestRestoreProgress() {
    if (UIManager* ui = UIManager::Instance()) ui->CreateWindowByName("InputTestTarvel");
}

void MainMenu::onButtonOptions() {
    UIManager::Instance()->ShowWindow<OptionsMenu1>([] {});
}

void MainMenu::OnBackButton() { UIManager::Instance()->ShowWindow<ExitAppConfirm>(nullptr); }
