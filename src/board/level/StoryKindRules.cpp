/*
 * Looks over a level's story layers and reports what would go wrong in play, without changing the
 * level. Check runs three passes in turn, for coaches, the stag's path and dress fragments; each
 * reads the layer grids cell by cell and appends its findings, here all warnings, to the shared
 * result. The goal amounts come from the level's tile goals, so that a goal the layout cannot meet
 * is reported as unwinnable. SpidersCanAppear stands apart from these passes: it reports nothing
 * and only answers a question from the deeds, the tile layer and the spawn pools.
 */
#include "board/level/StoryKindRules.h"
#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include "board/level/LevelData.h"

namespace {

using Severity = LevelChecker::Severity;
using L = LevelData;

void AddStoryFinding(LevelChecker::Result& r, Severity s, std::string message) { r.problems.push_back({s, std::move(message)}); }
std::string StoryCell(int row, int col) { return std::to_string(row) + ", " + std::to_string(col); }

// Takes the first goal of that kind and ignores later ones. A level without such a goal gives 0,
// which keeps the callers' "goal is greater than" tests quiet.
int GoalAmount(const LevelData& level, BoardObjectKind kind) {
    for (const auto& g : level.winConditionsTiles)
        if (g->tileType == kind) return g->amountRequired;
    return 0;
}

// Both ends are included.
bool StoryCodeInRange(uint32_t v, uint32_t lo, uint32_t hi) { return v >= lo && v <= hi; }

// Coaches need both their layers, connections and colours; with either one absent there is nothing
// to check.
void CheckCoaches(const LevelData& level, LevelChecker::Result& r) {
    if (!level.coachConnectionsData || !level.coachColorData) return;
    for (int row = 0; row < level.numRows; ++row)
        for (int col = 0; col < level.numCols; ++col) {
            if (level.coachConnectionsData->Get(row, col) == 0) continue;
            // A coach on a hole gets this one finding only, since its tile and colour don't matter
            // if it is never laid.
            if (level.slotData.Get(row, col) == 0) {
                AddStoryFinding(r, Severity::Warning, "coach at " + StoryCell(row, col) + " lies on a hole: it is never laid");
                continue;
            }
            if (uint32_t t = level.tileData.Get(row, col); t != 0)
                AddStoryFinding(r, Severity::Warning, "coach at " + StoryCell(row, col) + " stands over a tile (code " + std::to_string(t) +
                                              "): the tile is left behind it");
            if (level.coachColorData->Get(row, col) == static_cast<uint32_t>(TileColors::None))
                AddStoryFinding(r, Severity::Warning, "coach at " + StoryCell(row, col) + " has no colour: no chain can count it down");
        }
}

// Gathers the waypoints by index, then walks each leg between neighbouring waypoints looking for
// tiles that would stop the stag.
void CheckStag(const LevelData& level, LevelChecker::Result& r) {
    // The ordered map turns the row-by-row scan into path order. Gaps in the numbering are passed
    // over: indices 0, 1 and 3 give the legs 0 to 1 and 1 to 3.
    std::map<uint32_t, std::vector<GridCoord>> byIndex;
    for (int row = 0; row < level.numRows; ++row)
        for (int col = 0; col < level.numCols; ++col)
            if (uint32_t s = level.slotData.Get(row, col); StoryCodeInRange(s, L::DEER_PATH_START, L::DEER_PATH_END))
                byIndex[s - L::DEER_PATH_START].emplace_back(row, col);
    const int goal = GoalAmount(level, BoardObjectKind::DeerTile);
    if (byIndex.empty()) return;   // a stag goal without a path is the general goal check's
    std::vector<GridCoord> points;
    for (const auto& [index, cells] : byIndex) {
        // A repeated index is reported, and the path goes on with the copy found first, that is
        // the topmost, then leftmost one.
        if (cells.size() > 1) AddStoryFinding(r, Severity::Warning, "stag path waypoint " + std::to_string(index) + " is laid " +
                                                          std::to_string(cells.size()) + " times");
        points.push_back(cells.front());
    }
    // A single waypoint is reported with or without a goal; the goal only adds the "can never be
    // won" wording.
    if (points.size() < 2) {
        AddStoryFinding(r, Severity::Warning, std::string(goal > 0 ? "can never be won: " : "") +
                                      "the stag path has one waypoint: the stag has nowhere to walk");
        return;
    }
    if (goal > 1)
        AddStoryFinding(r, Severity::Warning, "can never be won: one stag walks the board, the goal asks " + std::to_string(goal));
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        GridCoord a = points[i], z = points[i + 1];
        // A leg must be straight. The walk below relies on it: stepping diagonally, it could miss
        // the end cell and never stop.
        if (a.row != z.row && a.col != z.col) {
            AddStoryFinding(r, Severity::Warning, "stag path waypoints at " + StoryCell(a.row, a.col) + " and " + StoryCell(z.row, z.col) +
                                          " share no row or column");
            continue;
        }
        // The step is the sign of the difference on each axis. From (2, 5) to (2, 1) it is dr 0,
        // dc -1, so the loop visits columns 4, 3 and 2 and leaves out both waypoints.
        int dr = (z.row > a.row) - (z.row < a.row), dc = (z.col > a.col) - (z.col < a.col);
        for (GridCoord p(a.row + dr, a.col + dc); p != z; p = GridCoord(p.row + dr, p.col + dc)) {
            uint32_t t = level.tileData.Get(p.row, p.col);
            bool fixed = t == L::REFLECTIVE_TILE_HORIZONTAL || t == L::REFLECTIVE_TILE_VERTICAL || t == L::WHEEL_TILE ||
                         StoryCodeInRange(t, L::PORTAL_TILE_IN_1, L::PORTAL_TILE_OUT_2);
            if (fixed) AddStoryFinding(r, Severity::Warning, "the stag path is blocked for good at " + StoryCell(p.row, p.col) + " (tile code " +
                                                     std::to_string(t) + ")");
        }
    }
}

