/*
 * Measures the box around the active direct children, in this object's local space, and writes it
 * with margins to the size of its own rectangle.
 */
#include "app/screen/AutoSizeByContent.h"
#include <algorithm>
#include "engine/GameObject.h"
#include "engine/render/UIRect.h"

void AutoSizeByContent::Compute() {
    UIRect* own = GetComponent<UIRect>();
    if (!own || transform()->childCount() == 0) return;
    float left = 10000, bottom = 10000, right = 0, top = 0;
    bool any = false;
    for (Transform* child : transform()->children()) {
        GameObject* g = child->gameObject();
        UIRect* r = g->activeSelf() ? g->GetComponent<UIRect>() : nullptr;
        if (!r) continue;
        any = true;
        Rect rc = r->rect();
        Vector3 lp = child->localPosition;
        left = std::min(left, rc.x + lp.x);
        right = std::max(right, rc.x + rc.width + lp.x);
        bottom = std::min(bottom, rc.y + lp.y);
        top = std::max(top, rc.y + rc.height + lp.y);
    }
    // With no active child rectangle there is no content to fit: the size stays.
    if (!any) return;
    float w = right - left, h = top - bottom;
    // Both margins come from the height: with the default factors, content of 400 by 100 becomes
    // 400 + 100 * 0.45 = 445 wide and 100 * 1.5 = 150 high.
    own->size = {w + h * extraHorizontal, h * (1 + extraVertical)};
}
