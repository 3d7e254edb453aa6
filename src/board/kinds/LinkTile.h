#pragma once
#include "board/objects/NormalTile.h"

// A plain tile counted by its own goal.
class LinkTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(LinkTile)
    COMPONENT_CLONE(LinkTile)
};
