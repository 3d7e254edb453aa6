/*
 * Sends the object's children along curved paths to random points around a target, launching them
 * in turn. For each child DoExplosion announces the launch, then starts MoveSpline for the motion
 * and SpawnEndEvent for the arrival. These two run on separate timers and agree only because they
 * are given the same flight time and end point.
 */
#include "effects/ExplodeWithGravityPull.h"
#include <cmath>
#include "app/fx/myTween.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/tween/TweenService.h"

void ExplodeWithGravityPull::Start() { childrenMustBeDeactivated = deactivateChildrenOnStart; }

// Hides the children once, on the first Update after Start; DoExplosion shows each again at its
// launch.
void ExplodeWithGravityPull::Update() {
    if (!childrenMustBeDeactivated) return;
    childrenMustBeDeactivated = false;
    for (Transform* c : transform()->children()) c->gameObject()->SetActive(false);
}

// A set bigMassObject wins over the fixed position. Each call draws a new random point, so a
// caller that needs the same point twice must keep the result.
Vector3 ExplodeWithGravityPull::getTargetPosition() const {
    const Vector3 centre = bigMassObject ? bigMassObject->position() : bigMassObjectPosition;
    return centre + Random::insideUnitSphere() * bigMassObjectRadius;
}

void ExplodeWithGravityPull::Explode(Handler onHit, Handler onStart) {
    StartRoutine(DoExplosion(std::move(onHit), std::move(onStart)), "_DoExplosion");
}

Routine ExplodeWithGravityPull::DoExplosion(Handler onHit, Handler onStart) {
    std::vector<Transform*> children = transform()->children();
    const int n = static_cast<int>(children.size());
    if (n < 1) {
        co_await NextFrame();
        co_return;
    }
    const float startAngle = Random::Range(0.0f, 360.0f);
    const float slice = 360.0f / n;
    myTween* fx = myTween::Instance();
    for (int i = 0; i < n; ++i) {
        GameObject* child = children[static_cast<size_t>(i)]->gameObject();
        // Each child leaves near its own slice of the circle: with 6 children a slice is 60
        // degrees and the jitter at most 12 either way.
        const float a = (startAngle + slice * i + Random::Range(-1.0f, 1.0f) * slice * 0.2f) * 3.14159265f / 180.0f;
        Vector3 dir{std::cos(a), std::sin(a), 0};
        if (dir.magnitude() <= 0.00001f) dir = {0, 0, 0};
        if (deactivateChildrenOnStart) child->SetActive(true);
        child->transform()->localPosition = {0, 0, 0};
        if (fx) {
            fx->Activate(child, true, 0);
            fx->ActivateParticleSystem(child, true, 0, 0.5f);
        }
        const Vector3 P = transform()->position();
        const Vector3 A = P + dir * (Random::Range(0.9f, 1.1f) * explosionRadius);
        const Vector3 T = getTargetPosition();
        const Vector3 T2 = getTargetPosition(), T3 = getTargetPosition();
        const float k = Random::Range(0.4f, 0.65f), j = Random::Range(-1.0f, 1.0f);
        const Vector3 d = T2 - A;
        // With k at 0.5 this is the middle between A and T3, pushed sideways by up to a fifth of
        // the distance in d. The sign of j picks the side, so the paths bend both ways.
        const Vector3 M = (A + T3) * k + Vector3{-d.y, d.x, 0} * (0.2f * j);
        OnTrailStarted.Raise(P);
        if (onStart) onStart(P);
        const float flight = duration * Random::Range(0.65f, 1.35f);
        StartRoutine(MoveSpline(child, {P, P, A, M, T, T}, flight), "MoveSpline");
        // A factor below 1 announces the arrival before the flight ends: 0.9 of a 1.5 s flight is
        // 1.35 s.
        StartRoutine(SpawnEndEvent(flight * endEventFactor, child, T, onHit), "_SpawnEndEvent");
        co_await Seconds(delay * Random::Range(0.65f, 1.35f));
    }
    co_await NextFrame();
}

Routine ExplodeWithGravityPull::MoveSpline(GameObject* child, std::vector<Vector3> path, float time) {
    // The child may be destroyed during the wait, so it is held by Ref and tested afterwards.
    Ref<GameObject> target(child);
    co_await Seconds(0);
    if (target) TweenService::MovePath(target.get(), std::move(path), time).SetEase(Ease::OutQuad);
}

Routine ExplodeWithGravityPull::SpawnEndEvent(float wait, GameObject* child, Vector3 target, Handler onHit) {
    Ref<GameObject> trail(child);
    co_await Seconds(wait);
    // The arrival is announced even if the trail is already gone; only the fade needs it.
    OnHitTarget.Raise(target);
    if (onHit) onHit(target);
    if (trail)
        if (myTween* fx = myTween::Instance()) fx->ActivateFade(trail.get(), false, 1.5f, false);
}
