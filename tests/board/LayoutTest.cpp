/*
 * Checks how the codes in a level's layers become objects on the board. The tests write a
 * LevelSketch, lay it, and read slots, tiles, background pieces and controller fields back from
 * the grid, mostly without letting the board settle, so that what they see is the layout's own
 * work and not the result of falling or spawning. Tests that go through several cases destroy each
 * board before laying the next. Levels that must be refused go through MakeBoard and LoadLevel
 * directly, because Lay expects loading to succeed.
 */
#include "board/kinds/BlinkingTile.h"
#include "board/kinds/BlockerBreakTile.h"
#include "board/kinds/BlockerTile.h"
#include "board/kinds/DeerPathSlot.h"
#include "board/kinds/DeerTile.h"
#include "board/kinds/DressFragment.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "board/kinds/LinkTile.h"
#include "board/kinds/PortalTileIn.h"
#include "board/kinds/PortalTileOut.h"
#include "board/kinds/PumpkinTile.h"
#include "board/kinds/SpiderTile.h"
#include "board/kinds/TrappedTile.h"
#include "board/objects/BackObject.h"
#include "board/objects/HidingSlot.h"
#include "board/objects/NormalTile.h"
#include "board/BoardFixture.h"
#include "app/startup/MainController.h"
#include "board/look/BoardVisuals.h"
#include "engine/Debug.h"
#include "engine/render/SpriteRenderer.h"

class LayoutTest : public BoardFixture {
protected:
    // The codes under test go to cell 0, 0 of a 2 by 2 board. The other three cells hold a plain
    // slot and an orange tile, so they add exactly three plain tiles to any count of objects.
    TestBoard* LayOne(const std::string& slot, const std::string& tile, const std::string& special = "0") {
        LevelSketch s;
        s.rows = 2;
        s.cols = 2;
        s.slots = slot + " 18 18 18";
        s.tiles = tile + " 1 1 1";
        s.specials = special + " 0 0 0";
        return Lay(s);
    }
    // The frame after Destroy lets the removal take effect, so the old board's tiles do not turn
    // up in engine-wide searches made for the next one.
    void Drop(TestBoard* tb) {
        Destroy(tb->gameObject());
        RunFrames(1);
    }
};

TEST_F(LayoutTest, EverySlotKindFromItsCode) {
    using K = BoardObjectKind;
    struct Case {
        int code;
        K kind;
        TileColors color;
    };
    const Case cases[] = {
        {18, K::NormalSlot, TileColors::None},     {19, K::BreakableSlot, TileColors::None},
        {30, K::LinkSlot, TileColors::None},       {31, K::ColorSlot, TileColors::Orange},
        {32, K::ColorSlot, TileColors::None},      {33, K::ColorSlot, TileColors::Red},
        {34, K::ColorSlot, TileColors::Purple},    {35, K::ColorSlot, TileColors::Green},
        {36, K::ColorSlot, TileColors::Blue},      {49, K::DeerPathSlot, TileColors::None},
        {58, K::DeerPathSlot, TileColors::None},   {66, K::HidingSlot, TileColors::None},
        {67, K::HidingSlot, TileColors::None},     {68, K::HidingSlot, TileColors::None},
        {72, K::SpawnerSlot, TileColors::None},    {90, K::SpreadableSlot, TileColors::None},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        TestBoard* tb = LayOne(std::to_string(k.code), "1");
        NormalSlot* slot = B(tb).SlotAt(0, 0);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->Kind(), k.kind);
        EXPECT_EQ(slot->TileColor(), k.color);
        EXPECT_EQ(slot->GridPos, GridCoord(0, 0));
        // The code carries the count: 66 gives 1, 67 gives 2 and 68 gives 3.
        if (auto* h = dynamic_cast<HidingSlot*>(slot)) { EXPECT_EQ(h->count, k.code - 65); }
        // Path slots number themselves from 0, so 49 is index 0 and 58 is index 9.
        if (auto* d = dynamic_cast<DeerPathSlot*>(slot)) { EXPECT_EQ(d->index, k.code - 49); }
        Drop(tb);
    }
}

