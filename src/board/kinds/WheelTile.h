#pragma once
#include "board/objects/NormalTile.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class BaseBoard;
class ParticleSystem;

// An unbreakable tile lying on a row. Hits beside it activate it; an activated wheel asked to
// move rolls along its row to the farthest tile it can break in its direction, breaking what
// it rolls over, and turns round for the next roll. The turn never asks it to move.
class WheelTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(WheelTile)
    COMPONENT_CLONE(WheelTile)

    bool left = false;
    bool activated = false;
    bool direction_set = false;
    Ref<ParticleSystem> effect;
    float effectDelayEachTile = 0.2f;

    WheelTile() = default;
    WheelTile(const WheelTile&) = default;

    void Awake() override;
    // Breaking a wheel leaves it in place.
    void TriggerDestroy(bool silent) override {}
    // The lit look while activated.
    void UpdateSprite() override;

    using NormalTile::Activate;
    virtual void Activate();
    virtual void StartMoving();
    void SetInitialDirection();
    bool CanBreakTile(const BaseTile* t) const;
    // The roll's destination in the wheel's row; its own cell when there is none.
    GridCoord GetDestination() const;
    void BreakTile(BaseTile* t);

private:
    static Routine Move(Ref<WheelTile> self, Ref<BaseBoard> bb);
};
