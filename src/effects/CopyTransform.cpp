/*
 * Copies the source's world position and rotation each frame, leaving the scale alone.
 */
#include "effects/CopyTransform.h"
#include "engine/GameObject.h"

void CopyTransform::Update() {
    GameObject* s = source.get();
    if (!s) return;
    transform()->SetPosition(s->transform()->position());
    transform()->SetEulerAngles(s->transform()->eulerAngles());
}
