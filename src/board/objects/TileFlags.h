#pragma once
#include "board/level/BoardObjectKind.h"

class BaseTile;

// The per-kind tile flags the tile templates carry. One table for every tile kind, so the
// rules of each kind (what falls, what a chain may take, what stops a sweep) read in one place.
struct TileFlags {
    bool gravityEnabled = true;               // falls and slides
    bool canBeMoved = true;                   // takes part in physics; false: a fixed obstacle
    bool canBeMatched = true;                 // may be part of a chain
    bool canBeDestroyed = true;               // breaking, fading and pulsing apply
    bool canBeFirstSelection = true;          // a chain may begin on it
    bool canLineDestroyerPassThrough = true;  // a sweep goes on past it
    bool diagonalPriority = false;            // moves in the earlier diagonal-priority pass
};

// The flags of a tile kind; the plain tile's for a kind that is not a tile.
const TileFlags& TileFlagsFor(BoardObjectKind kind);
// Sets the tile's flags to those of its kind (template builders call it).
void ApplyTileFlags(BaseTile& tile, BoardObjectKind kind);
