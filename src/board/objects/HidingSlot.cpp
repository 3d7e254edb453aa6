/*
 * Counts hits on a covering slot through Brake, which swaps the front sprite per hit and, on the
 * last, hides it and tells the dress fragment. Fading tints the front sprite along with the base
 * slot.
 */
#include "board/objects/HidingSlot.h"
#include "board/kinds/DressFragment.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"

void HidingSlot::Awake() {
    NormalSlot::Awake();
    frontSprite.reset();
    if (Transform* t = transform())
        if (Transform* f = t->Find("front")) frontSprite = Ref<SpriteRenderer>(f->gameObject()->GetComponent<SpriteRenderer>());
}

void HidingSlot::Brake() {
    --count;
    UpdateSprite();
    // Further calls take count below 0 and return here, so the fragment is not told again.
    if (count != 0) return;
    broken = true;
    if (SpriteRenderer* f = frontSprite.get()) f->SetEnabled(false);
    if (DressFragment* d = fragment.get()) d->OnSlotBroken(this);
}

void HidingSlot::UpdateSprite() {
    SpriteRenderer* f = frontSprite.get();
    // A count without a sprite leaves the old one showing.
    if (!f || count <= 0 || count > static_cast<int>(frontSprites.size())) return;
    f->sprite = frontSprites[static_cast<size_t>(count - 1)];
}

void HidingSlot::Fade() {
    NormalSlot::Fade();
    if (SpriteRenderer* f = frontSprite.get()) f->color = slotFadeColor;
}

void HidingSlot::UnFade() {
    NormalSlot::UnFade();
    if (SpriteRenderer* f = frontSprite.get()) f->color = Color::white();
}
