// The prince's walk, the pumpkin's growth and blast, the wheel and the spreader, each on a
// fixture level played through the level controller's turn.
#include "board/kinds/BlockerBreakTile.h"
#include "board/kinds/PrinceTile.h"
#include "board/kinds/PumpkinTile.h"
#include "board/kinds/SpreaderTile.h"
#include "board/kinds/TavvyTile.h"
#include "board/kinds/WheelTile.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "board/objects/effects/TemporarySubstitutionEffect.h"
#include "turn/TurnFixture.h"

namespace {

// Makes one property line for a level's XML; several can be joined with +. Nothing is escaped, so
// name and value must not contain quotes or other XML special characters.
std::string PropLine(const char* name, const char* value) {
    return std::string("  <property name=\"") + name + "\" value=\"" + value + "\"/>\n";
}

// Adds typed access to tiles and goals. The levels are written as rows of tile codes from the top,
// and positions are given as (row, column) from 0.
class BoardKindsTest : public TurnFixture {
protected:
    // Gives null when the level has no goal for this kind. Most tests use the result directly, so
    // their level must set the matching target property.
    const WinConditionTiles* Goal(BoardObjectKind kind) const {
        for (const auto& g : game->levelData->winConditionsTiles)
            if (g->tileType == kind) return g.get();
        return nullptr;
    }
    template <class T>
    T* At(int r, int c) const {
        // Null both for an empty cell and for a tile of another type, which lets a test assert
        // position and type together.
        return dynamic_cast<T*>(Tile(r, c));
    }
};

// ---- prince ----

TEST_F(BoardKindsTest, PrinceWalksTheChainAndFiresItsSpecialWhereTheWalkEnds) {
    TurnLevel L;
    L.rows = 6;
    L.cols = 6;
    // The chain runs from the prince (3,0) along (3,1) (3,2) (2,3) (2,4) (1,5): six entries
    // earn a line destroyer, horizontal by the last step. A stone beside his start goes with
    // his first step; the one in row 1 only with the destroyer's sweep.
    L.tiles = "8 8 8 8 8 8   8 20 8 8 8 3   20 8 8 3 3 8   61 3 3 8 8 8   8 8 8 8 8 8   8 8 8 8 8 8";
    // One group per column, separated by bars, so a six-column board has six.
    L.rule = "O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B";
    L.props = PropLine("TargetBreakBlockers", "1");
    ConnectGame* g = Open(L);
    auto* prince = At<PrinceTile>(3, 0);
    ASSERT_TRUE(prince);
    // A Ref turns false once its tile is destroyed. It is tested before the raw pointer is used
    // again after the turn.
    Ref<PrinceTile> ref(prince);
    Play({{3, 0}, {3, 1}, {3, 2}, {2, 3}, {2, 4}, {1, 5}});
    // Five coordinates, as his own cell is not part of the path. Waiting for this moment lets the
    // test see the destroyer flags before the walk ends and clears them.
    ASSERT_TRUE(RunUntil([&] { return ref && ref->pathCoords.size() == 5; }, 60));
    EXPECT_TRUE(prince->horizontal_line_destroyer);
    EXPECT_FALSE(prince->vertival_line_destroyer);
    EXPECT_EQ(prince->pathCoords.back(), GridCoord(1, 5));
    ASSERT_TRUE(FinishTurn());
    ASSERT_TRUE(ref);
    // His row is not compared, since he can fall after the walk; the column stays. The rows walked
    // are 1 - 3 = -2, counted from the chain and not from where he lands.
    EXPECT_EQ(prince->GridPos.col, 5) << "he ends where the chain ended";
    EXPECT_EQ(prince->rows_moved, -2);
    EXPECT_EQ(prince->TileColor(), TileColors::None);
    EXPECT_FALSE(prince->horizontal_line_destroyer) << "fired";
    // One stone is (2,0) beside his start and the other is (1,1) in the swept row. A count of 1
    // would mean that the destroyer did not fire along row 1.
    EXPECT_EQ(Goal(BoardObjectKind::BlockerBreakTile)->currentAmount, 2);
    EXPECT_EQ(CountTiles<BlockerBreakTile>(), 0);
    // No lock may be left over, or the board would not take another chain.
    EXPECT_EQ(g->lockCount, 0);
}

TEST_F(BoardKindsTest, PrinceOnAChainsEndStaysAndClearsTheBlockersBesideHim) {
    TurnLevel L;
    L.rows = 5;
    L.cols = 5;
    L.tiles = "8 8 8 8 8   8 8 8 8 8   8 8 8 8 8   61 3 3 8 8   20 8 8 8 8";
    L.rule = "O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B";
    L.props = PropLine("TargetBreakBlockers", "1");
    Open(L);
    Ref<PrinceTile> prince(At<PrinceTile>(3, 0));
    ASSERT_TRUE(prince);
    // The same kind of chain as before but drawn towards him, so no cells follow his own and his
    // path is empty. The stone at (4,0), directly below, is still cleared.
    Play({{3, 2}, {3, 1}, {3, 0}});
    ASSERT_TRUE(FinishTurn());
    ASSERT_TRUE(prince);
    EXPECT_EQ(prince->GridPos.col, 0) << "an empty path: he does not walk (he falls into the stone's cell)";
    EXPECT_EQ(Goal(BoardObjectKind::BlockerBreakTile)->currentAmount, 1);
}

TEST_F(BoardKindsTest, PrinceMeetingTheHeroineCountsHimAndWinsTheLevel) {
    // Prince and heroine stand in row 3 with two red tiles between them, so a single chain joins
    // them and meets the level's goal.
    TurnLevel L;
    L.rows = 5;
    L.cols = 5;
    L.tiles = "8 8 8 8 8   8 8 8 8 8   8 8 8 8 8   61 3 3 62 8   8 8 8 8 8";
    L.rule = "O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B";
    L.props = PropLine("TargetPrinceTiles", "None");
    ConnectGame* g = Open(L);
    Ref<PrinceTile> prince(At<PrinceTile>(3, 0));
    Ref<TavvyTile> heroine(At<TavvyTile>(3, 3));
    ASSERT_TRUE(prince && heroine);
    // A few frames let the waiting board switch on the prince's glow before it is checked.
    RunFrames(3);
    ASSERT_TRUE(prince->glow);
    EXPECT_TRUE(prince->glow->activeSelf()) << "offered while the board waits for a chain";
    EXPECT_TRUE(prince->pulsing);
    Play({{3, 0}, {3, 1}, {3, 2}, {3, 3}});
    // Stops at the meeting itself, because the later checks for the goal count and his new cell
    // belong to this moment, before the end sequence begins.
    ASSERT_TRUE(RunUntil([&] { return prince && prince->finished; }, 120));
    EXPECT_EQ(Goal(BoardObjectKind::PrinceTile)->currentAmount, 1) << "counted at the meeting";
    // He takes over the heroine's cell on the board, and she is gone by the time the end sequence
    // runs.
    EXPECT_EQ(g->board->Get(3, 3), prince.get());
    EXPECT_FALSE(prince->canBeFirstSelection);
    ASSERT_TRUE(RunUntil([&] { return g->endSequenceRunning; }, 300));
    EXPECT_FALSE(heroine);
}

TEST_F(BoardKindsTest, APrinceChainTurnsADestroyerIntoColourAndBack) {
    TurnLevel L;
    L.rows = 4;
    L.cols = 5;
    L.tiles = "8 8 8 8 8   8 8 8 8 8   61 3 5 5 4   8 8 8 8 8";
    L.specials = "0 0 0 0 0   0 0 0 0 0   0 26 0 0 0   0 0 0 0 0";   // a horizontal destroyer on (2,1)
    L.rule = "O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B";
    ConnectGame* g = Open(L);
    BaseTile* red = Tile(2, 1);
    ASSERT_TRUE(red && red->attachedEffect);
    // The chain is built by hand instead of with Play, to stop in the middle of a selection. The
    // tile is marked and put in the list before OnTileSelected, which then sees the chain with it
    // included.
    g->EnterSelectionMode(Tile(2, 0));
    red->Selected(true);
    g->selectedTiles.emplace_back(red);
    g->OnTileSelected(red, true);
    auto* sub = dynamic_cast<TemporarySubstitutionEffect*>(red->attachedEffect.get());
    ASSERT_TRUE(sub) << "the prince carries no destroyer: its line takes the chain's colour";
    EXPECT_EQ(g->selectedSubstitutionEffects.size(), 1u);
    // The destroyer covers its whole row, so the two green tiles and the purple one to its right
    // turn red, the colour of the chain.
    EXPECT_EQ(Tile(2, 2)->TileColor(), TileColors::Red);
    EXPECT_EQ(Tile(2, 3)->TileColor(), TileColors::Red);
    EXPECT_EQ(Tile(2, 4)->TileColor(), TileColors::Red);

    // Undoing runs the same way: the tile leaves the list and loses its mark before
    // OnTileUnSelected is told.
    g->selectedTiles.pop_back();
    red->Selected(false);
    g->OnTileUnSelected(red, true);
    // The effect is fetched again, since the attached object was exchanged and the earlier pointer
    // must not be used. Its direction has to survive the exchange, and the row gets its old
    // colours back.
    auto* back = dynamic_cast<LineDestroyEffect*>(red->attachedEffect.get());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->horizontal);
    EXPECT_FALSE(back->vertical);
    EXPECT_EQ(Tile(2, 2)->TileColor(), TileColors::Green);
    EXPECT_EQ(Tile(2, 4)->TileColor(), TileColors::Purple);
    EXPECT_TRUE(g->selectedSubstitutionEffects.empty());
    // Ends the selection that was opened by hand, so the test does not leave the board in the
    // middle of a chain.
    g->LeaveSelectionMode(true);
}

