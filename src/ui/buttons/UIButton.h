#pragma once
#include <string>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/ActionList.h"

class Animator;
class UIScrollView;

// A button inside a window. It reads no input itself: the window on top calls OnDown when a
// press starts on it, OnCancel when the press leaves it and OnPressed when the press ends on
// it. It shows a pressed look, plays the button sound and runs OnPress.
class UIButton : public Behaviour {
public:
    ActionList OnPress;
    bool down = false;
    std::string downSprite, upSprite;   // empty: tint instead of swapping
    Vector3 buttonPosition;
    bool canBeScrolled = false;
    Ref<UIScrollView> scrollableContainer;
    bool pressing = false;              // a delayed OnPress is pending
    static inline float pressDelay = 0.2f;
    // How far the list may carry a pressed button before the press is dropped.
    static constexpr float kScrollCancelDistance = 0.5f;

    UIButton() = default;
    UIButton(const UIButton&) = delete;

    void Awake() override;
    void Update() override;

    // A sprite replaces the first sprite renderer's sprite; no sprite tints every active
    // sprite renderer of the button (red, green and blue; alpha kept).
    virtual void SetSpriteColor(const std::string& sprite, const Color& color);
    virtual void OnPressed();
    virtual void OnDown();
    virtual void OnCancel();
    virtual void SetHollyDayFluff();

    static void SetAnimation(Animator* animator, bool down);
    Routine CallActionDelayed(ActionList action, float time);

    static constexpr Color kPressedTint = Color(0.5f, 0.5f, 0.5f, 1);

protected:
    Animator* OwnAnimator() const;
    // The look change of a press or a release without an animator: scale by +-0.1 on x and y.
    void Grow(float by);
    // The press's action: delayed with an animator (so its "up" can play), else at once.
    void RunPressAction();
    static void PlayButtonSound();
};
