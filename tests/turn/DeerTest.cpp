// The stag: its walk in the deer steps of the turn, what stops it, its way home, and the
// pictures of its path.
#include "board/kinds/BlockerTile.h"
#include "board/kinds/DeerTile.h"
#include "board/kinds/TrappedTile.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "turn/StoryKindFixture.h"

namespace {

class DeerTest : public StoryKindFixture {
protected:
    // A 4 x 5 board, red on the top row, with the stag's waypoints on the slot layer.
    ConnectGame* OpenPath(const std::string& slots, const std::string& specials = "", const std::string& layers = "",
                          int goal = 2) {
        TurnLevel L;
        L.rows = 4;
        L.cols = 5;
        L.slots = slots;
        for (int i = 0; i < 20; ++i) L.tiles += i < 5 ? "3 " : (i % 2 ? "1 " : "4 ");
        L.specials = specials;
        L.props = "  " + Prop("TargetStagTiles", std::to_string(goal)) + "\n";
        return OpenWith(L, layers);
    }
    DeerTile* Stag() const {
        DeerTile* d = nullptr;
        B().RunOnAllTiles<DeerTile>([&d](DeerTile* t) { d = t; });
        return d;
    }
    void Clear(int r, int c) {
        if (BaseTile* t = Tile(r, c)) Destroy(t->gameObject());
        B().SetTile(r, c, nullptr);
    }
};

// Start on the bottom row's left end, home on its right end.
const std::string kBottomPath = "18 18 18 18 18   18 18 18 18 18   18 18 18 18 18   49 18 18 18 50";

}  // namespace

