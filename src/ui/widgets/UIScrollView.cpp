/*
 * Shifts the content rectangle by the given delta without limiting it, so callers must keep the
 * content in range themselves.
 */
#include "ui/widgets/UIScrollView.h"
#include "engine/render/UIRect.h"

void UIScrollView::Scroll(Vector2 delta) {
    if (!isActiveAndEnabled()) return;
    UIRect* c = content.get();
    if (!c) return;
    Vector2 p = c->anchoredPosition();
    if (horizontal) p.x += delta.x;
    if (vertical) p.y += delta.y;
    c->SetAnchoredPosition(p);
}
