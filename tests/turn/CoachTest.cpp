// The coach: its countdown through chains and hits, its preview while a chain is drawn, the
// serialised reveal, and the respawn at the end of the turn.
#include "board/kinds/Coach.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "engine/render/TextMesh.h"
#include "turn/StoryKindFixture.h"

namespace {

// Drives red coaches on a small board through chains, direct hits and line destroyers, and follows
// the countdown from its start to the reveal and the respawn. A coach that reaches zero takes a
// lock on the board and is revealed; reveals run one at a time, with coach_destroing set
// meanwhile. Its start count is kept in coach_connections until the end of the turn, when a new
// coach is made from it if the goal still needs one. Tests that stop at Released therefore still
// find that entry, while those that run FinishTurn find the list empty.
class CoachTest : public StoryKindFixture {
protected:
    // A 4 x 4 board whose bottom row is red, with red coaches where `coaches` marks 75.
    ConnectGame* OpenCoaches(const std::string& coaches, int connections, int goal) {
        TurnLevel L;
        for (int i = 0; i < 16; ++i) L.tiles += i / 4 == 3 ? "3 " : (i % 2 ? "1 " : "4 ");
        // A coach takes its cell: no tile is laid under it.
        std::istringstream in(coaches);
        // Both layers are read in step, and a cell under a 75 becomes 0: with a coach at (3, 1)
        // the bottom row reads 3 0 3 3. The coach token must be read first in the loop condition,
        // so that when that layer runs out no tile is consumed and the second loop copies the
        // whole rest.
        std::string tiles, tok, cell;
        std::istringstream tin(L.tiles);
        while (in >> tok && tin >> cell) tiles += (tok == "75" ? std::string("0") : cell) + " ";
        while (tin >> cell) tiles += cell + " ";
        L.tiles = tiles;
        // A goal of 0 leaves the property out, which gives a level with no coach goal at all.
        if (goal > 0) L.props = "  " + Prop("TargetCoachTiles", std::to_string(goal)) + "\n";
        return OpenWith(L, ExtraLayer(L, "Coach0", coaches, Prop("Color", "Red") + Prop("Connections", std::to_string(connections))));
    }
    Coach* CoachAt(int r, int c) const { return game->board->TileAt<Coach>(r, c); }
    // A missing coach or number gives a readable text, so a failed comparison prints it and no
    // null is followed.
    static std::string Shown(const Coach* c) { return c && c->number ? c->number->text : "(none)"; }
    // Adds a tile to the chain without the pointer. The tile is in selectedTiles before the notice
    // goes out, so whatever reacts to it sees the new length.
    void Select(BaseTile* t) {
        t->Selected(true);
        game->selectedTiles.emplace_back(t);
        game->OnTileSelected(t, false);
    }
};

const std::string kOneCoach = "0 0 0 0   0 0 0 0   0 0 0 0   0 75 0 0";

}  // namespace

TEST_F(CoachTest, ALongerChainBringsItToZeroOnceAndItComesBackAtTheTurnsEnd) {
    ConnectGame* g = OpenCoaches(kOneCoach, 3, 2);
    Coach* coach = CoachAt(3, 1);
    ASSERT_TRUE(coach);
    EXPECT_EQ(Shown(coach), "3");
    EXPECT_EQ(coach->TileColor(), TileColors::Red);
    Ref<Coach> first(coach);
    Play({{3, 0}, {3, 1}, {3, 2}, {3, 3}});
    // The run stops in the middle of the reveal, while the coach still exists and its number and
    // the lock can be read; after FinishTurn it is gone. Four tiles against a count of 3 also test
    // the stop at 0.
    ASSERT_TRUE(RunUntil([g] { return g->coach_destroing; }, 120));
    EXPECT_EQ(first->connection_numbers, 0) << "not below 0";
    EXPECT_FALSE(first->number->gameObject()->activeSelf()) << "the number goes at 0";
    EXPECT_GT(g->lockCount, 0) << "the reveal holds the turn";
    ASSERT_TRUE(FinishTurn());
    EXPECT_FALSE(first);
    EXPECT_EQ(Goal(BoardObjectKind::Coach)->currentAmount, 1) << "one reveal, one count";
    // The goal needs one more: a coach of the same start comes back on a plain tile.
    ASSERT_EQ(CountTiles<Coach>(), 1);
    Coach* back = nullptr;
    // The new coach may stand on any plain tile and in any colour, so it is searched for, and its
    // colour is only required to be a real one.
    B().RunOnAllTiles<Coach>([&back](Coach* c) { back = c; });
    EXPECT_EQ(back->connection_numbers, 3);
    EXPECT_EQ(back->start_connection_numbers, 3);
    EXPECT_NE(back->TileColor(), TileColors::None);
    EXPECT_EQ(Shown(back), "3");
    EXPECT_TRUE(g->coach_connections.empty());
    EXPECT_EQ(g->lockCount, 0);
}

