#pragma once
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;

// Asks whether to allow push notifications. Its buttons only run the opener's actions.
class EnableNotifications : public UIInteractiveWindow {
public:
    Ref<TextMesh> livesText;   // the direct child "BuyMore"
    Ref<TextMesh> enableText;  // the direct child "Enable"

    void Start() override;
};