// ---- pumpkin ----

TEST_F(BoardKindsTest, PumpkinsGrowFromHitsAndShrinkWhenUntouched) {
    TurnLevel L;
    L.rows = 5;
    L.cols = 5;
    // The chain breaks (0,2) above the first pumpkin; the second stands apart.
    L.tiles = "8 3 3 3 8   8 8 73 8 8   8 8 8 8 8   8 8 8 8 8   73 8 8 8 8";
    L.rule = "O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B";
    Open(L);
    auto* hit = At<PumpkinTile>(1, 2);
    auto* apart = At<PumpkinTile>(4, 0);
    ASSERT_TRUE(hit && apart);
    EXPECT_EQ(hit->level, 3) << "laid at its start level";
    // Breaking (0,2) touches the pumpkin at (1,2), which grows from 3 to 4. The one at (4,0) is
    // not touched and drops from 3 to 2 in the same turn.
    Play({{0, 1}, {0, 2}, {0, 3}});
    ASSERT_TRUE(FinishTurn());
    EXPECT_EQ(hit->level, 4);
    EXPECT_FALSE(hit->touched) << "cleared by the shrink step";
    EXPECT_EQ(apart->level, 2);

    // The shrink step's own rules: a pumpkin just dropped keeps its level once, the floor is 1.
    apart->just_spawned = true;
    // The first call uses up the grace of a new pumpkin: level 2 stays 2. The next calls on a
    // level of 1 show that it does not sink to 0.
    apart->DeflatePumpkin();
    EXPECT_EQ(apart->level, 2);
    apart->level = 1;
    apart->DeflatePumpkin();
    EXPECT_EQ(apart->level, 1);
    // A hit at the top stays at the top, and a full pumpkin no longer moves.
    hit->TriggerDestroy(false);
    // It stands at 4, so the first hit makes it 5 and the second changes nothing.
    hit->TriggerDestroy(false);
    EXPECT_EQ(hit->level, 5);
    EXPECT_FALSE(hit->canBeMoved);
}

