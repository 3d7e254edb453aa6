/*
 * Fits an opening around a target's texts and sprites. Each frame, and at once when a target is
 * set, Show either hides both child objects or refits them: it gathers a world box from the
 * target's renderers, centres the children on it and scales them to match. Opening then reports
 * the hole's resulting bounds.
 */
#include "board/tutorial/TutorialMaskHole.h"
#include <algorithm>
#include <string>
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {
// Pointers and glows drawn over an object are not part of what the hole frames.
bool Skipped(const GameObject* go) {
    const std::string& n = go->name;
    // rfind at position 0 is a prefix test, so a name with more after TutorialHand matches too;
    // the other three must match exactly. Only the renderer's own object is checked, not its
    // parents.
    return n == "Glow1" || n == "Glow2" || n == "Arrow" || n.rfind("TutorialHand", 0) == 0;
}

void Widen(Vector2& lo, Vector2& hi, const Bounds& b) {
    Vector3 mn = b.min(), mx = b.max();
    lo.x = std::min(lo.x, mn.x);
    lo.y = std::min(lo.y, mn.y);
    hi.x = std::max(hi.x, mx.x);
    hi.y = std::max(hi.y, mx.y);
}

// World size of an object's own sprite at local scale 1.
Vector2 UnitWorldSize(GameObject* go) {
    auto* sr = go ? go->GetComponent<SpriteRenderer>() : nullptr;
    if (!sr) return Vector2(1, 1);
    Vector3 s = sr->bounds().size();
    // A near-zero side counts as 1 so that the caller's division stays finite.
    return Vector2(s.x > 1e-5f ? s.x : 1, s.y > 1e-5f ? s.y : 1);
}
}  // namespace

void TutorialMaskHole::Update() { Show(); }

void TutorialMaskHole::SetMaskedObject(GameObject* object) {
    maskedObject = Ref<GameObject>(object);
    Show();
}

void TutorialMaskHole::Show() {
    GameObject* target = maskedObject.get();
    if (!target || !target->activeInHierarchy()) {
        Activate(false);
        return;
    }
    Activate(true);
    FollowMaskedObject();
}

void TutorialMaskHole::Activate(bool on) {
    if (GameObject* m = mask.get()) m->SetActive(on);
    if (GameObject* h = hole.get()) h->SetActive(on);
}

void TutorialMaskHole::FollowMaskedObject() {
    GameObject* target = maskedObject.get();
    GameObject* h = hole.get();
    if (!target || !h) return;
    GameObject* m = mask.get();
    // Back to scale 1 before measuring: UnitWorldSize reads the current bounds, so last frame's
    // scale would otherwise feed into this one.
    if (m) m->transform()->localScale = Vector3(1, 1, 1);
    h->transform()->localScale = Vector3(1, 1, 1);

    Vector3 p = target->transform()->position();
    // The box starts as the target's own position, so a target with nothing to draw gives a box of
    // zero size there.
    Vector2 lo(p.x, p.y), hi(p.x, p.y);
    for (TextMesh* t : target->GetComponentsInChildren<TextMesh>(false))
        if (!t->text.empty() && !Skipped(t->gameObject())) Widen(lo, hi, t->bounds());
    for (SpriteRenderer* sr : target->GetComponentsInChildren<SpriteRenderer>(false))
        if (!sr->sprite.empty() && !Skipped(sr->gameObject())) Widen(lo, hi, sr->bounds());

    Vector2 centre((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
    for (GameObject* go : {h, m}) {
        if (!go) continue;
        Vector3 at = go->transform()->position();
        go->transform()->SetPosition(Vector3(centre.x, centre.y, at.z));
    }
    float w = hi.x - lo.x, ht = hi.y - lo.y;
    float sx, sy;
    if (m) {
        Vector2 unit = UnitWorldSize(m);
        // A target 2 wide over a unit width of 0.5 gives 2 / 0.5 * 1.75 = 7 at the default
        // hole_scale; the branch without a mask gives 4.
        sx = w / unit.x * hole_scale;
        sy = ht / unit.y * hole_scale;
        m->transform()->localScale = Vector3(sx, sy, 1);
    } else {
        Vector2 unit = UnitWorldSize(h);
        sx = w / unit.x;
        sy = ht / unit.y;
    }
    h->transform()->localScale = Vector3(sx, sy, 1);
}

bool TutorialMaskHole::Opening(Vector2& min, Vector2& max) const {
    GameObject* h = hole.get();
    if (!h || !h->activeInHierarchy()) return false;
    auto* sr = h->GetComponent<SpriteRenderer>();
    if (!sr) return false;
    Bounds b = sr->bounds();
    min = Vector2(b.min().x, b.min().y);
    max = Vector2(b.max().x, b.max().y);
    return max.x > min.x && max.y > min.y;
}
