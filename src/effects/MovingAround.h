#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// Circles its parent's origin at 40 degrees a second, its distance wandering between 0.65
// and 1.6 times where it started.
class MovingAround : public Behaviour {
public:
    float radius = 0, targetRadius = 0, minRadius = 0, maxRadius = 0;

    void Start() override;
    void Update() override;

private:
    Routine ChangeRadius();
};
