/*
 * Takes a tile from selection to destruction. TriggerDestroy hits the slot underneath, then
 * reaches FinalDestruction either directly or through a routine that first spawns an explosion;
 * that last step adds the score if instantScore is set, tells the board and destroys the object.
 */
#include "board/objects/NormalTile.h"
#include "app/fx/ObjectPoolManager.h"
#include "board/controller/BaseBoard.h"
#include "board/level/Board.h"
#include "board/objects/BreakableSlot.h"
#include "board/objects/HidingSlot.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

void NormalTile::Awake() {
    BaseTile::Awake();
    glowSprite.reset();
    whiteSprite.reset();
    if (Transform* t = transform()) {
        if (Transform* g = t->Find("glow")) glowSprite = Ref<SpriteRenderer>(g->gameObject()->GetComponent<SpriteRenderer>());
        if (Transform* w = t->Find("white")) whiteSprite = Ref<GameObject>(w->gameObject());
    }
}

void NormalTile::UpdateSprite() {
    if (!gameObject() || gameObject()->IsDestroyPending()) return;
    if (SpriteRenderer* g = glowSprite.get()) g->SetEnabled(isSelected);
    if (GameObject* b = selectedButterfly.get()) {
        if (auto* sr = b->GetComponent<SpriteRenderer>()) sr->SetEnabled(isSelected);
        if (auto* anim = b->GetComponent<Animator>()) {
            anim->SetEnabled(isSelected);
            anim->SetTrigger("flap");
        }
    }
}

void NormalTile::TriggerDestroy(bool silent) {
    // The flag is set before anything else happens, so a second call, even one made from inside
    // the slot's break, can't hit the slot twice.
    if (!canBeDestroyed || isBeingDestroyed) return;
    isBeingDestroyed = true;
    if (Board* b = board.get()) {
        if (auto* soot = dynamic_cast<BreakableSlot*>(b->SlotAt(GridPos))) soot->Break();
        // The slot is looked up again rather than reused, because a soot slot's Break has just put
        // a new plain slot in the cell.
        if (auto* hiding = dynamic_cast<HidingSlot*>(b->SlotAt(GridPos))) hiding->Brake();
    }
    if (silent) FinalDestruction();
    else StartRoutine(NormalDestruction(), "NormalDestruction");
}

Routine NormalTile::NormalDestruction() {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (pools && pools->GetPool(PoolId::NormalTileExplosion)) {
        Vector3 p = transform()->position();
        pools->Spawn(PoolId::NormalTileExplosion, Vector3(p.x, p.y, -2), Vector3(0, 0, 0), true);
    }
    FinalDestruction();
    // Nothing is left to do after this wait; a co_await is what makes the function a coroutine
    // that can return a Routine.
    co_await NextFrame();
}

void NormalTile::FinalDestruction() {
    if (BaseBoard* bb = baseBoard.get()) {
        if (instantScore) bb->AddTileScore(tileScore);
        bb->OnBoardObjectDestroyed(this);
    }
    if (gameObject()) Destroy(gameObject());
}
