#pragma once
#include <string>
#include "board/objects/NormalSlot.h"

// A slot that spreads over the board as plain tiles break on a chain that touched it.
class SpreadableSlot : public NormalSlot {
public:
    BOARD_OBJECT_KIND(SpreadableSlot)
    COMPONENT_CLONE(SpreadableSlot)

    std::string spawnEffect;   // template; empty: none

    void Spread();
};
