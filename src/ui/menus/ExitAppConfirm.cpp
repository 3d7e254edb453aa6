#include "ui/menus/ExitAppConfirm.h"
#include "app/text/Locale.h"
#include "engine/Time.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/UITextButton.h"

void ExitAppConfirm::Start() {
    UIInteractiveWindow::Start();
    if (TextMesh* t = quitText.get()) t->text = Locale::GetString("EXIT_CONFIRMATION");
    if (UITextButton* b = yesButton.get()) b->SetText(Locale::GetString("YES"));
    if (UITextButton* b = noButton.get()) b->SetText(Locale::GetString("NO"));
    if (UITextButton* b = yesButton.get()) b->OnPress.Add([this] { OnConfirm(); });
    if (UITextButton* b = noButton.get()) b->OnPress.Add([this] { StartClosing(); });
}

// The quit itself clears the last saga type and writes the save file (the controller's quit
// step).
void ExitAppConfirm::OnConfirm() { Application::Quit(); }
