#pragma once
#include <string>
#include <vector>
#include "board/kinds/CountedSprites.h"
#include "board/objects/NormalTile.h"

// The pumpkin obstacle with a size level; its growth and blast come with its own rules.
class PumpkinTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(PumpkinTile)
    COMPONENT_CLONE(PumpkinTile)

    int level = 1;
    int start_level = 1;
    int max_level = 5;
    bool just_spawned = false;
    std::vector<std::string> sprites;   // one per level

    void UpdateSprite() override { ShowCountedSprite(OwnSprite(), sprites, level); }
    void HideButterfly() override {}

    // ==== turn hooks: called by the level controller's turn; the kind's own rules fill them in ====
    // Holds the board and runs the pumpkin's turn (a full one explodes).
    virtual void StartPumpkin() {}
    // An untouched pumpkin shrinks one level; the touched mark is cleared.
    virtual void DeflatePumpkin() {}
    // Swells to its maximum at once (a power-up hit); it bursts in the turn's pumpkin step.
    virtual void Puff() {
        level = max_level;
        UpdateSprite();
    }
    // ==== end of turn hooks ====
};