// The preview is the real count less the chain's length and the temporary bonus, held at 0 or
// above. With a count of 3, a chain of two shows 1, three shows 0, and four shows 0 and not -1,
// while connection_numbers stays at 3 throughout.
TEST_F(CoachTest, ThePreviewFollowsTheChainNeverBelowZeroAndTheRealCountReturns) {
    ConnectGame* g = OpenCoaches(kOneCoach, 3, 2);
    Coach* coach = CoachAt(3, 1);
    ASSERT_TRUE(coach);
    g->EnterSelectionMode(Tile(3, 0));
    Select(coach);
    EXPECT_EQ(Shown(coach), "1") << "joins a chain of two";
    Select(Tile(3, 2));
    EXPECT_EQ(Shown(coach), "0");
    BaseTile* last = Tile(3, 3);
    Select(last);
    EXPECT_EQ(Shown(coach), "0") << "never negative";
    coach->TempLDEBonus(5);
    EXPECT_EQ(Shown(coach), "0");
    coach->EndTempLDEBonus();
    // Undoes Select by hand: the tile leaves the list before the notice, so the preview is worked
    // out for three tiles, 3 - 3 = 0.
    g->selectedTiles.pop_back();
    last->Selected(false);
    g->OnTileUnSelected(last, false);
    EXPECT_EQ(Shown(coach), "0");
    g->LeaveSelectionMode(true);
    EXPECT_EQ(Shown(coach), "3");
    EXPECT_EQ(coach->connection_numbers, 3);
    // With no chain the bonus alone is taken off, 3 - 2 = 1, and ending the preview must clear it
    // as well.
    coach->TempLDEBonus(2);
    EXPECT_EQ(Shown(coach), "1");
    coach->EndTempSubstractConnections();
    EXPECT_EQ(coach->temp_lde_bonus, 0);

    // A coach of no colour (or a colour outside the five) shows the neutral glow.
    coach->SetColor(static_cast<int>(TileColors::None));
    EXPECT_EQ(coach->glowColor->sprite, coach->neutralSprite);
    coach->SetColor(9);
    EXPECT_EQ(coach->TileColor(), TileColors::None);
    coach->SetColor(static_cast<int>(TileColors::Blue));
    EXPECT_EQ(coach->glowColor->sprite, coach->sprites[4]);
}

class CoachGoalTest : public CoachTest, public ::testing::WithParamInterface<int> {};

// A colour bomb takes 15, a later line destroyer 5: one reveal. Without a coach goal there is
// no icon to fly to; the coach still goes and hands its start on.
TEST_P(CoachGoalTest, AHitAfterTheRevealStartedChangesNothing) {
    const int goal = GetParam();
    ConnectGame* g = OpenCoaches(kOneCoach, 12, goal);
    Coach* coach = CoachAt(3, 1);
    ASSERT_TRUE(coach);
    Ref<Coach> ref(coach);
    coach->SubstractConnections(15);
    // The first hit has already used up the 12, so this one must neither start a second reveal nor
    // record a second start count.
    coach->SubstractConnections(5);
    ASSERT_TRUE(Released(300));
    EXPECT_FALSE(ref);
    ASSERT_EQ(g->coach_connections.size(), 1u) << "one reveal";
    // The recorded value is the count the coach began with, not what the hits left of it.
    EXPECT_EQ(g->coach_connections[0], 12);
    if (goal) { EXPECT_EQ(Goal(BoardObjectKind::Coach)->currentAmount, 1); }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutGoal, CoachGoalTest, ::testing::Values(2, 0));

