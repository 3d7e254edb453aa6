/*
 * Drives a notice with one confirming button. The setters write straight into the text objects and
 * skip a part that is not set, and Update corrects the layout each time it runs, so a title
 * emptied after opening also lets the message move up.
 */
#include "ui/dialogs/MessageBoxOK.h"
#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/UIButton.h"

void MessageBoxOK::Update() {
    UIInteractiveWindow::Update();
    // Without a title the message moves up into its place.
    if (titleText && titleText->text.empty() && messageText) messageText->transform()->localPosition = {0, 0.8f, -1};
}

void MessageBoxOK::OnDefaultButtonPressed() {
    if (IsClosing() || IsClosed()) return;
    // Set before closing starts, so the flag is already in place when StartClosing runs.
    force_close_overlay = true;
    StartClosing();
}

void MessageBoxOK::SetTitle(const std::string& s) {
    if (titleText) titleText->text = s;
}

void MessageBoxOK::SetMessage(const std::string& s) {
    if (messageText) messageText->text = s;
}

// The class keeps no reference to the label, so it is looked up below the button on each call.
void MessageBoxOK::SetButtonText(const std::string& s) {
    if (!defaultButton) return;
    if (TextMesh* t = defaultButton->gameObject()->GetComponentInChildren<TextMesh>(true)) t->text = s;
}

void MessageBoxOK::EnableCloseButton(bool enable) {
    if (closeButton) closeButton->gameObject()->SetActive(enable);
}
