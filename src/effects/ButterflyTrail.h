#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class GameObject;
class ParticleSystem;
class Transform;

// A pooled effect that carries a butterfly to a point as a trail of drop particles and, when
// asked, bursts near the end and removes the butterfly. It gives itself back to its pool
// 0.5 s after it arrives; callers never return it.
class ButterflyTrail : public Behaviour {
public:
    Ref<ParticleSystem> dropEmitter;
    Ref<ParticleSystem> explosionParticles;
    Ref<ParticleSystem> flashParticles;
    float burstDistanceMin = 1;
    float burstDistanceMax = 2;
    float travelTime = 1.5f;
    float dropEmissionRate = 15;
    Ref<Transform> butterflyContainer;
    Ref<GameObject> butterfly;
    Ref<Transform> cachedTransform;

    ButterflyTrail() = default;
    COMPONENT_CLONE(ButterflyTrail)

    void OnEnable() override;

    void StartMoving(Vector3 target, bool lowParticleCount, bool destroy, float time);

    float BurstDistance() const { return burstDistance; }
    bool Explodes() const { return explode; }

private:
    void FirstActivation();
    void OnTweenUpdate();
    void OnTweenFinished();
    Routine DelayedDestroy();

    float burstDistance = 0;
    bool explode = false;
    Vector3 targetPos;
    float initialDistance = 0;
    bool initialised_ = false;
};
