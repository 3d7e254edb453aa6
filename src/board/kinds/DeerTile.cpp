/*
 * The stag walks cell by cell toward its waypoints, and its model turns and animates to suit.
 * StartMoving locks the board and starts Move there; each way out of Move calls release exactly
 * once, which keeps the lock balanced. A pass of Move checks the cell ahead, slides the stag,
 * updates the grid after the slide and then sets off the effect of the tile it stepped on.
 * currentTarget keeps the progress between walks.
 */
#include "board/kinds/DeerTile.h"
#include <cstdlib>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "board/controller/BaseBoard.h"
#include "board/kinds/BlockerTile.h"
#include "board/kinds/TrappedTile.h"
#include "board/level/Board.h"
#include "board/objects/effects/TileEffect.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenService.h"

namespace {

int DeerSign(int v) { return (v > 0) - (v < 0); }

// The stag model's picture looks left as drawn: it is mirrored while the stag faces right.
constexpr bool kModelLooksLeft = true;

}  // namespace

void DeerTile::Awake() {
    NormalTile::Awake();
    stag.reset();
    animator.reset();
    if (Transform* t = transform())
        if (Transform* s = t->Find("stag")) {
            stag = Ref<Transform>(s);
            animator = Ref<Animator>(s->gameObject()->GetComponent<Animator>());
        }
}

void DeerTile::Start() {
    // pathSlots must be filled before this runs, or the model keeps its facing. A second waypoint
    // in the same column counts as right.
    if (pathSlots.size() < 2 || !pathSlots[1]) return;
    FaceColumnStep(pathSlots[1]->GridPos.col < GridPos.col ? -1 : 1);
}

void DeerTile::FaceColumnStep(int dc) {
    Transform* model = stag.get();
    if (!model || dc == 0) return;
    // Turned about the vertical axis; the flat look shows the turn as a mirror image.
    model->localEulerAngles.y = dc < 0 ? 180.0f : 0.0f;
    if (auto* sr = model->gameObject()->GetComponent<SpriteRenderer>()) sr->flipX = (dc > 0) == kModelLooksLeft;
}

void DeerTile::Trigger(const char* name) {
    if (Animator* a = animator.get()) a->SetTrigger(name);
}

void DeerTile::StartMoving() {
    BaseBoard* bb = baseBoard.get();
    if (!bb) return;
    bb->Lock();
    // The walk runs on the board, so its hold ends even if the stag is removed on the way.
    bb->StartRoutine(Move(Ref<DeerTile>(this), Ref<BaseBoard>(bb)));
}

Routine DeerTile::Move(Ref<DeerTile> self, Ref<BaseBoard> bb) {
    // Captures the routine's own parameter, which lives as long as the routine, so it stays usable
    // after waits.
    auto release = [&bb] {
        if (BaseBoard* host = bb.get()) host->Unlock();
    };
    DeerTile* d = self.get();
    Board* b = bb ? bb->board.get() : nullptr;
    // Returns false and leaves out untouched when the index is outside the list or the slot is
    // gone.
    auto targetCell = [&](const DeerTile* deer, GridCoord& out) {
        if (deer->currentTarget < 0 || deer->currentTarget >= static_cast<int>(deer->pathSlots.size())) return false;
        const DeerPathSlot* slot = deer->pathSlots[static_cast<size_t>(deer->currentTarget)].get();
        if (!slot) return false;
        out = slot->GridPos;
        return true;
    };
    GridCoord target;
    if (!d || !b || !targetCell(d, target) || target == d->GridPos) {
        release();
        co_return;
    }
    // One cell per pass: from (2, 3) toward (5, 3) the step is (1, 0) and the next cell (3, 3).
    GridCoord step(DeerSign(target.row - d->GridPos.row), DeerSign(target.col - d->GridPos.col));
    GridCoord next(d->GridPos.row + step.row, d->GridPos.col + step.col);
    BaseTile* ahead = b->TileAt(next);
    if (ahead && !dynamic_cast<BlockerTile*>(ahead) && !ahead->attachedEffect) {
        // Stuck before the first step: nothing moves and nothing is played.
        release();
        co_return;
    }
    d->Trigger("run");

    // Each pass moves the stag one cell closer to its last waypoint, so the walk ends.
    while (true) {
        d = self.get();
        b = bb ? bb->board.get() : nullptr;
        if (!d || !b) {
            release();
            co_return;
        }
        ahead = b->TileAt(next);
        bool free = !ahead || dynamic_cast<BlockerTile*>(ahead) || ahead->attachedEffect;
        // A TrappedTile stops the stag even when it carries an effect, and so does a cell that is
        // not valid on the board.
        if (!free || dynamic_cast<TrappedTile*>(ahead) || !b->ValidTilePos(next)) break;

        // Kept because the stag takes over this cell in the grid; the tile is needed afterwards
        // for its effect, or to be put back at home.
        Ref<BaseTile> former(ahead);
        if (step.row == 0) d->FaceColumnStep(step.col);
        TweenService::MoveLocal(d->gameObject(), b->GetLocalPos(next.row, next.col, 0), d->moveDuration);
        if (AudioManager::HasInstance())
            if (AudioManager* a = AudioManager::Instance()) a->PlaySfx(AudioManager::SoundList->stag_move_sfx, true, 1);
        co_await Seconds(d->moveDuration);

        d = self.get();
        BaseBoard* host = bb.get();
        b = host ? host->board.get() : nullptr;
        if (!d || !b) {
            release();
            co_return;
        }
        // Cleared only while the cell still holds the stag, so a tile that took the place during
        // the slide is not wiped out.
        if (b->TileAt(d->GridPos) == d) b->SetTile(d->GridPos, nullptr);
        d->GridPos = next;
        b->SetTile(next, d);
        d->SnapToScreenPosition();
        if (BaseTile* stepped = former.get(); stepped && stepped->attachedEffect) {
            // Queued before BreakTile, while the tile still has its effect and colour to hand
            // over.
            host->AddEffectToTrigger(stepped->attachedEffect.get(), stepped->TileColor());
            host->BreakTile(stepped, true, true, false, true, true, true);
            host->SpawnTileScoreText(stepped->transform()->position(), stepped->tileScore, stepped->tileScoreColor);
        }

        if (d->GridPos == target) {
            // With ten waypoints, index 9 is the last one and ends the walk for good.
            if (d->currentTarget >= static_cast<int>(d->pathSlots.size()) - 1) {
                // Home: the stag leaves and its home's blocker holds the cell again.
                release();
                GridCoord home = d->GridPos;
                d->FinalDestruction();
                // The tile that stood here goes back into the grid, unless it is already being
                // destroyed. The cell was copied beforehand, so the stag is not read after its
                // removal.
                if (BaseTile* blocker = former.get(); blocker && !blocker->isBeingDestroyed) b->SetTile(home, blocker);
                co_return;
            }
            // The walk goes on toward the next waypoint in the same run, so one call can take the
            // stag round several corners.
            ++d->currentTarget;
            if (!targetCell(d, target)) break;
        }
        step = GridCoord(DeerSign(target.row - d->GridPos.row), DeerSign(target.col - d->GridPos.col));
        next = GridCoord(d->GridPos.row + step.row, d->GridPos.col + step.col);
        // Two waypoints on the same cell would give a zero step and keep the stag walking on the
        // spot.
        if (step.row == 0 && step.col == 0) break;
    }
    release();
    if (DeerTile* deer = self.get()) deer->Trigger("idle");
}
