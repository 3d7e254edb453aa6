/*
 * Fills in the retry question's texts and, on confirmation, starts closing the window with the
 * level restart as its callback. Absent texts and buttons are skipped, and the title keeps its
 * template text when there is no current level.
 */
#include "ui/menus/RetryConfirm.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/level/LevelData.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/UITextButton.h"
#include "ui/menus/LevelLink.h"

void RetryConfirm::Start() {
    // Set ahead of the base Start, so the overlay choices are in place when it runs.
    close_overlay_on_default = false;
    close_overlay = false;
    open_overlay = true;
    UIInteractiveWindow::Start();
    if (UITextButton* b = confirmButton.get()) b->OnPress.Add([this] { OnConfirm(); });
    if (TextMesh* t = levelText.get())
        if (LevelData* level = LevelManager::GetCurrentLevel()) t->text = Locale::GetString(level->levelTitle);
    if (TextMesh* t = sureText.get()) t->text = Locale::GetString("ARE_YOU_SURE");
    if (TextMesh* t = loseLifeText.get()) t->text = Locale::GetString("LOSE_LIFE");
    if (UITextButton* b = confirmButton.get()) b->SetText(Locale::GetString("RETRY"));
}

void RetryConfirm::OnConfirm() {
    StartClosing([] { LevelLink::Restart(); });
}
