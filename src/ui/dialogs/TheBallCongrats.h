#pragma once
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;
class UITextButton;

// The notice that the second saga is open: "go now" closes it and the opener's close action
// leads on (the map offers the second saga's first level).
class TheBallCongrats : public UIInteractiveWindow {
public:
    Ref<TextMesh> title, subtitle, subtitle2, description;
    Ref<UITextButton> buyButton;

    void Start() override;
    void OnDefaultButtonPressed() override;
    void ScaleToScreen() override;

    static void RegisterTemplate();
};
