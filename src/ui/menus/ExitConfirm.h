#pragma once
#include <functional>
#include "ui/windows/UIInteractiveWindow.h"

class SpriteRenderer;
class TextMesh;
class UITextButton;

// "Are you sure?" before leaving a level.
class ExitConfirm : public UIInteractiveWindow {
public:
    Ref<UITextButton> confirmButton;
    Ref<SpriteRenderer> powerupIcon;
    Ref<TextMesh> levelText;
    Ref<TextMesh> sureText;
    Ref<TextMesh> loseLifeText;

    // Opens the window with `action` as its close action.
    static ExitConfirm* ShowExitConfirmation(std::function<void()> action);

    void Start() override;
    void OnConfirm();
};
