#pragma once
// Pieces of the level generator that lay a board: its shape, the free cells, and the tiles,
// slots and specials the levels ask for. Each returns how much it laid.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>
#include "LevelFileWriter.h"

namespace levelgen {

// Cell codes of the special tiles (the level file's vocabulary beyond the writer's own).
enum KindCode : uint32_t {
    GOAL_TILE = 10,
    COLOR_BOMB = 11,
    TRAPPED_FIRST = 14,   // 14..16: one to three webs
    BLINKING = 28,
    LINK_TILE = 29,       // special layer, over a tile of a colour
    SLOT_LINK = 30,
    TARGET_TILE = 60,
    MIRROR_H = 74,
    MIRROR_V = 77,
    MYSTERY_FIRST = 85,   // 85..89: orange, red, purple, green, blue
};
// Tile codes of the five colours, by palette index (orange, red, purple, green, blue).
constexpr uint32_t kColorCodes[] = {TILE_ORANGE, TILE_RED, TILE_PURPLE, TILE_GREEN, TILE_BLUE};

// ---------------------------------------------------------------------------------------
// Board shapes

inline bool Playable(const Level& L, int r, int c) { return L.slots.get(r, c) != NONE; }

// Holes (blocker cells) in a pattern that is mirrored left to right, so boards look made.
inline void CutHoles(Level& L, Rng& rng, double d) {
    int R = L.rows, C = L.cols;
    auto hole = [&](int r, int c) {
        if (r < 0 || c < 0 || r >= R || c >= C) return;
        L.slots.at(r, c) = NONE;
        L.slots.at(r, C - 1 - c) = NONE;
    };
    int pattern = rng.Range(0, d < 0.3 ? 3 : 6);
    switch (pattern) {
        case 0: break;   // full board
        case 1: hole(0, 0); break;   // clipped corners
        case 2: hole(0, 0); hole(0, 1); hole(1, 0); hole(R - 1, 0); break;   // rounded
        case 3: hole(R / 2, C / 2 - 1); hole(R / 2 - 1, C / 2 - 1); break;   // middle gap
        case 4: hole(2, 1); hole(R - 3, 1); break;   // pillars
        case 5: hole(0, 0); hole(R - 1, 0); hole(R / 2, 0); break;   // notched sides
    }
    // Never cut a cell off: every playable cell keeps a playable neighbour.
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            if (!Playable(L, r, c)) continue;
            bool any = false;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if ((dr || dc) && Playable(L, r + dr, c + dc)) any = true;
            if (!any) L.slots.at(r, c) = NONE;
        }
}

inline void FillTiles(Level& L) {
    for (int r = 0; r < L.rows; ++r)
        for (int c = 0; c < L.cols; ++c) L.tiles.at(r, c) = Playable(L, r, c) ? RANDOM_COLOR : NONE;
}

// Cells that hold a random plain tile on a plain slot, the free ground for obstacles.
inline std::vector<std::pair<int, int>> FreeCells(const Level& L, int rowFrom, int rowTo) {
    std::vector<std::pair<int, int>> out;
    for (int r = std::max(0, rowFrom); r < std::min(L.rows, rowTo); ++r)
        for (int c = 0; c < L.cols; ++c)
            if (L.slots.get(r, c) == SLOT_NORMAL && L.tiles.get(r, c) == RANDOM_COLOR && L.specials.get(r, c) == NONE)
                out.emplace_back(r, c);
    return out;
}

template <class T>
inline void Shuffle(std::vector<T>& v, Rng& rng) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(rng.Range(0, static_cast<int>(i)))]);
}

