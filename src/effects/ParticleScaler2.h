#pragma once
#include "engine/Component.h"
#include "engine/render/Renderer.h"

// Hands its particle system's material where the effect sits, how big it is and the
// drawing camera's view, each time a camera is about to draw it ("_Center", "_Scaling",
// "_Camera", "_CameraInv"), so a scaled effect keeps its look.
class ParticleScaler2 : public Behaviour, public WillRenderListener {
public:
    ParticleScaler2() = default;
    ParticleScaler2(const ParticleScaler2&) = default;
    COMPONENT_CLONE(ParticleScaler2)

    void OnWillRenderObject(const Camera& camera) override;
};
