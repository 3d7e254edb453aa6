/*
 * Parses a level's spawn rule into one pool of tile types per column and draws random tiles and
 * colours from it. The rule separates columns with '|' and types with '.', and the colours it
 * names are gathered on the side for GetRandomColor and for columns that hold no plain type. Call
 * clearTilePool before generating again, because generating appends columns to the matrix. Drawing
 * falls back step by step instead of failing: an empty pool gives a plain draw, and a column
 * without plain types gives a level colour.
 */
#include "board/level/TileSpawner.h"
#include <algorithm>
#include <map>
#include "board/level/LevelNumbers.h"
#include "engine/Debug.h"
#include "engine/Random.h"

namespace {

using T = TileSpawner::TileTypes;

// Redraws of a plain draw before it settles on a fallback, so a column of specials never hangs.
constexpr int kMaxPlainRedraws = 64;

// Keeps each colour once, however often the rule names it, so pool weights don't carry over to the
// colour list.
void AddColor(std::vector<TileColors>& colors, TileColors c) {
    if (std::find(colors.begin(), colors.end(), c) == colors.end()) colors.push_back(c);
}

}  // namespace

TileColors TileSpawner::ColorOfType(TileTypes t) {
    switch (t) {
        case T::Orange: return TileColors::Orange;
        case T::Red: return TileColors::Red;
        case T::Purple: return TileColors::Purple;
        case T::Green: return TileColors::Green;
        case T::Blue: return TileColors::Blue;
        default: return TileColors::None;
    }
}

// Mystery types follow the order of the plain ones, so subtracting the first gives the plain type:
// MysteryTileRed is 32 - 30 = 2, Red. MysteryTileWhite becomes White and so has no colour.
TileColors TileSpawner::SpawnColorOfType(TileTypes t) {
    int v = static_cast<int>(t);
    if (v >= static_cast<int>(T::MysteryTileOrange) && v <= static_cast<int>(T::MysteryTileBlue))
        return ColorOfType(static_cast<T>(v - static_cast<int>(T::MysteryTileOrange)));
    return ColorOfType(t);
}

void TileSpawner::clearTilePool() {
    for (auto& column : spawnedPoolMatrix) column.clear();
    spawnedPoolMatrix.clear();
    possibleColors.clear();
}

void TileSpawner::generateTilePool(int colNum, const std::string& ruleString, const std::string& fileName) {
    possibleColors.clear();
    std::vector<std::string> columns = LevelNumbers::Split(ruleString, '|');
    // On a mismatch no column is added and the colour list stays empty.
    if (static_cast<int>(columns.size()) != colNum) {
        Debug::LogError(" [" + fileName + "]  TileSpawner: rule string has an incorrect number of rules. "
                        "More or less than the actual board column number.");
        return;
    }
    for (size_t c = 0; c < columns.size(); ++c) {
        spawnedPoolMatrix.emplace_back();
        std::vector<TileTypes>& pool = spawnedPoolMatrix.back();
        // Repeats are kept and act as weights: "R.R.B" draws red two times in three. An unknown
        // token is logged, with the column counted from 1, and skipped; the rest of the column
        // still counts.
        for (const std::string& token : LevelNumbers::Split(columns[c], '.')) {
            // "A" stands for the six plain types, White included, but adds only five colours, as
            // White has none. Mystery tokens add no colour either.
            if (token == "A") {
                pool.insert(pool.end(), {T::Orange, T::White, T::Red, T::Purple, T::Green, T::Blue});
                for (TileColors col : {TileColors::Blue, TileColors::Green, TileColors::Orange, TileColors::Purple, TileColors::Red})
                    AddColor(possibleColors, col);
            } else if (token == "O") { pool.push_back(T::Orange); AddColor(possibleColors, TileColors::Orange); }
            else if (token == "R") { pool.push_back(T::Red); AddColor(possibleColors, TileColors::Red); }
            else if (token == "P") { pool.push_back(T::Purple); AddColor(possibleColors, TileColors::Purple); }
            else if (token == "G") { pool.push_back(T::Green); AddColor(possibleColors, TileColors::Green); }
            else if (token == "B") { pool.push_back(T::Blue); AddColor(possibleColors, TileColors::Blue); }
            else if (token == "W") pool.push_back(T::White);
            else if (token == "K") pool.push_back(T::Blink);
            else if (token == "D") pool.push_back(T::Pumpkin);
            else if (token == "MO") pool.push_back(T::MysteryTileOrange);
            else if (token == "MR") pool.push_back(T::MysteryTileRed);
            else if (token == "MP") pool.push_back(T::MysteryTilePurple);
            else if (token == "MG") pool.push_back(T::MysteryTileGreen);
            else if (token == "MB") pool.push_back(T::MysteryTileBlue);
            else
                Debug::LogError(" [" + fileName + "]  TileSpawner: rule string has an incorrect format on column: " +
                                std::to_string(c + 1));
        }
    }
}