// Sooty slots in a block, in rows, or scattered; returns how many were laid.
inline int LaySlots(Level& L, Rng& rng, int wanted, int rowFrom, int rowTo) {
    auto cells = FreeCells(L, rowFrom, rowTo);
    if (cells.empty()) return 0;
    int style = rng.Range(0, 3);
    if (style == 0) {
        // bottom-up rows: the far corners of the board are the hardest to reach
        std::sort(cells.begin(), cells.end(), [](auto a, auto b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
    } else if (style == 1) {
        // a centred block
        double cr = (rowFrom + std::min(L.rows, rowTo) - 1) / 2.0, cc = (L.cols - 1) / 2.0;
        std::sort(cells.begin(), cells.end(), [&](auto a, auto b) {
            double da = std::abs(a.first - cr) + std::abs(a.second - cc), db = std::abs(b.first - cr) + std::abs(b.second - cc);
            return da < db || (da == db && a < b);
        });
    } else {
        Shuffle(cells, rng);
    }
    int n = std::min(wanted, static_cast<int>(cells.size()));
    for (int i = 0; i < n; ++i) L.slots.at(cells[static_cast<size_t>(i)].first, cells[static_cast<size_t>(i)].second) = SLOT_BREAKABLE;
    return n;
}

// Breakable blockers, never two side by side and never half a row, so tiles still reach
// every cell; each has a plain neighbour to be hit from. Returns the total hit points.
inline int LayBlockers(Level& L, Rng& rng, int wanted, int maxHp, int& laid) {
    auto cells = FreeCells(L, 1, L.rows - 1);
    Shuffle(cells, rng);
    std::vector<int> perRow(static_cast<size_t>(L.rows), 0);
    int hp = 0;
    laid = 0;
    for (auto [r, c] : cells) {
        if (laid >= wanted) break;
        if (perRow[static_cast<size_t>(r)] >= L.cols / 3) continue;
        auto isBlocker = [&](int rr, int cc) {
            uint32_t t = L.tiles.get(rr, cc);
            return t >= BLOCKER_FIRST && t < BLOCKER_FIRST + 5;
        };
        if (isBlocker(r, c - 1) || isBlocker(r, c + 1) || isBlocker(r - 1, c) || isBlocker(r + 1, c)) continue;
        int h = 1 + rng.Range(0, maxHp);
        L.tiles.at(r, c) = BLOCKER_FIRST + static_cast<uint32_t>(h - 1);
        ++perRow[static_cast<size_t>(r)];
        ++laid;
        hp += h;
    }
    return hp;
}

inline void LayGifts(Level& L, Rng& rng, int count) {
    auto cells = FreeCells(L, 0, L.rows);
    Shuffle(cells, rng);
    for (int i = 0; i < count && i < static_cast<int>(cells.size()); ++i)
        L.specials.at(cells[static_cast<size_t>(i)].first, cells[static_cast<size_t>(i)].second) = rng.Chance(0.5) ? LDESTROYV : LDESTROYH;
}

// A fixed piece (web, mirror) beside this cell, or a blocker: fixed pieces keep apart so tiles
// still flow around every one of them.
inline bool NearFixed(const Level& L, int r, int c) {
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            uint32_t t = L.tiles.get(r + dr, c + dc), sp = L.specials.get(r + dr, c + dc);
            if ((t >= BLOCKER_FIRST && t < BLOCKER_FIRST + 5) || t == MIRROR_H || t == MIRROR_V || t == TARGET_TILE ||
                (sp >= TRAPPED_FIRST && sp <= TRAPPED_FIRST + 2))
                return true;
        }
    return false;
}

// Free cells for fixed pieces: rows rowFrom..rowTo-1, columns colFrom..colTo-1, at most a
// third of a row each, none touching another fixed piece. The cells chosen, in draw order.
inline std::vector<std::pair<int, int>> PickApart(const Level& L, Rng& rng, int wanted, int rowFrom, int rowTo, int colFrom, int colTo) {
    auto cells = FreeCells(L, rowFrom, rowTo);
    Shuffle(cells, rng);
    std::vector<int> perRow(static_cast<size_t>(L.rows), 0);
    std::vector<std::pair<int, int>> used;
    for (auto [r, c] : cells) {
        if (static_cast<int>(used.size()) >= wanted) break;
        if (c < colFrom || c >= colTo || perRow[static_cast<size_t>(r)] >= std::max(1, L.cols / 3) || NearFixed(L, r, c)) continue;
        bool touching = false;
        for (auto [ur, uc] : used) touching = touching || (std::abs(ur - r) <= 1 && std::abs(uc - c) <= 1);
        if (touching) continue;
        used.emplace_back(r, c);
        ++perRow[static_cast<size_t>(r)];
    }
    return used;
}

// Webs over plain tiles, 1 to maxWebs each; the number laid.
inline int LayWebs(Level& L, Rng& rng, int wanted, int maxWebs) {
    auto cells = PickApart(L, rng, wanted, 1, L.rows - 1, 0, L.cols);
    for (auto [r, c] : cells) L.specials.at(r, c) = TRAPPED_FIRST + static_cast<uint32_t>(rng.Range(0, maxWebs));
    return static_cast<int>(cells.size());
}

// Mirrors, each firing along its row or its column; the number laid.
inline int LayMirrors(Level& L, Rng& rng, int wanted) {
    auto cells = PickApart(L, rng, wanted, 1, L.rows - 1, 1, L.cols - 1);
    for (auto [r, c] : cells) L.tiles.at(r, c) = rng.Chance(0.5) ? MIRROR_H : MIRROR_V;
    return static_cast<int>(cells.size());
}

// Loose tiles of a kind (bombs, blinking and mystery tiles) on free cells; the number laid.
inline int LayLoose(Level& L, Rng& rng, int wanted, const std::function<uint32_t()>& code) {
    auto cells = FreeCells(L, 0, L.rows);
    Shuffle(cells, rng);
    int n = std::min(wanted, static_cast<int>(cells.size()));
    for (int i = 0; i < n; ++i) L.tiles.at(cells[static_cast<size_t>(i)].first, cells[static_cast<size_t>(i)].second) = code();
    return n;
}

// Link tiles: plain tiles of the palette's colours that count for their own goal.
inline int LayLinks(Level& L, Rng& rng, int wanted, const std::vector<int>& colors) {
    auto cells = FreeCells(L, 0, L.rows);
    Shuffle(cells, rng);
    int n = std::min(wanted, static_cast<int>(cells.size()));
    for (int i = 0; i < n; ++i) {
        auto [r, c] = cells[static_cast<size_t>(i)];
        L.tiles.at(r, c) = kColorCodes[colors[static_cast<size_t>(rng.Range(0, static_cast<int>(colors.size())))]];
        L.specials.at(r, c) = LINK_TILE;
    }
    return n;
}

// Sew slots in side-by-side pairs: a chain across both breaks them, and an even count always
// leaves pairs to break. The number of slots laid.
inline int LaySewPairs(Level& L, Rng& rng, int pairs) {
    auto cells = FreeCells(L, 0, L.rows);
    Shuffle(cells, rng);
    int laid = 0;
    for (auto [r, c] : cells) {
        if (laid >= pairs * 2) break;
        if (c + 1 >= L.cols || L.slots.get(r, c) != SLOT_NORMAL || L.slots.get(r, c + 1) != SLOT_NORMAL) continue;
        L.slots.at(r, c) = SLOT_LINK;
        L.slots.at(r, c + 1) = SLOT_LINK;
        laid += 2;
    }
    return laid;
}

// A lasso target in the middle of the board, ringed by tiles of one colour so that the first
// lasso can close around it. True when laid.
inline bool LayRingedTarget(Level& L, Rng& rng, int colorIndex) {
    std::vector<std::pair<int, int>> spots;
    for (int r = 2; r < L.rows - 2; ++r)
        for (int c = 1; c < L.cols - 1; ++c) {
            bool ok = true;
            for (int dr = -1; dr <= 1 && ok; ++dr)
                for (int dc = -1; dc <= 1 && ok; ++dc)
                    ok = L.slots.get(r + dr, c + dc) == SLOT_NORMAL && L.tiles.get(r + dr, c + dc) == RANDOM_COLOR &&
                         L.specials.get(r + dr, c + dc) == NONE;
            if (ok) spots.emplace_back(r, c);
        }
    if (spots.empty()) return false;
    auto [r, c] = spots[static_cast<size_t>(rng.Range(0, static_cast<int>(spots.size())))];
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) L.tiles.at(r + dr, c + dc) = kColorCodes[colorIndex];
    L.tiles.at(r, c) = TARGET_TILE;
    return true;
}

}  // namespace levelgen