// Slot code 0: a blocker, no slot, the tile code not read, a background piece under it.
TEST_F(LayoutTest, CellWithoutSlot) {
    TestBoard* tb = LayOne("0", "3");
    Board& b = B(tb);
    EXPECT_EQ(b.SlotAt(0, 0), nullptr);
    EXPECT_NE(b.Get<BlockerTile>(0, 0), nullptr);
    EXPECT_EQ(Engine::FindObjectsOfType<NormalTile>().size(), 4u);   // the blocker and three plain tiles
    // The background grid is larger than the board and centred on it, so off is the margin on one
    // side and board cell 0, 0 lies at background off, off. One step further along the diagonal is
    // cell 1, 1, which has a slot and therefore no background piece.
    int off = (b.BackRows() - b.Rows()) / 2;
    EXPECT_NE(b.BackgroundAt(off, off), nullptr);
    EXPECT_EQ(b.BackgroundAt(off + 1, off + 1), nullptr);
}

TEST_F(LayoutTest, TileKindsFromTheirCodes) {
    using K = BoardObjectKind;
    struct Case {
        int code;
        K kind;
        TileColors color;
    };
    const Case cases[] = {
        {1, K::NormalTile, TileColors::Orange},   {2, K::NormalTile, TileColors::None},
        {3, K::NormalTile, TileColors::Red},      {4, K::NormalTile, TileColors::Purple},
        {5, K::NormalTile, TileColors::Green},    {6, K::NormalTile, TileColors::Blue},
        {7, K::SpreaderTile, TileColors::None},   {10, K::GoalTile, TileColors::None},
        {11, K::ColorBombTile, TileColors::None}, {20, K::BlockerBreakTile, TileColors::None},
        {24, K::BlockerBreakTile, TileColors::None}, {28, K::BlinkingTile, TileColors::Red},
        {60, K::KestrowTile, TileColors::None},   {61, K::PrinceTile, TileColors::None},
        {62, K::TavvyTile, TileColors::None},     {63, K::SpiderTile, TileColors::None},
        {65, K::SpiderTile, TileColors::None},    {73, K::PumpkinTile, TileColors::None},
        {74, K::ReflectiveTileHorizontal, TileColors::None}, {76, K::WheelTile, TileColors::None},
        {77, K::ReflectiveTileVertical, TileColors::None},   {79, K::PortalTileIn, TileColors::None},
        {82, K::PortalTileOut, TileColors::None}, {85, K::MysteryTile, TileColors::Orange},
        {89, K::MysteryTile, TileColors::Blue},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        TestBoard* tb = LayOne("18", std::to_string(k.code));
        BaseTile* t = B(tb).TileAt(0, 0);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Kind(), k.kind);
        EXPECT_EQ(t->TileColor(), k.color);
        // No frame runs between laying and this check, so the layout itself must have put the tile
        // at its cell's position.
        EXPECT_EQ(t->transform()->localPosition, B(tb).GetLocalPos(0, 0, 0));
        // The hit points follow from the code: 20 gives 1 and 24 gives 5.
        if (auto* bb = dynamic_cast<BlockerBreakTile*>(t)) { EXPECT_EQ(bb->hitPoints, k.code - 19); }
        if (auto* sp = dynamic_cast<SpiderTile*>(t)) {
            // The number of webs follows from the code, 63 giving 1 and 65 giving 3, while the
            // level starts at 1 for both.
            EXPECT_EQ(sp->webs, k.code - 62);
            EXPECT_EQ(sp->level, 1);
        }
        if (auto* p = dynamic_cast<PumpkinTile*>(t)) { EXPECT_EQ(p->level, p->start_level); }
        Drop(tb);
    }
}

TEST_F(LayoutTest, PortalPairsAreJoined) {
    LevelSketch s;
    s.rows = 2;
    s.cols = 3;
    s.tiles = "79 81 80  82 1 1";
    TestBoard* tb = Lay(s);
    // The test stops here if a portal is missing, because the lines below go through these
    // references.
    ASSERT_TRUE(tb->portalTileIn1 && tb->portalTileOut1 && tb->portalTileIn2 && tb->portalTileOut2);
    EXPECT_EQ(tb->portalTileIn1->GetPortalTileOutLink(), tb->portalTileOut1.get());
    // The first pair is followed in both directions, so a link set at one end only would fail.
    EXPECT_EQ(tb->portalTileOut1->GetPortalTileInLink(), tb->portalTileIn1.get());
    EXPECT_EQ(tb->portalTileIn2->GetPortalTileOutLink(), tb->portalTileOut2.get());
}

