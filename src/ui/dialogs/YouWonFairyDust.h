#pragma once
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;

// The notice that fairy dust was won. The back key does nothing; its button opens the store,
// and when the store closes this notice gives way to a come-back-tomorrow message.
class YouWonFairyDust : public UIInteractiveWindow {
public:
    Ref<TextMesh> topMessage, bottomMessage;

    void Start() override;
    void OnBackButton() override {}
    void OnDefaultButtonPressed() override;

    static void RegisterTemplate();

private:
    void OnStoreClosed();
    bool storeOpen_ = false;
};
