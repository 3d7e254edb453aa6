#pragma once
#include <string>
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;

// A title, a message and an OK button. The back key does not close it; OK runs the close
// action given to ShowWindow and always takes the pause backdrop down.
class MessageBoxOK : public UIInteractiveWindow {
public:
    Ref<TextMesh> titleText;
    Ref<TextMesh> messageText;

    void Update() override;
    void OnBackButton() override {}
    void OnDefaultButtonPressed() override;

    void SetTitle(const std::string& s);
    void SetMessage(const std::string& s);
    void SetButtonText(const std::string& s);
    void EnableCloseButton(bool enable);
};
