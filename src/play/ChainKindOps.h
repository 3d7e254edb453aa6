#pragma once

class BaseTile;
class LineDestroyEffect;

// What chain drawing needs beyond the kinds' own operations: the destroyer riding on a tile.
class ChainKindOps {
public:
    // The line destroyer riding on the tile; none without one.
    static LineDestroyEffect* AttachedDestroyer(const BaseTile* t);
    // Whether prince chains swap destroyers for temporary substitutions.
    static bool SubstitutionsAvailable() { return true; }
};
