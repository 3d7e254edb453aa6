// The spider: its countdown in the spider steps of the turn, its webs and jump at the top
// level, and its collection on the bottom row.
#include "board/kinds/SpiderTile.h"
#include "board/kinds/TrappedTile.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "engine/render/TextMesh.h"
#include "turn/StoryKindFixture.h"

namespace {

// Opens small red boards with a spider laid by its level code. The tests run it either through
// whole turns, or by calling StartSpider directly, which leaves out the rest of the turn.
class SpiderTest : public StoryKindFixture {
protected:
    // A 4 x 5 all-red board (the refill too); `tiles` and `specials` put in the rest.
    ConnectGame* OpenSpiders(const std::string& tiles, const std::string& specials = "", int goal = 0) {
        TurnLevel L;
        L.rows = 4;
        L.cols = 5;
        L.tiles = tiles;
        L.specials = specials;
        L.rule = "R|R|R|R|R";
        if (goal > 0) L.props = "  " + Prop("TargetSpiderTiles", std::to_string(goal)) + "\n";
        // Cells not given are red.
        std::istringstream in(tiles);
        std::string tok, all;
        int n = 0;
        while (in >> tok) {
            all += tok + " ";
            ++n;
        }
        // Four rows of five make 20 cells, so "64 3 3 3 3" is followed by 15 reds. Cells are read
        // from the top row down, so a test can leave out plain rows at the bottom.
        for (; n < 20; ++n) all += "3 ";
        L.tiles = all;
        return OpenWith(L, "");
    }
    SpiderTile* TheSpider() const {
        SpiderTile* s = nullptr;
        B().RunOnAllTiles<SpiderTile>([&s](SpiderTile* t) { s = t; });
        return s;
    }
    static std::string Shown(const SpiderTile* s) { return s && s->number ? s->number->text : "(none)"; }
    TrappedTile* Web(int r, int c) const { return dynamic_cast<TrappedTile*>(Tile(r, c)); }
};

}  // namespace

TEST_F(SpiderTest, CountsDownEachTurnThenWebsItsNeighboursAndJumpsToTheTopRow) {
    ConnectGame* g = OpenSpiders("3 3 3 3 3   3 3 64 3 3");
    SpiderTile* spider = TheSpider();
    ASSERT_TRUE(spider);
    EXPECT_EQ(spider->webs, 2);
    EXPECT_EQ(Shown(spider), "5");
    const char* counts[] = {"4", "3", "2", "1"};
    for (const char* want : counts) {
        // The chain lies in columns 3 and 4, so nothing falls in column 2 and the spider can move
        // only by its own jump. The refill is red, so the same three cells can be played again
        // each turn.
        Play({{3, 3}, {3, 4}, {2, 4}});
        ASSERT_TRUE(FinishTurn());
        EXPECT_EQ(Shown(spider), want);
    }
    EXPECT_EQ(spider->level, spider->max_level);
    EXPECT_EQ(spider->number->color, Color(1, 0, 0, 1)) << "one step away: red";
    EXPECT_EQ(spider->GridPos, GridCoord(1, 2)) << "it only counted";

    Play({{3, 3}, {3, 4}, {2, 4}});
    ASSERT_TRUE(FinishTurn());
    // The spider stood at (1, 2): these are the cells above, left, right and below it. Each plain
    // tile there becomes a web as thick as the spider's `webs`, here 2.
    for (GridCoord c : {GridCoord(0, 2), GridCoord(1, 1), GridCoord(1, 3), GridCoord(2, 2)}) {
        TrappedTile* web = Web(c.row, c.col);
        ASSERT_TRUE(web) << c.row << "," << c.col;
        EXPECT_EQ(web->trapCount, 2);
    }
    EXPECT_EQ(spider->GridPos.row, 0) << "jumped to the top row";
    EXPECT_EQ(Tile(0, spider->GridPos.col), spider);
    EXPECT_EQ(spider->level, spider->min_level);
    EXPECT_EQ(Shown(spider), "5");
    EXPECT_EQ(spider->number->color, Color(0, 0, 0, 1));
    EXPECT_FALSE(spider->jumped) << "cleared when the step ends";
    EXPECT_EQ(g->lockCount, 0);
}

