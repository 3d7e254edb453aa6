/*
 * Sweeps a sword along one row: a tap makes SpawnSword gather the row's tiles into tilesToBreak,
 * and UpdateSword then hits them one by one before it reports Finished.
 */
#include "play/powerups/SwordPowerup.h"
#include "app/input/UIInputManager.h"
#include "board/controller/BaseBoard.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "play/ConnectGame.h"
#include "play/powerups/PowerupFx.h"

using namespace PowerupFx;

void Sword::OnActivate() {
    inputDone = false;
    UIInputManager::DisableScreenRotation(true);
    tilesToBreak.clear();
}

void Sword::UpdatePowerup() {
    if (inputDone) return;
    BaseTile* t = TappedTile();
    if (!t) return;
    ActionStarted();
    SpawnSword(t->GridPos);
    inputDone = true;
}

void Sword::SpawnSword(GridCoord pos) {
    BaseBoard* game = gameLogic.get();
    Board* b = game ? game->board.get() : nullptr;
    tilesToBreak.clear();
    if (b)
        for (int c = 0; c < b->Cols(); ++c)
            if (BaseTile* t = b->TileAt(pos.row, c)) tilesToBreak.emplace_back(t);
    Vector3 at = tilesToBreak.empty() ? transform()->position() : Pos(tilesToBreak.front().get());
    Ref<GameObject> sword(Spawn(swoardPrefab, at + Vector3(-1, 0, -2)));
    StartRoutine(UpdateSword(sword), "UpdateSword");
}

Routine Sword::UpdateSword(Ref<GameObject> sword) {
    PlayFirstParticles(sword.get());
    // Works on a copy, so clearing or refilling the member cannot disturb the loop across its
    // waits.
    std::vector<Ref<BaseTile>> row = tilesToBreak;
    for (const Ref<BaseTile>& ref : row) {
        if (!ref) continue;
        co_await Seconds(moveDelay);
        BaseBoard* game = gameLogic.get();
        // Tested again because the tile can vanish during the delay. One already gone before its
        // turn costs no delay, so eight standing tiles take 8 * 0.08 = 0.64 s.
        if (!ref || !game) continue;
        Hit(game, ref.get(), {false, false});
        // A tile the hit has just broken is still here this frame and shows its score too.
        if (BaseTile* t = ref.get()) game->SpawnTileScoreText(Pos(t), t->tileScore, t->tileScoreColor);
    }
    tilesToBreak.clear();
    co_await Seconds(0.5f);
    Kill(sword.get());
    Finished(true);
}
