#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Turns its object to face the way it moves, once the moves add up to more than 0.05.
class FaceForward : public Behaviour {
public:
    Vector3 mask{1, 1, 1};
    Vector3 lastPos;
    Vector3 localRot;

    FaceForward() = default;
    FaceForward(const FaceForward&) = default;
    COMPONENT_CLONE(FaceForward)

    void Start() override;
    void Update() override;
};
