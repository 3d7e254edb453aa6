// Hints and dead boards: one greedy walk per cell tells whether a move is left, and the idle
// hint makes the first move found shine.
#include <algorithm>
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/PrinceTile.h"
#include "board/kinds/SpiderTile.h"
#include "play/ConnectGame.h"

namespace {
// Neighbour order of the walk (row 0 is the top): up-left, down-right, up-right, down-left,
// left, up, down, right.
constexpr int kWalk[8][2] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}, {0, -1}, {-1, 0}, {1, 0}, {0, 1}};
}  // namespace

bool ConnectGame::noMoreMoves() {
    Board* b = board.get();
    if (!b) return true;
    int top = b->StartActiveRows(), bottom = top + b->ActiveRows();
    for (int r = top; r < bottom; ++r)
        for (int c = 0; c < b->Cols(); ++c) {
            hintTiles.clear();
            BaseTile* t = b->TileAt(r, c);
            if (t && t->canBeMatched) getNextLinkTile(t, TileColors::None);
            if (hintTiles.size() >= 3) return false;
            if (hintTiles.size() == 2 && dynamic_cast<ColorBombTile*>(hintTiles[0].get()) &&
                dynamic_cast<ColorBombTile*>(hintTiles[1].get()))
                return false;
        }
    return true;
}

void ConnectGame::getNextLinkTile(BaseTile* currTile, TileColors color) {
    Board* b = board.get();
    // One path, never back to try another branch; it ends when no neighbour may follow.
    while (currTile && b) {
        hintTiles.emplace_back(currTile);
        if (color == TileColors::None) color = currTile->TileColor();
        BaseTile* next = nullptr;
        for (const auto& d : kWalk) {
            BaseTile* n = b->TileAt(currTile->GridPos.row + d[0], currTile->GridPos.col + d[1]);
            if (ValidLinkTile(currTile, n, color)) {
                next = n;
                break;
            }
        }
        currTile = next;
    }
}

bool ConnectGame::ValidLinkTile(BaseTile* currTile, BaseTile* tmpTile, TileColors color) const {
    (void)currTile;
    if (!tmpTile || !tmpTile->canBeMatched) return false;
    if (tmpTile->TileColor() != color && !dynamic_cast<PrinceTile*>(tmpTile)) return false;
    return std::none_of(hintTiles.begin(), hintTiles.end(), [tmpTile](const Ref<BaseTile>& t) { return t.get() == tmpTile; });
}

Routine ConnectGame::StartHintTimer() {
    co_await Seconds(hintTimer);
    noMoreMoves();
    // Two colour bombs, or no move at all, show nothing.
    if (hintTiles.size() > 2)
        for (const auto& t : hintTiles)
            if (t) t->StartShining();
}

void ConnectGame::RestartHintTimer() { StartRoutine(StartHintTimer(), kHintTimer); }

void ConnectGame::StopHint() {
    StopRoutine(kHintTimer);
    if (hintTiles.size() < 3) return;
    for (const auto& ref : hintTiles) {
        BaseTile* t = ref.get();
        // A spider's shine is its own warning and stays.
        if (t && !dynamic_cast<SpiderTile*>(t)) t->StopShining();
    }
}
