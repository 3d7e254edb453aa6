#pragma once

class BaseTile;
class LineDestroyEffect;

// What chain drawing needs beyond the kinds' own operations: the destroyer riding on a tile
// and the shine of the hint.
class ChainKindOps {
public:
    // The line destroyer riding on the tile; none without one.
    static LineDestroyEffect* AttachedDestroyer(const BaseTile* t);
    // Whether prince chains swap destroyers for temporary substitutions.
    static bool SubstitutionsAvailable() { return true; }

    // The hint's shine on a tile (a "shine" child with a ShineMask, made when missing).
    static void StartShining(BaseTile* t);
    static void StopShining(BaseTile* t);
};
