#include <set>
#include "board/kinds/GoalTile.h"
#include "board/kinds/PumpkinTile.h"
#include "board/objects/NormalTile.h"
#include "board/BoardFixture.h"
#include "engine/Debug.h"

class RefillTest : public BoardFixture {
protected:
    // The colours of n refill draws for cell (row, col); each drawn tile is removed again.
    std::multiset<TileColors> Draws(TestBoard* tb, int row, int col, int n) {
        std::multiset<TileColors> out;
        for (int i = 0; i < n; ++i) {
            BaseTile* t = tb->SpawnTile(row, col);
            if (!t) continue;
            out.insert(t->TileColor());
            Destroy(t->gameObject());
            B(tb).SetTile(row, col, nullptr);
        }
        RunFrames(1);
        return out;
    }
};

// A spawner cell below a fixed tile gets a new tile (made one row higher, falling in) while
// the top of its column cannot refill it; the column then fills and settles.
TEST_F(RefillTest, SpawnerCellRefills) {
    LevelSketch s;
    s.rows = 4;
    s.cols = 1;
    s.slots = "18 72 18 18";
    s.tiles = "21 0 0 0";
    s.rule = "O";
    TestBoard* tb = Lay(s);
    Board& b = B(tb);
    tb->SpawnNewTiles();
    auto* t = b.Get<NormalTile>(1, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->State(), BaseTile::STATE_FALLING);
    EXPECT_FLOAT_EQ(t->transform()->localPosition.y, b.GetLocalPos(0, 0, 0).y);
    EXPECT_EQ(t->TargetPos, b.GetLocalPos(1, 0, 0));
    EXPECT_EQ(b.Get(2, 0), nullptr);
    ASSERT_TRUE(Settle(tb));
    for (int r = 1; r < 4; ++r) EXPECT_NE(b.TileAt(r, 0), nullptr) << r;
    ExpectAtRest(b);
}

// The top refill makes one tile per empty top cell per pass; a new tile over a falling one
// takes its speed so the column falls together.
TEST_F(RefillTest, TopRefillOnePerColumnPerPass) {
    LevelSketch s;
    s.rows = 4;
    s.cols = 2;
    TestBoard* tb = Lay(s);
    Board& b = B(tb);
    tb->SpawnNewTiles();
    EXPECT_NE(b.Get(0, 0), nullptr);
    EXPECT_NE(b.Get(0, 1), nullptr);
    for (int r = 1; r < 4; ++r) EXPECT_EQ(b.Get(r, 0), nullptr);
    BaseTile* first = b.Get(0, 0);
    tb->SpawnNewTiles();
    EXPECT_EQ(b.Get(0, 0), first);   // the top is taken: nothing new
    EXPECT_FALSE(tb->IsBoardStable());
    // The first tile falls into its cell and on into the next, gathering speed.
    ASSERT_TRUE(RunUntil([&] {
        tb->UpdateTilePhysics();
        return b.Get(0, 0) == nullptr;
    }, 60));
    ASSERT_EQ(first->State(), BaseTile::STATE_FALLING);
    ASSERT_GT(first->Speed, first->InitialSpeed);
    tb->SpawnNewTiles();
    BaseTile* second = b.Get(0, 0);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(b.Get(1, 0), first);
    EXPECT_FLOAT_EQ(second->Speed, first->Speed);
    ASSERT_TRUE(Settle(tb));
    ExpectAtRest(b);
}

// With the rule chance a refilled tile avoids the colour of the topmost coloured tile of its
// column when the pool offers another; a pool of one never redraws and a pool of that colour
// alone still ends.
TEST_F(RefillTest, RuleChanceAvoidsTopColour) {
    struct Case {
        const char* what;
        const char* rule;
        float chance;
        bool greenAllowed;
        bool onlyGreen;
    };
    const Case cases[] = {
        {"rule on", "G.R.B", 1.0f, false, false},
        {"rule off", "G.R.B", 0.0f, true, false},
        {"single entry", "G", 1.0f, true, true},
        {"only the avoided colour", "G.G", 1.0f, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LevelSketch s;
        s.rows = 3;
        s.cols = 1;
        s.tiles = "5 0 1";   // green on top
        s.rule = k.rule;
        TestBoard* tb = Lay(s);
        tb->ruleChance = k.chance;
        auto colors = Draws(tb, 1, 0, 150);
        EXPECT_EQ(colors.size(), 150u);
        EXPECT_EQ(colors.count(TileColors::Green) > 0, k.greenAllowed);
        if (k.onlyGreen) { EXPECT_EQ(colors.count(TileColors::Green), 150u); }
        if (!k.greenAllowed) { EXPECT_GT(colors.count(TileColors::Red), 0u); }
        Destroy(tb->gameObject());
        RunFrames(1);
    }
}

// A pool of pumpkins only: about a quarter of the draws are pumpkins, the rest fall back to
// a plain tile even though the pool has no plain type.
TEST_F(RefillTest, SpecialOnlyPoolIsBounded) {
    LevelSketch s;
    s.rows = 2;
    s.cols = 1;
    s.rule = "D";
    TestBoard* tb = Lay(s);
    int pumpkins = 0, plain = 0;
    for (int i = 0; i < 200; ++i) {
        BaseTile* t = tb->SpawnTile(1, 0);
        ASSERT_NE(t, nullptr);
        if (dynamic_cast<PumpkinTile*>(t)) ++pumpkins;
        else if (t->Kind() == BoardObjectKind::NormalTile) ++plain;
        Destroy(t->gameObject());
        B(tb).SetTile(1, 0, nullptr);
    }
    EXPECT_EQ(pumpkins + plain, 200);
    EXPECT_GT(pumpkins, 25);
    EXPECT_LT(pumpkins, 80);
    EXPECT_TRUE(Debug::Contains("no plain tile type"));
}

// A level that needs drop items gets a goal tile at the top of a column that is full below.
TEST_F(RefillTest, DropItemEntersFullColumn) {
    LevelSketch s;
    s.rows = 3;
    s.cols = 1;
    s.tiles = "0 1 1";
    s.rule = "O";
    s.props = "  <property name=\"TargetGoalTiles\" value=\"1\"/>\n";
    TestBoard* tb = Lay(s);
    tb->SpawnNewTiles();
    EXPECT_NE(B(tb).Get<GoalTile>(0, 0), nullptr);
}
