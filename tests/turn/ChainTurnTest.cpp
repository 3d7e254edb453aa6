// A released chain: its scores, the special its length leaves, the link slots under it, a lasso.
#include <numeric>
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/EggTile.h"
#include "board/kinds/TrappedTile.h"
#include "board/objects/LinkSlot.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "turn/TurnFixture.h"

namespace {

// Plays released chains on small fixed boards and checks what the finished turn leaves behind. A
// test fills a TurnLevel, opens it, draws its chain with Play, lets the turn run out with
// FinishTurn, then looks at score, tiles, effects or slots. Values to compare against are read
// between Open and Play, and tiles watched across the turn are held in a Ref, which reads as null
// once the tile is gone. The parameterised suites derive from the same class, so they share its
// helpers for finding destroyers and summing the score table.
class ChainTurnTest : public TurnFixture {
protected:
    // A destroyer is an effect carried by a tile, so it is found by casting the tile's
    // attachedEffect; a tile with no effect, or with another kind, fails the cast and is left out.
    // The pointers own nothing, so collect them once the turn has settled and use them at once.
    std::vector<LineDestroyEffect*> Destroyers() const {
        std::vector<LineDestroyEffect*> out;
        game->board->RunOnAllTiles([&out](BaseTile* t) {
            if (auto* d = dynamic_cast<LineDestroyEffect*>(t->attachedEffect.get())) out.push_back(d);
        });
        return out;
    }
    // Adds the first n entries of the score table, one for each chain tile in drawing order; n
    // must stay within the table's length.
    int ScoreSum(int n) const { return std::accumulate(game->scoreValues.begin(), game->scoreValues.begin() + n, 0); }
};

std::string AllRed(int cells) {
    std::string s;
    for (int i = 0; i < cells; ++i) s += "3 ";
    return s;
}

}  // namespace

