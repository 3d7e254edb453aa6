#pragma once
#include <functional>
#include "app/player/StoreBinding.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Transform;
class GameObject;

// A reward being collected: the object's children burst outward in a pie and curve one
// after another into a target, each raising an event at its launch and at its arrival.
class ExplodeWithGravityPull : public Behaviour {
public:
    using Handler = std::function<void(Vector3)>;

    Ref<Transform> bigMassObject;
    Vector3 bigMassObjectPosition{0, 0, 0};
    float bigMassObjectRadius = 0;
    float explosionRadius = 15;
    float duration = 1.5f;
    float delay = 0;
    float endEventFactor = 1;
    bool deactivateChildrenOnStart = false;
    StoreEvent<Vector3> OnTrailStarted;
    StoreEvent<Vector3> OnHitTarget;

    ExplodeWithGravityPull() = default;
    ExplodeWithGravityPull(const ExplodeWithGravityPull& o)
        : Behaviour(o), bigMassObject(o.bigMassObject), bigMassObjectPosition(o.bigMassObjectPosition),
          bigMassObjectRadius(o.bigMassObjectRadius), explosionRadius(o.explosionRadius), duration(o.duration),
          delay(o.delay), endEventFactor(o.endEventFactor), deactivateChildrenOnStart(o.deactivateChildrenOnStart) {}
    COMPONENT_CLONE(ExplodeWithGravityPull)

    void Start() override;
    void Update() override;

    // Begins a burst. The handlers given here hear only this burst's trails, so a caller
    // that bursts again through the same object is not called twice per arrival.
    void Explode(Handler onHit = nullptr, Handler onStart = nullptr);
    Vector3 getTargetPosition() const;

private:
    Routine DoExplosion(Handler onHit, Handler onStart);
    Routine MoveSpline(GameObject* child, std::vector<Vector3> path, float time);
    Routine SpawnEndEvent(float wait, GameObject* child, Vector3 target, Handler onHit);
    bool childrenMustBeDeactivated = false;
};
