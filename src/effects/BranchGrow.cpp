#include "effects/BranchGrow.h"
#include <algorithm>
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/SpriteRenderer.h"

void BranchGrow::Awake() {
    // The look's own tints, so the shine can be laid over them and taken off again.
    for (SpriteRenderer* sr : GetComponentsInChildren<SpriteRenderer>(true))
        baseTints_.push_back({Ref<SpriteRenderer>(sr), sr->color});
    Reset();
}

void BranchGrow::Start() {
    if (autostartGrow) StartGrowthAnim();
}

void BranchGrow::Reset() {
    for (SpriteRenderer* sr : GetComponentsInChildren<SpriteRenderer>(true)) sr->SetEnabled(false);
}

BranchGrow::Growing* BranchGrow::Track(GameObject* part) {
    for (Growing& g : growing_)
        if (g.part.get() == part) return &g;
    growing_.push_back({Ref<GameObject>(part), part->transform()->localScale, {}});
    return &growing_.back();
}

Color BranchGrow::BaseTint(SpriteRenderer* sr) {
    for (const Tint& t : baseTints_)
        if (t.renderer.get() == sr) return t.base;
    baseTints_.push_back({Ref<SpriteRenderer>(sr), sr->color});
    return sr->color;
}

void BranchGrow::Grow(GameObject* part, float growTime, float delay, Ease ease) {
    Growing* g = Track(part);
    // A growth still under way hands its partial scale on as the new target; one that was
    // cut short from outside (every tween cancelled at once) must not leave the part shrunk
    // for good, so it goes back to the scale it was growing to.
    if (g->scaleTween.IsActive()) g->target = part->transform()->localScale;
    else if (g->target == Vector3::zero()) g->target = part->transform()->localScale;
    part->transform()->localScale = Vector3::zero();
    g->scaleTween = TweenService::Scale(part, g->target, growTime).SetDelay(delay).SetEase(ease);
}

void BranchGrow::Shine(GameObject* part, float shineTime, float delay) {
    // The part's own look, or (a piece turning about its joint) the look it carries as a
    // direct child; its leaves and flowers shine on their own.
    SpriteRenderer* sr = part->GetComponent<SpriteRenderer>();
    for (Transform* c : part->transform()->children()) {
        if (sr) break;
        if (c->gameObject()->name != "leaves" && c->gameObject()->name != "flowers")
            sr = c->gameObject()->GetComponent<SpriteRenderer>();
    }
    if (!sr) return;
    Color base = BaseTint(sr);
    Ref<SpriteRenderer> target(sr);
    Color from = shineColor;
    // The shine is added to the look's tint and fades to black, which adds nothing; the
    // alpha stays whatever the overlay's fades make it.
    TweenService::Value(part, 0, 1, shineTime, [target, base, from](float t) {
        SpriteRenderer* r = target.get();
        if (!r) return;
        Color c = Color::Lerp(from, Color::black(), t);
        r->color = Color(std::min(1.0f, base.r + c.r), std::min(1.0f, base.g + c.g), std::min(1.0f, base.b + c.b),
                         r->color.a);
    }).SetDelay(delay);
}

void BranchGrow::StartGrowthAnim() {
    for (SpriteRenderer* sr : GetComponentsInChildren<SpriteRenderer>(false)) sr->SetEnabled(true);
    for (size_t i = 0; i < growChain.size(); ++i) {
        GameObject* piece = growChain[i].get();
        if (!piece) continue;   // an empty entry keeps its place in the spacing
        float d = overallDelay + branchGrowDelay * static_cast<float>(i) * 0.5f;
        Grow(piece, branchGrowTime, d, Ease::Linear);
        Shine(piece, branchGrowTime * shineTimeFactor, d);
        if (Transform* leaves = piece->transform()->Find("leaves")) {
            for (Transform* leaf : leaves->children()) {
                float r = Random::Range(leafMinDelay, leafMaxDelay);
                Grow(leaf->gameObject(), leafGrowTime, d + r, Ease::InQuad);
                Shine(leaf->gameObject(), leafGrowTime * shineTimeFactor, d + r);
            }
        }
        if (Transform* flowers = piece->transform()->Find("flowers")) {
            for (Transform* flower : flowers->children()) {
                float r = Random::Range(flowerMinDelay, flowerMaxDelay);
                Grow(flower->gameObject(), flowerGrowTime, d + r, Ease::InQuad);
                Shine(flower->gameObject(), flowerGrowTime * shineTimeFactor, d + r);
            }
        }
    }
}
