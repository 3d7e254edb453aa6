#pragma once
#include <string>
#include "board/objects/NormalSlot.h"

// The soot slot: broken by breaking the tile that stands on it; a plain slot takes its place.
class BreakableSlot : public NormalSlot {
public:
    BOARD_OBJECT_KIND(BreakableSlot)
    COMPONENT_CLONE(BreakableSlot)

    std::string breakEffect;   // template; empty: none

    void Break();
};
