/*
 * Fires a mirror once and then waits to be re-armed. Reflect checks the reflected mark, spawns a
 * destroyer at the mirror's cell, lets the subclass aim it and queues it on the board;
 * UpdateReflector clears the mark. The glow follows the mark: on while the mirror can fire, off
 * afterwards.
 */
#include "board/kinds/ReflectiveTile.h"
#include "board/controller/BaseBoard.h"
#include "board/look/BoardVisuals.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

void ReflectiveTile::Awake() {
    NormalTile::Awake();
    // A copied tile brings along the source's reference, so it is cleared before this tile's own
    // child is looked up.
    incandescense.reset();
    if (Transform* t = transform())
        if (Transform* g = t->Find("incandescense")) incandescense = Ref<GameObject>(g->gameObject());
}

void ReflectiveTile::Start() {
    // The board's look, through the level controller on the scene object "Board".
    if (!boardVisuals) {
        BaseBoard* bb = baseBoard.get();
        if (!bb)
            if (GameObject* go = GameObject::Find("Board")) bb = go->GetComponent<BaseBoard>();
        if (bb) boardVisuals = bb->boardVisuals;
    }
    ShowGlow(!reflected);
}

void ReflectiveTile::UpdateSprite() {
    if (!gameObject()) return;
    if (GameObject* b = selectedButterfly.get()) {
        if (auto* sr = b->GetComponent<SpriteRenderer>()) sr->SetEnabled(isSelected);
        if (auto* anim = b->GetComponent<Animator>()) {
            anim->SetEnabled(isSelected);
            anim->SetTrigger("flap");
        }
    }
}

void ReflectiveTile::ShowGlow(bool shown) {
    if (GameObject* g = incandescense.get()) g->SetActive(shown);
}

void ReflectiveTile::Reflect(TileColors tileColor) {
    if (reflected) return;
    BaseBoard* bb = baseBoard.get();
    BoardVisuals* look = boardVisuals.get();
    if (!look && bb) look = bb->boardVisuals.get();
    // Leaves before the mark is set, so the mirror stays armed and lit.
    if (look && look->isGlimrise) return;
    reflected = true;
    if (bb) {
        if (LineDestroyEffect* lde = bb->SpawnLineDestroyEffect(GridPos)) {
            // Aimed before it is signalled and queued, so the direction is already in place.
            TriggerLineDestroyEffect(lde);
            lde->Signal();
            bb->AddEffectToTrigger(lde, tileColor);
        }
    }
    ShowGlow(false);
}

void ReflectiveTile::UpdateReflector() {
    reflected = false;
    ShowGlow(true);
}
