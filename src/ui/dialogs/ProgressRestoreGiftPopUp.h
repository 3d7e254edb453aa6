#pragma once
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;
class UITextButton;

// A thank-you gift: its button grants one life and one wish-magic power-up, notes the gift
// as given and closes.
class ProgressRestoreGiftPopUp : public UIInteractiveWindow {
public:
    Ref<UITextButton> giftButton;
    Ref<TextMesh> title, subTitle;

    void Start() override;
    void ScaleToScreen() override;
    // Grants the gift once, then closes.
    void TakeGift();

    static void RegisterTemplate();

private:
    bool given_ = false;
};
