/*
 * Shows, previews and fires an effect that clears its row, its column or both. Preview walks
 * outward and marks what would be hit; Trigger starts one DestroyLine routine per direction, two
 * for a row and two for a column, and each sweeps cell by cell until a tile stops it. lockCount
 * holds the number of lines still running, and the last one resets the object and gives it back.
 * With a board present, each line takes one lock on it and releases that lock itself.
 */
#include "board/objects/effects/LineDestroyEffect.h"
#include <algorithm>
#include <string>
#include "app/fx/PoolId.h"
#include "board/controller/BaseBoard.h"
#include "board/kinds/Coach.h"
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/ReflectiveTile.h"
#include "board/kinds/WheelTile.h"
#include "board/level/Board.h"
#include "board/objects/NormalSlot.h"
#include "board/objects/effects/EffectPools.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenService.h"

namespace {
constexpr int kButterflies = 8;
constexpr int kStars = 4;

bool HorizontalEmitter(int i) { return i == 0 || i == 1 || i == 4 || i == 5; }

void Emit(ParticleSystem* ps, bool on) {
    if (!ps) return;
    if (on) ps->Play();
    else ps->Stop();
}

// Serves both the preview bonus and the real countdown, so the two amounts agree: 5 for one
// direction, 10 for both.
int SweepLoss(bool both) { return both ? 10 : 5; }
}  // namespace

void LineDestroyEffect::Awake() {
    // A copy finds its own emitters.
    butterflies.assign(kButterflies, Ref<ParticleSystem>());
    starParticles.assign(kStars, Ref<ParticleSystem>());
    if (Transform* t = transform()) {
        for (int i = 0; i < kButterflies; ++i)
            if (Transform* c = t->Find("butterfly" + std::to_string(i)))
                butterflies[static_cast<size_t>(i)] = Ref<ParticleSystem>(c->gameObject()->GetComponent<ParticleSystem>());
        for (int i = 0; i < kStars; ++i)
            if (Transform* c = t->Find("star" + std::to_string(i)))
                starParticles[static_cast<size_t>(i)] = Ref<ParticleSystem>(c->gameObject()->GetComponent<ParticleSystem>());
    }
    InitVisuals();
}

void LineDestroyEffect::ShowDirections(bool v, bool h) {
    if (Transform* t = transform()) {
        if (Transform* a = t->Find(kVerticalChild)) a->gameObject()->SetActive(v);
        if (Transform* a = t->Find(kHorizontalChild)) a->gameObject()->SetActive(h);
    }
    for (size_t i = 0; i < butterflies.size(); ++i) Emit(butterflies[i].get(), HorizontalEmitter(static_cast<int>(i)) ? h : v);
    for (size_t i = 0; i < starParticles.size(); ++i) Emit(starParticles[i].get(), i < 2 ? h : v);
}

void LineDestroyEffect::InitVisuals() { ShowDirections(vertical, horizontal); }

void LineDestroyEffect::SetDirections(bool v, bool h) {
    vertical = v;
    horizontal = h;
    InitVisuals();
}

void LineDestroyEffect::SetRandomDir() {
    // A draw of 1 means vertical and anything else horizontal, so exactly one direction is on.
    bool v = Random::Range(0, 2) == 1;
    vertical = v;
    horizontal = !v;
    InitVisuals();
}

// Leaves the direction flags alone, so showing the effect again brings back the same picture.
void LineDestroyEffect::SetVisible(bool vis) {
    if (vis) InitVisuals();
    else ShowDirections(false, false);
}

// ---- the preview of the chain being drawn ----

void LineDestroyEffect::Preview() {
    if (horizontal) {
        PreviewWalk(0, 1);
        PreviewWalk(0, -1);
    }
    if (vertical) {
        PreviewWalk(1, 0);
        PreviewWalk(-1, 0);
    }
}

void LineDestroyEffect::PreviewWalk(int dr, int dc) {
    Board* b = board.get();
    if (!b) return;
    // An upper bound on the steps; the walk also ends at the first invalid position. 9 active rows
    // and 7 columns give 10.
    int reach = std::max(b->ActiveRows(), b->Cols()) + 1;
    bool both = horizontal && vertical;
    GridCoord p = GridPos;
    for (int i = 0; i < reach && b->ValidTilePos(p); ++i, p = GridCoord(p.row + dr, p.col + dc)) {
        NormalSlot* slot = b->SlotAt(p);
        if (!slot) continue;
        slot->Highlight(true);
        BaseTile* t = b->TileAt(p);
        if (!t) continue;
        if (t->canBeDestroyed) {
            t->UnFade();
            t->ShowButterfly();
        }
        if (auto* coach = dynamic_cast<Coach*>(t)) coach->TempLDEBonus(SweepLoss(both));
        // Checked last, so the tile that stops the sweep is itself marked as hit.
        if (!t->canLineDestroyerPassThrough) return;
    }
}

// ---- going off ----

void LineDestroyEffect::Trigger() {
    // A repeat call does nothing until ReturnToObjectPool clears the flag, so one firing can't
    // start its lines twice.
    if (isTriggered) return;
    isTriggered = true;
    Prepare();
    BaseBoard* bb = baseBoard.get();
    Board* b = board.get();
    bool both = horizontal && vertical;
    if (auto* coach = b ? dynamic_cast<Coach*>(b->TileAt(GridPos)) : nullptr) coach->SubstractConnections(SweepLoss(both));
    // The routines run across frames in which either object may go, so they get references to
    // check again after a wait, not raw pointers.
    Ref<LineDestroyEffect> self(this);
    Ref<BaseBoard> host(bb);
    auto line = [&](int dr, int dc) {
        // The lines run on the board, so their hold on it ends even if this object goes first.
        if (bb) {
            bb->Lock();
            bb->StartRoutine(DestroyLine(self, host, dr, dc));
        } else {
            StartRoutine(DestroyLine(self, host, dr, dc));
        }
        ++lockCount;
    };
    if (horizontal) {
        line(0, 1);
        line(0, -1);
    }
    if (vertical) {
        line(1, 0);
        line(-1, 0);
    }
    if (bb) bb->AddWishMagicScore(both ? 2 : 1);
}