TEST_F(LayoutTest, RandomColourAvoidsItsColourSlot) {
    // Slot 33 is red and tile code 8 draws its colour at random, so one board proves little. If
    // five colours were equally likely and the slot were ignored, 30 draws would all miss red with
    // a chance of 0.8^30, about 0.1 percent.
    for (int i = 0; i < 30; ++i) {
        TestBoard* tb = LayOne("33", "8");
        EXPECT_NE(B(tb).TileAt(0, 0)->TileColor(), TileColors::Red);
        Drop(tb);
    }
}

TEST_F(LayoutTest, SpecialLayer) {
    // Webs over a green tile: one trapped tile of that colour and no other tile object.
    TestBoard* tb = LayOne("18", "5", "14");
    auto* trapped = B(tb).Get<TrappedTile>(0, 0);
    ASSERT_NE(trapped, nullptr);
    EXPECT_EQ(trapped->TileColor(), TileColors::Green);
    EXPECT_EQ(trapped->trapCount, 1);
    RunFrames(1);
    // The count is taken after a frame, so that objects destroyed during laying are gone. The four
    // are the trapped tile, which is itself a NormalTile, and the three neighbours.
    EXPECT_EQ(Engine::FindObjectsOfType<NormalTile>().size(), 4u);
    Drop(tb);

    tb = LayOne("18", "3", "27");
    // The effect is not a tile of its own: it hangs on the red tile in the cell and shares its
    // grid position. Code 27 sets both directions.
    auto* lde = dynamic_cast<LineDestroyEffect*>(B(tb).Get(0, 0)->attachedEffect.get());
    ASSERT_NE(lde, nullptr);
    EXPECT_TRUE(lde->vertical);
    EXPECT_TRUE(lde->horizontal);
    EXPECT_EQ(lde->GridPos, GridCoord(0, 0));
    Drop(tb);

    // A link tile takes its colour from the tile code; the tile laid first is left to the
    // ghost hunter.
    tb = LayOne("18", "4", "29");
    auto* link = B(tb).Get<LinkTile>(0, 0);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->TileColor(), TileColors::Purple);
    Drop(tb);
}

