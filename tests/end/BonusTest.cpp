/*
 * Plays the end of a won level, where the moves left over are spent on the board before the win
 * message appears. The tests start from a small board with a chosen number of moves, then either
 * let the win check start the sequence or set its flags and start the routine by hand. They watch
 * the move counter and the top window to follow its progress, and one test asks directly for the
 * tiles the sequence may pick.
 */
#include <gtest/gtest.h>
#include <vector>
#include "EndFixture.h"
#include "board/level/Board.h"
#include "board/objects/BaseTile.h"

namespace {

class BonusTest : public EndFixture {
protected:
    // The level is built with three moves more than wanted and the live counter is then lowered,
    // so 12 gives a level of 15 moves with 12 left. The result is null if no board started.
    ConnectGame* WinnableBoard(int moves) {
        UseLevel(Prop("NumMoves", std::to_string(moves + 3)) + Prop("TargetScore", "1000"), 40, 6, 6);
        ConnectGame* game = StartBoard();
        if (game) game->levelData->loseConditionMoves.moves = moves;
        return game;
    }
};

TEST_F(BonusTest, TwelveMovesLeftMakePassesOfFiveFiveAndTwo) {
    ConnectGame* game = WinnableBoard(12);
    ASSERT_TRUE(game);
    Ref<ConnectGame> g(game);
    g->levelData->winConditionScore->currentScore = 1000;   // the next check wins
    // Arrows of a pass leave 0.1 s apart; the next pass waits for them all to land.
    std::vector<int> passes;
    int last = 12, quietFrames = 0;
    const bool done = RunUntil([&] {
        // The game may go away while frames run. Stopping here avoids reading through an empty
        // reference, and the comparison of passes still judges the result.
        if (!g) return true;
        const int now = g->levelData->loseConditionMoves.moves;
        if (now < last) {
            // A drop after more than 12 quiet frames opens a new pass, and so does the very first
            // one. Shorter gaps add to the current pass, and a drop of two within one frame counts
            // as two.
            if (passes.empty() || quietFrames > 12) passes.push_back(0);
            passes.back() += last - now;
            last = now;
            quietFrames = 0;
        } else {
            ++quietFrames;
        }
        return TopWindow() == "UIWinMessage";
    }, 3000);
    EXPECT_TRUE(done) << "on top: " << TopWindow();
    EXPECT_EQ(passes, (std::vector<int>{5, 5, 2}));
}

TEST_F(BonusTest, ABoardWithoutPlainTilesDropsTheMovesAndThePauseHoldsTheMessage) {
    ConnectGame* game = WinnableBoard(7);
    ASSERT_TRUE(game);
    // As the win leaves it; then a board whose window holds nothing an arrow could hit.
    game->endSequenceRunning = true;
    game->board->SetActiveRows(0, 0);
    RunFrames(2);
    // Set before the routine starts, so the pause is already in force when the message would be
    // due. The moves must still reach 0 meanwhile.
    game->menu_active = true;
    game->StartRoutine(game->Glimrise(), "Glimrise");
    RunSeconds(3);
    EXPECT_EQ(game->levelData->loseConditionMoves.moves, 0);
    EXPECT_NE(TopWindow(), "UIWinMessage") << "held while the pause menu is open";
    game->menu_active = false;
    EXPECT_TRUE(WaitForWindow("UIWinMessage", 30));
    EXPECT_TRUE(WaitForWindow("LevelComplete"));
}

TEST_F(BonusTest, ArrowTargetsArePlainTilesWithoutEffectsEachOnce) {
    ConnectGame* game = WinnableBoard(5);
    ASSERT_TRUE(game);
    Board* b = game->board.get();
    // One tile already carries a destroyer and stays out.
    BaseTile* carrier = b->TileAt(2, 2);
    ASSERT_TRUE(carrier);
    game->SpawnRandomLineDestroyEffect(carrier);
    ASSERT_TRUE(carrier->attachedEffect);
    // Asking for 100, more than the board holds, returns the whole set of candidates: 6 * 6 - 1 =
    // 35 without the carrier.
    std::vector<Ref<BaseTile>> picked = game->GetRandomLineDestroyCandidates(100);
    EXPECT_EQ(picked.size(), 35u) << "every other plain tile once, and no more";
    for (size_t i = 0; i < picked.size(); ++i) {
        ASSERT_TRUE(picked[i]);
        EXPECT_EQ(picked[i]->Kind(), BoardObjectKind::NormalTile);
        EXPECT_NE(picked[i].get(), carrier);
        for (size_t j = 0; j < i; ++j) EXPECT_NE(picked[i].get(), picked[j].get());
    }
    EXPECT_TRUE(game->GetRandomLineDestroyCandidates(0).empty());
    // Spawning the effect also sets the score of the tile that carries it.
    EXPECT_EQ(carrier->tileScore, game->glimriseScoreBonus);
}

}  // namespace