TEST_F(ChainTurnTest, ChainOfFiveBreaksInOrderWithTheTableScoresAndLeavesNoSpecial) {
    TurnLevel L;
    L.rows = 3;
    L.cols = 5;
    L.tiles = "1 4 5 6 1   4 5 6 1 4   3 3 3 3 3";
    ConnectGame* g = Open(L);
    int before = g->levelData->totalScore;
    std::vector<Ref<BaseTile>> chain;
    for (int c = 0; c < 5; ++c) chain.emplace_back(Tile(2, c));

    Play({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    // One tile a frame (0.03 s apart, frames are 1/30 s), in drawing order.
    for (int step = 0; step < 5; ++step) {
        // The check comes before the frame runs, so step 0 sees what Play alone has done: tile 0
        // is already broken. At step 2 tiles 0 to 2 must be broken and tiles 3 and 4 still whole.
        for (int i = 0; i < 5; ++i) {
            BaseTile* t = chain[static_cast<size_t>(i)].get();
            bool broken = !t || t->isBeingDestroyed;
            EXPECT_EQ(broken, i <= step) << "tile " << i << " at step " << step;
        }
        RunFrames(1);
    }
    ASSERT_TRUE(FinishTurn());
    // The sum is 530: the fifth tile still scores from the table, as no special takes its place.
    EXPECT_EQ(g->levelData->totalScore - before, 100 + 100 + 100 + 110 + 120);
    EXPECT_TRUE(Destroyers().empty());
    EXPECT_EQ(CountTiles<ColorBombTile>(), 0);
    EXPECT_EQ(CountTiles<EggTile>(), 0);
    EXPECT_TRUE(g->selectedTiles.empty());
    EXPECT_TRUE(g->selectionSegments.empty());
    EXPECT_EQ(g->levelData->loseConditionMoves.moves, 49);
    EXPECT_TRUE(g->moved);
}

// One row of the special table: a chain of `length` tiles under a WishMagicMax, and the special it
// must leave. verticalLastStep shapes the end of the chain, which decides the direction of a line.
struct SpecialCase {
    int length;
    int wishMagicMax;
    bool verticalLastStep;
    enum { None, Line, Cross, Bomb } expect;
    const char* feedback;   // nullptr: none of the special's words
};

class SpecialTableTest : public ChainTurnTest, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialTableTest, ChainLengthAndWishMagicGiveTheSpecial) {
    const SpecialCase& p = GetParam();
    TurnLevel L;
    L.rows = 4;
    L.cols = 6;
    L.tiles = AllRed(24);
    L.props = "  <property name=\"WishMagicMax\" value=\"" + std::to_string(p.wishMagicMax) + "\"/>\n";
    ConnectGame* g = Open(L);

    // A snake from the bottom row up; the vertical variant ends with a step straight up.
    std::vector<At> snake;
    // The snake has 12 cells, the longest chain in the table. A length of 9 takes all of row 3 and
    // then (2, 5), (2, 4) and (2, 3), so it ends on a sideways step.
    for (int c = 0; c < 6; ++c) snake.push_back({3, c});
    for (int c = 5; c >= 0; --c) snake.push_back({2, c});
    std::vector<At> chain(snake.begin(), snake.begin() + p.length);
    // The last cell is replaced by the one above its predecessor. For length 12 the first 11 cells
    // end at (2, 1), so the chain closes on (1, 1).
    if (p.verticalLastStep) {
        chain.assign(snake.begin(), snake.begin() + (p.length - 1));
        At last = chain.back();
        chain.push_back({last.r - 1, last.c});
        if (p.length == 6) chain[5] = {2, 4};
    }
    int before = g->levelData->totalScore;
    Play(chain);
    ASSERT_TRUE(FinishTurn());

    // The special's score builds up: a cross adds to the line's score, and a bomb adds to both.
    // The line's score is the base even for None, so a long chain that leaves no special still
    // expects it for its closing tile.
    int special = g->lineDestroyScore;
    if (p.expect == SpecialCase::Cross) special += g->crossDestroyScore;
    if (p.expect == SpecialCase::Bomb) special += g->crossDestroyScore + g->butterflyDestroyScore;
    // The closing tile brings the special's score instead of its table entry. A chain of 9 that
    // gives a cross expects the first eight entries plus the line and cross scores.
    EXPECT_EQ(g->levelData->totalScore - before, ScoreSum(p.length - 1) + special);

    std::vector<LineDestroyEffect*> d = Destroyers();
    switch (p.expect) {
        case SpecialCase::None:
            EXPECT_TRUE(d.empty());
            EXPECT_EQ(CountTiles<ColorBombTile>(), 0);
            break;
        case SpecialCase::Line:
            ASSERT_EQ(d.size(), 1u);
            // The line runs the way the chain was going when it ended, and in that direction
            // alone.
            EXPECT_EQ(d[0]->vertical, p.verticalLastStep);
            EXPECT_EQ(d[0]->horizontal, !p.verticalLastStep);
            EXPECT_EQ(g->levelData->generatedLinePowerup, 1);
            break;
        case SpecialCase::Cross:
            ASSERT_EQ(d.size(), 1u);
            EXPECT_TRUE(d[0]->vertical && d[0]->horizontal);
            EXPECT_EQ(g->levelData->generatedCrossPowerup, 1);
            break;
        // The bomb is a tile of its own and not an attached effect, so it is counted by kind and
        // the destroyer list stays empty.
        case SpecialCase::Bomb:
            EXPECT_TRUE(d.empty());
            EXPECT_EQ(CountTiles<ColorBombTile>(), 1);
            EXPECT_EQ(g->levelData->generatedColorBombPowerup, 1);
            break;
    }
    bool shown = false;
    // The null test comes first because comparing a std::string with a null pointer is undefined.
    for (const std::string& f : g->turnFeedback) shown = shown || (p.feedback && f == p.feedback);
    if (p.feedback) { EXPECT_TRUE(shown) << p.feedback; }
    for (const std::string& f : g->turnFeedback) {
        if (!p.feedback) { EXPECT_NE(f, "FEEDBACK_10_TILES"); }
        if (!p.feedback) { EXPECT_NE(f, "FEEDBACK_15_TILES"); }
    }
    EXPECT_EQ(CountTiles<EggTile>(), 0);
}

// The special is the lesser of what the length earns (6 a line, 9 a cross, 12 a bomb) and what
// WishMagicMax allows (1, 2, 3; 0 allows none). The words follow the special and not the length:
// 12 tiles capped at 2 give a cross and the words for ten.
INSTANTIATE_TEST_SUITE_P(
    Lengths, SpecialTableTest,
    ::testing::Values(SpecialCase{6, 0, false, SpecialCase::None, nullptr}, SpecialCase{6, 1, false, SpecialCase::Line, nullptr},
                      SpecialCase{6, 1, true, SpecialCase::Line, nullptr}, SpecialCase{6, 3, true, SpecialCase::Line, nullptr},
                      SpecialCase{9, 0, false, SpecialCase::None, nullptr}, SpecialCase{9, 1, false, SpecialCase::Line, nullptr},
                      SpecialCase{9, 2, false, SpecialCase::Cross, "FEEDBACK_10_TILES"},
                      SpecialCase{9, 3, false, SpecialCase::Cross, "FEEDBACK_10_TILES"},
                      SpecialCase{12, 0, false, SpecialCase::None, nullptr}, SpecialCase{12, 1, true, SpecialCase::Line, nullptr},
                      SpecialCase{12, 2, false, SpecialCase::Cross, "FEEDBACK_10_TILES"},
                      SpecialCase{12, 3, false, SpecialCase::Bomb, "FEEDBACK_15_TILES"}));

class LinkSlotTest : public ChainTurnTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LinkSlotTest, LinkSlotsUnderTheChainBreakInPairs) {
    auto [slots, broken] = GetParam();
    TurnLevel L;
    L.rows = 2;
    L.cols = 4;
    L.tiles = "1 4 5 6   3 3 3 3";
    // The link slots fill the chain's row from the left: for 3 slots the row reads 30 30 30 18, so
    // the fourth chain tile lies on an ordinary slot.
    std::string s = "18 18 18 18 ";
    for (int c = 0; c < 4; ++c) s += c < slots ? "30 " : "18 ";
    L.slots = s;
    Open(L);
    ASSERT_EQ(CountTiles<BaseTile>(), 8);
    int before = 0;
    B().RunOnAllSlots<LinkSlot>([&before](LinkSlot*) { ++before; });
    ASSERT_EQ(before, slots);

