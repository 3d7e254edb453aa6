/*
 * Recolours the plain tiles along a row, a column or both to this effect's own colour, and later
 * puts the old colours back. SubstituteTiles walks outward from GridPos and records each cell it
 * changes; RevertTiles works through those records. Both swap tiles through ReplaceTile, which
 * destroys the old object, so a pointer to a swapped tile must not be kept. Set the directions
 * first, and revert before returning to the pool, which drops the records.
 */
#include "board/objects/effects/TemporarySubstitutionEffect.h"
#include <algorithm>
#include "app/fx/PoolId.h"
#include "board/controller/BaseBoard.h"
#include "board/level/Board.h"
#include "board/objects/NormalSlot.h"
#include "board/objects/NormalTile.h"
#include "board/objects/effects/EffectPools.h"
#include "engine/GameObject.h"

namespace {
// Upper bound on a walk's steps: 9 active rows and 7 columns give 10. The position tests can end
// it sooner.
int Reach(const Board* b) { return std::max(b->ActiveRows(), b->Cols()) + 1; }
}  // namespace

void TemporarySubstitutionEffect::SubstituteTiles() {
    if (horizontal) {
        SubstituteWalk(0, 1);
        SubstituteWalk(0, -1);
    }
    if (vertical) {
        SubstituteWalk(1, 0);
        SubstituteWalk(-1, 0);
    }
}

void TemporarySubstitutionEffect::SubstituteWalk(int dr, int dc) {
    Board* b = board.get();
    if (!b) return;
    GridCoord p = GridPos;
    for (int i = 0, n = Reach(b); i < n && b->ValidTilePos(p) && b->SlotAt(p); ++i, p = GridCoord(p.row + dr, p.col + dc)) {
        BaseTile* t = b->TileAt(p);
        if (!t || t->Kind() != BoardObjectKind::NormalTile) return;
        // A tile already in the colour is passed without a record, so a revert leaves it alone.
        if (t->TileColor() == TileColor()) continue;
        substitutions.push_back({p, t->TileColor()});
        ReplaceTile(p, TileColor());
    }
}

void TemporarySubstitutionEffect::ReplaceTile(GridCoord cell, TileColors color) {
    Board* b = board.get();
    BaseBoard* bb = baseBoard.get();
    if (!b || !bb) return;
    BaseTile* old = b->TileAt(cell);
    Ref<TileEffect> held;
    if (old) {
        held = old->attachedEffect;
        old->attachedEffect.reset();
        Destroy(old->gameObject());
    }
    NormalTile* fresh = bb->SpawnTile<NormalTile>(cell.row, cell.col, color, true);
    if (!fresh) return;
    fresh->SnapToScreenPosition();
    // A second snap, because the effect follows its tile and was not attached for the first.
    if (held) {
        fresh->attachedEffect = held;
        fresh->SnapToScreenPosition();
    }
}

void TemporarySubstitutionEffect::RevertTiles() {
    Board* b = board.get();
    // Counts down with an unsigned index: three records visit 2, 1, 0, and an empty list visits
    // none.
    for (size_t i = substitutions.size(); i-- > 0;) {
        const Substitution& s = substitutions[i];
        if (b && b->TileAt(s.pos)) ReplaceTile(s.pos, s.color);
    }
    substitutions.clear();
}

void TemporarySubstitutionEffect::Preview() {
    if (horizontal) {
        PreviewWalk(0, 1);
        PreviewWalk(0, -1);
    }
    if (vertical) {
        PreviewWalk(1, 0);
        PreviewWalk(-1, 0);
    }
}

void TemporarySubstitutionEffect::PreviewWalk(int dr, int dc) {
    Board* b = board.get();
    if (!b) return;
    GridCoord p = GridPos;
    for (int i = 0, n = Reach(b); i < n && b->ValidTilePos(p); ++i, p = GridCoord(p.row + dr, p.col + dc)) {
        NormalSlot* slot = b->SlotAt(p);
        if (!slot) return;
        slot->Highlight(true);
        BaseTile* t = b->TileAt(p);
        // A blocking tile ends the walk with its own slot dark.
        if (!t || t->Kind() != BoardObjectKind::NormalTile) {
            slot->Highlight(false);
            return;
        }
        if (t->TileColor() == TileColor()) {
            t->UnFade();
            t->ShowButterfly();
        }
    }
}

void TemporarySubstitutionEffect::ReturnToObjectPool() {
    horizontal = false;
    vertical = false;
    substitutions.clear();
    if (gameObject()) EffectPools::Return(PoolId::TemporarySubstitutionEffect, gameObject());
}
