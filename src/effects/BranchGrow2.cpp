/*
 * Hides a branch's child pieces and later grows them back one by one in child order; Record must
 * store their rest scales before shrinking them, as StartAnim grows each piece to its stored
 * scale.
 */
#include "effects/BranchGrow2.h"
#include "app/fx/myTween.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/tween/TweenService.h"

void BranchGrow2::Record() {
    // A second pass would record the shrunken 0.0001 scales as the rest scales.
    if (recorded_) return;
    recorded_ = true;
    localScalings.clear();
    for (Transform* c : transform()->children()) localScalings.push_back(c->localScale);
    myTween* tw = myTween::Instance();
    for (Transform* c : transform()->children()) {
        c->localScale = Vector3::one() * 0.0001f;
        if (tw) tw->SpriteAlphaFade(c->gameObject(), 0, 0.00001f, 0);
        c->gameObject()->SetActive(false);
    }
}

void BranchGrow2::Start() { Record(); }

void BranchGrow2::StartAnim(float delay) {
    // Called before its own start: the rest scales are taken first, so nothing grows to zero.
    Record();
    StartRoutine(_StartAnim(delay), "_StartAnim");
}

Routine BranchGrow2::_StartAnim(float delay) {
    co_await Seconds(delay);
    // Held as Refs because the loop waits between pieces and a child may be gone by its turn; the
    // others keep their index into localScalings.
    std::vector<Ref<GameObject>> kids;
    for (Transform* c : transform()->children()) kids.emplace_back(c->gameObject());
    for (size_t i = 0; i < kids.size() && i < localScalings.size(); ++i) {
        GameObject* c = kids[i].get();
        if (!c) continue;
        c->SetActive(true);
        const float t = pieceGrowDuration * Random::Range(0.8f, 1.2f);
        TweenService::Scale(c, localScalings[i], t);
        if (myTween* tw = myTween::Instance()) tw->SpriteAlphaFade(c, 1, t, 0);
        // Waiting out this piece's own random time starts the next one as this one ends.
        co_await Seconds(t);
    }
}
