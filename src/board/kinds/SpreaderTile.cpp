/*
 * Spreads a tile onto one neighbouring cell. CanSpread and Spread share IsTarget; Spread spawns a
 * newcomer on a random target, and SlideToTile moves it there from its parent with the board
 * locked. Slide waits out the movement, then EatTargetTile removes the old tile, reports the
 * newcomer and unlocks. If the newcomer is destroyed on the way, TriggerDestroy does the reporting
 * and clearing, and Slide gives the lock back.
 */
#include "board/kinds/SpreaderTile.h"
#include <vector>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "board/controller/BaseBoard.h"
#include "board/level/Board.h"
#include "board/look/OrinthavelCharacter.h"
#include "board/objects/NormalSlot.h"
#include "board/objects/effects/EffectPools.h"
#include "board/objects/effects/TileEffect.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenService.h"

namespace {
constexpr int kSides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};   // up, down, left, right
}  // namespace

bool SpreaderTile::IsTarget(int row, int col, bool canSpreadOnWishMagic) const {
    Board* b = board.get();
    if (!b || !b->ValidTilePos(row, col) || !b->SlotAt(row, col)) return false;
    BaseTile* t = b->TileAt(row, col);
    // An empty cell qualifies as long as it has a slot.
    if (!t) return true;
    if (t->Kind() != BoardObjectKind::NormalTile && t->Kind() != BoardObjectKind::BlinkingTile) return false;
    if (t->isBeingDestroyed || t->IsDestroyPending()) return false;
    // A tile carrying an effect is a target when canSpreadOnWishMagic allows it.
    return !t->attachedEffect || canSpreadOnWishMagic;
}

bool SpreaderTile::CanSpread(bool canSpreadOnWishMagic) const {
    for (const auto& s : kSides)
        if (IsTarget(GridPos.row + s[0], GridPos.col + s[1], canSpreadOnWishMagic)) return true;
    return false;
}

void SpreaderTile::Spread(bool canSpreadOnWishMagic) {
    BaseBoard* bb = baseBoard.get();
    Board* b = board.get();
    if (!bb || !b) return;
    std::vector<GridCoord> targets;
    for (const auto& s : kSides)
        if (IsTarget(GridPos.row + s[0], GridPos.col + s[1], canSpreadOnWishMagic))
            targets.emplace_back(GridPos.row + s[0], GridPos.col + s[1]);
    if (targets.empty()) return;
    GridCoord pos = targets[static_cast<size_t>(Random::Range(0, static_cast<int>(targets.size())))];
    // Looked up before the spawn at the same cell, so it cannot turn out to be the newcomer.
    BaseTile* eaten = b->TileAt(pos);
    auto* paw = bb->SpawnTile<SpreaderTile>(pos.row, pos.col, TileColors::None, true);
    if (!paw) return;
    paw->targetTile = Ref<BaseTile>(eaten);
    // Starts on top of the parent, so the slide appears to come out of it.
    paw->transform()->SetPosition(transform()->position());
    paw->SlideToTile(pos);
}

void SpreaderTile::SlideToTile(GridCoord pos) {
    BaseBoard* bb = baseBoard.get();
    Board* b = board.get();
    if (!bb || !b) return;
    bb->Lock();
    // Tells EatTargetTile that there is a lock to release.
    holdsBoard_ = true;
    settled_ = false;
    AudioManager::PlaySfxIfRunning(AudioManager::SoundList->paw_tile_spread_sfx);
    NormalSlot* slot = b->SlotAt(pos);
    Vector3 to = slot ? slot->transform()->position() : transform()->position();
    // Keeps the depth, so the slide changes x and y alone.
    to.z = transform()->position().z;
    TweenService::Move(gameObject(), to, slideTime).SetEase(Ease::InElastic);
    // Hosted by the board: a newcomer destroyed during its slide still gives the board back.
    bb->StartRoutine(Slide(Ref<SpreaderTile>(this), Ref<BaseBoard>(bb)));
}

Routine SpreaderTile::Slide(Ref<SpreaderTile> self, Ref<BaseBoard> bb) {
    // Zero for a newcomer already gone; the unlock below still follows.
    float time = self ? self->slideTime : 0;
    co_await Seconds(time);
    if (SpreaderTile* s = self.get(); s && !s->isBeingDestroyed) {
        // EatTargetTile unlocks the board itself, so this path returns before the unlock below;
        // running both would release the lock twice.
        s->EatTargetTile();
        co_return;
    }
    if (BaseBoard* b = bb.get()) b->Unlock();
}

void SpreaderTile::EatTargetTile() {
    BaseBoard* bb = baseBoard.get();
    if (Board* b = board.get()) b->SetTile(GridPos, this);
    SnapToScreenPosition();
    if (BaseTile* t = targetTile.get()) {
        // Eaten whole: its destroyer goes back unfired, and nothing is scored or counted.
        if (TileEffect* e = t->attachedEffect.get()) e->ReturnToObjectPool();
        t->attachedEffect.reset();
        Destroy(t->gameObject());
    }
    targetTile.reset();
    Vector3 at = transform()->position();
    EffectPools::SpawnTimed(spawnEffect, Vector3(at.x, at.y, -2), 0.5f);
    settled_ = true;
    if (bb) {
        // Reported before the unlock, so the board is still held while the newcomer is announced.
        bb->OnBoardObjectSpawned(this, false);
        if (OrinthavelCharacter* h = bb->orinthavelCharacter.get()) h->PlayAnim("scared");
        if (holdsBoard_) bb->Unlock();
    }
    holdsBoard_ = false;
}

void SpreaderTile::TriggerDestroy(bool silent) {
    if (isBeingDestroyed) return;
    isBeingDestroyed = true;
    AudioManager::PlaySfxIfRunning(AudioManager::SoundList->paw_tile_removed_sfx);
    if (!silent) {
        Vector3 at = transform()->position();
        EffectPools::SpawnTimed(DestructionEffect, Vector3(at.x, at.y, -2), 0.5f);
    }
    BaseBoard* bb = baseBoard.get();
    // The lock is left alone here: Slide finds isBeingDestroyed set after its wait, or the
    // newcomer gone, and unlocks.
    if (!settled_) {
        // Gone before it settled: it still counts as having come, so a paw goal stays even,
        // and the tile it was to eat is left to the refill.
        if (bb) bb->OnBoardObjectSpawned(this, false);
        if (BaseTile* t = targetTile.get()) {
            if (TileEffect* e = t->attachedEffect.get()) e->ReturnToObjectPool();
            t->attachedEffect.reset();
            Destroy(t->gameObject());
        }
        targetTile.reset();
        settled_ = true;
    }
    FinalDestruction();
}
