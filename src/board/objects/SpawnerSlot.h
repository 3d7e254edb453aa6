#pragma once
#include "board/objects/NormalSlot.h"

// A cell where new tiles enter the board; its arrow bobs above the cell.
class SpawnerSlot : public NormalSlot {
public:
    BOARD_OBJECT_KIND(SpawnerSlot)
    COMPONENT_CLONE(SpawnerSlot)

    static constexpr float UP_ARROW_SPEED = 0.7f;

    void Update() override { BobArrow(0.6f, 1.05f, UP_ARROW_SPEED); }
};
