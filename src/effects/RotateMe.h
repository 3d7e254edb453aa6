#pragma once
#include "engine/Component.h"

// Spins its object about z by a number of degrees each frame, optionally easing to a new speed.
class RotateMe : public Behaviour {
public:
    float RotationSpeed = -1.5f;
    float currentRotationSpeed = -1.5f;
    bool interpolate = false;

    RotateMe() = default;
    RotateMe(const RotateMe&) = default;
    COMPONENT_CLONE(RotateMe)

    void Update() override;
};
