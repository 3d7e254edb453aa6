#pragma once
#include <vector>
#include "board/kinds/DeerPathSlot.h"
#include "board/objects/NormalTile.h"

// The stag walking its path; its walk comes with its own rules.
class DeerTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(DeerTile)
    COMPONENT_CLONE(DeerTile)

    std::vector<Ref<DeerPathSlot>> pathSlots;
    int currentTarget = 0;

    // ==== turn hooks: called by the level controller's turn; the kind's own rules fill them in ====
    // Holds the board and walks the stag along its path.
    virtual void StartMoving() {}
    // ==== end of turn hooks ====
};