TEST_F(CoachTest, TwoCoachesAtZeroInOneFrameFlyOneAfterTheOther) {
    ConnectGame* g = OpenCoaches("0 0 0 0   0 0 0 0   0 0 0 0   0 75 75 0", 4, 3);
    Coach* a = CoachAt(3, 1);
    Coach* b = CoachAt(3, 2);
    ASSERT_TRUE(a && b);
    Ref<Coach> second(b);
    a->SubstractConnections(4);
    b->SubstractConnections(4);
    // Each coach takes its lock as soon as it reaches zero, even the one that has to wait, so the
    // turn cannot go on between the two flights.
    EXPECT_EQ(g->lockCount, 2);
    const WinConditionTiles* goal = Goal(BoardObjectKind::Coach);
    ASSERT_TRUE(RunUntil([goal] { return goal->currentAmount == 1; }, 300));
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->glow->activeSelf()) << "the second waits for the first";
    ASSERT_TRUE(RunUntil([goal] { return goal->currentAmount == 2; }, 300));
    ASSERT_TRUE(Released());
    EXPECT_FALSE(g->coach_destroing);
}

// onCell puts the destroyer on the coach itself; otherwise it starts at (3, 3) and passes over the
// coach on its way along the row. The loss is 5 for a single line and 10 for a cross in both
// places.
struct DestroyerCase {
    bool onCell, cross;
    int loss;
};
class CoachDestroyerTest : public CoachTest, public ::testing::WithParamInterface<DestroyerCase> {};

TEST_P(CoachDestroyerTest, TakesFiveOrTenOnTheCellAndInPassing) {
    const DestroyerCase k = GetParam();
    // A count of 20 outlasts the largest loss of 10, so no reveal starts and the coach pointer
    // stays valid for the checks.
    ConnectGame* g = OpenCoaches(kOneCoach, 20, 2);
    Coach* coach = CoachAt(3, 1);
    ASSERT_TRUE(coach);
    BaseTile* carrier = k.onCell ? static_cast<BaseTile*>(coach) : Tile(3, 3);
    LineDestroyEffect* d = g->SpawnLineDestroyEffect(carrier->GridPos);
    ASSERT_TRUE(d);
    d->SetDirections(k.cross, true);
    d->SetTileColor(TileColors::Red);
    carrier->attachedEffect = Ref<TileEffect>(d);
    d->Trigger();
    ASSERT_TRUE(Released());
    EXPECT_EQ(coach->connection_numbers, 20 - k.loss);
    EXPECT_EQ(Shown(coach), std::to_string(20 - k.loss));
}

INSTANTIATE_TEST_SUITE_P(Cases, CoachDestroyerTest,
                         ::testing::Values(DestroyerCase{true, false, 5}, DestroyerCase{true, true, 10},
                                           DestroyerCase{false, false, 5}, DestroyerCase{false, true, 10}));

TEST_F(CoachTest, ACoachRemovedDuringItsRevealGivesTheBoardBack) {
    ConnectGame* g = OpenCoaches("0 0 0 0   0 0 0 0   0 0 0 0   0 75 75 0", 4, 3);
    Coach* a = CoachAt(3, 1);
    Coach* b = CoachAt(3, 2);
    ASSERT_TRUE(a && b);
    a->SubstractConnections(4);
    b->SubstractConnections(4);   // waits for the first
    // Long enough for the first reveal to be under way with the second still queued, so the
    // removal covers both states and both locks have to come back.
    RunSeconds(0.3);
    Destroy(a->gameObject());
    Destroy(b->gameObject());
    ASSERT_TRUE(Released(120));
    EXPECT_FALSE(g->coach_destroing);
}
