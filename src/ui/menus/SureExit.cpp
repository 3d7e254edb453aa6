/*
 * Puts the localized question, wrapped at 24, and the Yes and No labels into the window. The casts
 * skip a button that is absent or is not a text button.
 */
#include "ui/menus/SureExit.h"
#include "app/text/Locale.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/UITextButton.h"

void SureExit::Start() {
    UIInteractiveWindow::Start();
    if (TextMesh* t = sureText.get()) t->text = Locale::GetWrappedString("LINK_CONFIRMATION", 24);
    if (auto* yes = dynamic_cast<UITextButton*>(defaultButton.get())) yes->SetText(Locale::GetString("YES"));
    if (auto* no = dynamic_cast<UITextButton*>(closeButton.get())) no->SetText(Locale::GetString("NO"));
}
