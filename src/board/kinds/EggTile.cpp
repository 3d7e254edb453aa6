/*
 * Turns an egg into the tile it holds: a coloured one with a line destroyer attached, or a colour
 * bomb when spawnColor is None. Hatch locks the board, spawns into the egg's own cell, then starts
 * WaitForFade to give the lock back.
 */
#include "board/kinds/EggTile.h"
#include "board/controller/BaseBoard.h"
#include "board/kinds/ColorBombTile.h"
#include "board/level/LevelData.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "engine/GameObject.h"

BaseTile* EggTile::Hatch() {
    BaseBoard* bb = baseBoard.get();
    if (!bb) return nullptr;
    // Paired with the Unlock in WaitForFade, which is started even when nothing could be spawned.
    bb->Lock();
    int r = GridPos.row, c = GridPos.col;
    BaseTile* hatched = nullptr;
    if (spawnColor != TileColors::None) {
        NormalTile* t = bb->SpawnTile<NormalTile>(r, c, spawnColor, true);
        if (t) {
            if (LineDestroyEffect* lde = bb->SpawnLineDestroyEffect(r, c)) {
                t->attachedEffect = Ref<TileEffect>(lde);
                lde->SetDirections(vertical, horizontal);
                lde->Signal();
                t->SnapToScreenPosition();
            }
            if (bb->levelData) {
                if (vertical && horizontal) ++bb->levelData->generatedCrossPowerup;
                else ++bb->levelData->generatedLinePowerup;
            }
        }
        hatched = t;
    } else {
        hatched = bb->SpawnTile<ColorBombTile>(r, c, TileColors::None, true);
        if (hatched && bb->levelData) ++bb->levelData->generatedColorBombPowerup;
    }
    // The hold runs on the board, so it is given back even when the egg goes first.
    bb->StartRoutine(WaitForFade(Ref<BaseBoard>(bb), fadeAwayTime));
    // With fadeAwayTime 0.3 and hatchTime 0.5 the board is released 0.2 s before the egg's object
    // goes.
    if (GameObject* go = gameObject()) Destroy(go, hatchTime);
    return hatched;
}

Routine EggTile::WaitForFade(Ref<BaseBoard> bb, float time) {
    co_await Seconds(time);
    if (BaseBoard* b = bb.get()) b->Unlock();
}
