/*
 * Eases a displayed fraction toward a requested one in fixed steps and applies it to the bar's
 * texture scale, the object's width and two particle systems. SetPercent stores the target, and
 * FixedUpdate makes the bar follow. Awake has to come first, as width and emission are scaled from
 * the values it records.
 */
#include "effects/ProgressBar.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

void ProgressBar::Awake() {
    defaultScale = transform()->localScale;
    if (ParticleSystem* ps = starParticles.get()) particleFullEmission = ps->emissionRate;
}

// A sprite on the object itself wins over one on a child.
SpriteRenderer* ProgressBar::BarSprite() const {
    if (auto* own = GetComponent<SpriteRenderer>()) return own;
    return GetComponentInChildren<SpriteRenderer>(true);
}

// The value is a fraction, with 1 as full width; below 0.05 the second particle system stops
// emitting.
void ProgressBar::SetPercent(float value) {
    if (value == displayedPercent) return;
    targetPercent = value;
    if (ParticleSystem* ps = starParticles2.get()) ps->emissionEnabled = targetPercent >= 0.05f;
}

void ProgressBar::FixedUpdate() {
    if (displayedPercent == targetPercent) return;
    // Without jump each step closes a tenth of the gap: from 0 toward 1 it shows 0.1, 0.19, 0.271.
    displayedPercent = jump ? targetPercent : displayedPercent + (targetPercent - displayedPercent) * 0.1f;
    if (SpriteRenderer* sr = BarSprite()) {
        if (Material* m = sr->material()) m->SetVector("_MainTex_Scale", Vector4(displayedPercent, 1));
    }
    transform()->localScale = Vector3(defaultScale.x * displayedPercent, defaultScale.y, defaultScale.z);
    if (ParticleSystem* ps = starParticles.get()) ps->emissionRate = displayedPercent * particleFullEmission;
    // Lifetime grows with the bar, so at a steady speed the particles reach proportionally as far.
    if (ParticleSystem* ps = starParticles2.get()) ps->startLifetime = progressBarEmitterWidth * displayedPercent;
}

void ProgressBar::PrepareForBoardMovement() {
    // In local space, particles already in flight move along with the system's object instead of
    // staying behind.
    if (ParticleSystem* ps = starParticles.get()) ps->simulationSpace = ParticleSystem::SimulationSpace::Local;
}
