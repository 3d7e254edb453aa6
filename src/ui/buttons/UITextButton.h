#pragma once
#include "ui/buttons/UIButton.h"

class TextMesh;

// A button with a label (the child "Text" unless the template names one).
class UITextButton : public UIButton {
public:
    Ref<TextMesh> buttonText;
    Color oldColor = Color::white();   // the label's colour before the press
    bool pinOnPress = false;           // keep the scale when pressed

    void Awake() override;
    void OnDown() override;
    void OnCancel() override;
    void OnPressed() override;

    // Sets the label and shrinks it to fit the button's sprite with a margin; a label never
    // grows back.
    void SetText(const std::string& text);

protected:
    void ReleasedLook();
};
