#pragma once
#include "board/level/TileColors.h"

class BaseTile;
class Coach;
class ColorBombTile;
class LineDestroyEffect;

// What chain drawing asks of the special tile kinds and of the line destroyers while a chain
// is drawn (the prince's colour, a colour bomb's target, a coach's preview count, showing and
// hiding destroyers, the shine of the hint), in one place. Each kind's own rules fill these
// in; until a kind has them the call does the least that keeps the chain right.
class ChainKindOps {
public:
    static void PrinceOnSelection(BaseTile* prince, TileColors color);
    static void SetBombTarget(ColorBombTile* bomb, TileColors color);
    // The bomb also fires the destroyers its chain picked up: size 1 for one direction, 2 for more.
    static void SetBombLineDestroyers(ColorBombTile* bomb, int lineDestroySize);

    static void CoachTempSubstract(Coach* coach, int connections);
    static void CoachEndTempSubstract(Coach* coach);
    static void CoachEndTempLDEBonus(Coach* coach);

    // The line destroyer riding on the tile; none without one.
    static LineDestroyEffect* AttachedDestroyer(const BaseTile* t);
    static void DestroyerSetVisible(LineDestroyEffect* d, bool visible);
    static void DestroyerPreview(LineDestroyEffect* d);
    static void DestroyerStopPreview(LineDestroyEffect* d);
    static void DestroyerReturnToPool(LineDestroyEffect* d);
    // Whether prince chains swap destroyers for temporary substitutions yet.
    static bool SubstitutionsAvailable() { return false; }

    // The hint's shine on a tile (a "shine" child with a ShineMask, made when missing).
    static void StartShining(BaseTile* t);
    static void StopShining(BaseTile* t);
};
