#pragma once
// Pieces of the level generator for the pumpkins, paws, wheels, the prince and the portals.
#include <cstdint>
#include <utility>
#include <vector>
#include "LevelPieces.h"

namespace levelgen {

enum MoreKindCodes : uint32_t {
    PAW_TILE = 7,
    PRINCE = 61,
    HEROINE = 62,
    PUMPKIN = 73,
    WHEEL = 76,
    PORTAL_IN_1 = 79,   // 80 its exit, 81 and 82 the second pair
};

// Wheels lie apart from each other and from the other fixed pieces, off the top and bottom
// rows; the number laid.
inline int LayWheels(Level& L, Rng& rng, int wanted) {
    auto cells = PickApart(L, rng, wanted, 1, L.rows - 1, 0, L.cols);
    for (auto [r, c] : cells) L.tiles.at(r, c) = WHEEL;
    return static_cast<int>(cells.size());
}

// Portal pairs as short tunnels: the entrance over its exit in one column, so the column still
// fills through them. Columns apart, rows clear of the top and the bottom; the pairs laid.
inline int LayPortals(Level& L, Rng& rng, int pairs) {
    std::vector<std::pair<int, int>> spots;
    for (int r = 2; r + 2 < L.rows; ++r)
        for (int c = 1; c + 1 < L.cols; ++c) {
            bool free = true;
            for (int rr = r - 1; rr <= r + 2 && free; ++rr)
                for (int cc = c - 1; cc <= c + 1 && free; ++cc)
                    free = L.slots.get(rr, cc) == SLOT_NORMAL && L.tiles.get(rr, cc) == RANDOM_COLOR &&
                           L.specials.get(rr, cc) == NONE;
            if (free) spots.emplace_back(r, c);
        }
    Shuffle(spots, rng);
    int laid = 0;
    std::vector<int> usedCols;
    for (auto [r, c] : spots) {
        if (laid >= pairs) break;
        bool near = false;
        for (int u : usedCols) near = near || std::abs(u - c) < 2;
        if (near) continue;
        L.tiles.at(r, c) = PORTAL_IN_1 + 2u * static_cast<uint32_t>(laid);
        L.tiles.at(r + 1, c) = PORTAL_IN_1 + 2u * static_cast<uint32_t>(laid) + 1u;
        usedCols.push_back(c);
        ++laid;
    }
    return laid;
}

// The prince near the top and the heroine on the bottom row, a few columns apart. True when
// both found their cells.
inline bool LayPrinceAndHeroine(Level& L, Rng& rng, int rowsApart) {
    auto top = FreeCells(L, 0, 2);
    auto bottom = FreeCells(L, L.rows - 1, L.rows);
    if (top.empty() || bottom.empty()) return false;
    auto [pr, pc] = top[static_cast<size_t>(rng.Range(0, static_cast<int>(top.size())))];
    int hr = std::min(L.rows - 1, pr + rowsApart);
    std::vector<std::pair<int, int>> row;
    for (int c = 0; c < L.cols; ++c)
        if (L.slots.get(hr, c) == SLOT_NORMAL && L.tiles.get(hr, c) == RANDOM_COLOR && L.specials.get(hr, c) == NONE)
            row.emplace_back(hr, c);
    if (row.empty()) return false;
    auto [h, hc] = row[static_cast<size_t>(rng.Range(0, static_cast<int>(row.size())))];
    L.tiles.at(pr, pc) = PRINCE;
    L.tiles.at(h, hc) = HEROINE;
    return true;
}

}  // namespace levelgen
