#pragma once
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;
class UITextButton;

// Asks whether to quit the game.
class ExitAppConfirm : public UIInteractiveWindow {
public:
    Ref<TextMesh> quitText;
    Ref<UITextButton> yesButton;
    Ref<UITextButton> noButton;

    void Start() override;
    void OnConfirm();
};