TEST_F(BoardKindsTest, AFullPumpkinExplodesAndItsBlastFillsTheNextOne) {
    TurnLevel L;
    L.rows = 6;
    L.cols = 6;
    // Pumpkin A (1,2) is filled by the chain; its blast reaches two cells straight out: pumpkin
    // B (3,2) and the stone (1,4). The stone at (1,5) lies beyond the blast.
    L.tiles = "8 3 3 3 8 8   8 8 73 8 20 20   8 8 8 8 8 8   8 8 73 8 8 8   8 8 8 8 8 8   8 8 8 8 8 8";
    L.rule = "O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B";
    L.props = PropLine("TargetPumpkinTiles", "2") + PropLine("TargetBreakBlockers", "1");
    ConnectGame* g = Open(L);
    Ref<PumpkinTile> a(At<PumpkinTile>(1, 2)), b(At<PumpkinTile>(3, 2));
    ASSERT_TRUE(a && b);
    // Both are set one below the full level of 5, so a single hit fills either of them.
    a->level = 4;
    b->level = 4;
    Ref<BlockerBreakTile> near(At<BlockerBreakTile>(1, 4)), far(At<BlockerBreakTile>(1, 5));
    Play({{0, 1}, {0, 2}, {0, 3}});
    // Waits just until A is gone, to check the stones after its blast and before anything else in
    // the turn can reach them. From (1,2) the stone at (1,4) is two cells away and the one at
    // (1,5) is three.
    ASSERT_TRUE(RunUntil([&] { return !a; }, 600)) << "A explodes in the pumpkin step";
    EXPECT_FALSE(near);
    EXPECT_TRUE(far);
    ASSERT_TRUE(FinishTurn());
    // The blast raises B from 4 to 5, so the pumpkin step has to look again after an explosion.
    // Both count for the goal within one turn.
    EXPECT_FALSE(b) << "filled by A's blast, it explodes in the next pass";
    EXPECT_EQ(Goal(BoardObjectKind::PumpkinTile)->currentAmount, 2);
    EXPECT_TRUE(far);
    EXPECT_EQ(g->lockCount, 0);
}

