#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Shifts its camera's projection centre by `disp`, an off-centre view with the camera's own
// field of view.
class CameraOffset : public Behaviour {
public:
    Vector2 disp;

    CameraOffset() = default;
    COMPONENT_CLONE(CameraOffset)

    void Update() override;
};
