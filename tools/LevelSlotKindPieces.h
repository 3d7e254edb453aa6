#pragma once
// Pieces of the level generator for the slot kinds and goals that came last to the saga: colour
// (magic) slots, spawner slots under a roof of blocked cells, spreadable slots and the wish-magic
// goal. Each lays its board and returns what the goal counts; the tutorial layers of a kind's
// first level are built here too.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "LevelFileWriter.h"
#include "LevelPieces.h"

namespace levelgen {

enum SlotKindCode : uint32_t {
    TUTORIAL_LIT = 13,
    TUTORIAL_NOSELECT = 17,
    LDESTROYCROSS = 27,
    SLOT_COLOR_FIRST = 31,   // 31..36: by tile type (orange, white, red, purple, green, blue)
    SLOT_SPAWNER = 72,
    SLOT_SPREADABLE = 90,
};

// The colour slot of a plain tile code (1..6): the slot wants that colour to land on it.
inline uint32_t ColorSlotFor(uint32_t tileCode) { return SLOT_COLOR_FIRST + tileCode - 1; }

// Colour slots on free cells of the upper rows, where falling tiles land most; each of a colour
// of the palette. The number laid.
inline int LayColorSlots(Level& L, Rng& rng, int wanted, const std::vector<int>& colors) {
    auto cells = FreeCells(L, 0, std::max(2, L.rows - 2));
    Shuffle(cells, rng);
    int n = std::min(wanted, static_cast<int>(cells.size()));
    for (int i = 0; i < n; ++i) {
        auto [r, c] = cells[static_cast<size_t>(i)];
        L.slots.at(r, c) = ColorSlotFor(kColorCodes[colors[static_cast<size_t>(rng.Range(0, static_cast<int>(colors.size())))]]);
    }
    return n;
}

// A roof of blocked cells over some columns, rows 0..depth-1, with a spawner slot right under
// it in each of those columns: the only way new tiles reach the cells below. Returns the
// spawner columns (first to last).
inline std::vector<int> LaySpawnerRoof(Level& L, Rng& rng, int depth, int width) {
    width = std::min(width, L.cols - 2);
    const int from = 1 + rng.Range(0, std::max(1, L.cols - 1 - width));
    std::vector<int> cols;
    for (int c = from; c < from + width && c < L.cols - 1; ++c) {
        for (int r = 0; r < depth; ++r) {
            L.slots.at(r, c) = NONE;
            L.tiles.at(r, c) = NONE;
            L.specials.at(r, c) = NONE;
        }
        L.slots.at(depth, c) = SLOT_SPAWNER;
        cols.push_back(c);
    }
    return cols;
}

// Spreadable slots in a patch grown from a start cell: a chain that touches one spreads them
// over the plain slots of the tiles it breaks. The number laid.
inline int LaySpreadPatch(Level& L, Rng& rng, int wanted) {
    auto cells = FreeCells(L, 0, L.rows);
    if (cells.empty()) return 0;
    auto start = cells[static_cast<size_t>(rng.Range(0, static_cast<int>(cells.size())))];
    std::sort(cells.begin(), cells.end(), [&](auto a, auto b) {
        int da = std::max(std::abs(a.first - start.first), std::abs(a.second - start.second));
        int db = std::max(std::abs(b.first - start.first), std::abs(b.second - start.second));
        return da < db || (da == db && a < b);
    });
    int n = std::min(wanted, static_cast<int>(cells.size()));
    for (int i = 0; i < n; ++i) L.slots.at(cells[static_cast<size_t>(i)].first, cells[static_cast<size_t>(i)].second) = SLOT_SPREADABLE;
    return n;
}

// A tap-to-continue step that lights the given cells without letting them be chained.
inline Layer ShowCellsStep(const Level& L, const std::vector<std::pair<int, int>>& cells, const std::string& text,
                           const char* mask) {
    Layer l{"", Grid(L.rows, L.cols, 0), {{"Text", text}, {"TapToSkip", "1"}}};
    for (auto [r, c] : cells) l.cells.at(r, c) = TUTORIAL_NOSELECT;
    if (mask) l.props.emplace_back("TutorialMask", mask);
    return l;
}

// A guided chain of fixed tiles; `still` cells are lit but may not be chained (the tile that
// will drop, the slot it lands on).
inline Layer GuidedStep(Level& L, const std::vector<std::pair<int, int>>& path, uint32_t tileCode,
                        const std::vector<std::pair<int, int>>& still, const std::string& text) {
    Layer l{"", Grid(L.rows, L.cols, 0), {{"Text", text}}};
    for (size_t i = 0; i < path.size(); ++i) {
        auto [r, c] = path[i];
        L.tiles.at(r, c) = tileCode;
        L.specials.at(r, c) = NONE;
        l.cells.at(r, c) = PATH_START + static_cast<uint32_t>(i);
    }
    for (auto [r, c] : still) l.cells.at(r, c) = TUTORIAL_NOSELECT;
    return l;
}

// A guided lasso: the ring of eight tiles around (r, c), all of one colour, drawn back onto its
// first tile.
inline Layer LassoStep(Level& L, int r, int c, uint32_t tileCode, const std::string& text) {
    static constexpr int kRingCells[8][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};
    std::vector<std::pair<int, int>> ring;
    for (const auto& d : kRingCells) ring.emplace_back(r + d[0], c + d[1]);
    Layer l = GuidedStep(L, ring, tileCode, {}, text);
    l.props.emplace_back("MagicShape", "1");
    return l;
}

}  // namespace levelgen
