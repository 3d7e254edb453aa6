/*
 * Checks the goals and limits by themselves, without a running board: tests hand objects straight
 * to a goal or set its fields, then ask whether it is met. Destroyed tiles raise a goal's current
 * amount and spawned ones the amount required. A deed joins a tile goal with a score goal, and
 * LevelData decides a win from its own goals or, once it has deeds, from the deeds alone.
 */
#include <gtest/gtest.h>
#include "board/level/LevelData.h"
#include "board/objects/BoardObject.h"

namespace {

// A board object of a chosen class and colour, enough for the goals.
class FakeObject : public BoardObject {
public:
    FakeObject(BoardObjectKind k, TileColors c) : kind(k) { color = c; }
    BoardObjectKind Kind() const override { return kind; }
    BoardObjectKind kind;
};

using K = BoardObjectKind;
using C = TileColors;

TEST(GoalsTest, TileGoalsCountByExactClassAndColour) {
    struct Case {
        K goalKind;
        C goalColor;
        K broken;
        C brokenColor;
        bool counts;
    };
    // A NormalTile goal also takes blinking and mystery tiles, but not link or colour-bomb tiles,
    // and compares colours unless its own is None. The prince and dress-fragment goals ignore the
    // colour altogether.
    const Case cases[] = {
        {K::NormalTile, C::Red, K::NormalTile, C::Red, true},
        {K::NormalTile, C::Red, K::NormalTile, C::Blue, false},
        {K::NormalTile, C::Red, K::BlinkingTile, C::Red, true},
        {K::NormalTile, C::Red, K::MysteryTile, C::Red, true},
        {K::NormalTile, C::Red, K::LinkTile, C::Red, false},        // a subclass does not pass
        {K::NormalTile, C::None, K::NormalTile, C::Green, true},
        {K::NormalTile, C::None, K::BlinkingTile, C::Blue, true},
        {K::NormalTile, C::None, K::ColorBombTile, C::None, false},
        {K::PrinceTile, C::Blue, K::PrinceTile, C::Orange, true},   // any colour
        {K::DressFragment, C::Red, K::DressFragment, C::None, true},
        {K::BreakableSlot, C::None, K::BreakableSlot, C::None, true},
        {K::BreakableSlot, C::Red, K::BreakableSlot, C::Red, false},  // a slot is no tile
        {K::GoalTile, C::None, K::SpiderTile, C::None, false},
    };
    for (const Case& c : cases) {
        WinConditionTiles goal(c.goalKind, c.goalColor, 1);
        FakeObject t(c.broken, c.brokenColor);
        goal.OnTileDestroyed(&t);
        EXPECT_EQ(goal.currentAmount, c.counts ? 1 : 0)
            << BoardObjectKindName(c.goalKind) << "/" << TileColorName(c.goalColor) << " vs " << BoardObjectKindName(c.broken);
    }
}

TEST(GoalsTest, SpawnedObjectsRaiseMatchingGoals) {
    WinConditionTiles anyTile(K::NormalTile, C::None, 5);
    WinConditionTiles redTile(K::NormalTile, C::Red, 5);
    WinConditionTiles trapped(K::TrappedTile, C::None, 2);
    FakeObject web(K::TrappedTile, C::Red);
    FakeObject paw(K::SpreaderTile, C::None);
    // Spawning is judged more widely than destroying, where a link tile is turned away from a
    // NormalTile goal. Here the colourless goal takes both objects, 5 + 2 = 7, the red one only
    // the red web, 5 + 1 = 6, and the trapped one only its own kind, 2 + 1 = 3.
    for (auto* g : {&anyTile, &redTile, &trapped}) {
        g->OnTileSpawned(&web);
        g->OnTileSpawned(&paw);
    }
    EXPECT_EQ(anyTile.amountRequired, 7);   // every class passes a NormalTile goal
    EXPECT_EQ(redTile.amountRequired, 6);
    EXPECT_EQ(trapped.amountRequired, 3);
    EXPECT_FALSE(trapped.IsComplete());

    WinConditionTiles zero(K::SpiderTile, C::None, 0);
    EXPECT_TRUE(zero.IsComplete());
    WinConditionScore score(100);
    score.AddScore(150);
    EXPECT_TRUE(score.IsComplete());
    // The surplus is kept, not cut off at the 100 asked for.
    EXPECT_EQ(score.AmountCompleted(), 150);
}

TEST(GoalsTest, MoveLimitWarnsAtThreeAndRecoversAtFour) {
    LoseConditionMoves m;
    // Before Init the limit is not in force, so it cannot be used up.
    EXPECT_FALSE(m.IsComplete());
    m.Init(4);
    m.RegisterMove();
    EXPECT_EQ(m.moves, 3);
    // The warning comes on as the moves fall from 4 to 3, and magnified_time starts at 1.
    EXPECT_TRUE(m.few_moves);
    EXPECT_FLOAT_EQ(m.magnified_time, 1.0f);
    m.AddAmount(1);
    EXPECT_FALSE(m.few_moves);
    EXPECT_FLOAT_EQ(m.magnified_time, 0);
    // Going from 2 to 3 moves stays within the warning range, so it must neither end the warning
    // nor start magnified_time at 1 again.
    m.moves = 2;
    m.few_moves = true;
    m.magnified_time = 0.5f;
    m.AddAmount(1);
    EXPECT_TRUE(m.few_moves);
    EXPECT_FLOAT_EQ(m.magnified_time, 0.5f);
    m.moves = 1;
    m.RegisterMove();
    EXPECT_TRUE(m.IsComplete());
    EXPECT_EQ(m.GetAmountRemaining(), 0);
}

TEST(GoalsTest, TimeLimitTicksToZeroAndCountsOnlyWhenActive) {
    LoseConditionTime t;
    t.time = 3;
    // The clock runs even before Init and stops at 0: 3 - 5 does not become -2.
    t.Tick(5);
    EXPECT_FLOAT_EQ(t.time, 0);
    EXPECT_FALSE(t.IsComplete());   // inactive: no limit
    t.Init(3);
    t.Tick(5);
    EXPECT_TRUE(t.IsComplete());
    t.Init(2.9f);
    // Whole seconds, rounded down: 2.9 gives 2.
    EXPECT_EQ(t.GetAmountRemaining(), 2);
    t.AddAmount(15);
    EXPECT_FALSE(t.IsComplete());
}

TEST(GoalsTest, DeedCompletesOnceAndOnlyWithItsTileGoal) {
    Deed d;
    d.winConditionsTile = std::make_unique<WinConditionTiles>(K::GoalTile, C::None, 1);
    // A score goal of 0 is met from the start, so only the tile goal holds this deed back.
    d.winConditionScore = std::make_unique<WinConditionScore>(0);
    EXPECT_FALSE(d.CheckCompleted());
    FakeObject drop(K::GoalTile, C::None);
    d.OnTileDestroyed(&drop);
    EXPECT_TRUE(d.CheckCompleted());
    // Only the call that completes the deed returns true, so a caller can react to it once;
    // completed keeps the lasting answer.
    EXPECT_FALSE(d.CheckCompleted());
    EXPECT_TRUE(d.completed);
    EXPECT_TRUE(d.ShowsDropArrows());

    Deed scored;
    scored.winConditionsTile = std::make_unique<WinConditionTiles>(K::GoalTile, C::None, 0);
    scored.winConditionScore = std::make_unique<WinConditionScore>(50);
    EXPECT_FALSE(scored.CheckCompleted());   // the board never feeds a deed's score
    Deed empty;
    // A deed without goals is not met, unlike a level without goals, which counts as won.
    EXPECT_FALSE(empty.CheckCompleted());

    // A web's new trapped tile leaves a deed's trapped goal alone.
    Deed webbed;
    webbed.winConditionsTile = std::make_unique<WinConditionTiles>(K::TrappedTile, C::None, 2);
    FakeObject web(K::TrappedTile, C::None);
    // With the flag set the goal stays at 2; without it the same object raises it to 3.
    webbed.OnTileSpawned(&web, true);
    EXPECT_EQ(webbed.winConditionsTile->amountRequired, 2);
    webbed.OnTileSpawned(&web, false);
    EXPECT_EQ(webbed.winConditionsTile->amountRequired, 3);
}

TEST(GoalsTest, LevelWinsWhenEveryGoalOrEveryDeedIsMet) {
    LevelData L;
    EXPECT_TRUE(L.CheckWinCondition());   // nothing asked
    L.winConditionsTiles.push_back(std::make_unique<WinConditionTiles>(K::NormalTile, C::Red, 1));
    L.winConditionScore = std::make_unique<WinConditionScore>(10);
    L.winConditionLasso = std::make_unique<WinConditionLasso>(1);
    EXPECT_FALSE(L.CheckWinCondition());
    L.winConditionsTiles[0]->currentAmount = 1;
    L.winConditionScore->AddScore(10);
    // The tile and score goals are met by now, so the lasso goal alone holds back the win.
    EXPECT_FALSE(L.CheckWinCondition());
    L.winConditionLasso->OnLassoCompleted();
    EXPECT_TRUE(L.CheckWinCondition());

    L.deeds.push_back(std::make_unique<Deed>());
    L.deeds.push_back(std::make_unique<Deed>());
    EXPECT_FALSE(L.CheckWinCondition());   // deeds decide, and none is met
    L.deeds[0]->completed = L.deeds[1]->completed = true;
    EXPECT_TRUE(L.CheckWinCondition());
}

TEST(GoalsTest, DropAndSpiderNeedsFollowTheGoalsOrTheCurrentDeed) {
    LevelData L;
    // nrSpiders is used only while no goal names spiders. With a goal of 5 and 4 collected, the
    // need becomes 5 - 4 = 1 whatever nrSpiders says.
    L.nrSpiders = 3;
    EXPECT_EQ(L.SpiderTilesNeeded(), 3);
    EXPECT_EQ(L.DropTilesNeeded(), 0);
    L.winConditionsTiles.push_back(std::make_unique<WinConditionTiles>(K::SpiderTile, C::None, 5));
    L.winConditionsTiles.push_back(std::make_unique<WinConditionTiles>(K::GoalTile, C::None, 4));
    L.winConditionsTiles[0]->currentAmount = 4;
    // The difference is not held at 0: 4 - 6 gives -2, so callers must expect negative needs.
    L.winConditionsTiles[1]->currentAmount = 6;
    EXPECT_EQ(L.SpiderTilesNeeded(), 1);
    EXPECT_EQ(L.DropTilesNeeded(), -2);   // over-fulfilled

    // Once there are deeds, the level's own goals and nrSpiders no longer count. The first deed
    // asks for 3 goal tiles and no spiders, the second for nothing.
    auto deed = std::make_unique<Deed>();
    deed->winConditionsTile = std::make_unique<WinConditionTiles>(K::GoalTile, C::None, 3);
    L.deeds.push_back(std::move(deed));
    L.deeds.push_back(std::make_unique<Deed>());
    EXPECT_EQ(L.DropTilesNeeded(), 3);
    EXPECT_EQ(L.SpiderTilesNeeded(), 0);
    L.currentDeed = 1;
    EXPECT_EQ(L.DropTilesNeeded(), 0);
}

}  // namespace
