/*
 * Moves one camera between viewpoints by attaching it to the chosen one and blending what remains
 * of the difference. MoveToTarget records the starting pose and projection and resets the progress
 * t; Update then advances t to 1 and afterwards keeps copying the target's projection. A move
 * starts from a number key, a direct call or a plain assignment to target.
 */
#include "app/screen/CameraManager.h"
#include <algorithm>
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"

namespace {
// Turns from a to b the short way round, per axis.
Vector3 SlerpEuler(const Vector3& a, const Vector3& b, float t) {
    auto one = [t](float x, float y) {
        // The difference is wrapped into -180 to 180: from 10 to 350 it is Repeat(520, 360) - 180
        // = -20, not 340.
        float d = Mathf::Repeat(y - x + 180, 360) - 180;
        return x + d * t;
    };
    return {one(a.x, b.x), one(a.y, b.y), one(a.z, b.z)};
}
}  // namespace

void CameraManager::Start() {
    // The viewpoints are only places to blend to.
    for (Ref<Camera>& c : targets)
        if (c) c->SetEnabled(false);
    // A tiny time ends the blend on the first normal frame: speed is 10000, so a step of 0.016 s
    // gives 160, clamped to 1. Zero would divide by zero.
    MoveToTarget(target.get(), 0.0001f);
}

void CameraManager::MoveToTarget(Camera* camera, float time) {
    if (!camera) return;
    speed = 1 / time;
    camera->SetEnabled(false);
    t = 0;
    target = camera;
    // Marks the target as handled; otherwise Update would see a change and restart the move with a
    // time of 1.
    previousTarget = camera;
    transform()->SetParent(camera->transform(), true);
    // Read after the change of parent, so this is the offset from the target, and shrinking it to
    // zero lands on the target.
    pos0 = transform()->localPosition;
    rot0 = transform()->localEulerAngles;
    Camera* own = GetComponent<Camera>();
    projectionMatrix0 = CameraProjection::Get(own);
    if (own) {
        own->cullingMask = camera->cullingMask;
        own->depth = camera->depth;
    }
}

void CameraManager::Update() {
    Camera* own = GetComponent<Camera>();
    if (target.get() != previousTarget.get() && target) MoveToTarget(target.get(), 1);
    Matrix4x4 projection = CameraProjection::Get(own);
    if (Camera* c = target.get()) {
        if (t < 1) {
            t = std::min(std::max(t + speed * Time::deltaTime, 0.0f), 1.0f);
            float a = interpolationCurve ? interpolationCurve(t) : t;
            float k = Mathf::Clamp01(a);
            transform()->localPosition = pos0 * (1 - k);
            transform()->localEulerAngles = SlerpEuler(rot0, c->transform()->eulerAngles(), k);
            projection = Matrix4x4::Lerp(projectionMatrix0, CameraProjection::Get(c), k);
        } else {
            projection = CameraProjection::Get(c);
        }
    }
    CameraProjection::Set(own, projection);

    for (int n = 1; n <= 8; ++n)
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + n)) &&
            static_cast<int>(targets.size()) >= n)
            MoveToTarget(targets[n - 1].get(), 1);
}
