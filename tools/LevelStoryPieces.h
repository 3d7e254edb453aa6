#pragma once
// Pieces of the level generator for the story kinds: coaches, the stag's path, dress
// fragments under hiding slots, and spiders. Each returns how much it laid.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "LevelFileWriter.h"
#include "LevelPieces.h"

namespace levelgen {

enum StoryCode : uint32_t {
    DEER_CORNER = 47,
    DEER_STRAIGHT = 48,
    DEER_END = 1,        // any other piece value is the end piece
    DEER_WAYPOINT = 49,  // 49..58 on the slot layer
    SPIDER_FIRST = 63,   // 63..65: webs 1 to 3
    HIDING_FIRST = 66,   // 66..68: one to three hits
    DRESS_SPOOL = 69,
    DRESS_CLOTH = 70,
    DRESS_RIBBON = 71,
    COACH_CELL = 75,
};
// Flip flags of the DeerPath layer (its top byte).
constexpr uint32_t kPathFlipX = 0x80, kPathFlipY = 0x40, kPathTurn = 0x20;

inline bool FreeCell(const Level& L, int r, int c) {
    return r >= 0 && c >= 0 && r < L.rows && c < L.cols && L.slots.get(r, c) == SLOT_NORMAL &&
           L.tiles.get(r, c) == RANDOM_COLOR && L.specials.get(r, c) == NONE;
}

// Coaches of the palette's colours, each in a layer of its own ("Coach0", "Coach1", ...) that
// names its colour and connections; the cell's tile code is cleared for it.
inline int LayCoaches(Level& L, Rng& rng, int wanted, int connections, const std::vector<int>& colors,
                      const char* const* colorNames) {
    auto cells = PickApart(L, rng, wanted, 1, L.rows - 1, 0, L.cols);
    int k = 0;
    for (auto [r, c] : cells) {
        Layer layer{"Coach" + std::to_string(k), Grid(L.rows, L.cols, 0),
                    {{"Color", colorNames[colors[static_cast<size_t>(rng.Range(0, static_cast<int>(colors.size())))]]},
                     {"Connections", std::to_string(connections)}}};
        layer.cells.at(r, c) = COACH_CELL;
        L.tiles.at(r, c) = NONE;
        L.extraLayers.push_back(std::move(layer));
        ++k;
    }
    return k;
}

// The picture of a path cell from the directions toward its neighbours on the path (0 when
// it has none that way). Straight runs left to right, the corner joins right and down, the
// end opens to the left; the flags mirror and turn them.
inline uint32_t PathPiece(int fromDr, int fromDc, int toDr, int toDc) {
    auto value = [](uint32_t piece, uint32_t flags) { return piece | (flags << 24); };
    bool hasFrom = fromDr || fromDc, hasTo = toDr || toDc;
    if (hasFrom != hasTo) {
        int dr = hasFrom ? fromDr : toDr, dc = hasFrom ? fromDc : toDc;   // the open side
        if (dc < 0) return value(DEER_END, 0);
        if (dc > 0) return value(DEER_END, kPathFlipX);
        // Turned a quarter: the left opening faces down; mirrored, it faces up.
        return value(DEER_END, dr > 0 ? kPathTurn : kPathTurn | kPathFlipX);
    }
    if (fromDr == -toDr && fromDc == -toDc) return value(DEER_STRAIGHT, fromDr ? kPathTurn : 0);
    // A corner: right and down unmirrored.
    bool left = fromDc < 0 || toDc < 0, up = fromDr < 0 || toDr < 0;
    return value(DEER_CORNER, (left ? kPathFlipX : 0) | (up ? kPathFlipY : 0));
}

struct StagPath {
    std::vector<std::pair<int, int>> cells;   // start to home
    int waypoints = 0;
};

// A stag's path: a run along a row, then, when there is room and turn is set, down or up a
// column to its home. Waypoints on the slot layer, pictures on a DeerPath layer; the start and
// home cells hold no tile (the stag and its home's blocker take them).
inline StagPath LayStagPath(Level& L, Rng& rng, int length, bool turn) {
    StagPath out;
    int row = rng.Range(L.rows / 2, L.rows - 1);
    bool toRight = rng.Chance(0.5);
    int run = std::min(length, L.cols);
    int c0 = toRight ? 0 : L.cols - 1, dc = toRight ? 1 : -1;
    std::vector<std::pair<int, int>> corners{{row, c0}, {row, c0 + dc * (run - 1)}};
    int down = length - run;
    if (turn && down <= 0) down = std::min(2, row - 1);
    if (turn && down > 0) {
        int dr = row >= L.rows / 2 ? -1 : 1;
        down = std::min(down, dr < 0 ? row - 1 : L.rows - 1 - row);
        if (down > 0) corners.emplace_back(row + dr * down, corners.back().second);
    }
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        auto [r, c] = corners[i];
        auto [r2, c2] = corners[i + 1];
        int sr = (r2 > r) - (r2 < r), sc = (c2 > c) - (c2 < c);
        for (; r != r2 || c != c2; r += sr, c += sc) out.cells.emplace_back(r, c);
    }
    out.cells.push_back(corners.back());
    for (auto [r, c] : out.cells)
        if (L.slots.get(r, c) != SLOT_NORMAL) return StagPath{};   // a hole in the way: no path
    for (size_t i = 0; i < corners.size(); ++i) L.slots.at(corners[i].first, corners[i].second) = DEER_WAYPOINT + static_cast<uint32_t>(i);
    out.waypoints = static_cast<int>(corners.size());
    Layer pictures{"DeerPath", Grid(L.rows, L.cols, 0), {}};
    for (size_t i = 0; i < out.cells.size(); ++i) {
        auto [r, c] = out.cells[i];
        int fr = 0, fc = 0, tr = 0, tc = 0;
        if (i > 0) fr = out.cells[i - 1].first - r, fc = out.cells[i - 1].second - c;
        if (i + 1 < out.cells.size()) tr = out.cells[i + 1].first - r, tc = out.cells[i + 1].second - c;
        // The stag's start shows a straight piece: only its home has the end and its tree.
        if (i == 0) pictures.cells.at(r, c) = PathPiece(-tr, -tc, tr, tc);
        else pictures.cells.at(r, c) = PathPiece(fr, fc, tr, tc);
        L.specials.at(r, c) = NONE;
    }
    L.tiles.at(out.cells.front().first, out.cells.front().second) = NONE;
    L.tiles.at(out.cells.back().first, out.cells.back().second) = NONE;
    L.extraLayers.push_back(std::move(pictures));
    return out;
}

