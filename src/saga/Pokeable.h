#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

class Animator;
class Collider2D;

// A decoration creature of a scene: idles by itself and reacts to a tap on its collider.
class Pokeable : public Behaviour {
public:
    float min_idle_time = 4;
    float max_idle_time = 8;
    Ref<Collider2D> collider;
    Ref<Animator> animator;
    float timer = 0;
    float change_anim_time = 0;

    Pokeable() = default;
    Pokeable(const Pokeable&) = default;

    void Start() override;
    void Update() override;
    virtual void OnTapped() = 0;

protected:
    void DrawIdleTime();
    // The state machine, when the object has one.
    Animator* Anim() const { return animator.get(); }
};