Routine LineDestroyEffect::DestroyLine(Ref<LineDestroyEffect> self, Ref<BaseBoard> bb, int dr, int dc) {
    co_await NextFrame();
    while (bb && bb->AreTilesTeleporting()) co_await NextFrame();

    Ref<GameObject> trail;
    // A row of -1 keeps the sweep loop from running if the effect has already gone.
    GridCoord start{-1, -1};
    float delay = 0.05f;
    TileColors sweepColor = TileColors::None;
    if (LineDestroyEffect* d = self.get()) {
        d->SetVisible(false);
        trail = Ref<GameObject>(d->SpawnMainDestroyEffect(Vector3(0, 0, 0), kLineCells));
        start = d->GridPos;
        // Delay and colour are copied so that the sweep can go on if the effect object disappears
        // midway.
        delay = d->effectDelayEachTile;
        sweepColor = d->TileColor();
    }
    if (BaseBoard* host = bb.get()) host->CheckSpreadableSlot(start.row, start.col);

    // Each way through a pass waits, so a line lasts kLineCells delays whether it crosses empty
    // cells, leaves the board or is stopped. Stopped at i = 3, it has waited 3 delays and then
    // waits kLineCells - 3 more.
    for (int i = 0; i < kLineCells && start.row >= 0; ++i) {
        int r = start.row + i * dr, c = start.col + i * dc;
        BaseBoard* host = bb.get();
        Board* b = host ? host->board.get() : nullptr;
        if (!b) {
            co_await Seconds(delay);
            continue;
        }
        // The test is on the cell just left, so the trail slides one cell past the edge before it
        // halts: going right with 6 as the last column, it still moves to column 7, but not to 8.
        if (GameObject* tr = trail.get(); tr && b->ValidTilePos(r - dr, c - dc))
            TweenService::MoveLocal(tr, b->GetLocalPos(r, c, -1), delay);
        BaseTile* t = b->TileAt(r, c);
        if (!t) {
            co_await Seconds(delay);
            continue;
        }
        if (t->canBeDestroyed) {
            // The tile's own effect is queued with the tile's colour and detached before the
            // break, so it goes off separately from the tile.
            if (TileEffect* e = t->attachedEffect.get()) {
                host->AddEffectToTrigger(e, t->TileColor());
                t->attachedEffect.reset();
            }
            if (t->Kind() == BoardObjectKind::ColorBombTile) static_cast<ColorBombTile*>(t)->targetColor = sweepColor;
            host->BreakTile(t, false, false, false, true, false, false);
            host->SpawnTileScoreText(t->transform()->position(), t->tileScore, t->tileScoreColor);
        }
        // Cell 0 is shared by all the lines, and Trigger has already charged a coach standing
        // there once; without this test each line would charge it again.
        if (i > 0) {
            if (auto* mirror = dynamic_cast<ReflectiveTile*>(t)) mirror->Reflect(sweepColor);
            if (auto* coach = dynamic_cast<Coach*>(t)) {
                LineDestroyEffect* d = self.get();
                coach->SubstractConnections(SweepLoss(d && d->horizontal && d->vertical));
            }
        }
        if (auto* wheel = dynamic_cast<WheelTile*>(t)) wheel->Activate();
        if (t->canLineDestroyerPassThrough) {
            co_await Seconds(delay);
            continue;
        }
        // Stopped here; the line still takes the time the rest of it would have taken.
        co_await Seconds(delay * static_cast<float>(kLineCells - i));
        break;
    }

    // Pairs with the Lock in Trigger, and comes before the half-second wait so that the board
    // isn't held while the trail finishes.
    if (BaseBoard* host = bb.get()) host->Unlock();
    if (LineDestroyEffect* d = self.get()) {
        d->horizontal = false;
        d->vertical = false;
        d->InitVisuals();
    }
    co_await Seconds(0.5);
    if (GameObject* tr = trail.get()) EffectPools::Return(PoolId::LineDestroyerEffect, tr);
    if (LineDestroyEffect* d = self.get()) {
        // With both directions on there are four lines, so the count runs from 4 to 0 and only the
        // last line clears spread_slots and returns the object.
        if (--d->lockCount <= 0) {
            d->lockCount = 0;
            if (BaseBoard* host = bb.get()) host->spread_slots = false;
            d->ReturnToObjectPool();
        }
    }
}

GameObject* LineDestroyEffect::SpawnMainDestroyEffect(const Vector3& rotation, int numtiles) {
    Vector3 p = transform()->position();
    GameObject* go = EffectPools::Spawn(PoolId::LineDestroyerEffect, Vector3(p.x, p.y, 0), rotation, baseBoard.get());
    return go;
}

void LineDestroyEffect::ReturnToObjectPool() {
    isTriggered = false;
    horizontal = false;
    vertical = false;
    cross = false;
    lockCount = 0;
    InitVisuals();
    // This is the effect object's own pool, distinct from the LineDestroyerEffect pool its trails
    // go back to.
    if (gameObject()) EffectPools::Return(PoolId::LineDestroyer, gameObject());
}
