#pragma once
#include <functional>
#include <vector>
#include "app/screen/CameraProjection.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Camera;

// Blends its camera into the view of another camera (position, rotation and projection);
// the number keys 1 to 8 pick one of the viewpoints in `targets`.
class CameraManager : public Behaviour {
public:
    Ref<Camera> target;
    std::vector<Ref<Camera>> targets;
    float speed = 4;
    // Blend progress to blend amount; none: the progress itself.
    std::function<float(float)> interpolationCurve;
    float t = 0;
    Ref<Camera> previousTarget;
    Vector3 pos0, rot0;
    Matrix4x4 projectionMatrix0;

    void Start() override;
    void Update() override;

    void MoveToTarget(Camera* camera, float time);
};
