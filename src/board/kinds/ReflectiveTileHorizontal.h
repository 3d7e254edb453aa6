#pragma once
#include "board/kinds/ReflectiveTile.h"
#include "board/objects/effects/LineDestroyEffect.h"

// A mirror that fires along its row.
class ReflectiveTileHorizontal : public ReflectiveTile {
public:
    BOARD_OBJECT_KIND(ReflectiveTileHorizontal)
    COMPONENT_CLONE(ReflectiveTileHorizontal)

    void TriggerLineDestroyEffect(LineDestroyEffect* lde) override {
        if (lde) lde->SetDirections(false, true);
    }
};
