#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Pins its object's world position after every other per-frame step: to `position`, or to
// where the scene put it while keepOriginalPosition is set.
class ForcePosition : public Behaviour {
public:
    Vector3 position;
    bool keepOriginalPosition = false;
    Vector3 originalPosition;

    ForcePosition() = default;
    COMPONENT_CLONE(ForcePosition)

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Apply();
};
