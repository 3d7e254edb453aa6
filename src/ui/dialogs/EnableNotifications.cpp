/*
 * Fills in the two texts and the button labels of the notification question, finding the texts by
 * name among the window's direct children and skipping whatever is absent.
 */
#include "ui/dialogs/EnableNotifications.h"
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/UITextButton.h"

namespace {
TextMesh* ChildText(Transform* parent, const char* name) {
    Transform* t = parent->Find(name);
    return t ? t->gameObject()->GetComponent<TextMesh>() : nullptr;
}

// Accepts a plain UIButton too: the text then goes to the first TextMesh below it, inactive ones
// included. A null button is ignored.
void SetButtonLabel(UIButton* b, const std::string& text) {
    if (!b) return;
    if (auto* tb = dynamic_cast<UITextButton*>(b)) {
        tb->SetText(text);
    } else if (TextMesh* t = b->gameObject()->GetComponentInChildren<TextMesh>(true)) {
        t->text = text;
    }
}

}  // namespace

void EnableNotifications::Start() {
    // Assigned before the base Start, so that it runs with these overlay settings in place.
    close_overlay = open_overlay = close_overlay_on_default = true;
    UIInteractiveWindow::Start();
    livesText = ChildText(transform(), "BuyMore");
    enableText = ChildText(transform(), "Enable");
    if (livesText) livesText->text = Locale::GetWrappedString("PUSH_ENABLE", 32);
    if (enableText) enableText->text = Locale::ReplaceAll(Locale::GetWrappedString("PUSH_DESCRIPTION", 32), "%1", "2");
    SetButtonLabel(defaultButton.get(), Locale::GetString("PUSH_ALLOW"));
    SetButtonLabel(closeButton.get(), Locale::GetString("PUSH_DONT"));
}
