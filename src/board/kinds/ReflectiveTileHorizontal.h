#pragma once
#include "board/kinds/ReflectiveTile.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "engine/Transform.h"

// A mirror that fires along its row. It wears the vertical mirror's look turned a quarter.
class ReflectiveTileHorizontal : public ReflectiveTile {
public:
    BOARD_OBJECT_KIND(ReflectiveTileHorizontal)
    COMPONENT_CLONE(ReflectiveTileHorizontal)

    void Start() override {
        ReflectiveTile::Start();
        if (Transform* t = transform()) t->Rotate(Vector3(0, 0, 90));
    }

    void TriggerLineDestroyEffect(LineDestroyEffect* lde) override {
        if (lde) lde->SetDirections(false, true);
    }
};
