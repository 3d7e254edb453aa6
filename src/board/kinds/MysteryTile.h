#pragma once
#include "board/objects/NormalTile.h"

class BaseBoard;

// A coloured tile that, when broken, stands still for 0.8 s and then turns into a special
// drawn from the board's chance table.
class MysteryTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(MysteryTile)
    COMPONENT_CLONE(MysteryTile)

    // The results, also the index of the board's chance table.
    enum class SpawnList : int {
        Vertical = 0, Horizontal, Cross, Butterfly, Pumpkin, Paw, Spider,
        Web1, Web2, Web3, Orinth1, Orinth2, Orinth3, Orinth4, Orinth5, Last
    };

    static constexpr float kChangeTime = 0.8f;

    // The change has begun (a second hit then does nothing).
    bool changing = false;

    MysteryTile() = default;
    MysteryTile(const MysteryTile&) = default;

    void TriggerDestroy(bool silent) override;
    // A result drawn from the board's chances (percentages by SpawnList); Vertical when the
    // draw passes their sum.
    SpawnList SelectRandomTile() const;
    // Makes the result in the cell, snapped, and returns it.
    BaseTile* SpawnResult(SpawnList result);

private:
    static Routine SpawnStuff(Ref<MysteryTile> self, Ref<BaseBoard> bb);
};

// How many mystery changes run on a board. While any runs the board's physics stand still
// (BaseBoard::scrolling); the last one to end lets them run again, so overlapping changes
// never release the board early. Lives on the board's object.
class MysteryChangeCounter : public Behaviour {
public:
    int changing = 0;
    static void Begin(BaseBoard* bb);
    static void End(BaseBoard* bb);
};
