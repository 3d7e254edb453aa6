#pragma once
#include "board/objects/BoardObject.h"

// An effect riding on a tile (BaseTile::attachedEffect); it moves, snaps and is switched on
// and off with its tile, and acts when that tile breaks. Its colour (TileColor) is the colour
// it acts in: set when it is queued, or by the level controller for a substitution.
class TileEffect : public BoardObject {
public:
    TileEffect() = default;
    TileEffect(const TileEffect&) = default;

    // Sets the effect off; the queue of the board calls it once per effect.
    virtual void Trigger() = 0;
    // Called when the effect is queued and when it is triggered.
    virtual void Prepare() = 0;
    // Back to the effect's pool (or gone, for a copy that came from no pool).
    virtual void ReturnToObjectPool() = 0;
    // False hides the effect's looks while its tile rides in a chain being drawn.
    virtual void SetVisible(bool vis);
    // What the effect would reach, lit while the chain is drawn, and put out again.
    virtual void Preview() {}
    virtual void StopPreview() {}
};
