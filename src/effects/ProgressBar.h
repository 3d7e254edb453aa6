#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class ParticleSystem;
class SpriteRenderer;

// The horizontal fill bar of the heads-up display (score bar, prince-goal bar). The caller
// sets a target fraction; the physics step eases the shown fraction toward it, stretching
// the bar along x and driving the star emitters with the fill. The bar's object has its
// origin at the bar's left end (the sprite sits on a child), so stretching grows it rightward.
class ProgressBar : public Behaviour {
public:
    float displayedPercent = 0.01f;
    float targetPercent = 0.01f;
    Vector3 defaultScale{1, 1, 1};
    Ref<ParticleSystem> starParticles;
    float particleFullEmission = 0;
    Ref<ParticleSystem> starParticles2;
    float progressBarEmitterWidth = 12;
    bool jump = false;

    ProgressBar() = default;
    COMPONENT_CLONE(ProgressBar)

    void Awake() override;
    void FixedUpdate() override;

    void SetPercent(float value);
    void PrepareForBoardMovement();

    // The bar's sprite (on the object or its first child that has one); none without.
    SpriteRenderer* BarSprite() const;
};
