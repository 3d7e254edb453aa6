#pragma once
#include "board/objects/NormalTile.h"

// The prince: drawn into a chain, he walks along it. His walk comes with his own rules.
class PrinceTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(PrinceTile)
    COMPONENT_CLONE(PrinceTile)

    // ==== turn hooks: called by the level controller's turn; the kind's own rules fill them in ====
    // The special the prince fires at the end of his walk.
    bool vertival_line_destroyer = false;
    bool horizontal_line_destroyer = false;
    bool butterfly = false;
    // Rows the walk took him down.
    int rows_moved = 0;
    // The path he will walk follows the chain of this colour; None clears it.
    void OnSelection(TileColors chainColor) override {}
    virtual void ClearPath() {}
    virtual void AddToPath(GridCoord cell) {}
    // Holds the board and walks the path the chain gave him.
    virtual void StartMoving() {}
    // ==== end of turn hooks ====
};
