/*
 * Switches a trail and its particles on and off and tweens the whole object to a target. Awake
 * looks up both children once; a child that was not found is skipped later.
 */
#include "effects/FingerTrail.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenService.h"

void FingerTrail::Awake() {
    tr = gameObject()->FindChild("trail");
    if (GameObject* drop = gameObject()->FindChild("trail/main_drop")) ps = drop->GetComponent<ParticleSystem>();
}

void FingerTrail::PlayParticles(bool play) {
    ParticleSystem* p = ps.get();
    if (!p) return;
    for (ParticleSystem* each : p->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        if (play) each->Play();
        else each->Stop();
    }
}

void FingerTrail::Activate() {
    if (GameObject* t = tr.get()) t->SetActive(true);
    PlayParticles(true);
}

void FingerTrail::Deactivate() {
    if (GameObject* t = tr.get()) t->SetActive(false);
    PlayParticles(false);
}

// Restarts the particles but does not switch the trail object on, so after Deactivate the streak
// needs Activate first.
void FingerTrail::StartMoving(const Vector3& target, const Color&, bool) {
    PlayParticles(true);
    TweenService::Move(gameObject(), target, travelTime).SetEase(travelType);
}
