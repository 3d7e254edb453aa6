#pragma once
#include <string>
#include "board/level/CellGrid.h"
#include "board/level/GridCoord.h"
#include "play/Powerup.h"

// One tutorial step of a level: the cells it highlights and lets the player select, its guided
// path, its text and its flags.
class TutorialStepData {
public:
    static constexpr int MOVES_MASK = 0;
    static constexpr int OBJECTIVES_MASK = 1;
    static constexpr int POWER1_MASK = 2;
    static constexpr int POWER2_MASK = 3;
    static constexpr int POWER3_MASK = 4;

    CellGrid layerData;
    std::string text;
    bool needsMagicShape = false;
    bool forcePowerup = false;
    Powerup::Types forcePowerupType = Powerup::Types::AddMoves;
    bool skipByTap = false;
    bool rainbow = false;
    bool forceChangePowerUp = false;
    bool forceChangePowerUp1 = false;
    bool forceChangePowerUp2 = false;
    int mask = -1;

    // True when the step restricts nothing (every cell 0).
    bool FreeSelection() const { return layerData.AllZero(); }
    bool CanSelectTile(GridCoord coord) const;
    bool CanHighlightTile(GridCoord coord) const;
    // Length of the guided path: the largest (code - 36) over codes 37-46, 0 without one.
    int GetMaxPath() const;
    // First cell (rows from the top, each from the left) holding idx + 37; (-1, -1) when none.
    GridCoord GetPathCoord(int idx) const;

    // "Moves", "Objectives", "PowerUp1", "PowerUp2", "PowerUp3"; anything else -1.
    static int MaskFromName(const std::string& name);
};
