/*
 * Turns the window's press calls into a look, a sound and an action. OnDown sets the down flag,
 * and either OnCancel or OnPressed clears it and restores the look, so each change of scale is
 * undone exactly once. With an animator on the button the look is left to its "down" and "up"
 * flags, and the action waits; until it has run, pressing blocks further calls.
 */
#include "ui/buttons/UIButton.h"
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/config/HollidaysManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "ui/UITree.h"
#include "ui/widgets/UIScrollView.h"

void UIButton::Awake() {
    SetSpriteColor(upSprite, Color::white());
    buttonPosition = transform()->position();
    Transform* parent = transform()->parent();
    scrollableContainer = parent ? parent->gameObject()->GetComponentInParent<UIScrollView>() : nullptr;
    canBeScrolled = static_cast<bool>(scrollableContainer);
    SetHollyDayFluff();
}

void UIButton::Update() {
    // Both positions are in world space, so a list that moves the button from y 2.0 to 2.6 drops
    // the press. OnCancel clears down, which stops the test from firing again.
    if (down && canBeScrolled && Vector3::Distance(transform()->position(), buttonPosition) > kScrollCancelDistance)
        OnCancel();
}

void UIButton::SetSpriteColor(const std::string& sprite, const Color& color) {
    if (SpriteRenderer* first = GetComponentInChildren<SpriteRenderer>()) {
        if (!sprite.empty()) {
            first->sprite = sprite;
            return;
        }
        // Alpha is kept so that tinting does not undo a fade.
        for (SpriteRenderer* sr : GetComponentsInChildren<SpriteRenderer>())
            sr->color = Color(color.r, color.g, color.b, sr->color.a);
        return;
    }
    if (UIImage* img = GetComponent<UIImage>()) {
        if (!sprite.empty())
            img->sprite = sprite;
        else
            img->color = Color(color.r, color.g, color.b, img->color.a);
    }
}

Animator* UIButton::OwnAnimator() const { return gameObject()->GetComponent<Animator>(); }

// Adds to the scale instead of setting it, so calls must come in pairs of +0.1 and -0.1.
void UIButton::Grow(float by) {
    Vector3& s = transform()->localScale;
    s = {s.x + by, s.y + by, 1};
}

void UIButton::OnDown() {
    if (pressing) return;
    // Taken afresh at each press, as the list may have scrolled since Awake.
    buttonPosition = transform()->position();
    if (down) return;
    down = true;
    if (Animator* a = OwnAnimator()) {
        SetAnimation(a, true);
    } else {
        Grow(0.1f);
        SetSpriteColor(downSprite, kPressedTint);
    }
}

void UIButton::OnCancel() {
    if (pressing || !down) return;
    down = false;
    if (Animator* a = OwnAnimator()) {
        SetAnimation(a, false);
    } else {
        Grow(-0.1f);
        SetSpriteColor(upSprite, Color::white());
    }
}

void UIButton::OnPressed() {
    // A press that was cancelled has cleared down, so its end does nothing.
    if (pressing || !down) return;
    down = false;
    if (Animator* a = OwnAnimator()) {
        SetAnimation(a, false);
    } else {
        Grow(-0.1f);
        SetSpriteColor(upSprite, Color::white());
    }
    PlayButtonSound();
    RunPressAction();
}

void UIButton::RunPressAction() {
    if (OwnAnimator())
        StartRoutine(CallActionDelayed(OnPress, pressDelay), "CallActionDelayed");
    else
        OnPress.Invoke();
}

void UIButton::PlayButtonSound() {
    if (AudioManager* am = AudioManager::Instance()) am->PlaySfx(AudioManager::SoundList->button_sfx, false, 1);
}

void UIButton::SetAnimation(Animator* animator, bool down) {
    if (!animator) return;
    animator->SetBool("down", down);
    animator->SetBool("up", !down);
}

// The action is taken by value because the routine outlives the call that started it. Even with a
// time of 0 it waits for the end of the frame.
Routine UIButton::CallActionDelayed(ActionList action, float time) {
    pressing = true;
    if (time != 0) co_await Seconds(time);
    co_await EndOfFrame();
    action.Invoke();
    pressing = false;
}

void UIButton::SetHollyDayFluff() {
    const HollidaysManager::Holliday* h = HollidaysManager::Instance()->GetFirstActiveHollyday();
    if (!h || h->button_decorator_name.empty()) return;
    for (GameObject* g : FindAllNamed(gameObject(), h->button_decorator_name))
        if (g != gameObject()) g->SetActive(true);
}
