#pragma once
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;

// Asks before leaving the game for a web page: Yes is the default button, No the close one.
class SureExit : public UIInteractiveWindow {
public:
    Ref<TextMesh> sureText;

    void Start() override;
};