// ---- wheel ----

TEST_F(BoardKindsTest, AWheelIsActivatedByAHitBesideItAndRollsOnlyWhenAsked) {
    TurnLevel L;
    L.rows = 5;
    L.cols = 6;
    // Row 2: a stone of three layers, two plain tiles, the wheel.
    L.tiles = "8 8 8 8 8 8   8 8 8 8 8 8   22 8 8 76 3 8   8 8 8 3 3 8   8 8 8 8 8 8";
    L.rule = "O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B";
    ConnectGame* g = Open(L);
    auto* wheel = At<WheelTile>(2, 3);
    ASSERT_TRUE(wheel);
    // The chain breaks (2,4) and (3,3), which lie next to the wheel. That activates it but must
    // not move it.
    Play({{2, 4}, {3, 4}, {3, 3}});
    ASSERT_TRUE(FinishTurn());
    EXPECT_TRUE(wheel->activated);
    EXPECT_EQ(Tile(2, 3), wheel) << "the turn has no wheel step";

    // Asked to roll: left first (a breakable tile stands there), to the farthest tile it may
    // end on; the stone of three layers is no destination and is not reached.
    Ref<BaseTile> passed(Tile(2, 2)), end(Tile(2, 1));
    // Started by hand because a turn does not run it.
    g->StartRoutine(g->UpdateWheels());
    // The activated flag is part of the condition because the lock count may still be 0 before the
    // routine has begun; on its own it could end the wait too early.
    ASSERT_TRUE(RunUntil([&] { return g->lockCount == 0 && !wheel->activated; }, 300));
    RunFrames(2);
    // From column 3 it crosses (2,2) and stops on (2,1), destroying both tiles. The stone at (2,0)
    // keeps its three layers.
    EXPECT_EQ(wheel->GridPos, GridCoord(2, 1));
    EXPECT_EQ(g->board->Get(2, 1), wheel);
    EXPECT_FALSE(passed);
    EXPECT_FALSE(end);
    EXPECT_EQ(At<BlockerBreakTile>(2, 0)->hitPoints, 3);
    EXPECT_FALSE(wheel->left) << "the next roll goes the other way";
}

// ---- spreader and spreading slots ----

