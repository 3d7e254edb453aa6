#include "effects/FaceForward.h"
#include "engine/GameObject.h"

void FaceForward::Start() {
    lastPos = transform()->position();
    localRot = transform()->localEulerAngles;
}

void FaceForward::Update() {
    Vector3 p = transform()->position();
    Vector3 d = Vector3::Scale(p - lastPos, mask);
    if (d.magnitude() <= 0.05f) return;
    // Faces along the move, its up toward the viewer's side of the board (world back).
    transform()->SetEulerAngles(Mathf::LookRotationEuler(d, Vector3(0, 0, -1)));
    lastPos = p;
}
