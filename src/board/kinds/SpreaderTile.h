#pragma once
#include <string>
#include "board/objects/NormalTile.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class BaseBoard;

// The paw obstacle that grows over the board: at the end of a turn in which no spreader was
// destroyed, one spreader sends a new one into a neighbouring plain or blinking tile (or an
// empty slot); the newcomer slides out of its parent and eats what was there. A hit destroys it.
class SpreaderTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(SpreaderTile)
    COMPONENT_CLONE(SpreaderTile)

    // The tile a newly spread spreader eats when its slide ends (none for an empty slot).
    Ref<BaseTile> targetTile;
    float slideTime = 0.4f;
    std::string spawnEffect;
    std::string DestructionEffect;

    SpreaderTile() = default;
    SpreaderTile(const SpreaderTile&) = default;

    void UpdateSprite() override {}
    void TriggerDestroy(bool silent) override;

    // Whether a neighbour can take a new spreader (tiles with effects only when asked).
    virtual bool CanSpread(bool canSpreadOnWishMagic) const;
    virtual void Spread(bool canSpreadOnWishMagic);
    void SlideToTile(GridCoord pos);
    void EatTargetTile();

private:
    bool IsTarget(int row, int col, bool canSpreadOnWishMagic) const;
    static Routine Slide(Ref<SpreaderTile> self, Ref<BaseBoard> bb);
    // The newcomer holds the board from its creation until it has settled (or is gone).
    bool holdsBoard_ = false;
    bool settled_ = true;
};
