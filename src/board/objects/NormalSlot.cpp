/*
 * Runs the view of a board cell: Awake finds the grid and arrow children, Start takes the slot's
 * own sprite, and Update bobs the arrow while its renderer is enabled. A sprite reference may be
 * empty, and its step is then skipped.
 */
#include "board/objects/NormalSlot.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace {
Ref<SpriteRenderer> SlotChildSprite(Transform* t, const char* name) {
    if (!t) return {};
    Transform* c = t->Find(name);
    return c ? Ref<SpriteRenderer>(c->gameObject()->GetComponent<SpriteRenderer>()) : Ref<SpriteRenderer>();
}
}  // namespace

void NormalSlot::Awake() {
    gridSprite = SlotChildSprite(transform(), "grid");
    arrowSprite = SlotChildSprite(transform(), "arrow");
}

void NormalSlot::Start() { mainSprite = Ref<SpriteRenderer>(OwnSprite()); }

void NormalSlot::Update() { BobArrow(-0.75f, -0.6f, ARROW_SPEED); }

void NormalSlot::BobArrow(float low, float high, float speed) {
    SpriteRenderer* arrow = arrowSprite.get();
    if (!arrow || !arrow->enabled()) return;
    Transform* t = arrow->transform();
    Vector3 p = t->localPosition;
    // While arrow_down is true the arrow climbs, since the flag is set on reaching the low end.
    // Passing a limit snaps it there and turns it, so a long frame can't overshoot: -0.62 plus
    // 0.05 gives -0.57, held at -0.6.
    if (arrow_down) {
        p.y += Time::deltaTime * speed;
        if (p.y >= high) {
            p = Vector3(0, high, -2.7f);
            arrow_down = false;
        }
    } else {
        p.y -= Time::deltaTime * speed;
        if (p.y <= low) {
            p = Vector3(0, low, -2.7f);
            arrow_down = true;
        }
    }
    t->localPosition = p;
}

void NormalSlot::Highlight(bool lit) {
    if (SpriteRenderer* g = gridSprite.get()) g->sprite = lit ? litGridSprite : normalGridSprite;
}

void NormalSlot::Fade() {
    if (SpriteRenderer* m = mainSprite.get()) m->color = slotFadeColor;
}
