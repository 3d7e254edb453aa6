#include "effects/FaceForward.h"
#include <cmath>
#include "engine/GameObject.h"

void FaceForward::Start() {
    lastPos = transform()->position();
    localRot = transform()->localEulerAngles;
}

void FaceForward::Update() {
    Vector3 p = transform()->position();
    Vector3 d = Vector3::Scale(p - lastPos, mask);
    if (d.magnitude() <= 0.05f) return;
    // The world is flat: facing the motion is a turn about z towards it.
    if (std::fabs(d.x) > 1e-6f || std::fabs(d.y) > 1e-6f)
        transform()->SetWorldRotationZ(std::atan2(d.y, d.x) * Mathf::Rad2Deg);
    lastPos = p;
}
