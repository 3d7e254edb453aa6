#pragma once
#include "ui/menus/OptionsMenu.h"

// The title screen's options: sound, music, how to play and about.
class OptionsMenu1 : public OptionsMenu {
public:
    Ref<UITextButton> buttonRestorePurchases;
    Ref<UITextButton> buttonToggleNotifications;
    Ref<UITextButton> buttonGooglePlay;

    void Start() override;
    void OnDestroy() override;

    void RemoveGooglePlayButton();
    void RemoveRestoreButton();
    void onRestorePurchase() {}
    void onToggleNotifications() {}
};
