#pragma once
#include "board/objects/NormalTile.h"

// An unbreakable tile lying on a row; its roll comes with its own rules.
class WheelTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(WheelTile)
    COMPONENT_CLONE(WheelTile)

    // ==== turn hooks: called by the level controller's turn; the kind's own rules fill them in ====
    using NormalTile::Activate;
    // A sweep or a break beside it activates the wheel (it never rolls).
    virtual void Activate() {}
    virtual void StartMoving() {}
    // ==== end of turn hooks ====
};
