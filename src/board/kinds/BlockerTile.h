#pragma once
#include "board/objects/NormalTile.h"

// A fixed obstacle: the cells without a slot and the stag's home.
class BlockerTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(BlockerTile)
    COMPONENT_CLONE(BlockerTile)
};
