#pragma once
#include "ui/buttons/UITextButton.h"

class SpriteRenderer;

// A text button with an icon (the child "PowerupIcon") shown in one of two states.
class UIDualStateButton : public UITextButton {
public:
    enum class State { Down = 0, Up = 1 };

    Ref<SpriteRenderer> iconSR;
    std::string activeSprite, inactiveSprite;

    void Awake() override;
    // Up: the inactive sprite, or a white icon; Down: the active sprite, or a grey icon.
    virtual void SetState(State state);
};
