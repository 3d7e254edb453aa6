#pragma once
#include <string>
#include "board/objects/NormalSlot.h"

// The sew slot: a chain across it breaks it, two by two in chain order.
class LinkSlot : public NormalSlot {
public:
    BOARD_OBJECT_KIND(LinkSlot)
    COMPONENT_CLONE(LinkSlot)

    std::string breakEffect;   // template; empty: none

    void Break();
};
