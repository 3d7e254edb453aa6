#pragma once
#include "board/objects/NormalTile.h"

// The paw obstacle that grows over the board; its spreading comes with its own rules.
class SpreaderTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(SpreaderTile)
    COMPONENT_CLONE(SpreaderTile)

    void UpdateSprite() override {}

    // ==== turn hooks: called by the level controller's turn; the kind's own rules fill them in ====
    // Whether a neighbour can take a new spreader (tiles with effects only when asked).
    virtual bool CanSpread(bool canSpreadOnWishMagic) const { return false; }
    virtual void Spread(bool canSpreadOnWishMagic) {}
    // ==== end of turn hooks ====
};