// Refused levels: the error names the cell; nothing of the level stays on the board.
TEST_F(LayoutTest, RefusedCells) {
    struct Case {
        const char* tile;
        const char* special;
        const char* message;
    };
    // In the first case there is no tile for the effect to attach to. In the second, code 8 stands
    // for a random colour, so the link tile has no fixed colour to take over.
    const Case cases[] = {
        {"0", "25", "Attepmt to spawn line destroy effect over empty tile at 0, 0"},
        {"8", "29", "Link tile over a tile code without a colour at 0, 0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        // Old log lines are cleared so that the message found below comes from this case.
        Debug::ClearLines();
        LevelSketch s;
        s.rows = 2;
        s.cols = 2;
        s.tiles = std::string(k.tile) + " 1 1 1";
        s.specials = std::string(k.special) + " 0 0 0";
        TestBoard* tb = MakeBoard(Level(s));
        EXPECT_FALSE(tb->LoadLevel());
        EXPECT_TRUE(Debug::Contains(k.message));
        Drop(tb);
    }
    // A code the reader would refuse, put in after reading.
    auto level = Level(LevelSketch{});
    // The level is read successfully first and changed afterwards, so the value reaches the
    // board's own check. 5 is a tile code, not one of the slot codes, and the error gives the cell
    // as row, then column.
    level->slotData.Set(1, 2, 5);
    TestBoard* tb = MakeBoard(level);
    EXPECT_FALSE(tb->LoadLevel());
    EXPECT_TRUE(Debug::Contains("Invalid value on slot layer at 1, 2"));
}

TEST_F(LayoutTest, DeerPath) {
    LevelSketch s;
    s.rows = 4;
    s.cols = 7;
    // Row 2 has path marks at columns 1 and 5, with indices 0 and 1. The layout joins them by
    // turning the plain slots at columns 2 to 4 into path slots; column 6 lies beyond the end and
    // stays plain.
    s.slots = Filled(2, 7, "18") + "18 49 18 18 18 50 18 " + Filled(1, 7, "18");
    s.tiles = Filled(4, 7, "1");
    TestBoard* tb = Lay(s);
    Board& b = B(tb);
    for (int c = 2; c <= 4; ++c) EXPECT_EQ(b.SlotAt(2, c)->Kind(), BoardObjectKind::DeerPathSlot) << c;
    EXPECT_EQ(b.SlotAt(2, 6)->Kind(), BoardObjectKind::NormalSlot);
    auto* deer = b.Get<DeerTile>(2, 1);
    ASSERT_NE(deer, nullptr);
    // The deer stands on mark 0, so its first target is mark 1.
    EXPECT_EQ(deer->currentTarget, 1);
    // Only the two marked slots count as path points; the three filled in between them do not.
    EXPECT_EQ(deer->pathSlots.size(), 2u);
    // The end of the path is held by a blocker in place of the plain tile its code asks for.
    EXPECT_NE(b.Get<BlockerTile>(2, 5), nullptr);
    EXPECT_EQ(tb->deerPathSlots.size(), 2u);
}

TEST_F(LayoutTest, DressFragments) {
    LevelSketch s;
    s.rows = 4;
    s.cols = 5;
    s.slots = "66 67 68 18 18  66 66 66 18 18  18 18 18 18 18  18 18 18 18 18";
    s.tiles = Filled(4, 5, "1");
    // Two blocks of 70 that touch only at a corner: 2 rows by 3 columns at the top left, and 2 by
    // 2 at the bottom right. They must be found as separate fragments.
    s.layers = " <layer name=\"DressFragments\" width=\"5\" height=\"4\"><data encoding=\"csv\">\n" +
               Csv(4, 5, "70 70 70 0 0  70 70 70 0 0  0 0 0 70 70  0 0 0 70 70") + "</data></layer>\n";
    TestBoard* tb = Lay(s);
    ASSERT_EQ(tb->dressFragments.size(), 2u);
    DressFragment* cloth = tb->dressFragments[0].get();
    // The block is wider than it is tall, so the fragment is turned on its side. Its angle reads
    // back as -90, not wrapped to 270.
    EXPECT_TRUE(cloth->rotate);
    EXPECT_EQ(cloth->size, 2);
    EXPECT_EQ(cloth->slots.size(), 6u);
    EXPECT_FLOAT_EQ(cloth->transform()->localEulerAngles.z, -90);
    // The fragment is centred on its block, halfway between the corner cells 0, 0 and 1, 2.
    Vector3 mid = (B(tb).GetLocalPos(0, 0, 0) + B(tb).GetLocalPos(1, 2, 0)) * 0.5f;
    EXPECT_NEAR(cloth->transform()->localPosition.x, mid.x, 1e-4);
    EXPECT_NEAR(cloth->transform()->localPosition.y, mid.y, 1e-4);
    // The 2 by 2 block is logged as a wrong size, yet it stays in the list as the second fragment.
    EXPECT_TRUE(Debug::Contains("Wrong size for cloth dress fragment: 2x2"));
    EXPECT_FALSE(tb->dressFragments[1]->rotate);
}

// A 7 by 7 board sits in a 9 by 9 frame: corner, top, bottom and side sprites.
TEST_F(LayoutTest, BackgroundFrameOfOddBoard) {
    LevelSketch s;
    s.rows = 7;
    s.cols = 7;
    TestBoard* tb = Lay(s);
    Board& b = B(tb);
    BoardVisuals* v = tb->boardVisuals.get();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(b.BackRows(), 9);
    auto sprite = [&](int r, int c) {
        BackObject* p = b.BackgroundAt(r, c);
        return p && p->mainSprite ? p->mainSprite->sprite : std::string("<none>");
    };
    EXPECT_EQ(sprite(0, 0), v->backSpriteLeftUp);
    EXPECT_EQ(sprite(0, 8), v->backSpriteRightUp);
    EXPECT_EQ(sprite(8, 0), v->backSpriteLeftDown);
    EXPECT_EQ(sprite(8, 8), v->backSpriteRightDown);
    EXPECT_EQ(sprite(0, 4), v->backSpriteUp);
    EXPECT_EQ(sprite(8, 3), v->backSpriteDown);
    EXPECT_EQ(sprite(4, 0), v->backSpriteLeft);
    EXPECT_EQ(sprite(5, 8), v->backSpriteRight);
    // Background 4, 4 lies over board cell 3, 3, which has a slot, so no piece is made there.
    EXPECT_EQ(b.BackgroundAt(4, 4), nullptr);
    // The checkerboard mirroring.
    EXPECT_LT(b.BackgroundAt(0, 3)->transform()->localScale.x, 0);
    EXPECT_GT(b.BackgroundAt(0, 4)->transform()->localScale.x, 0);
}

// A 12-row scrolling level with drop goals: window on rows 4-11, arrows on row 7.
TEST_F(LayoutTest, ScrollingWindowAndDropArrows) {
    LevelSketch s;
    s.rows = 12;
    s.cols = 3;
    s.tiles = Filled(12, 3, "1");
    // The drop goal is what calls for arrows; LevelXml places this line among the level's other
    // properties.
    s.props = "  <property name=\"TargetGoalTiles\" value=\"2\"/>\n";
    TestBoard* tb = Lay(s);
    Board& b = B(tb);
    // Eight of the twelve rows are active, so the window starts at 12 - 8 = 4. Row 7 would be the
    // lowest row of a window at the top of the level, rows 0 to 7, and it carries the arrows; row
    // 11, the lowest row now, has none.
    EXPECT_EQ(b.StartActiveRows(), 4);
    EXPECT_EQ(b.ActiveRows(), 8);
    for (int c = 0; c < 3; ++c) {
        auto* slot = dynamic_cast<NormalSlot*>(b.GetSlotObject(7, c));
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(slot->arrowSprite && slot->arrowSprite->enabled());
        auto* bottom = dynamic_cast<NormalSlot*>(b.GetSlotObject(11, c));
        EXPECT_FALSE(bottom->arrowSprite->enabled());
    }
    EXPECT_EQ(b.TileAt(0, 0), nullptr);   // above the window: inactive
    ASSERT_TRUE(Settle(tb));
}

TEST_F(LayoutTest, MysteryChancesAndRuleChance) {
    LevelSketch s;
    s.props = "  <property name=\"MysteryChance\" value=\"Spider,40\"/>\n  <property name=\"TestFlags\" value=\"5\"/>\n";
    MainController::LoadConfigText("<config/>");   // the shipped settings do configure chances
    TestBoard* tb = Lay(s);
    // The level's own Spider,40 is ignored too, since it only overrides a table that the
    // configuration supplies.
    for (int v : tb->mysteryTileChances) EXPECT_EQ(v, 0);   // no configured chances: none apply
    EXPECT_FLOAT_EQ(tb->ruleChance, 1.0f);                 // 5 attempts, none recorded
    Drop(tb);

    MainController::LoadConfigText(
        "<config><extradata><MysteryTileChances><MysteryTileChancesInfo>"
        "<property name=\"Vertical\" chance=\"25;3\"/><property name=\"Spider\" chance=\"10\"/>"
        "<property name=\"Web2\" chance=\"x\"/></MysteryTileChancesInfo></MysteryTileChances></extradata></config>");
    tb = Lay(s);
    // Only the number before the semicolon is taken, so "25;3" gives 25.
    EXPECT_EQ(tb->mysteryTileChances[0], 25);
    // The configuration gives Spider 10, and the level's 40 replaces it.
    EXPECT_EQ(tb->mysteryTileChances[6], 40);   // the level's own value
    // A chance that is not a number counts as 0.
    EXPECT_EQ(tb->mysteryTileChances[8], 0);
    // The configuration is held statically and outlives the board, so the test's chances are
    // cleared again.
    MainController::LoadConfigText("<config/>");
}
