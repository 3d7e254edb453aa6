// When the board's active kinds take their turn, in which order their tiles go, and what is
// waited for in between: stags, the prince, spiders, pumpkins, mirrors, spreaders, blinking
// tiles, drop items and the coach respawn. Each kind's own behaviour lives with the kind.
#include <algorithm>
#include <set>
#include <vector>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "board/kinds/BlinkingTile.h"
#include "board/kinds/Coach.h"
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/DeerTile.h"
#include "board/kinds/GoalTile.h"
#include "board/kinds/PrinceTile.h"
#include "board/kinds/PumpkinTile.h"
#include "board/kinds/ReflectiveTile.h"
#include "board/kinds/SpiderTile.h"
#include "board/kinds/SpreaderTile.h"
#include "board/kinds/WheelTile.h"
#include "board/level/LevelData.h"
#include "board/objects/effects/EffectPools.h"
#include "board/objects/effects/TileEffect.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "play/ConnectGame.h"

namespace {

// Every pass with a full pumpkin explodes one, so passes end by themselves; a pumpkin that
// stays full regardless stops them at this many.
constexpr int kMaxPumpkinPasses = 32;

// The tiles of kind T in the active rows, top row first, each row from column 0; the bottom
// bound is fixed when the scan begins.
template <class T>
std::vector<Ref<T>> TopDown(const Board* b) {
    std::vector<Ref<T>> out;
    if (!b) return out;
    int top = b->StartActiveRows(), bottom = top + b->ActiveRows();
    for (int r = top; r < bottom; ++r)
        for (int c = 0; c < b->Cols(); ++c)
            if (T* t = b->TileAt<T>(r, c)) out.emplace_back(t);
    return out;
}

// The same from the bottom row up (the order of Board::RunOnAllTiles).
template <class T>
std::vector<Ref<T>> BottomUp(const Board* b) {
    std::vector<Ref<T>> out;
    if (b) b->RunOnAllTiles<T>([&out](T* t) { out.emplace_back(t); });
    return out;
}

bool IsDropItem(const BaseTile* t) { return dynamic_cast<const GoalTile*>(t) || dynamic_cast<const SpiderTile*>(t); }

}  // namespace

Routine ConnectGame::UpdateDeer() {
    // Every stag holds the board while it walks, so they all walk at once.
    for (const Ref<DeerTile>& d : BottomUp<DeerTile>(board.get()))
        if (DeerTile* deer = d.get()) deer->StartMoving();
    co_await WaitForUnlock();
}

Routine ConnectGame::UpdatePrince(Ref<PrinceTile> pt) {
    PrinceTile* p = pt.get();
    if (!p) co_return;
    p->StartMoving();
    co_await WaitForUnlock();
    if (PrinceTile* q = pt.get(); q && q->rows_moved > 0) scroll_down_rows = q->rows_moved;
}

Routine ConnectGame::UpdateSpiders() {
    if (levelData && levelData->CheckWinCondition()) {
        co_await WaitForUnlock();
        co_await Settle();
        co_return;
    }
    for (const Ref<SpiderTile>& s : TopDown<SpiderTile>(board.get())) {
        SpiderTile* spider = s.get();
        if (!spider) continue;
        spider->StartSpider();
        co_await WaitForUnlock();
        co_await Settle();
    }
    for (const Ref<SpiderTile>& s : TopDown<SpiderTile>(board.get()))
        if (SpiderTile* spider = s.get()) spider->jumped = false;
}

Routine ConnectGame::UpdatePumpkins() {
    co_await UpdatePumpkinPasses();
    for (const Ref<PumpkinTile>& ref : TopDown<PumpkinTile>(board.get()))
        if (PumpkinTile* p = ref.get()) p->DeflatePumpkin();
}

Routine ConnectGame::UpdatePumpkinPasses() {
    bool explosion = true;
    int pass = 0;
    for (; explosion && pass < kMaxPumpkinPasses; ++pass) {
        explosion = false;
        for (const Ref<PumpkinTile>& ref : TopDown<PumpkinTile>(board.get())) {
            PumpkinTile* p = ref.get();
            if (!p) continue;
            if (p->level == p->max_level) explosion = true;
            p->StartPumpkin();
            co_await WaitForUnlock();
            co_await UpdateDeer();
            co_await Settle();
            co_await TriggerEffects(false);
        }
        // A neighbour's blast may have filled another one: it goes in the next pass.
        for (const Ref<PumpkinTile>& ref : TopDown<PumpkinTile>(board.get()))
            if (PumpkinTile* p = ref.get(); p && p->level == p->max_level) explosion = true;
    }
    if (explosion && pass >= kMaxPumpkinPasses)
        Debug::LogWarning("Pumpkins still full after " + std::to_string(pass) + " passes; the pumpkin step stops");
}

Routine ConnectGame::UpdateWheels() {
    // Nothing in the turn starts this: wheels become activated but never roll.
    bool activated = true;
    for (int pass = 0; activated && pass < kMaxPumpkinPasses; ++pass) {
        activated = false;
        for (const Ref<WheelTile>& ref : TopDown<WheelTile>(board.get())) {
            WheelTile* w = ref.get();
            if (!w) continue;
            if (w->activated) activated = true;
            w->StartMoving();
            co_await WaitForUnlock();
            co_await UpdateDeer();
            co_await Settle();
            co_await TriggerEffects(false);
        }
    }
    co_await UpdatePumpkinPasses();
}

