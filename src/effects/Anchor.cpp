/*
 * Turns the two alignments into a screen pixel, projects it into the world and puts the object
 * there plus its scaled offset, at the start and on every update; without a main camera nothing
 * moves.
 */
#include "effects/Anchor.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"

void Anchor::Start() { DoAlign(Screen::width(), Screen::height()); }
void Anchor::Update() { DoAlign(Screen::width(), Screen::height()); }

void Anchor::DoAlign(int w, int h) {
    Camera* cam = Camera::main();
    if (!cam) return;
    int x = horizontalAlign == HAlign::Left ? 0 : horizontalAlign == HAlign::Center ? w / 2 : w;
    int y = verticalAlign == VAlign::Top ? h : verticalAlign == VAlign::Center ? h / 2 : 0;
    Transform* t = transform();
    const float z = t->position().z;
    // The camera's depth to the object, so the point lands at the object's own z.
    Vector3 point = cam->ScreenToWorldPoint({static_cast<float>(x), static_cast<float>(y), z - cam->transform()->position().z});
    Vector3 s = Vector3::one();
    // ignoreScale drops only the object's own scale. With offset.x 2, parent scale 0.5 and local
    // scale 3, the shift is 3 normally and 1 when it is set.
    if (!ignoreScale) s = t->lossyScale();
    else if (Transform* p = t->parent()) s = p->lossyScale();
    t->SetPosition({point.x + s.x * offset.x, point.y + s.y * offset.y, z + s.z * offset.z});
}
