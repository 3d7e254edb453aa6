#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Keeps its particle system's start size and start speed proportional to the object's world
// scale (its x component), so a scaled effect looks the same, only bigger or smaller.
class ParticleScaler : public Behaviour {
public:
    float scaleMultiplier = 1;
    // Working state: the system's values before any scaling, and the scale last applied.
    float initialStartSize = 0;
    float initialStartVelocity = 0;
    Vector3 referenceScaling{0, 0, 0};
    bool initialValuesSet = false;

    ParticleScaler() = default;
    COMPONENT_CLONE(ParticleScaler)

    // Runs the scale check now.
    void ForceValues();

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void RecordInitialValues();
    void ScaleCheck();
};
