/*
 * Plays a starfall in three stages: a tap starts UpdateStarfall, which sends off five SpawnStar
 * routines at random intervals, and BreakMarkedTiles then bursts the marked cells through
 * BreakPattern, DestroyLine and BreakTile. The stages share tiles_to_break and cracks, two lists
 * in which the same index means the same cell. SpawnStar appends to both, BreakTile matches them
 * by index, and BreakMarkedTiles empties both once the bursts have landed. The stages are tied by
 * their wait times alone, so a changed delay in one routine has to be checked against the others.
 */
#include "play/powerups/PumpkinPowerup.h"
#include <algorithm>
#include "app/audio/AudioList.h"
#include "app/fx/ObjectPoolManager.h"
#include "app/input/UIInputManager.h"
#include "board/controller/BaseBoard.h"
#include "board/objects/NormalSlot.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/tween/TweenService.h"
#include "play/ConnectGame.h"
#include "play/powerups/PowerupFx.h"

using namespace PowerupFx;

void Pumpkin::OnActivate() {
    inputDone = false;
    UIInputManager::DisableScreenRotation(true);
}

void Pumpkin::UpdatePowerup() {
    if (inputDone) return;
    BaseTile* t = TappedTile();
    if (!t) return;
    // Set before the routine starts, so later frames return at the top and one activation gives
    // one starfall.
    inputDone = true;
    ActionStarted();
    StartRoutine(UpdateStarfall(Ref<BaseTile>(t)), "UpdateStarfall");
}

Routine Pumpkin::UpdateStarfall(Ref<BaseTile> t) {
    if (BaseBoard* game = gameLogic.get()) game->userInputBlocked = true;
    // The tapped tile is never a target, even once it has gone.
    const BaseTile* tapped = t.get();
    for (int k = 0; k < 5; ++k) {
        BaseTile* target = GetRandomTile(tapped);
        // With no tile left to pick, target is null and SpawnStar returns at once, so a nearly
        // empty board simply gets fewer stars.
        StartRoutine(SpawnStar(Ref<BaseTile>(target), k), "SpawnStar");
        co_await Seconds(Random::Range(0.3f, 0.6f));
    }
    // A star marks its cell 0.6 s after it starts. The loop's last wait of at least 0.3 s plus
    // this 0.3 s covers that for the fifth star.
    co_await Seconds(0.3f);
    co_await BreakMarkedTiles();
    Finished(true);
}

BaseTile* Pumpkin::GetRandomTile(const BaseTile* t1) const {
    BaseBoard* game = gameLogic.get();
    Board* b = game ? game->board.get() : nullptr;
    if (!b || b->ActiveRows() <= 0 || b->Cols() <= 0) return nullptr;
    const int top = b->StartActiveRows(), rows = b->ActiveRows(), cols = b->Cols();
    const int r0 = top + Random::Range(0, rows), c0 = Random::Range(0, cols);
    for (int k = 0; k < rows * cols; ++k) {
        // Walks the active cells as one running index from a random start and wraps at the end, so
        // each cell is looked at once. With 4 active rows of 5 columns, a start at row offset 3,
        // column 4 gives 19 for k = 0 and 20 % 20 = 0 for k = 1, the first active cell.
        int idx = ((r0 - top) * cols + c0 + k) % (rows * cols);
        GridCoord cell(top + idx / cols, idx % cols);
        BaseTile* t = b->TileAt(cell);
        if (!t || t->Kind() != BoardObjectKind::NormalTile || t->attachedEffect || t == t1 || t->IsDestroyPending()) continue;
        if (std::find(tiles_to_break.begin(), tiles_to_break.end(), cell) != tiles_to_break.end()) continue;
        return t;
    }
    return nullptr;
}

Routine Pumpkin::SpawnStar(Ref<BaseTile> t, int index) {
    if (!t) co_return;
    // Position and cell are copied before the first wait, because the tile may be gone by the time
    // the star lands; t is not used after this.
    const Vector3 at = Pos(t.get());
    const GridCoord cell = t->GridPos;
    Ref<GameObject> star(Spawn(starPrefab, at + Vector3(0, 0, -15)));
    co_await Seconds(0.3f);
    // The five stars pass 0, 1, 2, 3 and 3, so the fifth repeats the index of the fourth.
    PlaySfx(AudioManager::SoundList->starfalls, std::min(index, 3), true);
    co_await Seconds(0.3f);
    // Cell and crack are appended with no wait between them, which keeps the two lists in step
    // while several stars are falling.
    tiles_to_break.push_back(cell);
    cracks.emplace_back(Spawn(crackPrefab, at + Vector3(0, 0, -11)));
    co_await Seconds(0.2f);
    Ref<GameObject> puff(Spawn(puffPrefab, at + Vector3(0, 0, -5.5f)));
    PlayFirstParticles(puff.get());
    co_await Seconds(0.5f);
    Kill(star.get());
    co_await Seconds(0.5f);
    Kill(puff.get());
}