// Dress fragments (spool 2 x 2, cloth 2 x 3 or 3 x 2, ribbon 1 x 2 or 2 x 1) under hiding
// slots of 1 to maxHits hits, apart from each other; the number laid.
inline int LayDress(Level& L, Rng& rng, int wanted, int maxHits) {
    Layer layer{"DressFragments", Grid(L.rows, L.cols, 0), {}};
    int laid = 0;
    for (int attempt = 0; attempt < 60 && laid < wanted; ++attempt) {
        int pick = rng.Range(0, 3);
        uint32_t type = pick == 0 ? DRESS_SPOOL : pick == 1 ? DRESS_CLOTH : DRESS_RIBBON;
        int w = 2, h = 2;
        if (type == DRESS_CLOTH) (rng.Chance(0.5) ? w : h) = 3;
        if (type == DRESS_RIBBON) (rng.Chance(0.5) ? w : h) = 1;
        int r0 = rng.Range(0, L.rows - h + 1), c0 = rng.Range(0, L.cols - w + 1);
        bool ok = true;
        // The block and a ring around it stay clear of other fragments.
        for (int r = r0 - 1; r <= r0 + h && ok; ++r)
            for (int c = c0 - 1; c <= c0 + w && ok; ++c) {
                bool inside = r >= r0 && r < r0 + h && c >= c0 && c < c0 + w;
                if (inside && !FreeCell(L, r, c)) ok = false;
                if (layer.cells.get(r, c) != 0) ok = false;
            }
        if (!ok) continue;
        uint32_t hits = static_cast<uint32_t>(rng.Range(0, maxHits));
        for (int r = r0; r < r0 + h; ++r)
            for (int c = c0; c < c0 + w; ++c) {
                layer.cells.at(r, c) = type;
                L.slots.at(r, c) = HIDING_FIRST + hits;
            }
        ++laid;
    }
    if (laid > 0) L.extraLayers.push_back(std::move(layer));
    return laid;
}

