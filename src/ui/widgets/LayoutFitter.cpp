/*
 * Measures the height ratio once, in Start or in the first Update that finds a parent with a
 * height, then reapplies it when the parent's size changes.
 */
#include "ui/widgets/LayoutFitter.h"
#include "engine/GameObject.h"
#include "engine/render/UIRect.h"

Vector2 LayoutFitter::getControlSize(GameObject* obj) {
    UIRect* r = obj ? obj->GetComponent<UIRect>() : nullptr;
    return r ? r->size : Vector2{0, 0};
}

void LayoutFitter::Start() {
    Transform* parent = transform()->parent();
    const Vector2 own = getControlSize(gameObject());
    const Vector2 p = getControlSize(parent ? parent->gameObject() : nullptr);
    // A parent without a height yet gives no ratio: measure again once it has one.
    if (heightRatio == 0 && p.y > 0) heightRatio = own.y / p.y;
    // Forgets the seen size so that the next Update applies the ratio.
    parentSize = {0, 0};
}

void LayoutFitter::Update() {
    Transform* parent = transform()->parent();
    UIRect* own = gameObject()->GetComponent<UIRect>();
    if (!parent || !own) return;
    const Vector2 p = getControlSize(parent->gameObject());
    if (heightRatio == 0) {
        if (p.y <= 0) return;
        // A height of 3 in a parent of 12 gives 0.25; a parent grown to 20 then makes it 5.
        heightRatio = own->size.y / p.y;
    }
    if ((p - parentSize).sqrMagnitude() < 9.9999994e-11f) return;
    parentSize = p;
    own->size.y = p.y * heightRatio;
}
