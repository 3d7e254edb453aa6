#pragma once
#include "engine/Component.h"

// On animated power-up button art: its animations call SetRandom to pick a side at random.
class PowerUpAnimator : public Behaviour {
public:
    PowerUpAnimator() = default;
    COMPONENT_CLONE(PowerUpAnimator)

    void SetRandom();
};
