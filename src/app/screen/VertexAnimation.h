#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Feeds a vertex-animation material its clock ("_TimePassed", real time) and its wave
// offsets ("_Offsets").
class VertexAnimation : public Behaviour {
public:
    float randomTimeOffset = 0;
    float timeMultiplier = 0.2f;
    Vector3 offsets{1, 0, 0};

    VertexAnimation() = default;
    COMPONENT_CLONE(VertexAnimation)

    void Update() override;
};
