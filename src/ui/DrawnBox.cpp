/*
 * Walks an object tree depth first and grows one box around the bounds of its visible sprites and
 * texts. The box and the flag that says whether it has begun are passed by reference through the
 * whole recursion.
 */
#include "ui/DrawnBox.h"
#include <algorithm>
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {
void TakeDrawn(const GameObject* go, const std::string& skip, bool& any, Vector2& lo, Vector2& hi) {
    if (!go->activeInHierarchy() || (!skip.empty() && go->name == skip)) return;
    auto take = [&](const Bounds& b) {
        // Bounds flat in both directions are ignored; a box with only a width or only a height
        // still counts.
        if (b.extents.x <= 0 && b.extents.y <= 0) return;
        Vector3 mn = b.min(), mx = b.max();
        // The first box replaces whatever the caller had in lo and hi, and later ones widen it:
        // (0,0)-(2,1) and (-1,0)-(1,3) give (-1,0)-(2,3). If nothing is drawn, both stay
        // untouched.
        lo = any ? Vector2(std::min(lo.x, mn.x), std::min(lo.y, mn.y)) : Vector2(mn.x, mn.y);
        hi = any ? Vector2(std::max(hi.x, mx.x), std::max(hi.y, mx.y)) : Vector2(mx.x, mx.y);
        any = true;
    };
    if (auto* sr = go->GetComponent<SpriteRenderer>(); sr && sr->enabled() && !sr->sprite.empty()) take(sr->bounds());
    if (auto* t = go->GetComponent<TextMesh>(); t && t->enabled() && !t->text.empty()) take(t->bounds());
    for (Transform* c : go->transform()->children()) TakeDrawn(c->gameObject(), skip, any, lo, hi);
}
}  // namespace

bool DrawnWorldBox(const GameObject* root, Vector2& lo, Vector2& hi, const std::string& skip) {
    bool any = false;
    if (root) TakeDrawn(root, skip, any, lo, hi);
    return any;
}