TEST_F(DeerTest, StepsOntoATileWithAnEffectSetsItOffAndAPlainTileStopsIt) {
    // A vertical destroyer on the path next to the stag; plain tiles beyond it.
    ConnectGame* g = OpenPath(kBottomPath, "0 0 0 0 0   0 0 0 0 0   0 0 0 0 0   0 25 0 0 0");
    DeerTile* stag = Stag();
    ASSERT_TRUE(stag);
    EXPECT_EQ(stag->GridPos, GridCoord(3, 0));
    EXPECT_EQ(stag->currentTarget, 1);
    EXPECT_TRUE(dynamic_cast<BlockerTile*>(Tile(3, 4))) << "its home";
    Ref<BaseTile> carrier(Tile(3, 1));
    Play({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_TRUE(FinishTurn());
    EXPECT_FALSE(carrier) << "stepped on and broken";
    EXPECT_EQ(stag->GridPos, GridCoord(3, 1));
    EXPECT_EQ(Tile(3, 1), stag);
    EXPECT_EQ(Tile(3, 2)->Kind(), BoardObjectKind::NormalTile) << "a plain tile stopped it";
    EXPECT_EQ(Goal(BoardObjectKind::DeerTile)->currentAmount, 0);
    EXPECT_EQ(g->lockCount, 0);
}

TEST_F(DeerTest, AClearedRowLetsItRunHomeWhereItsBlockerStaysBehind) {
    // A horizontal destroyer clears the row ahead in the same turn.
    OpenPath(kBottomPath, "0 0 0 0 0   0 0 0 0 0   0 0 0 0 0   0 26 0 0 0");
    ASSERT_TRUE(Stag());
    Play({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_TRUE(FinishTurn());
    EXPECT_EQ(Stag(), nullptr) << "left the board";
    EXPECT_EQ(Goal(BoardObjectKind::DeerTile)->currentAmount, 1);
    EXPECT_TRUE(dynamic_cast<BlockerTile*>(Tile(3, 4))) << "the home's blocker holds its cell again";
}

class DeerStuckTest : public DeerTest, public ::testing::WithParamInterface<bool> {};

// A plain tile, or a web even with a destroyer on it, keeps the stag where it is.
TEST_P(DeerStuckTest, ItStaysOnItsCell) {
    const bool web = GetParam();
    ConnectGame* g = OpenPath(kBottomPath, web ? "0 0 0 0 0   0 0 0 0 0   0 0 0 0 0   0 14 0 0 0" : "");
    if (web) {
        auto* trapped = dynamic_cast<TrappedTile*>(Tile(3, 1));
        ASSERT_TRUE(trapped);
        LineDestroyEffect* d = g->SpawnLineDestroyEffect(3, 1);
        d->SetDirections(true, false);
        trapped->attachedEffect = Ref<TileEffect>(d);
    }
    DeerTile* stag = Stag();
    ASSERT_TRUE(stag);
    stag->StartMoving();
    EXPECT_EQ(g->lockCount, 0) << "let go at once";
    RunFrames(10);
    EXPECT_EQ(stag->GridPos, GridCoord(3, 0));
    EXPECT_EQ(stag->currentTarget, 1);
    EXPECT_TRUE(g->effectsToTrigger.empty());
}

INSTANTIATE_TEST_SUITE_P(PlainOrWeb, DeerStuckTest, ::testing::Bool());

TEST_F(DeerTest, WalksAGapCellByCellAndTurnsOnlyOnSideSteps) {
    // From the right end of the bottom row left to column 2, then up to row 1.
    ConnectGame* g = OpenPath("18 18 18 18 18   18 18 51 18 18   18 18 18 18 18   18 18 50 18 49");
    DeerTile* stag = Stag();
    ASSERT_TRUE(stag && stag->stag);
    EXPECT_EQ(stag->stag->localEulerAngles.y, 180) << "faces its second waypoint, to the left";
    for (GridCoord c : {GridCoord(3, 3), GridCoord(3, 2), GridCoord(2, 2)}) Clear(c.row, c.col);
    Ref<DeerTile> ref(stag);
    stag->StartMoving();
    ASSERT_TRUE(RunUntil([&ref] { return ref && ref->GridPos == GridCoord(2, 2); }, 120)) << "one cell at a time";
    EXPECT_EQ(ref->currentTarget, 2);
    EXPECT_EQ(ref->stag->localEulerAngles.y, 180) << "a step up turns nothing";
    ASSERT_TRUE(Released());
    EXPECT_FALSE(ref);
    EXPECT_EQ(Goal(BoardObjectKind::DeerTile)->currentAmount, 1);
    EXPECT_TRUE(dynamic_cast<BlockerTile*>(Tile(1, 2)));
    EXPECT_EQ(g->lockCount, 0);
}

TEST_F(DeerTest, PathPiecesTakeTheirPictureMirrorAndTurnFromTheLayer) {
    struct Piece {
        int col;
        uint32_t value;
        const char* sprite;
        float sx, sy, rz;
        bool tree;
    };
    const Piece pieces[] = {
        {0, 48, "Board/DeerPathLine", 1, 1, 0, false},
        {1, 47u | (0x80u << 24), "Board/DeerPathCorner", -1, 1, 0, false},
        {2, 47u | (0x40u << 24), "Board/DeerPathCorner", 1, -1, 0, false},
        {3, 48u | (0x20u << 24), "Board/DeerPathLine", 1, -1, 90, false},
        {4, 1u | (0x60u << 24), "Board/DeerPathEnd", 1, 1, 90, true},   // turned with flip y: y ends at +1
    };
    std::string values = "0 0 0 0 0   0 0 0 0 0   0 0 0 0 0  ";
    for (const Piece& p : pieces) values += " " + std::to_string(p.value);
    TurnLevel L;
    L.rows = 4;
    L.cols = 5;
    OpenPath(kBottomPath, "", ExtraLayer(L, "DeerPath", values));
    for (const Piece& p : pieces) {
        auto* slot = B().SlotAt<DeerPathSlot>(3, p.col);
        ASSERT_TRUE(slot) << p.col;
        SpriteRenderer* piece = slot->pathSpriteRenderer.get();
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->sprite, p.sprite) << p.col;
        Transform* t = piece->transform();
        EXPECT_EQ(t->localScale.x, p.sx) << p.col;
        EXPECT_EQ(t->localScale.y, p.sy) << p.col;
        EXPECT_EQ(t->localEulerAngles.z, p.rz) << p.col;
        EXPECT_EQ(slot->treeSpriteRenderer->enabled(), p.tree) << p.col;
    }
}

TEST_F(DeerTest, AStagRemovedOnItsWayGivesTheBoardBack) {
    ConnectGame* g = OpenPath(kBottomPath);
    DeerTile* stag = Stag();
    ASSERT_TRUE(stag);
    Clear(3, 1);
    Clear(3, 2);
    stag->StartMoving();
    EXPECT_EQ(g->lockCount, 1);
    RunFrames(2);
    Destroy(stag->gameObject());
    ASSERT_TRUE(Released(60));
}
