#pragma once
#include "board/objects/NormalTile.h"

class BaseBoard;

// The egg a long chain (or a mystery tile) leaves: it hatches into a plain tile of spawnColor
// carrying a line destroyer with its directions, or, without a colour, into a colour bomb.
class EggTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(EggTile)
    COMPONENT_CLONE(EggTile)

    TileColors spawnColor = TileColors::None;
    bool horizontal = false;
    bool vertical = false;
    // Seconds the board is held after hatching, and until the egg's object goes (template).
    float fadeAwayTime = 0.3f;
    float hatchTime = 0.5f;

    EggTile() = default;
    EggTile(const EggTile&) = default;

    void SetDirections(bool v, bool h) {
        vertical = v;
        horizontal = h;
    }
    // The hatched tile, now in the egg's cell; none when it could not be made.
    BaseTile* Hatch();

private:
    static Routine WaitForFade(Ref<BaseBoard> bb, float time);
};