TEST_F(SpiderTest, WithoutAPlainNeighbourItSpinsNothingAndStillJumps) {
    // Webs above, left and below (two, three, one), a blocker to the right.
    ConnectGame* g = OpenSpiders("3 3 3 3 3   3 3 3 3 3   3 3 64 20 3   3 3 3 3 3",
                                 "0 0 0 0 0   0 0 15 0 0   0 16 0 0 0   0 0 14 0 0");
    SpiderTile* spider = TheSpider();
    ASSERT_TRUE(spider);
    // At max_level the next step is the acting one, so the countdown turns can be skipped.
    spider->level = spider->max_level;
    spider->StartSpider();
    ASSERT_TRUE(Released());
    // The counts are still those the specials laid: 15 gives 2, 16 gives 3 and 14 gives 1.
    EXPECT_EQ(Web(1, 2)->trapCount, 2);
    EXPECT_EQ(Web(2, 1)->trapCount, 3);
    EXPECT_EQ(Web(3, 2)->trapCount, 1);
    EXPECT_EQ(spider->GridPos.row, 0);
    EXPECT_EQ(spider->level, 1);
    // Still set because StartSpider ran outside a turn; after a whole turn, as in the first test,
    // the flag is clear again.
    EXPECT_TRUE(spider->jumped);
    spider->StartSpider();
    EXPECT_EQ(g->lockCount, 0) << "a spider that jumped is not started again";
}

TEST_F(SpiderTest, AWebAtThreeStaysAndAPlainNeighbourLosesItsDestroyer) {
    ConnectGame* g = OpenSpiders("3 3 3 3 3   3 3 3 3 3   3 3 64 3 3   3 3 3 3 3",
                                 "0 0 0 0 0   0 0 0 0 0   0 16 0 25 0   0 0 0 0 0");
    SpiderTile* spider = TheSpider();
    ASSERT_TRUE(spider);
    // Confirms that special 25 put an effect on the tile right of the spider; otherwise finding it
    // gone later would prove nothing.
    Ref<TileEffect> destroyer(Tile(2, 3)->attachedEffect.get());
    ASSERT_TRUE(destroyer);
    spider->level = spider->max_level;
    spider->StartSpider();
    ASSERT_TRUE(Released());
    EXPECT_EQ(Web(2, 1)->trapCount, 3) << "never above three";
    TrappedTile* webbed = Web(2, 3);
    ASSERT_TRUE(webbed);
    EXPECT_EQ(webbed->trapCount, 2);
    EXPECT_FALSE(webbed->attachedEffect) << "the destroyer is lost";
    // Losing the effect must not set it off, so nothing may be queued.
    EXPECT_TRUE(g->effectsToTrigger.empty());
    EXPECT_TRUE(Web(1, 2) && Web(3, 2));
}

TEST_F(SpiderTest, WithNoPlainTileOnTheTopRowItStaysAndCountsFromOneAgain) {
    OpenSpiders("20 20 20 20 20   3 3 3 3 3   3 3 64 3 3   3 3 3 3 3");
    SpiderTile* spider = TheSpider();
    ASSERT_TRUE(spider);
    spider->level = spider->max_level;
    spider->StartSpider();
    ASSERT_TRUE(Released());
    EXPECT_EQ(spider->GridPos, GridCoord(2, 2));
    EXPECT_EQ(spider->level, 1);
    // Set even though the spider did not move: it marks that the spider has acted in this step.
    EXPECT_TRUE(spider->jumped);
}

TEST_F(SpiderTest, OnTheTopRowItJumpsSidewaysAndActsOnceAStep) {
    OpenSpiders("64 3 3 3 3");
    SpiderTile* spider = TheSpider();
    ASSERT_TRUE(spider);
    spider->level = spider->max_level;
    Play({{3, 2}, {3, 3}, {3, 4}});
    ASSERT_TRUE(FinishTurn());
    EXPECT_EQ(spider->GridPos.row, 0);
    // The spider starts at (0, 0) and webs its right neighbour (0, 1) before it jumps, which
    // leaves columns 2 to 4 as targets.
    EXPECT_GE(spider->GridPos.col, 2) << "column 1 is webbed";
    // A second start in the same step would have counted on from 1 to 2.
    EXPECT_EQ(spider->level, 1) << "not started again in its new cell";
}

TEST_F(SpiderTest, OneLaidOnTheBottomRowIsCollectedAndTheRefillBringsTheNext) {
    ConnectGame* g = OpenSpiders("3 3 3 3 3   3 3 3 3 3   3 3 3 3 3   3 63 3 3 3", "", 3);
    EXPECT_EQ(Goal(BoardObjectKind::SpiderTile)->currentAmount, 1);
    SpiderTile* next = TheSpider();
    ASSERT_TRUE(next) << "one spider stays in play while the goal wants more";
    EXPECT_TRUE(next->just_spawned);
    EXPECT_EQ(next->webs, 1);
    EXPECT_EQ(Shown(next), "5");
    Play({{3, 0}, {3, 1}, {3, 2}});
    ASSERT_TRUE(FinishTurn());
    // A spider that has reached row 3 is collected, so the settling check applies only above it.
    if (next->GridPos.row < 3) {
        EXPECT_FALSE(next->just_spawned);
        EXPECT_EQ(Shown(next), "5") << "its first step only settles it";
    }
    EXPECT_EQ(g->lockCount, 0);
}