Routine Pumpkin::BreakMarkedTiles() {
    // The size is read again on each pass, so a cell marked while the bursts are under way is
    // still reached.
    for (size_t i = 0; i < tiles_to_break.size(); ++i) {
        StartRoutine(BreakPattern(tiles_to_break[i]), "BreakPattern");
        co_await Seconds(Random::Range(0.2f, 0.5f));
    }
    co_await Seconds(0.3f);
    // The last burst needs about 0.35 s to hit its neighbours and has had at least 0.5 s by now.
    // Clearing sooner would take the cracks away before BreakTile could find them.
    tiles_to_break.clear();
    cracks.clear();
}

Routine Pumpkin::BreakPattern(GridCoord pos) {
    BaseBoard* game = gameLogic.get();
    // After the wait below, t is only tested, not dereferenced; BreakTile looks the cell up again
    // and hits whatever stands there then.
    BaseTile* t = game && game->board ? game->board->TileAt(pos) : nullptr;
    Ref<GameObject> puff;
    if (t) {
        puff = Ref<GameObject>(Spawn(puffPrefab, Pos(t) + Vector3(0, 0, -5.5f)));
        PlayFirstParticles(puff.get());
        co_await Seconds(0.3f);
    }
    BreakTile(pos.row, pos.col);
    // One step in each of four directions: a burst at (4, 2) also hits (3, 2), (4, 1), (5, 2) and
    // (4, 3).
    StartRoutine(DestroyLine(pos, -1, 0, 1), "DestroyLine");
    StartRoutine(DestroyLine(pos, 0, -1, 1), "DestroyLine");
    StartRoutine(DestroyLine(pos, 1, 0, 1), "DestroyLine");
    StartRoutine(DestroyLine(pos, 0, 1, 1), "DestroyLine");
    if (t) {
        co_await Seconds(0.5f);
        Kill(puff.get());
    }
}

GameObject* Pumpkin::SpawnMainDestroyEffect(GridCoord pos) {
    BaseBoard* game = gameLogic.get();
    Board* b = game ? game->board.get() : nullptr;
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (!b || !pools || !pools->GetPool(PoolId::LineDestroyerEffect)) return nullptr;
    // A marked cell without a slot starts its trail at the cell itself.
    Vector3 at;
    if (NormalSlot* s = b->SlotAt(pos)) at = s->transform()->position();
    else at = game->tileContainer ? game->tileContainer->TransformPoint(b->GetLocalPos(pos.row, pos.col, 0))
                                  : b->GetLocalPos(pos.row, pos.col, 0);
    return pools->Spawn(PoolId::LineDestroyerEffect, at + Vector3(0, 0, -1), Vector3(0, 0, 0), true);
}

Routine Pumpkin::DestroyLine(GridCoord pos, int dr, int dc, int max) {
    // The trail may be null when there is no board or pool. The hits below do not depend on it.
    Ref<GameObject> trail(SpawnMainDestroyEffect(pos));
    int r = pos.row, c = pos.col;
    for (int i = 0; i < max; ++i) {
        r += dr;
        c += dc;
        BaseBoard* game = gameLogic.get();
        if (GameObject* tr = trail.get(); tr && game && game->board) {
            Vector3 local = game->board->GetLocalPos(r, c, 0) + Vector3(0, 0, -1);
            Vector3 world = game->tileContainer ? game->tileContainer->TransformPoint(local) : local;
            // The move lasts as long as the wait that follows, so the trail arrives as the cell is
            // hit.
            TweenService::Move(tr, world, 0.05f);
        }
        co_await Seconds(0.05f);
        BreakTile(r, c);
    }
    co_await Seconds(0.5f);
    if (GameObject* tr = trail.get())
        if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->Destroy(PoolId::LineDestroyerEffect, tr);
}

void Pumpkin::BreakTile(int row, int col) {
    for (size_t i = 0; i < tiles_to_break.size() && i < cracks.size(); ++i) {
        if (tiles_to_break[i] != GridCoord(row, col) || !cracks[i]) continue;
        const auto& clips = AudioManager::SoundList->starfall_exposions;
        if (!clips.empty()) PlaySfx(clips, Random::Range(0, static_cast<int>(clips.size())));
        Kill(cracks[i].get());
        // The entry is emptied, not erased, so the indices of both lists hold while
        // BreakMarkedTiles is counting through them. If a neighbour's burst reaches a marked cell
        // first, it takes the crack and plays the sound; the cell's own burst then finds no crack
        // and only hits.
        cracks[i].reset();
    }
    BaseBoard* game = gameLogic.get();
    BaseTile* t = game && game->board ? game->board->TileAt(row, col) : nullptr;
    Hit(game, t, {false, false});
}
