/*
 * Supplies the step ReflectiveTile leaves open: Reflect calls it to aim a new destroyer before
 * signalling and queueing it.
 */
#pragma once
#include "board/kinds/ReflectiveTile.h"
#include "board/objects/effects/LineDestroyEffect.h"

// A mirror that fires along its column.
class ReflectiveTileVertical : public ReflectiveTile {
public:
    BOARD_OBJECT_KIND(ReflectiveTileVertical)
    COMPONENT_CLONE(ReflectiveTileVertical)

    void TriggerLineDestroyEffect(LineDestroyEffect* lde) override {
        if (lde) lde->SetDirections(true, false);
    }
};
