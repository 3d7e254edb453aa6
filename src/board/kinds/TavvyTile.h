#pragma once
#include "board/objects/NormalTile.h"

// The heroine tile the prince walks to.
class TavvyTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(TavvyTile)
    COMPONENT_CLONE(TavvyTile)
};
