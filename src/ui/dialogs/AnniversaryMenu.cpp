/*
 * Picks which event level to play and carries that choice across the scene change in two
 * preferences, an icon index and a flag for a run under way. Start turns them into the current
 * level and locks the later icons; the button then closes the window and starts the level.
 */
#include "ui/dialogs/AnniversaryMenu.h"
#include <algorithm>
#include "app/startup/GlobalVars.h"
#include "app/startup/LevelManager.h"
#include "app/startup/MainController.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "saga/LevelIcon.h"
#include "ui/UIManager.h"

void AnniversaryMenu::Start() {
    UIInteractiveWindow::Start();
    int index = PlayerPrefs::GetInt(ANNIVERSARY_STARTED, 0) == 1 ? PlayerPrefs::GetInt(CURRENT_LEVEL, 0) : 0;
    // A stored index from another build (or a damaged file) still names one of the icons.
    const int last = std::max(0, static_cast<int>(levelIcons.size()) - 1);
    // With five icons a stored 7 becomes 4; with no icons the index is 0 and the size check below
    // skips the lookup.
    index = std::clamp(index, 0, last);
    currentLevel = index;
    if (index < static_cast<int>(levelIcons.size()))
        if (LevelIcon* icon = levelIcons[index].get())
            LevelManager::SetCurrentLevel(icon->levelNum, LevelManager::LevelTypes::Anniversary);
    for (int i = index + 1; i < static_cast<int>(levelIcons.size()); ++i)
        if (LevelIcon* icon = levelIcons[i].get()) icon->isLocked = true;
}

void AnniversaryMenu::Update() {
    if (GameObject* o = levelObjective.get())
        if (o->transform()->localScale != Vector3::one()) o->transform()->localScale = Vector3::one();
    UIInteractiveWindow::Update();
}

void AnniversaryMenu::OnDefaultButtonPressed() {
    if (closing_ || IsClosed()) return;
    // This must come before StartLevel: closing clears the started flag, and StartLevel sets it
    // again.
    UIInteractiveWindow::OnDefaultButtonPressed();
    StartLevel(currentLevel);
}

void AnniversaryMenu::StartClosing() {
    if (closing_ || IsClosed()) return;
    UIInteractiveWindow::StartClosing();
    PlayerPrefs::SetInt(ANNIVERSARY_STARTED, 0);
}

// The argument is ignored: the level is the one Start chose.
void AnniversaryMenu::StartLevel(int) {
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllWindows();
    MainController::StartSceneTransition(GlobalVars::GAME_SCENE);
    PlayerPrefs::SetInt(CURRENT_LEVEL, currentLevel);
    PlayerPrefs::SetInt(ANNIVERSARY_STARTED, 1);
}
