#pragma once
#include "board/objects/NormalTile.h"

// A drop item: collected the moment it rests on the bottom active row.
class GoalTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(GoalTile)
    COMPONENT_CLONE(GoalTile)

    void UpdateSprite() override {}
    bool CheckForFall(bool heavy) override;
};
