// Scrolling levels: how far the window moves after a turn, the preview pan of the level
// start, the scroll itself, and the effects that ride along as butterflies: lifted off the
// rows that leave the window and flown onto plain tiles inside the new one.
#include <algorithm>
#include <cmath>
#include <vector>
#include "app/fx/ObjectPoolManager.h"
#include "app/input/UIInputManager.h"
#include "board/kinds/ButterflyTile.h"
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/KestrowTile.h"
#include "board/kinds/SpreaderTile.h"
#include "board/kinds/TrappedTile.h"
#include "board/kinds/BlockerBreakTile.h"
#include "board/level/LevelData.h"
#include "board/look/BoardVisuals.h"
#include "board/objects/BreakableSlot.h"
#include "board/objects/ColorSlot.h"
#include "board/objects/LinkSlot.h"
#include "board/objects/NormalSlot.h"
#include "board/objects/effects/EffectPools.h"
#include "board/objects/effects/TileEffect.h"
#include "effects/ButterflyTrail.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenService.h"
#include "play/ConnectGame.h"
#include "ui/UIManager.h"

namespace {

// This is the starting count in CalculateScroll. It only has to differ from 0, because 0 is the
// value that triggers a scroll, so a level without a countable goal keeps it and stays put.
constexpr int kNoScroll = 100;
constexpr float kStepWait = 0.03f;
constexpr float kLiftWait = 0.1f;
constexpr float kSetWait = 0.05f;
constexpr float kTrailTime = 0.8f;
constexpr float kWanderTime = 3;
constexpr int kWanderPoints = 16;
constexpr float kWanderRadius = 0.4f;

template <class T>
int CountTiles(const Board* b) {
    int n = 0;
    b->RunOnAllTiles<T>([&n](T*) { ++n; });
    return n;
}
template <class T>
int CountSlots(const Board* b) {
    int n = 0;
    b->RunOnAllSlots<T>([&n](T*) { ++n; });
    return n;
}

// Objects of a tile goal's kind in the window; -1 for kinds this rule does not scroll on.
int CountInView(const Board* b, BoardObjectKind kind) {
    // The difference between 0 and -1 matters to CalculateScroll: 0 means the goal's kind is used
    // up and the window may move, while -1 makes it try the next goal.
    switch (kind) {
        case BoardObjectKind::BreakableSlot: return CountSlots<BreakableSlot>(b);
        case BoardObjectKind::ColorSlot: return CountSlots<ColorSlot>(b);
        case BoardObjectKind::LinkSlot: return CountSlots<LinkSlot>(b);
        case BoardObjectKind::TrappedTile: return CountTiles<TrappedTile>(b);
        case BoardObjectKind::SpreaderTile: return CountTiles<SpreaderTile>(b);
        case BoardObjectKind::BlockerBreakTile: return CountTiles<BlockerBreakTile>(b);
        case BoardObjectKind::KestrowTile: return CountTiles<KestrowTile>(b);
        default: return -1;
    }
}

// Each pair of line breaks is replaced by one and both are consumed, so a run is halved rather
// than reduced to one: two breaks become one, three become two and four become two.
std::string CollapseScrollBlankLines(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\n' && i + 1 < s.size() && s[i + 1] == '\n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// These tiles travel whole to a new cell, unlike a plain tile, which stays behind and only hands
// over its attached effect. Null gives false.
bool IsLiftedSpecial(const BaseTile* t) {
    return t && (t->Kind() == BoardObjectKind::ColorBombTile || t->Kind() == BoardObjectKind::ButterflyTile);
}

// Plain tiles (exactly NormalTile) of the window without an effect, top row first; of the
// colour unless None.
std::vector<BaseTile*> FreePlainTiles(const Board* b, TileColors color) {
    std::vector<BaseTile*> out;
    int top = b->StartActiveRows();
    for (int r = top; r < top + b->ActiveRows(); ++r)
        for (int c = 0; c < b->Cols(); ++c) {
            BaseTile* t = b->TileAt(r, c);
            // Tiles that already carry an effect are left out, so a bearer chosen for one effect
            // is not offered to the next.
            if (!t || t->Kind() != BoardObjectKind::NormalTile || t->attachedEffect || !t->active) continue;
            if (color != TileColors::None && t->TileColor() != color) continue;
            out.push_back(t);
        }
    return out;
}

}  // namespace

// ---- how far ----

void ConnectGame::CalculateScroll() {
    if (!levelData) return;
    Board* b = board.get();
    if (levelData->NumDeeds() > 0) {
        // A finished deed sets the scroll distance and hands over to the next one, but the index
        // stops at the last deed. CheckDropItem below therefore already works on the new current
        // deed.
        if (Deed* deed = levelData->CurrentDeed(); deed && deed->CheckCompleted()) {
            scroll_down_rows = deed->scroll;
            if (levelData->currentDeed < levelData->NumDeeds() - 1) ++levelData->currentDeed;
        }
        if (Deed* deed = levelData->CurrentDeed()) deed->CheckDropItem(b);
    }
    if (!levelData->scrolling || !b) return;
    int count = kNoScroll;
    // Only the first goal of a countable kind decides. If it has 0 objects left the window
    // scrolls, even when a later goal still has 3 in view.
    for (const auto& goal : levelData->winConditionsTiles) {
        if (!goal) continue;
        int n = CountInView(b, goal->tileType);
        if (n < 0) continue;
        count = n;
        break;
    }
    // This runs after the deeds, so the level's own scroll_rows replaces a distance that a
    // completed deed set in the same call.
    if (count == 0) scroll_down_rows = levelData->scroll_rows;
}

// ---- the preview pan of the level start ----

Routine ConnectGame::InitialScroll() {
    // The flag is raised before the first wait, so the opening delay already counts as scrolling;
    // Scroll lowers it again at its end.
    scrolling = true;
    Board* b = board.get();
    co_await Seconds(b ? b->InitialScrollDelay : 1);
    // The board is fetched again after every wait, because it may have gone while the routine was
    // suspended.
    b = board.get();
    // The pan covers all rows outside the window: with 20 rows and 9 active it asks for 11 steps
    // up, which takes a window at the bottom to row 0.
    if (b) co_await Scroll(b->Rows() - b->ActiveRows(), true);
    b = board.get();
    co_await Seconds(b ? b->FinalScrollDelay : 0.01f);
    std::string text = levelData ? CollapseScrollBlankLines(levelData->levelTitle + "\n" + levelData->levelGoal) : "";
    // The message may call spawn much later, so the lambda holds a Ref and checks it instead of
    // keeping a bare this pointer.
    Ref<ConnectGame> self(this);
    auto spawn = [self] {
        if (ConnectGame* g = self.get()) g->StartRoutine(g->RunInitialSpawn(), "RunInitialSpawn");
    };
    UIManager* ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
    // Without a UI, or when the message call returns false, spawn is called directly; otherwise
    // nothing would start the first spawn.
    if (!ui || !ui->ShowTimedMessage(text, spawn, "Powers", -30, -1)) spawn();
}

// ---- the scroll ----

Routine ConnectGame::Scroll(int steps, bool up) {
    Board* b = board.get();
    if (!b) co_return;
    scrolling = true;
    // Rotation stays off for the whole scroll and is enabled again near the end. A new early exit
    // between the two calls would leave it off and leave scrolling set.
    UIInputManager::DisableScreenRotation(true);
    const int rows = b->Rows(), active = b->ActiveRows();
    // The lower bound of 1 keeps the division below valid and guarantees at least one sub-step per
    // row.
    const float stepsPerRow = std::max(1.0f, b->TileScrollSteps);
    // A fraction is cut off here but not in the step length: 2.5 gives two sub-steps of 0.4 tile
    // each, and SetActiveRows makes up the remaining 0.2.
    const int subSteps = static_cast<int>(stepsPerRow);
    float sub = Board::TileSize / stepsPerRow;
    if (!up) sub = -sub;
    bool skip = false;
    const int start = b->StartActiveRows();
    // The target is clamped to the board. With 20 rows, 9 active, start 8 and 5 steps down, it is
    // min(13, 11) = 11, so only 3 rows leave.
    const int finalStart = up ? std::max(start - steps, 0) : std::min(start + steps, rows - active);

    // The lift must come before the window moves, while the leaving tiles are still active. It
    // gets the clamped distance, so rows that will remain in view keep their effects.
    if (!up) co_await MoveEffectsFromActiveTiles(finalStart - start);
    for (int s = 0; s < steps; ++s) {
        b = board.get();
        if (!b) break;
        int cur = b->StartActiveRows();
        if (!up) {
            if (cur >= rows - active) break;
            // The row just below the window is switched on before the sub-steps, so it is there
            // while it slides in; the window itself shifts only after them.
            b->SetActiveRow(cur + active, true);
            for (int k = 0; k < subSteps; ++k) {
                if (Board* bd = board.get()) bd->Scroll(sub);
                co_await Seconds(kStepWait);
            }
            if (Board* bd = board.get()) bd->SetActiveRows(cur + 1, active);
        } else if (skip) {
            // The rest of the way at once; setting the window places every piece on its cell.
            b->Scroll(Board::TileSize * static_cast<float>(cur - finalStart));
            b->SetActiveRows(finalStart, active);
            break;
        } else {
            if (cur <= 0) break;
            b->SetActiveRow(cur - 1, true);
            for (int k = 0; k < subSteps; ++k) {
                if (Board* bd = board.get()) bd->Scroll(sub);
                co_await Seconds(kStepWait);
                // A click is only noted here. The current row finishes its sub-steps, and the next
                // pass of the loop jumps the remaining distance.
                if (UIInputManager::GetClickEvent()) skip = true;
            }
            if (Board* bd = board.get()) bd->SetActiveRows(cur - 1, active);
        }
    }
    if (!up) {
        // The landing needs the final window, because it looks for bearers among the active rows
        // and for sources among tiles that are now inactive.
        co_await MoveEffectsOnActiveTiles();
        for (auto& slot : lifted_butterflies) slot.reset();
    }
    CountSpiders();
    UIInputManager::EnableScreenRotation(true);
    scrolling = false;
}

// ---- the effects that ride along ----

Routine ConnectGame::MoveEffectsFromActiveTiles(int rows) {
    Board* b = board.get();
    if (!b || rows <= 0) co_return;
    int top = b->StartActiveRows();
    for (int r = top; r < top + rows; ++r)
        for (int c = 0; c < b->Cols(); ++c) {
            Board* bd = board.get();
            BaseTile* t = bd ? bd->TileAt(r, c) : nullptr;
            if (!t || !t->active) continue;
            // The effect is hidden but stays attached to its tile; MoveEffectsOnActiveTiles finds
            // it there after the scroll and passes it on.
            if (t->Kind() == BoardObjectKind::NormalTile && t->attachedEffect) {
                if (TileEffect* e = t->attachedEffect.get()) e->gameObject()->SetActive(false);
            } else if (!IsLiftedSpecial(t)) {
                continue;
            }
            // The lift is started without being awaited, so flights overlap and begin 0.1 s apart
            // instead of each waiting for the one before.
            StartRoutine(LiftEffectAnimation(Ref<BaseTile>(t)));
            co_await Seconds(kLiftWait);
        }
}

Routine ConnectGame::MoveEffectsOnActiveTiles() {
    Board* b = board.get();
    if (!b) co_return;
    for (int r = 0; r < b->Rows(); ++r)
        for (int c = 0; c < b->Cols(); ++c) {
            Board* bd = board.get();
            if (!bd) co_return;
            BaseTile* t = bd->Get(r, c);
            // Sources are recognised by being inactive, so this pass must not run before the
            // window has been moved.
            if (!t || t->active) continue;
            if (t->Kind() == BoardObjectKind::NormalTile && t->attachedEffect) {
                // The reference is copied before the old tile lets go, so the effect has one
                // bearer at a time and can still be reached if no new one is found.
                Ref<TileEffect> effect = t->attachedEffect;
                t->attachedEffect.reset();
                // A bearer of the old tile's colour is preferred; only when there is none does any
                // plain tile in the window qualify.
                std::vector<BaseTile*> candidates = FreePlainTiles(bd, t->TileColor());
                bool colourKept = !candidates.empty();
                if (!colourKept) candidates = FreePlainTiles(bd, TileColors::None);
                if (candidates.empty()) {
                    // Nowhere to go: the effect leaves the board rather than hang on unseen.
                    if (TileEffect* e = effect.get()) e->ReturnToObjectPool();
                    continue;
                }
                BaseTile* bearer = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
                Ref<BaseTile> bearerRef(bearer);
                // Attaching before the wait takes this tile out of the next FreePlainTiles result,
                // so two effects cannot choose the same bearer.
                bearer->attachedEffect = effect;
                StartRoutine(MoveEffectAnimation(bearerRef));
                co_await Seconds(kSetWait);
                if (BaseTile* nb = bearerRef.get()) {
                    // After a colour change the effect is activated right away on its new bearer.
                    // With the colour kept, that is left to MoveEffectAnimation at the end of the
                    // flight.
                    if (!colourKept)
                        if (TileEffect* e = effect.get()) e->Activate(nb->active);
                    nb->SnapToScreenPosition();
                }
            } else if (IsLiftedSpecial(t)) {
                Ref<BaseTile> special(t);
                GridCoord old = t->GridPos;
                std::vector<BaseTile*> candidates = FreePlainTiles(bd, TileColors::None);
                // A special with no free cell stays where it is, whereas an effect without a
                // bearer goes back to its pool.
                if (candidates.empty()) continue;
                BaseTile* cand = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
                GridCoord cell = cand->GridPos;
                Ref<BaseTile> candRef(cand);
                StartRoutine(MoveEffectAnimation(candRef));
                // The special enters the grid before the wait, so the cell is taken at once. The
                // plain tile it displaces is destroyed only afterwards.
                bd->SetTile(cell, t);
                co_await Seconds(kSetWait);
                bd = board.get();
                BaseTile* sp = special.get();
                if (!bd || !sp) continue;
                // The old cell is emptied only if it still holds this tile, since something else
                // may have been put there during the wait.
                if (bd->Get(old) == sp) bd->SetTile(old, nullptr);
                sp->GridPos = cell;
                sp->SnapToScreenPosition();
                if (BaseTile* ct = candRef.get()) Destroy(ct->gameObject());
                sp->Activate(true);
            }
        }
}

// The butterfly is flown to the middle of the board and then left circling there. Its entry in
// lifted_butterflies is how MoveEffectAnimation picks it up later.
Routine ConnectGame::LiftEffectAnimation(Ref<BaseTile> t) {
    BaseTile* tile = t.get();
    if (!tile) co_return;
    size_t slot = 0;
    for (size_t i = 0; i < lifted_butterflies.size(); ++i)
        if (!lifted_butterflies[i]) {
            slot = i;
            break;
        }
    BoardVisuals* look = boardVisuals.get();
    Vector3 from = tile->transform()->position();
    Vector3 center = look ? look->BoardCenter() : transform()->position();
    Vector3 target(center.x, center.y, from.z - 6);

    GameObject* butterfly = EffectPools::Spawn(PoolId::Butterfly, from, Vector3(0, 0, 0), this);
    if (!butterfly) co_return;
    lifted_butterflies[slot] = Ref<GameObject>(butterfly);
    Ref<GameObject> fly(butterfly);
    GameObject* trailGo = EffectPools::Spawn(PoolId::ButterflyTrail, from, Vector3(0, 0, 0), this);
    ButterflyTrail* trail = trailGo ? trailGo->GetComponent<ButterflyTrail>() : nullptr;
    float travel = kTrailTime;
    if (trail) {
        if (Transform* holder = trail->butterflyContainer.get()) butterfly->transform()->SetParent(holder, true);
        butterfly->transform()->localPosition = Vector3(0, 0, 0);
        butterfly->transform()->localScale = Vector3(2, 2, 2);
        trail->StartMoving(target, false, false, kTrailTime);
        Vector3 dir = target - from;
        // The trail's art points up at rotation 0, hence the 90 degrees: flying straight up gives
        // 90 - 90 = 0, flying right gives 0 - 90 = -90. Without movement in the plane there is no
        // heading to set.
        if (dir.x != 0 || dir.y != 0) trail->transform()->SetWorldRotationZ(std::atan2(dir.y, dir.x) * Mathf::Rad2Deg - 90.0f);
        travel = trail->travelTime;
    } else {
        TweenService::Move(butterfly, target, kTrailTime);
    }
    co_await Seconds(travel);
    GameObject* bf = fly.get();
    if (!bf) co_return;
    // The butterfly leaves the trail's holder before it gets its own position and scale, so the
    // trail no longer carries it along.
    bf->transform()->SetParent(nullptr, true);
    bf->transform()->SetPosition(target);
    bf->transform()->localScale = Vector3(1, 1, 1);
    bf->transform()->localEulerAngles = Vector3(0, 0, 0);
    std::vector<Vector3> path;
    path.reserve(kWanderPoints);
    // The 16 points each lie within 0.4 of the centre on both axes, and the whole path takes 3 s.
    for (int i = 0; i < kWanderPoints; ++i)
        path.emplace_back(center.x + Random::Range(-kWanderRadius, kWanderRadius),
                          center.y + Random::Range(-kWanderRadius, kWanderRadius), target.z);
    TweenService::MovePath(bf, std::move(path), kWanderTime);
}

// This takes the first butterfly still held, not the one lifted from a particular tile; they are
// interchangeable. With none left there is no flight, and the activation at the end is not reached
// either.
Routine ConnectGame::MoveEffectAnimation(Ref<BaseTile> t) {
    Ref<GameObject> fly;
    for (auto& slot : lifted_butterflies)
        if (slot) {
            fly = slot;
            // Clearing the slot claims the butterfly, so the next landing takes a different one.
            slot.reset();
            break;
        }
    GameObject* butterfly = fly.get();
    if (!butterfly) co_return;
    // The circling tween must stop first, or it would go on moving the butterfly against the new
    // flight.
    TweenService::Cancel(butterfly);
    Vector3 from = butterfly->transform()->position();
    BaseTile* tile = t.get();
    // The destination is read once, so the flight goes on even if the tile is destroyed meanwhile,
    // as happens to a plain tile displaced by a special. With no tile, it ends where it began.
    Vector3 to = tile ? tile->transform()->position() : from;
    GameObject* trailGo = EffectPools::Spawn(PoolId::ButterflyTrail, from, Vector3(0, 0, 0), this);
    ButterflyTrail* trail = trailGo ? trailGo->GetComponent<ButterflyTrail>() : nullptr;
    float travel = kTrailTime;
    if (trail) {
        if (Transform* holder = trail->butterflyContainer.get()) butterfly->transform()->SetParent(holder, true);
        butterfly->transform()->localPosition = Vector3(0, 0, 0);
        butterfly->transform()->localScale = Vector3(2, 2, 2);
        trail->StartMoving(to, false, false, kTrailTime);
        Vector3 dir = to - from;
        if (dir.x != 0 || dir.y != 0) trail->transform()->SetWorldRotationZ(std::atan2(dir.y, dir.x) * Mathf::Rad2Deg - 90.0f);
        travel = trail->travelTime;
    } else {
        TweenService::Move(butterfly, to, kTrailTime);
    }
    co_await Seconds(travel);
    if (GameObject* bf = fly.get()) {
        // Detaching comes before the return, so the pooled butterfly is not left as a child of the
        // trail.
        bf->transform()->SetParent(nullptr, true);
        EffectPools::Return(PoolId::Butterfly, bf);
    }
    if (BaseTile* bearer = t.get())
        if (TileEffect* e = bearer->attachedEffect.get()) e->Activate(bearer->active);
}