TEST_F(BoardKindsTest, AChainFromASpreadingSlotSpreadsItAndCountsForItsGoal) {
    TurnLevel L;
    L.rows = 3;
    L.cols = 4;
    L.slots = "90 18 18 18   18 18 18 18   18 18 18 18";
    L.tiles = "3 3 3 8";
    L.rule = "O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B";
    L.props = PropLine("TargetSpreadSlot", "");
    ConnectGame* g = Open(L);
    auto* goal = g->levelData->winConditionSpreadableSlot.get();
    ASSERT_TRUE(goal);
    // The board has 3 * 4 = 12 cells and one spreads from the start, which leaves 11 to cover.
    ASSERT_EQ(goal->targetScore, 11);
    Play({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_TRUE(FinishTurn());
    // The chain starts on the spreading slot and carries it to (0,1) and (0,2). The first cell was
    // already covered and does not count again.
    EXPECT_EQ(goal->currentScore, 2);
    EXPECT_EQ(g->board->SlotObjectAt(0, 2)->Kind(), BoardObjectKind::SpreadableSlot);
}



TEST_F(BoardKindsTest, ASpreaderEatsOneNeighbourATurnUnlessASpreaderWasDestroyed) {
    TurnLevel L;
    L.rows = 5;
    L.cols = 5;
    L.tiles = "7 8 8 8 8   8 8 8 8 8   8 8 8 8 8   8 8 3 3 3   3 3 3 8 7";
    L.rule = "O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B";
    L.props = PropLine("TargetPawTiles", "1");
    ConnectGame* g = Open(L);
    const WinConditionTiles* paws = Goal(BoardObjectKind::SpreaderTile);
    // The goal covers both spreaders on the board, although the property says 1.
    ASSERT_EQ(paws->amountRequired, 2);

    // (3,4) breaks above the spreader in the corner: no spreading this turn.
    Play({{3, 2}, {3, 3}, {3, 4}});
    ASSERT_TRUE(FinishTurn());
    EXPECT_EQ(CountTiles<SpreaderTile>(), 1);
    EXPECT_EQ(paws->currentAmount, 1);

    // This chain is away from the remaining spreader at (0,0), so none is destroyed and it may
    // spread at the end of the turn.
    Play({{4, 0}, {4, 1}, {4, 2}});
    ASSERT_TRUE(FinishTurn());
    EXPECT_EQ(CountTiles<SpreaderTile>(), 2);
    EXPECT_EQ(paws->amountRequired, 3) << "the newcomer joins the goal";
    // The parent in the corner may eat to the right or below. The choice is not fixed, so both
    // cells are tried.
    auto* grown = dynamic_cast<SpreaderTile*>(g->board->Get(0, 1));
    if (!grown) grown = dynamic_cast<SpreaderTile*>(g->board->Get(1, 0));
    ASSERT_TRUE(grown) << "beside its parent";
    // Once the turn is over the newcomer has finished its slide and no longer holds the tile it
    // replaced.
    EXPECT_FALSE(grown->targetTile);

    // The end of a power-up marks a spreader as destroyed: nothing spreads.
    g->spreaderDestroyedThisTurn = true;
    g->OnDestroySequenceFinished(false);
    // Gives a wrong spread time to show up before the count is taken.
    RunSeconds(1);
    EXPECT_EQ(CountTiles<SpreaderTile>(), 2);
    EXPECT_EQ(g->lockCount, 0);
}

TEST_F(BoardKindsTest, ASpreaderDestroyedDuringItsSlideGivesTheBoardBack) {
    TurnLevel L;
    L.rows = 3;
    L.cols = 3;
    L.tiles = "7 8 22   22 22 8   8 8 8";   // the only neighbour to eat is (0,1)
    L.rule = "O.P.G.B|O.P.G.B|O.P.G.B";
    ConnectGame* g = Open(L);
    auto* parent = At<SpreaderTile>(0, 0);
    ASSERT_TRUE(parent);
    Ref<BaseTile> meal(Tile(0, 1));
    ASSERT_TRUE(parent->CanSpread(false));
    // Called outside a turn so that the slide can be interrupted at a chosen moment.
    parent->Spread(false);
    auto* newcomer = dynamic_cast<SpreaderTile*>(g->board->Get(0, 1));
    ASSERT_TRUE(newcomer);
    // The newcomer owns the cell on the board at once, while the tile it eats still exists and is
    // held as its target. The single lock belongs to this slide.
    EXPECT_EQ(newcomer->targetTile.get(), meal.get());
    EXPECT_EQ(g->lockCount, 1);
    RunFrames(3);
    // Destroyed after three frames, while still sliding. The lock must be released and the
    // half-eaten tile removed all the same, or the board would stay blocked with a stray tile on
    // it.
    newcomer->TriggerDestroy(false);
    RunSeconds(0.6);
    EXPECT_EQ(g->lockCount, 0);
    EXPECT_FALSE(meal);
}

}  // namespace