bool TileSpawner::ColumnInside(int colNum) const {
    if (colNum >= 0 && colNum < static_cast<int>(spawnedPoolMatrix.size())) return true;
    Debug::LogError("TileSpawner: Requested tile column is not inside the [0, " +
                    std::to_string(static_cast<int>(spawnedPoolMatrix.size()) - 1) + "] interval");
    return false;
}

// Draws can repeat many times in a level, so each distinct message is logged once. The list is not
// emptied by clearTilePool.
void TileSpawner::LogOnce(const std::string& message) {
    if (std::find(loggedFallbacks_.begin(), loggedFallbacks_.end(), message) != loggedFallbacks_.end()) return;
    loggedFallbacks_.push_back(message);
    Debug::LogError(message);
}

// Invalid comes back only for a column outside the matrix.
TileSpawner::TileTypes TileSpawner::getTileAt(int colNum) {
    if (!ColumnInside(colNum)) return T::Invalid;
    const auto& pool = spawnedPoolMatrix[static_cast<size_t>(colNum)];
    if (pool.empty()) {
        LogOnce("TileSpawner: column " + std::to_string(colNum) + " has no tile types; drawing a plain colour");
        return getNormalTileAt(colNum);
    }
    return pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
}

// Draws from the whole pool and throws away special types, which keeps the weights among the plain
// ones. White counts as plain, so the result may be colourless.
TileSpawner::TileTypes TileSpawner::getNormalTileAt(int colNum) {
    if (!ColumnInside(colNum)) return T::Invalid;
    const auto& pool = spawnedPoolMatrix[static_cast<size_t>(colNum)];
    if (!pool.empty()) {
        for (int i = 0; i < kMaxPlainRedraws; ++i) {
            T t = pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
            if (IsPlainType(t)) return t;
        }
        // Reached when every redraw hit a special type; the first plain type in the pool is then
        // taken.
        for (T t : pool)
            if (IsPlainType(t)) return t;
    }
    // No plain type in the column: a colour of the level, else orange.
    LogOnce("TileSpawner: column " + std::to_string(colNum) + " has no plain tile type; using a level colour");
    // The colour list holds only the five real colours, so the default case stands for Orange.
    switch (possibleColors.empty() ? TileColors::Orange : possibleColors[static_cast<size_t>(Random::Range(0, static_cast<int>(possibleColors.size())))]) {
        case TileColors::Red: return T::Red;
        case TileColors::Purple: return T::Purple;
        case TileColors::Green: return T::Green;
        case TileColors::Blue: return T::Blue;
        default: return T::Orange;
    }
}

// Unlike the draws, a column outside the matrix gives 0 with no log line.
int TileSpawner::GetTileCount(int colNum) const {
    if (colNum < 0 || colNum >= static_cast<int>(spawnedPoolMatrix.size())) return 0;
    return static_cast<int>(spawnedPoolMatrix[static_cast<size_t>(colNum)].size());
}

// Starts at a random colour and takes the first allowed one, wrapping round to the front. The
// colour after the forbidden one is therefore likelier: with Red, Blue, Green and Blue forbidden,
// starts 1 and 2 both give Green and only start 0 gives Red.
TileColors TileSpawner::GetRandomColor(TileColors forbiddenColor) {
    if (possibleColors.empty()) {
        // No colour token in the rule: the first real colour that is not forbidden.
        LogOnce("TileSpawner: the spawn rule names no colour; using a fixed colour");
        return forbiddenColor == TileColors::Orange ? TileColors::Red : TileColors::Orange;
    }
    int n = static_cast<int>(possibleColors.size());
    int start = Random::Range(0, n);
    for (int i = start; i < n; ++i)
        if (possibleColors[static_cast<size_t>(i)] != forbiddenColor) return possibleColors[static_cast<size_t>(i)];
    for (int i = 0; i < start; ++i)
        if (possibleColors[static_cast<size_t>(i)] != forbiddenColor) return possibleColors[static_cast<size_t>(i)];
    // Reached when the forbidden colour is the only one in the list, so callers can get it back.
    return forbiddenColor;
}
