/*
 * Compares the world scale with the one last applied and, when it differs, sets start size and
 * speed from the recorded originals, so repeated scaling does not compound. The same check runs on
 * enabling, on each update and on demand.
 */
#include "effects/ParticleScaler.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"

void ParticleScaler::RecordInitialValues() {
    // Recording once matters: a second reading would take already scaled values for the originals.
    if (initialValuesSet) return;
    ParticleSystem* ps = GetComponent<ParticleSystem>();
    if (!ps) return;
    initialStartSize = ps->startSize;
    initialStartVelocity = ps->startSpeed;
    initialValuesSet = true;
}

void ParticleScaler::ScaleCheck() {
    Vector3 scale = transform()->lossyScale();
    if ((scale - referenceScaling).magnitude() <= 0.0001f) return;
    ParticleSystem* ps = GetComponent<ParticleSystem>();
    if (!ps) return;
    RecordInitialValues();
    referenceScaling = scale;
    bool wasPlaying = ps->isPlaying();
    ps->Stop();
    ps->startSize = scale.x * scaleMultiplier * initialStartSize;
    ps->startSpeed = scale.x * scaleMultiplier * initialStartVelocity;
    if (wasPlaying) ps->Play();
}

void ParticleScaler::ForceValues() { ScaleCheck(); }

void ParticleScaler::OnEnable() { ScaleCheck(); }

void ParticleScaler::Start() {
    // Forgetting the applied scale makes the next check apply it again, unless the scale is itself
    // almost zero.
    referenceScaling = Vector3::zero();
    RecordInitialValues();
}

void ParticleScaler::Update() { ScaleCheck(); }
