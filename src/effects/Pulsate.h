#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

// A repeating scale pulse: swells to `scaling` times its rest scale over `duration`, shrinks
// back over `duration` and begins again. A `scaling` of 1 means no pulse.
class Pulsate : public Behaviour {
public:
    float scaling = 1;
    float duration = 0.5f;
    Vector3 initialScale;
    float timer = 1000;

    void Start() override;
    void Update() override;
    void SetScaling(float s, float delay);

private:
    Routine _DoPulsate();
    Routine _SetScaling(float s, float delay);
};
