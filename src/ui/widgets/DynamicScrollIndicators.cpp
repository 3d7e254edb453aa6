/*
 * Sets both arrows to a flat pulse every frame, then lowers the minimum of an arrow whose side has
 * hidden content. That same minimum then decides whether the arrow's object is active at all.
 */
#include "ui/widgets/DynamicScrollIndicators.h"
#include "effects/ShoeGlow.h"
#include "engine/GameObject.h"
#include "engine/render/UIRect.h"
#include "ui/widgets/UIScrollView.h"

void DynamicScrollIndicators::Start() {
    if (UIScrollView* view = gameObject()->GetComponent<UIScrollView>()) content = view->content;
}

void DynamicScrollIndicators::Update() {
    ShoeGlow* left = indicatorLeft.get();
    ShoeGlow* right = indicatorRight.get();
    if (left) left->minValue = 1;   // 1: a flat pulse
    if (right) right->minValue = 1;
    if (UIRect* c = content.get()) {
        const float x = c->anchoredPosition().x;
        if (left && x < -5) left->minValue = 0.2f;   // scrolled left: more lies to the left
        UIRect* own = gameObject()->GetComponent<UIRect>();
        // Content 30 wide at x -12 ends at 18, so an own width of 10 leaves more to the right.
        if (right && own && own->size.x < x + c->size.x) right->minValue = 0.2f;
    }
    if (left) left->gameObject()->SetActive(left->minValue < 0.999f);
    if (right) right->gameObject()->SetActive(right->minValue < 0.999f);
}
