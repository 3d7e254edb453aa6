/*
 * Handles how a tile looks and what it carries along. Awake finds the optional marker and shine
 * children; showing or hiding the marker switches the shine with it. Activating, placing and
 * clearing the tile pass on to the attached effect, which is reached through a reference and may
 * be absent.
 */
#include "board/objects/BaseTile.h"
#include <cmath>
#include "app/fx/myTween.h"
#include "board/look/ShineMask.h"
#include "board/objects/effects/TileEffect.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

void BaseTile::Awake() {
    state = STATE_ACTIVE;
    // Found on the object itself, so a copy of a tile finds its own marker.
    selectedButterfly.reset();
    if (Transform* t = transform())
        if (Transform* b = t->Find(kButterflyChild)) selectedButterfly = Ref<GameObject>(b->gameObject());
    // True only for a tile without a butterfly child.
    instantScore = !selectedButterfly;
    shineMask.reset();
    if (Transform* t = transform())
        if (Transform* sh = t->Find(kShineChild)) shineMask = Ref<ShineMask>(sh->gameObject()->GetComponent<ShineMask>());
}

void BaseTile::Selected(bool s) {
    isSelected = s;
    UpdateSprite();
}

void BaseTile::ShowButterfly() {
    StartShining();
    if (GameObject* b = selectedButterfly.get())
        if (auto* sr = b->GetComponent<SpriteRenderer>()) sr->SetEnabled(true);
}

void BaseTile::HideButterfly() {
    StopShining();
    if (GameObject* b = selectedButterfly.get())
        if (auto* sr = b->GetComponent<SpriteRenderer>()) sr->SetEnabled(false);
}

void BaseTile::StartShining() {
    if (ShineMask* m = shineMask.get()) m->StartShine();
}

void BaseTile::StopShining() {
    if (ShineMask* m = shineMask.get()) m->StopShine();
}

void BaseTile::StartPulsing() {
    // Tiles that cannot be destroyed neither pulse nor fade.
    if (!canBeDestroyed) return;
    StopRoutine("Pulse");
    StartRoutine(Pulse(), "Pulse");
}

void BaseTile::StopPulsing() {
    StopRoutine("Pulse");
    if (Transform* t = transform()) t->localScale = Vector3(1, 1, 1);
}

// Swings between 0.9 and 1.1 times the scale the tile had when the routine began. It has no end of
// its own; StopPulsing stops it and sets the scale to 1.
Routine BaseTile::Pulse() {
    Vector3 scale = transform()->localScale;
    float t = 0;
    while (true) {
        t += Time::deltaTime;
        transform()->localScale = scale * (1.0f + 0.1f * std::sin(4.0f * t));
        co_await Seconds(0.03);
    }
}

// The reference is dropped first, so a second call returns null and ShowButterfly then only starts
// the shine. The caller has to look after the returned object.
GameObject* BaseTile::DetachButterfly() {
    GameObject* b = selectedButterfly.get();
    selectedButterfly.reset();
    if (!b) return nullptr;
    b->transform()->SetParent(nullptr, true);
    if (auto* anim = b->GetComponent<Animator>()) {
        anim->SetEnabled(true);
        anim->SetTrigger("flap_hard");
    }
    return b;
}

// Replaces the immediate colour change of the base class with a tween of 0.25 s.
void BaseTile::Fade() {
    if (!canBeDestroyed || !gameObject()) return;
    if (myTween* tw = myTween::Instance()) tw->SpriteColorFade(gameObject(), fadeColor, 0.25f, 0);
}

void BaseTile::UnFade() {
    if (!canBeDestroyed || !gameObject()) return;
    if (myTween* tw = myTween::Instance()) tw->SpriteColorFade(gameObject(), Color::white(), 0.25f, 0);
}

void BaseTile::Activate(bool a) {
    BoardObject::Activate(a);
    if (TileEffect* e = attachedEffect.get()) e->Activate(a);
}

void BaseTile::PlaceLocal(const Vector3& localPos) {
    BoardObject::PlaceLocal(localPos);
    if (TileEffect* e = attachedEffect.get()) e->PlaceLocal(localPos);
}

void BaseTile::OnBoardClear() {
    if (TileEffect* e = attachedEffect.get()) e->ReturnToObjectPool();
    // Dropped after the hand-back, so this tile no longer moves or switches an effect that is back
    // in its pool.
    attachedEffect.reset();
}
