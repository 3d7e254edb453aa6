/*
 * Gives the three gift panels one shared Start, in which the confirm button merely closes the
 * window, and opens them by type through UIManager with the caller's action.
 */
#include "ui/dialogs/FreeGiftDialog.h"
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"

void FreeGiftDialog::Start() {
    UIInteractiveWindow::Start();
    if (UITextButton* b = confirmButton.get()) {
        Ref<FreeGiftDialog> self(this);
        // Earlier handlers are dropped, so a press runs just the one added below.
        b->OnPress.Clear();
        b->OnPress.Add([self] { if (self) self->StartClosing(); });
        b->SetText(Locale::GetString("FREE_TITLE"));
    }
}

namespace {
template <class T>
bool Open(ActionList::Fn action) {
    // Without a UIManager the result is false, as when the window did not open.
    UIManager* ui = UIManager::Instance();
    return ui && ui->ShowWindow<T>(std::move(action));
}
}  // namespace

bool FreeGiftDialog::ShowFreePowerupMessage(ActionList::Fn action) { return Open<FreePowerupsDialog>(std::move(action)); }
bool FreeGiftDialog::ShowFreeDustMessage(ActionList::Fn action) { return Open<FreeDustDialog>(std::move(action)); }
bool FreeGiftDialog::ShowFreeThirdPanel(ActionList::Fn action) { return Open<FreeThirdDialog>(std::move(action)); }
