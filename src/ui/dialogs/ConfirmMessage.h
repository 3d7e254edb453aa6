#pragma once
#include <string>
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;
class UITextButton;

// A title, a message and a Continue button that closes it and runs its close action.
class ConfirmMessage : public UIInteractiveWindow {
public:
    Ref<UITextButton> continueButton;
    Ref<TextMesh> messageText;
    Ref<TextMesh> titleText;

    void Start() override;
    void SetText(const std::string& title, const std::string& message);
};
