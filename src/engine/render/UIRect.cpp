/*
 * Reads and writes an element's position through its transform, which alone holds it, and derives
 * the world box.
 */
#include "engine/render/UIRect.h"
#include <cmath>
#include "engine/Transform.h"

Vector2 UIRect::anchoredPosition() const {
    Vector3 p = transform()->localPosition;
    return {p.x, p.y};
}

void UIRect::SetAnchoredPosition(Vector2 p) {
    Vector3& lp = transform()->localPosition;
    lp.x = p.x;
    lp.y = p.y;
}

Bounds UIRect::WorldBounds() const {
    Vector3 s = transform()->lossyScale();
    Vector3 pos = transform()->position();
    Rect r = rect();
    float w = r.width * std::fabs(s.x), h = r.height * std::fabs(s.y);
    Bounds b;
    // Signed scale here mirrors the box around the pivot; the extents stay positive.
    b.center = {pos.x + (r.x + r.width / 2) * s.x, pos.y + (r.y + r.height / 2) * s.y, pos.z};
    b.extents = {w / 2, h / 2, 0};
    return b;
}
