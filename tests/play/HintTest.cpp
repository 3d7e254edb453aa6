/*
 * Exercises the search for a playable chain, the idle hint, the reshuffle of dead boards and the
 * wait for the board to settle, on tiny boards written as rows of tile numbers. The scan tests
 * call noMoreMoves on a board as laid and then read the walk it left in hintTiles. The shuffle
 * tests mostly just run frames and let the level find its own dead board, counting tries by the
 * reshuffle sound. The last group starts WaitForStableBoard routines by hand and follows the
 * waitForStableBoardRunning flag they share.
 */
#include "board/look/ShineMask.h"
#include "engine/audio/Audio.h"
#include "play/PlayFixture.h"

using namespace Code;

namespace {

// A null tile and a tile without a ShineMask both read as dark.
bool Shining(BaseTile* t) {
    ShineMask* m = t ? t->GetComponentInChildren<ShineMask>(true) : nullptr;
    return m && m->started;
}

// Keeps the order of hintTiles, so comparing the result checks the path walked and not just which
// tiles are in it.
std::vector<BaseTile*> Walk(ConnectGame* g) {
    std::vector<BaseTile*> out;
    for (const auto& t : g->hintTiles) out.push_back(t.get());
    return out;
}

// ---- the dead-board scan, on laid boards before anything moves ----

class ScanTest : public PlayFixture {};

TEST_F(ScanTest, FirstMoveInReadingOrderNotTheLongest) {
    // Row 2 holds five greens; the first walk in reading order is the three reds of row 0.
    ConnectGame* g = Open({3, 5, "3 3 3 1 4  1 4 1 4 1  5 5 5 5 5", "", ""});
    EXPECT_FALSE(g->noMoreMoves());
    EXPECT_EQ(Walk(g), (std::vector<BaseTile*>{Tile(0, 0), Tile(0, 1), Tile(0, 2)}));
}

// From (0,0) the equal neighbours are (0,1), (1,0) and (1,1), and the walk takes (1,1). There it
// prefers (1,0) to (0,1), then reaches (0,1) last over the diagonal.
TEST_F(ScanTest, GreedyWalkFollowsTheFixedNeighbourOrder) {
    // Down-right before left, up-right before right: one path, never backing up.
    ConnectGame* g = Open({3, 3, "3 3 4  3 3 5  5 4 6", "", ""});
    EXPECT_FALSE(g->noMoreMoves());
    EXPECT_EQ(Walk(g), (std::vector<BaseTile*>{Tile(0, 0), Tile(1, 1), Tile(1, 0), Tile(0, 1)}));
}

// The 1s and the 6s each touch in a pair and nothing longer exists; two plain tiles are one short
// of a chain.
TEST_F(ScanTest, PairsAreNoMove) {
    ConnectGame* g = Open({3, 3, "1 1 3  4 5 4  3 6 6", "", ""});
    EXPECT_TRUE(g->noMoreMoves());
}

// The two 11s come first in reading order and end the scan with a walk of two, although the 5s
// below would give a longer one.
TEST_F(ScanTest, TwoBombsCountButTheHintStaysDark) {
    ConnectGame* g = Open({3, 3, "11 11 3  4 5 4  5 5 5", "", ""});
    EXPECT_FALSE(g->noMoreMoves());
    EXPECT_EQ(Walk(g).size(), 2u);
}

TEST_F(ScanTest, BombBesideASingleTileIsNoMoveHere) {
    ConnectGame* g = Open({3, 3, "11 1 3  4 5 4  3 6 6", "", ""});
    EXPECT_TRUE(g->noMoreMoves());
}

// The two 1s do not touch each other; only the 61 between them makes a walk of three.
TEST_F(ScanTest, PrinceJoinsTheWalkOfTwoTilesBesideHim) {
    ConnectGame* g = Open({3, 3, "1 61 1  4 5 4  3 6 3", "", ""});
    EXPECT_FALSE(g->noMoreMoves());
    EXPECT_EQ(Walk(g), (std::vector<BaseTile*>{Tile(0, 0), Tile(0, 1), Tile(0, 2)}));
}

// ---- the hint ----

class HintTest : public PlayFixture {};

TEST_F(HintTest, FirstMoveShinesAfterFiveIdleSeconds) {
    OpenAndPlay({3, 3, "1 1 1  4 5 4  5 4 5", "", ""});
    // The checks at 4.8 and 5.2 seconds bracket the five-second mark.
    RunSeconds(4.8);
    EXPECT_FALSE(Shining(Tile(0, 0)));
    RunSeconds(0.4);
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(Shining(Tile(0, c))) << c;
    EXPECT_FALSE(Shining(Tile(1, 1)));
    // A chain start puts the shine out.
    Stroke({{1, 0}});
    for (int c = 0; c < 3; ++c) EXPECT_FALSE(Shining(Tile(0, c))) << c;
}

TEST_F(HintTest, CancelledTapRestartsTheTimer) {
    OpenAndPlay({3, 3, "1 1 1  4 5 4  5 4 5", "", ""});
    RunSeconds(3);
    Stroke({{1, 0}});
    Lift();
    EXPECT_FALSE(game->selectionMode);
    // Seven seconds have now passed since play began but only four since the tap, so a timer that
    // ran on would already shine. The next 1.5 seconds bring the wait to 5.5.
    RunSeconds(4);
    EXPECT_FALSE(Shining(Tile(0, 0))) << "the tap started the wait afresh";
    RunSeconds(1.5);
    EXPECT_TRUE(Shining(Tile(0, 0)));
}

// ---- dead boards ----

class ShuffleTest : public PlayFixture {};

TEST_F(ShuffleTest, DeadBoardIsShuffledUntilItHasAMove) {
    // Four tiles of each of four colours, each colour kept apart: no move until shuffled.
    ConnectGame* g = Open({4, 4, "1 3 1 3  4 5 4 5  1 3 1 3  4 5 4 5", "", ""});
    ASSERT_TRUE(g->noMoreMoves());
    // Sounds recorded so far are dropped, so the count below is the number of shuffles of this
    // board.
    Audio::ClearRecorded();
    ASSERT_TRUE(RunUntil([this] { return Playable(); }, 3000));
    EXPECT_FALSE(g->noMoreMoves());
    EXPECT_FALSE(g->shuffling);
    EXPECT_FALSE(g->endSequenceRunning);
    int tries = Audio::PlayCount("board_reshuffle");
    EXPECT_GE(tries, 1);
    EXPECT_LE(tries, ConnectGame::kMaxShuffles);
    // The shuffled tiles stand in the cells that hold them.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(Tile(r, c)->GridPos, GridCoord(r, c));
}

TEST_F(ShuffleTest, BoardThatStaysDeadLosesAfterTenTries) {
    // Four different tiles have no move in any arrangement, so every permitted try is used before
    // the level ends.
    ConnectGame* g = Open({2, 2, "1 3  4 5", "", ""});
    Audio::ClearRecorded();
    ASSERT_TRUE(RunUntil([g] { return g->endSequenceRunning; }, 3000));
    EXPECT_EQ(Audio::PlayCount("board_reshuffle"), ConnectGame::kMaxShuffles);
    EXPECT_FALSE(g->shuffling);
}

TEST_F(ShuffleTest, PrinceKeepsHisCell) {
    ConnectGame* g = Open({3, 3, "61 3 1  4 5 4  1 6 1", "", ""});
    ASSERT_TRUE(g->noMoreMoves());
    BaseTile* prince = Tile(0, 0);
    // A shuffle here may find a move or run out of tries; both endings are accepted, because only
    // the prince's place matters.
    ASSERT_TRUE(RunUntil([&] { return Playable() || g->endSequenceRunning; }, 3000));
    EXPECT_GE(Audio::PlayCount("board_reshuffle"), 1);
    EXPECT_EQ(Tile(0, 0), prince);
}

TEST_F(ShuffleTest, NoReshuffleOnceTheLevelHasEnded) {
    ConnectGame* g = Open({2, 2, "1 3  4 5", "", ""});
    // The board is dead, so this flag is what must hold the shuffle back when the routine is
    // started by hand.
    g->endSequenceRunning = true;
    Audio::ClearRecorded();
    g->StartRoutine(g->ShuffleTiles(), "ShuffleTiles");
    RunSeconds(2);
    EXPECT_EQ(Audio::PlayCount("board_reshuffle"), 0);
    EXPECT_FALSE(g->shuffling);
}

// ---- the stable-board wait ----

class StableTest : public PlayFixture {};

TEST_F(StableTest, ASecondWaitEndsAtOnceWhileTheFirstStepsTheBoard) {
    // An empty top row: the first wait refills it over several frames.
    ConnectGame* g = Open({3, 3, "0 0 0  4 5 4  5 4 5", "", ""});
    bool firstDone = false, secondDone = false;
    // The lambda is kept in a named variable because its coroutine reads the captures through the
    // closure, which must outlive every resume.
    auto first = [&]() -> Routine {
        co_await g->WaitForStableBoard();
        firstDone = true;
    };
    auto second = [&]() -> Routine {
        co_await g->WaitForStableBoard();
        secondDone = true;
    };
    g->StartRoutine(first(), "first");
    // StartRoutine runs a routine up to its first suspension before returning, so the first wait
    // already owns the board when this one asks.
    g->StartRoutine(second(), "second");
    EXPECT_TRUE(secondDone) << "started in the same frame, it ends without waiting";
    RunFrames(1);
    EXPECT_FALSE(firstDone) << "the board is still moving";
    EXPECT_TRUE(g->waitForStableBoardRunning);
    ASSERT_TRUE(RunUntil([&] { return firstDone; }, 600));
    EXPECT_TRUE(g->IsBoardStable());
    EXPECT_FALSE(g->waitForStableBoardRunning);
}

TEST_F(StableTest, ScrollHoldsTheWait) {
    ConnectGame* g = Open({3, 3, "0 0 0  4 5 4  5 4 5", "", ""});
    // The empty top row would normally be refilled by the wait; scrolling must suspend both the
    // refill and the end of the wait.
    g->scrolling = true;
    bool done = false;
    auto wait = [&]() -> Routine {
        co_await g->WaitForStableBoard();
        done = true;
    };
    g->StartRoutine(wait(), "wait");
    RunSeconds(2);
    EXPECT_FALSE(done);
    EXPECT_EQ(Tile(0, 0), nullptr) << "no refill while scrolling";
    g->scrolling = false;
    EXPECT_TRUE(RunUntil([&] { return done; }, 600));
}

TEST_F(StableTest, StoppedWaitReleasesTheBoard) {
    ConnectGame* g = Open({3, 3, "0 0 0  4 5 4  5 4 5", "", ""});
    g->StartRoutine(g->WaitForStableBoard(), "stopped");
    EXPECT_TRUE(g->waitForStableBoardRunning);
    // Stopping the routine midway must still clear the flag; left set, it would make later waits
    // end at once on an unsettled board.
    g->StopRoutine("stopped");
    EXPECT_FALSE(g->waitForStableBoardRunning);
}

}  // namespace
