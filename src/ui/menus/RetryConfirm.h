#pragma once
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;
class UITextButton;

// "Are you sure?" before restarting a level; the pause backdrop stays up over the restart.
class RetryConfirm : public UIInteractiveWindow {
public:
    Ref<UITextButton> confirmButton;
    Ref<TextMesh> levelText;
    Ref<TextMesh> sureText;
    Ref<TextMesh> loseLifeText;

    void Start() override;
    void OnConfirm();
};
