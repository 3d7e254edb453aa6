#pragma once
#include <string>
#include "board/objects/NormalSlot.h"

class ParticleSystem;

// The match slot: broken by a tile of its colour coming to rest on it.
class ColorSlot : public NormalSlot {
public:
    BOARD_OBJECT_KIND(ColorSlot)
    COMPONENT_CLONE(ColorSlot)

    std::string breakEffect;   // template; empty: none
    // Child "puff"; may be none.
    Ref<ParticleSystem> breakPuff;

    void Awake() override;
    void Break();
};
