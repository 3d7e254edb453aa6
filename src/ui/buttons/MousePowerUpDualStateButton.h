#pragma once
#include "ui/buttons/UIDualStateButton.h"

class Animator;
class GameObject;
class SpriteRenderer;

// The power-up choice button of the level prompt: available or not (locked, or the
// companion missing), chosen (Down: glow, full-colour icon, circle) or not (Up).
class MousePowerUpDualStateButton : public UIDualStateButton {
public:
    bool available = false;
    State state = State::Up;
    Ref<Animator> animator;      // the first animation controller in the children
    Ref<GameObject> icon, gray_icon, background;
    Ref<SpriteRenderer> fond;
    bool locked = true;
    std::string desc;               // shown for 3 s when a chosen button is pressed
    bool buy = false;               // set by the level prompt: an unavailable press still runs OnPress

    static constexpr float kEffectNotChosen = 0.7f;

    void Awake() override;
    void OnDown() override;
    void OnCancel() override;
    void OnPressed() override;
    void SetState(State newState) override;

    void SetObjects();
    void SetAvailable(bool isAvailable, bool isLocked);

private:
    GameObject* Glow() const;
    void SetEffectAmount(float value);
    void GrowIcon(float by);
    // The glow's shine sweep.
    static void SetShine(GameObject* glow, bool on);
    void Release();
};
