/*
 * Answers what the player may do during a tutorial step by reading the codes in its cell grid. A
 * zero cell lies outside the step, and the path codes number the cells of the guided path in
 * order.
 */
#include "board/level/TutorialStepData.h"
#include <algorithm>
#include "board/level/LevelData.h"

bool TutorialStepData::CanSelectTile(GridCoord coord) const {
    if (FreeSelection()) return true;
    // A cell with the no-select code passes CanHighlightTile but fails here.
    uint32_t v = layerData.Get(coord.row, coord.col);
    return v != 0 && v != LevelData::TUTORIAL_HIGHLIGHT_NOSELECT;
}

bool TutorialStepData::CanHighlightTile(GridCoord coord) const {
    if (FreeSelection()) return true;
    return layerData.Get(coord.row, coord.col) != 0;
}

int TutorialStepData::GetMaxPath() const {
    int best = 0;
    // This is the highest step number, not a count of cells: codes 37 and 40 alone give 4.
    for (uint32_t v : layerData.Cells())
        if (v >= LevelData::TUTORIAL_PATH_START && v <= LevelData::TUTORIAL_PATH_END)
            best = std::max(best, static_cast<int>(v) - 36);
    return best;
}

GridCoord TutorialStepData::GetPathCoord(int idx) const {
    if (idx < 0) return {-1, -1};
    // Indexes start at 0, so the path's last cell has index GetMaxPath() - 1.
    uint32_t want = static_cast<uint32_t>(idx) + LevelData::TUTORIAL_PATH_START;
    for (int r = 0; r < layerData.Rows(); ++r)
        for (int c = 0; c < layerData.Cols(); ++c)
            if (layerData.Get(r, c) == want) return {r, c};
    return {-1, -1};
}

int TutorialStepData::MaskFromName(const std::string& name) {
    if (name == "Moves") return MOVES_MASK;
    if (name == "Objectives") return OBJECTIVES_MASK;
    if (name == "PowerUp1") return POWER1_MASK;
    if (name == "PowerUp2") return POWER2_MASK;
    if (name == "PowerUp3") return POWER3_MASK;
    return -1;
}
