#pragma once
#include "ui/menus/BaseOptionsMenu.h"

// The options windows' common part: sound and music, How to play and About.
class OptionsMenu : public BaseOptionsMenu {
public:
    Ref<UITextButton> buttonHowToPlay;
    Ref<UITextButton> buttonAbout;
    // A how-to-play or about window opened from here is still open.
    bool buttonPressed = false;

    void Start() override;

    void onHowToPlay();
    void onAbout();
    // The close action of every window this menu opens.
    void NoButtonPressed() { buttonPressed = false; }

private:
    template <class T> void OpenOnce();
};
