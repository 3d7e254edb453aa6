/*
 * Opens the event's two windows from the map screen through one helper, which holds isLoading
 * until the window's callback runs or no window opens.
 */
#include "saga/SagaScreen.h"
#include "ui/UIManager.h"
#include "ui/dialogs/AnniversaryMenu.h"

namespace {
template <class T>
void OpenHeld(SagaScreen* screen) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    screen->isLoading = true;
    Ref<SagaScreen> self(screen);
    if (!ui->ShowWindow<T>([self] { if (self) self->isLoading = false; })) screen->isLoading = false;
}
}  // namespace

void SagaScreen::ShowAnniversary() { OpenHeld<AnniversaryMenu>(this); }

void SagaScreen::ShowAnniversaryPopup() { OpenHeld<AnniversaryPopUp>(this); }
