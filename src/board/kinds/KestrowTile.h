#pragma once
#include "board/objects/NormalTile.h"

// A goal target that only a closed lasso breaks (the lasso makes it destroyable); it pulses
// even while it cannot be destroyed.
class KestrowTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(KestrowTile)
    COMPONENT_CLONE(KestrowTile)

    void StartPulsing() override {
        StopRoutine("Pulse");
        StartRoutine(Pulse(), "Pulse");
    }
};