void ConnectGame::UpdateReflectors() {
    for (const Ref<ReflectiveTile>& ref : TopDown<ReflectiveTile>(board.get()))
        if (ReflectiveTile* m = ref.get()) m->UpdateReflector();
}

void ConnectGame::UpdateSpreaderTiles() {
    std::vector<Ref<SpreaderTile>> all = BottomUp<SpreaderTile>(board.get());
    std::vector<SpreaderTile*> candidates;
    for (const auto& ref : all)
        if (SpreaderTile* s = ref.get(); s && s->CanSpread(false)) candidates.push_back(s);
    bool ontoEffects = candidates.empty();
    if (ontoEffects)
        for (const auto& ref : all)
            if (SpreaderTile* s = ref.get(); s && s->CanSpread(true)) candidates.push_back(s);
    if (candidates.empty()) return;
    candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))]->Spread(ontoEffects);
}

void ConnectGame::ChangeBlinkTileColors() {
    for (const Ref<BlinkingTile>& ref : BottomUp<BlinkingTile>(board.get()))
        if (BlinkingTile* t = ref.get()) t->blinkColor();
}

void ConnectGame::BreakEffectsUnderDropItems() {
    Board* b = board.get();
    if (!b) return;
    int top = b->StartActiveRows(), bottom = top + b->ActiveRows();
    for (int r = top; r < bottom; ++r)
        for (int c = 0; c < b->Cols(); ++c) {
            BaseTile* t = b->TileAt(r, c);
            // A cell above the top active row holds no tile for this test.
            BaseTile* above = r - 1 >= top ? b->TileAt(r - 1, c) : nullptr;
            if (!t || !IsDropItem(above) || t->isBeingDestroyed) continue;
            if (TileEffect* e = t->attachedEffect.get()) {
                // Taken off its tile as it is queued: its sweep takes the tile itself.
                AddEffectToTrigger(e, t->TileColor());
                t->attachedEffect.reset();
            }
            if (auto* bomb = dynamic_cast<ColorBombTile*>(t)) {
                lateColorBombs.emplace_back(bomb);
                bomb->Activate();
            }
        }
}

BaseTile* ConnectGame::GetRandomTile(BaseTile* t1, TileColors color) {
    Board* b = board.get();
    if (!b || b->ActiveRows() <= 0 || b->Cols() <= 0) return nullptr;
    int top = b->StartActiveRows(), rows = b->ActiveRows(), cols = b->Cols();
    int start = Random::Range(0, rows) * cols + Random::Range(0, cols);
    for (int k = 0; k < rows * cols; ++k) {
        int i = (start + k) % (rows * cols);
        BaseTile* t = b->TileAt(top + i / cols, i % cols);
        if (!t || t->Kind() != BoardObjectKind::NormalTile || t->attachedEffect || t->isBeingDestroyed ||
            t->IsDestroyPending() || t == t1)
            continue;
        if (color != TileColors::None && t->TileColor() != color) continue;
        return t;
    }
    return nullptr;
}

void ConnectGame::CheckCoachRespawn() {
    if (!levelData) return;
    int remaining = 0;
    for (const auto& goal : levelData->winConditionsTiles)
        if (goal && goal->tileType == BoardObjectKind::Coach) remaining = goal->amountRequired - goal->currentAmount;
    TileSpawner& spawner = levelData->tileSpawner;
    TileColors preferred = spawner.GetRandomColor(TileColors::None);
    for (const Ref<Coach>& ref : TopDown<Coach>(board.get()))
        if (Coach* c = ref.get()) preferred = spawner.GetRandomColor(c->TileColor());
    if (remaining <= 0) return;

    while (!coach_connections.empty()) {
        BaseTile* t = GetRandomTile(nullptr, preferred);
        if (!t) t = GetRandomTile(nullptr, TileColors::None);
        // No plain tile is free: the waiting coaches come back in a later turn.
        if (!t) break;
        Vector3 at = t->transform()->position();
        EffectPools::SpawnTimed(coach_exp_prefab.empty() ? EffectPools::kCoachAppear : coach_exp_prefab,
                                Vector3(at.x, at.y, at.z - 5), 1);
        if (AudioManager::HasInstance())
            if (AudioManager* a = AudioManager::Instance()) a->PlaySfx(AudioManager::SoundList->slipper_appear, false, 1);
        GridCoord cell = t->GridPos;
        TileColors color = t->TileColor();
        int connections = coach_connections.front();
        Coach* coach = SpawnTile<Coach>(cell.row, cell.col, TileColors::None, true);
        Destroy(t->gameObject());
        coach_connections.erase(coach_connections.begin());
        if (!coach) continue;
        coach->SetColor(static_cast<int>(color));
        coach->connection_numbers = coach->start_connection_numbers = coach->temp_connection_numbers = connections;
        coach->UpdateSprite();
    }
}
