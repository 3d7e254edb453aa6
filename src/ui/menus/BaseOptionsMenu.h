#pragma once
#include <string>
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/windows/UIInteractiveWindow.h"

class UITextButton;

// The sound and music toggles shared by the pause menu and the options windows. The open
// menu is published in onScreenMenu.
class BaseOptionsMenu : public UIInteractiveWindow {
public:
    Ref<UITextButton> buttonSFX;
    Ref<UITextButton> buttonMusic;
    // The menu open now; reads as none once it is destroyed.
    static inline Ref<BaseOptionsMenu> onScreenMenu;
    std::string menuType;
    Color colorDefault = Color::white();
    // As the class has it (on the 0-255 numbers, not 0-1); templates set a real grey.
    Color colorDisabled = Color(140, 140, 140, 1);

    void Start() override;
    void OnDestroy() override;

    void ToggleSFX();
    void ToggleMusic();
    // The audio service reports the player's own music starting or stopping.
    void OnUserMusicStatusChanged(bool isUserMusicActive);

protected:
    void RedrawSoundLabel();
    void RedrawMusicLabel(bool userMusic);
};
