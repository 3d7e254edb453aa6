/*
 * Flies a pooled effect to a target at an even pace and shortens the life of its drop particles as
 * the distance left shrinks. StartMoving records the target and the starting distance, then starts
 * a tween that calls OnTweenUpdate along the way and OnTweenFinished at the end. The latter stops
 * the drops and starts DelayedDestroy, which hands the object to the pool. StartMoving sets
 * `explode` and the burst clears it, so a flight bursts at most once.
 */
#include "effects/ButterflyTrail.h"
#include "app/fx/ObjectPoolManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenService.h"

namespace {
constexpr float kLifetimeMargin = 0.15f;
constexpr int kBurstParticles = 30;
}  // namespace

void ButterflyTrail::OnEnable() {
    // Once per copy, on its first activation by the pool; later reuses keep the draw.
    if (!initialised_) FirstActivation();
}

// Reached from OnEnable or StartMoving, whichever comes first; the flag set here keeps the other
// from drawing a second burst distance.
void ButterflyTrail::FirstActivation() {
    initialised_ = true;
    cachedTransform = Ref<Transform>(transform());
    if (ParticleSystem* p = explosionParticles.get()) p->emissionEnabled = false;
    if (ParticleSystem* p = flashParticles.get()) p->emissionEnabled = false;
    if (ParticleSystem* p = dropEmitter.get()) p->emissionEnabled = false;
    burstDistance = Random::Range(burstDistanceMin, burstDistanceMax);
    explode = false;
}

void ButterflyTrail::StartMoving(Vector3 target, bool lowParticleCount, bool destroy, float time) {
    if (!initialised_) FirstActivation();
    travelTime = time;
    targetPos = target;
    // Measured before the tween moves the object, since each update divides the distance left by
    // it.
    initialDistance = Vector3::Distance(transform()->position(), target);
    if (ParticleSystem* p = dropEmitter.get()) {
        if (lowParticleCount) p->emissionRate = dropEmissionRate / 3;
        p->emissionEnabled = true;
        if (!p->isPlaying()) p->Play();
        p->startLifetime = travelTime;
    }
    // The callbacks hold a Ref and not `this`, so a tween that outlives the trail finds null and
    // does nothing.
    Ref<ButterflyTrail> self(this);
    TweenService::Move(gameObject(), target, travelTime)
        .SetEase(Ease::Linear)
        .OnUpdate([self](float) {
            if (ButterflyTrail* t = self.get()) t->OnTweenUpdate();
        })
        .OnComplete([self] {
            if (ButterflyTrail* t = self.get()) t->OnTweenFinished();
        });
    explode = destroy;
}

void ButterflyTrail::OnTweenUpdate() {
    // A flight that starts on its target has nothing left to cover.
    float f = initialDistance > 0 ? Vector3::Distance(transform()->position(), targetPos) / initialDistance : 0;
    // The pace is linear, so this is the time left plus a margin: halfway through a 1.5 s flight
    // it gives 1.5 * 0.5 + 0.15 = 0.9 s.
    if (ParticleSystem* p = dropEmitter.get()) p->startLifetime = travelTime * f + kLifetimeMargin;
    if (f < burstDistance && explode) {
        if (ParticleSystem* p = explosionParticles.get()) {
            p->emissionEnabled = true;
            p->Emit(kBurstParticles);
        }
        if (ParticleSystem* p = flashParticles.get()) {
            p->emissionEnabled = true;
            p->Emit(1);
        }
        if (GameObject* b = butterfly.get()) Destroy(b);
        explode = false;
    }
}

void ButterflyTrail::OnTweenFinished() {
    if (ParticleSystem* p = dropEmitter.get()) p->emissionEnabled = false;
    StartRoutine(DelayedDestroy(), "DelayedDestroy");
}

Routine ButterflyTrail::DelayedDestroy() {
    co_await Seconds(0.5);
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->Destroy(PoolId::ButterflyTrail, gameObject());
}