// Width counts columns and height counts rows. Cloth and the last case may lie either way round.
// The caller has already checked that the code is a dress code, so whatever is not spool or cloth
// falls to the last line.
bool ValidDressSize(uint32_t type, int w, int h) {
    if (type == L::DRESS_SPOOL) return w == 2 && h == 2;
    if (type == L::DRESS_CLOTH) return (w == 2 && h == 3) || (w == 3 && h == 2);
    return (w == 1 && h == 2) || (w == 2 && h == 1);
}

// Counts the fragments, checks the size and cover of each, then compares the count with the goal.
// Without a dress layer the count stays 0, so any goal is reported.
void CheckDress(const LevelData& level, LevelChecker::Result& r) {
    const int goal = GoalAmount(level, BoardObjectKind::DressFragment);
    int fragments = 0;
    if (level.dressFrangmentData) {
        // The blocks as the board lays them: from each block's top-left cell, its run down and
        // its run to the right.
        std::vector<uint32_t> cells(static_cast<size_t>(level.numRows * level.numCols), 0);
        // Works on a copy of the layer, as cells are blanked once their block is counted.
        auto at = [&](int row, int col) -> uint32_t& { return cells[static_cast<size_t>(row * level.numCols + col)]; };
        for (int row = 0; row < level.numRows; ++row)
            for (int col = 0; col < level.numCols; ++col) at(row, col) = level.dressFrangmentData->Get(row, col);
        for (int row = 0; row < level.numRows; ++row)
            for (int col = 0; col < level.numCols; ++col) {
                uint32_t type = at(row, col);
                if (!StoryCodeInRange(type, L::DRESS_SPOOL, L::DRESS_RIBBON)) continue;
                // Both runs start on the cell itself, so each is at least 1. Touching blocks of
                // one code run together: two spools side by side measure 4 x 2 and count as one
                // fragment of a wrong size.
                int h = 0, w = 0;
                while (row + h < level.numRows && at(row + h, col) == type) ++h;
                while (col + w < level.numCols && at(row, col + w) == type) ++w;
                ++fragments;
                if (!ValidDressSize(type, w, h))
                    AddStoryFinding(r, Severity::Warning, "dress fragment at " + StoryCell(row, col) + " is " + std::to_string(w) + " x " +
                                                  std::to_string(h) + ", not a size of its kind");
                int hiding = 0;
                // Blanking the rectangle stops the outer scan from taking the block's other cells
                // as new fragments. The runs end at the board's edge, so the rectangle stays
                // inside it.
                for (int rr = row; rr < row + h; ++rr)
                    for (int cc = col; cc < col + w; ++cc) {
                        if (StoryCodeInRange(level.slotData.Get(rr, cc), L::HIDING_FIRST, L::HIDING_LAST)) ++hiding;
                        at(rr, cc) = 0;
                    }
                // One hiding slot anywhere under the block is enough.
                if (hiding == 0)
                    AddStoryFinding(r, Severity::Warning, "dress fragment at " + StoryCell(row, col) + " lies under no hiding slot: it is never found");
            }
    }
    // Only a shortage is reported; spare fragments are fine.
    if (goal > fragments)
        AddStoryFinding(r, Severity::Warning, "can never be won: " + std::to_string(fragments) + " dress fragments, the goal asks " +
                                      std::to_string(goal));
}

}  // namespace

bool StoryKindRules::SpidersCanAppear(const LevelData& level) {
    // Any deed settles the answer, whatever it holds.
    if (!level.deeds.empty()) return true;
    bool mystery = false;
    for (int row = 0; row < level.numRows; ++row)
        for (int col = 0; col < level.numCols; ++col) {
            uint32_t t = level.tileData.Get(row, col);
            // A laid spider settles it at once, while a mystery tile is only noted, because its
            // answer still depends on the chance read at the end.
            if (StoryCodeInRange(t, L::SPIDER_FIRST, L::SPIDER_LAST)) return true;
            mystery = mystery || StoryCodeInRange(t, L::MISTERY_TILE_FIRST, L::MISTERY_TILE_LAST);
        }
    for (const auto& column : level.tileSpawner.spawnedPoolMatrix)
        for (TileSpawner::TileTypes t : column)
            mystery = mystery || (t >= TileSpawner::TileTypes::MysteryTileOrange && t <= TileSpawner::TileTypes::MysteryTileBlue);
    // The refill keeps as many spiders in play as were laid; without any, only a mystery tile
    // makes one (unless the level gives spiders no chance).
    constexpr size_t kSpider = 6;
    return mystery && level.mysteryTileChances[kSpider] != 0;
}

// Findings are added after those already in the result, which is not cleared here.
void StoryKindRules::Check(const LevelData& level, LevelChecker::Result& result) {
    CheckCoaches(level, result);
    CheckStag(level, result);
    CheckDress(level, result);
}
