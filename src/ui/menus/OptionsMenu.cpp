/*
 * Wires the two buttons that both options windows share, labelling them from Locale, to open a
 * further window. One flag covers both, so further presses do nothing until the opened window's
 * close action clears it.
 */
#include "ui/menus/OptionsMenu.h"
#include "app/text/Locale.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/menus/About.h"
#include "ui/menus/HowToPlay.h"

void OptionsMenu::Start() {
    BaseOptionsMenu::Start();
    if (UITextButton* b = buttonHowToPlay.get()) {
        b->OnPress.Add([this] { onHowToPlay(); });
        b->SetText(Locale::GetString("HOW_TO_PLAY"));
    }
    if (UITextButton* b = buttonAbout.get()) {
        b->OnPress.Add([this] { onAbout(); });
        b->SetText(Locale::GetString("ABOUT"));
    }
}

template <class T>
void OptionsMenu::OpenOnce() {
    if (buttonPressed) return;
    buttonPressed = true;
    if (menuType != "OptionsMenu1" && menuType != "OptionsMenu2") return;
    // The menu may be gone by the time the close action runs, so the callback tests a Ref instead
    // of using a bare this.
    Ref<OptionsMenu> self(this);
    UIManager::Instance()->ShowInteractiveWindow<T>([self] {
        if (self) self->NoButtonPressed();
    }, nullptr);
}

void OptionsMenu::onHowToPlay() { OpenOnce<HowToPlay>(); }

void OptionsMenu::onAbout() { OpenOnce<About>(); }
