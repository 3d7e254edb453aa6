#pragma once
#include <string>
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;
class UITextButton;

// Tells the player that held clocks (extra-time power-ups) become moves; Continue closes it
// and runs its close action.
class ClocksToMOves : public UIInteractiveWindow {
public:
    Ref<UITextButton> continueButton;
    Ref<TextMesh> messageText;
    Ref<TextMesh> titleText;

    void Start() override;
    void SetText(const std::string& title, const std::string& message);
};
