#pragma once
#include <cstdint>
#include "engine/Component.h"
#include "engine/Object.h"

class Animator;

// Every 2 s picks one of the idle animations at random ("idleanim" 0 to idle_anims).
class IdleAnimator : public Behaviour {
public:
    Ref<Animator> animator;
    float timer = 0;
    int32_t idle_anims = 2;

    IdleAnimator() = default;
    IdleAnimator(const IdleAnimator& other) : Behaviour(other), timer(other.timer), idle_anims(other.idle_anims) {}
    COMPONENT_CLONE(IdleAnimator)

    void Awake() override;
    void Update() override;
};
