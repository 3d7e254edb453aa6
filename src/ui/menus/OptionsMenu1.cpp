/*
 * Sets up the title options: after the shared wiring it hides the two platform buttons and lowers
 * the rest of the column to close the gap. Both removal steps shift the column from wherever it
 * stands, so a repeated call would lower it again. Together they move it by 0.75 + 0.5 = 1.25,
 * which the template adds to the column's middle beforehand.
 */
#include "ui/menus/OptionsMenu1.h"
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "ui/buttons/UITextButton.h"

namespace {
void MoveDown(UITextButton* b, float by) {
    if (b) b->transform()->localPosition.y -= by;
}
}  // namespace

void OptionsMenu1::Start() {
    OptionsMenu::Start();
    if (UITextButton* b = buttonRestorePurchases.get()) b->OnPress.Add([this] { onRestorePurchase(); });
    menuType = "OptionsMenu1";
    if (UITextButton* b = buttonRestorePurchases.get()) b->SetText(Locale::GetString("RESTORE_IAP_BUTTON"));
    RemoveGooglePlayButton();
    RemoveRestoreButton();
}

// The shared open-menu reference still reads as none once this window is gone (it is a weak
// handle), so only the window's own tear-down runs here.
void OptionsMenu1::OnDestroy() { UIInteractiveWindow::OnDestroy(); }

void OptionsMenu1::RemoveGooglePlayButton() {
    if (UITextButton* g = buttonGooglePlay.get()) g->gameObject()->SetActive(false);
    for (UITextButton* b : {buttonSFX.get(), buttonMusic.get(), buttonHowToPlay.get(), buttonAbout.get()}) MoveDown(b, 0.75f);
    if (UITextButton* r = buttonRestorePurchases.get()) {
        // Must come before RemoveRestoreButton, which lowers Google Play too. With the template's
        // numbers, 4.2 less the 0.75 below gives 3.45.
        if (UITextButton* g = buttonGooglePlay.get()) r->transform()->localPosition = g->transform()->localPosition;
        MoveDown(r, 0.75f);
    }
}

void OptionsMenu1::RemoveRestoreButton() {
    if (UITextButton* r = buttonRestorePurchases.get()) r->gameObject()->SetActive(false);
    for (UITextButton* b : {buttonSFX.get(), buttonMusic.get(), buttonHowToPlay.get(), buttonAbout.get(), buttonGooglePlay.get()})
        MoveDown(b, 0.5f);
}