// Spiders on free cells of the upper half, webs 1 to maxWebs; the number laid.
inline int LaySpiders(Level& L, Rng& rng, int wanted, int maxWebs) {
    auto cells = PickApart(L, rng, wanted, 1, std::max(2, L.rows / 2), 0, L.cols);
    for (auto [r, c] : cells) L.tiles.at(r, c) = SPIDER_FIRST + static_cast<uint32_t>(rng.Range(0, maxWebs));
    return static_cast<int>(cells.size());
}

// The goal and budget of a level built around one of these kinds.
enum class StoryKind { Spiders, Stags, Coaches, Dress };
struct StoryLevel {
    const char* goalKey = nullptr;   // none when nothing could be laid
    int moves = 0;
};

inline StoryLevel LayStoryKind(StoryKind kind, Level& L, Rng& rng, bool first, double d, int moves,
                               const std::vector<int>& colors, const char* const* colorNames) {
    StoryLevel out;
    out.moves = moves;
    switch (kind) {
        case StoryKind::Spiders: {
            int laid = LaySpiders(L, rng, first ? 1 : 1 + static_cast<int>(d * 2.5), first ? 1 : 1 + static_cast<int>(d * 2.5));
            if (laid == 0) return out;
            // The refill brings a new spider for each one collected while the goal wants more.
            L.Prop("TargetSpiderTiles", first ? 1 : laid + static_cast<int>(d * 3));
            out.moves = std::max(moves, 12 + 6 * laid);
            out.goalKey = "LEVEL_GOAL_SPIDER";
            break;
        }
        case StoryKind::Stags: {
            // The first path is short and carries a destroyer the stag sets off on its way.
            StagPath path = LayStagPath(L, rng, first ? 4 : std::min(L.cols, 4 + static_cast<int>(d * 6)), !first && rng.Chance(0.5));
            if (path.waypoints < 2) return out;
            int gifts = first ? 1 : static_cast<int>(path.cells.size()) / 3;
            for (int i = 0; i < gifts; ++i) {
                auto [r, c] = path.cells[static_cast<size_t>(1 + rng.Range(0, static_cast<int>(path.cells.size()) - 2))];
                L.specials.at(r, c) = first || rng.Chance(0.5) ? LDESTROYH : LDESTROYV;
            }
            L.Prop("TargetStagTiles", 1);
            out.moves = std::max(moves, 10 + 3 * static_cast<int>(path.cells.size()));
            out.goalKey = "LEVEL_GOAL_STAG";
            break;
        }
        case StoryKind::Coaches: {
            int laid = LayCoaches(L, rng, first ? 2 : 2 + static_cast<int>(d * 2), first ? 5 : 6 + static_cast<int>(d * 8),
                                  colors, colorNames);
            if (laid == 0) return out;
            // Collected coaches come back while the goal needs more.
            L.Prop("TargetCoachTiles", first ? laid : laid + static_cast<int>(d * 3));
            out.moves = moves + 4;
            out.goalKey = "LEVEL_GOAL_COACH";
            break;
        }
        case StoryKind::Dress: {
            int laid = LayDress(L, rng, first ? 1 : 2 + static_cast<int>(d * 2), first ? 1 : 1 + static_cast<int>(d * 2.5));
            if (laid == 0) return out;
            L.Prop("TargetRibbons", laid);
            out.moves = moves + 4;
            out.goalKey = "LEVEL_GOAL_DRESS";
            break;
        }
    }
    return out;
}

}  // namespace levelgen
