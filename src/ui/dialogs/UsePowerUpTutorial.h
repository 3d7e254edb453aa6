#pragma once
#include <string>
#include "engine/Object.h"
#include "ui/windows/UIInteractiveWindow.h"

class Powerup;
class TextMesh;
class UITextButton;

// The first-time form of the continue offer: explains the continue and grants one for free.
// Its close (the back key, the X) runs the opener's close action: the level-failed dialog.
class UsePowerUpTutorial : public UIInteractiveWindow {
public:
    Ref<UITextButton> okButton, powerButton, xButton;
    Ref<TextMesh> failText, warryText, powerText, tryText;
    std::string addMovesSprite, addTimeSprite;
    Powerup* usablePowerup = nullptr;

    void Start() override;
    void onYesButton();
};