    Play({{1, 0}, {1, 1}, {1, 2}, {1, 3}});
    ASSERT_TRUE(FinishTurn());
    int after = 0;
    B().RunOnAllSlots<LinkSlot>([&after](LinkSlot*) { ++after; });
    // Slots break two at a time and an odd one stays: 3 slots lose 2, and a single slot loses
    // none.
    EXPECT_EQ(slots - after, broken);
}

INSTANTIATE_TEST_SUITE_P(Counts, LinkSlotTest,
                         ::testing::Values(std::pair{1, 0}, std::pair{2, 2}, std::pair{3, 2}, std::pair{4, 4}));

TEST_F(ChainTurnTest, LassoHitsItsOpeningBreaksItsInsideLaterAndHatchesOnTheClosingCell) {
    TurnLevel L;
    L.rows = 3;
    L.cols = 3;
    // The centre has another colour, so it can go only by being enclosed, not as part of the red
    // ring.
    L.tiles = "3 3 3   3 5 3   3 3 3";
    L.props = "  <property name=\"TargetLasso\" value=\"1\"/>\n";
    ConnectGame* g = Open(L);
    Ref<BaseTile> inside(Tile(1, 1));
    Ref<BaseTile> opening(Tile(0, 0));
    // Around the ring and back onto its first tile: 8 tiles, a line destroyer.
    Play({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}});
    RunFrames(1);
    EXPECT_TRUE(opening && !opening->isBeingDestroyed) << "the opening is hit, not broken";
    // About 0.38 s have passed since the release here, and about 0.98 s after the next wait, so
    // the two checks bracket the moment the inside breaks.
    RunSeconds(0.35);
    EXPECT_TRUE(inside && !inside->isBeingDestroyed) << "the inside waits for the lasso delay";
    RunSeconds(0.6);
    EXPECT_TRUE(!inside || inside->isBeingDestroyed);
    ASSERT_TRUE(FinishTurn());
    EXPECT_EQ(g->levelData->winConditionLasso->currentAmount, 1);
    std::vector<LineDestroyEffect*> d = Destroyers();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_FALSE(g->circularSelection);
    EXPECT_TRUE(g->tilesInsideLast.empty());
}

TEST_F(ChainTurnTest, ChainEndingOnATrappedTileHatchesItsSpecialOnAnotherPlainTile) {
    TurnLevel L;
    L.rows = 4;
    L.cols = 6;
    L.tiles = AllRed(24);
    L.specials = "0 0 0 0 0 0   0 0 0 0 0 0   0 0 0 0 0 0   0 0 0 0 0 15";   // two webs at (3, 5)
    Open(L);
    auto* trapped = dynamic_cast<TrappedTile*>(Tile(3, 5));
    ASSERT_TRUE(trapped);
    Play({{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}});
    ASSERT_TRUE(FinishTurn());
    // This must stop the test on failure, because the next line reads through the raw pointer,
    // which is valid only while the tile is still there.
    ASSERT_EQ(Tile(3, 5), trapped) << "the trapped tile stays";
    EXPECT_EQ(trapped->trapCount, 1);
    std::vector<LineDestroyEffect*> d = Destroyers();
    ASSERT_EQ(d.size(), 1u);
    // The web takes the hit and drops from 2 to 1, but its tile cannot carry the special, which
    // lands elsewhere. It is still horizontal, since the chain closed with a step from (3, 4) to
    // (3, 5).
    EXPECT_NE(d[0]->GridPos, GridCoord(3, 5));
    EXPECT_TRUE(d[0]->horizontal);
    EXPECT_EQ(CountTiles<EggTile>(), 0);
}

TEST_F(ChainTurnTest, ChainWithTwoColourBombsClearsTheBoard) {
    TurnLevel L;
    L.rows = 3;
    L.cols = 3;
    L.tiles = "1 4 5   6 1 4   3 11 11";
    ConnectGame* g = Open(L);
    std::vector<Ref<BaseTile>> before;
    // The original tiles are tracked one by one, since a refilled board would look full whether or
    // not they had gone.
    B().RunOnAllTiles([&before](BaseTile* t) { before.emplace_back(t); });
    Play({{2, 0}, {2, 1}, {2, 2}});
    ASSERT_TRUE(FinishTurn());
    EXPECT_EQ(g->turnFeedback.front(), "FEEDBACK_BUTTERFLY");
    for (const auto& t : before) EXPECT_FALSE(t) << "every tile of the board went";
    EXPECT_EQ(CountTiles<ColorBombTile>(), 0);
}
