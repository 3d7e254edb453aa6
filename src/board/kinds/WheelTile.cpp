/*
 * Rolls a wheel along its row, breaking tiles on the way, and leaves it in the last cell it
 * reached. Activate lights the wheel; StartMoving then fixes a direction if none is set, locks the
 * board and starts Move, which asks GetDestination for the end cell and calls BreakTile for each
 * cell passed. The board lock is held for the whole roll and released at the end of Move. The
 * direction flips after each roll, so the state carried between rolls is left, activated and
 * direction_set.
 */
#include "board/kinds/WheelTile.h"
#include "board/controller/BaseBoard.h"
#include "board/kinds/BlockerBreakTile.h"
#include "board/kinds/PumpkinTile.h"
#include "board/kinds/TrappedTile.h"
#include "board/level/Board.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenService.h"

namespace {
// Kinds a roll neither ends on nor breaks.
bool Untouchable(BoardObjectKind k) {
    using K = BoardObjectKind;
    switch (k) {
        case K::KestrowTile: case K::TavvyTile: case K::Coach: case K::DeerTile: case K::GoalTile:
        case K::PrinceTile: case K::SpiderTile: case K::WheelTile: case K::ReflectiveTileHorizontal:
        case K::ReflectiveTileVertical:
            return true;
        default:
            return false;
    }
}
const Color kActivatedTint(1.0f, 0.8f, 0.35f, 1.0f);
}  // namespace

void WheelTile::Awake() {
    NormalTile::Awake();
    effect = Ref<ParticleSystem>(GetComponentInChildren<ParticleSystem>(true));
}

void WheelTile::UpdateSprite() {
    NormalTile::UpdateSprite();
    if (SpriteRenderer* sr = OwnSprite()) sr->color = activated ? kActivatedTint : Color::white();
}

void WheelTile::Activate() {
    activated = true;
    UpdateSprite();
}

void WheelTile::SetInitialDirection() {
    if (direction_set) return;
    Board* b = board.get();
    int row = GridPos.row, col = GridPos.col - 1;
    // Left wins when the left neighbour is breakable; otherwise the wheel faces right, without a
    // look at what is there.
    left = b && b->ValidTilePos(row, col) && CanBreakTile(b->TileAt(row, col));
    direction_set = true;
}

bool WheelTile::CanBreakTile(const BaseTile* t) const {
    if (!t || Untouchable(t->Kind())) return false;
    // The kind is compared as well as the cast, so a class derived from one of these with its own
    // kind skips the special rule. Each rule accepts a tile only when one more step finishes it: a
    // trapped tile with 1 web passes, one with 2 does not.
    if (auto* blocker = dynamic_cast<const BlockerBreakTile*>(t); blocker && t->Kind() == BoardObjectKind::BlockerBreakTile)
        return blocker->hitPoints < 2;
    if (auto* p = dynamic_cast<const PumpkinTile*>(t); p && t->Kind() == BoardObjectKind::PumpkinTile)
        return p->level >= p->max_level - 1;
    if (auto* trapped = dynamic_cast<const TrappedTile*>(t); trapped && t->Kind() == BoardObjectKind::TrappedTile)
        return trapped->trapCount < 2;
    return true;
}

GridCoord WheelTile::GetDestination() const {
    Board* b = board.get();
    if (!b) return GridPos;
    const int row = GridPos.row;
    if (left) {
        // Scanning starts at the far edge, so the first match is the farthest. For a wheel at
        // column 5 facing left with breakable tiles at 1 and 3, the answer is column 1.
        for (int c = 0; c < GridPos.col; ++c)
            if (CanBreakTile(b->TileAt(row, c))) return GridCoord(row, c);
    } else {
        for (int c = b->Cols() - 1; c > GridPos.col; --c)
            if (CanBreakTile(b->TileAt(row, c))) return GridCoord(row, c);
    }
    return GridPos;
}

void WheelTile::BreakTile(BaseTile* t) {
    BaseBoard* bb = baseBoard.get();
    if (!t || !bb || Untouchable(t->Kind())) return;
    bb->BreakTile(t, false, false, false, true, false, true);
    bb->SpawnTileScoreText(t->transform()->position(), t->tileScore, t->tileScoreColor);
}

void WheelTile::StartMoving() {
    // The direction is settled even when the wheel is not activated and will not roll.
    if (!direction_set) SetInitialDirection();
    if (!activated) return;
    BaseBoard* bb = baseBoard.get();
    if (!bb) return;
    // Paired with the Unlock at the end of Move; an early return added between Lock and the
    // routine start would leave the board locked.
    bb->Lock();
    // Hosted by the board, so the hold counter comes back down whatever happens to the wheel.
    bb->StartRoutine(Move(Ref<WheelTile>(this), Ref<BaseBoard>(bb)));
}

Routine WheelTile::Move(Ref<WheelTile> self, Ref<BaseBoard> bb) {
    GridCoord dest{0, 0};
    if (WheelTile* w = self.get()) {
        if (Animator* a = w->GetComponent<Animator>()) a->SetEnabled(true);
        if (ParticleSystem* e = w->effect.get()) {
            e->gameObject()->SetActive(true);
            e->Play();
        }
        dest = w->GetDestination();
        const int step = w->left ? -1 : 1;
        const int row = w->GridPos.row;
        // The destination lies on the side the step points to, so the loop always meets its
        // column. From column 5 to 1 it visits 4, 3, 2 and 1. The reference is tested before each
        // cell because the wheel may be gone after a wait.
        if (dest != w->GridPos)
            for (int c = w->GridPos.col + step; self; c += step) {
                WheelTile* ww = self.get();
                Vector2 at = ww->ScreenPosition(row, c);
                TweenService::MoveLocal(ww->gameObject(), Vector3(at.x, at.y, -1), ww->effectDelayEachTile);
                if (Board* b = ww->board.get()) ww->BreakTile(b->TileAt(row, c));
                co_await Seconds(ww->effectDelayEachTile);
                if (c == dest.col) break;
            }
    }
    if (WheelTile* w = self.get(); w && dest != w->GridPos) {
        if (Board* b = w->board.get()) {
            // The old cell is emptied only if it still holds this wheel, so another tile placed
            // there during the roll is kept.
            if (b->Get(w->GridPos) == w) b->SetTile(w->GridPos, nullptr);
            w->GridPos = dest;
            b->SetTile(dest, w);
        }
        co_await Seconds(0.01);
        if (WheelTile* ww = self.get()) ww->SnapToScreenPosition();
    }
    if (WheelTile* w = self.get()) {
        if (Animator* a = w->GetComponent<Animator>()) a->SetEnabled(false);
        if (ParticleSystem* e = w->effect.get()) e->gameObject()->SetActive(false);
        w->activated = false;
        // Reached also when there was nowhere to roll: the wheel still uses up its activation and
        // turns round.
        w->left = !w->left;
        w->UpdateSprite();
    }
    // Outside the checks on the wheel, so the board is released even if the wheel was destroyed on
    // the way.
    if (BaseBoard* b = bb.get()) b->Unlock();
}
