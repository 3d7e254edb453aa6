// A scrolling level moves its window down by its rows once the goal kind in view is used up,
// carrying the effects of the rows that leave the window onto tiles of the new one.
#include "board/objects/BreakableSlot.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "turn/TurnFixture.h"

namespace {

class ScrollTest : public TurnFixture, public ::testing::WithParamInterface<bool> {
protected:
    // 12 rows of 4: the window is 8 rows; a sooty slot under the chain's first cell at the
    // window's bottom row, another far below, and (when asked) a second one in view.
    ConnectGame* OpenTall(bool secondInView) {
        TurnLevel L;
        L.rows = 12;
        L.cols = 4;
        std::string slots, tiles, specials;
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 4; ++c) {
                bool soot = (r == 7 && c == 0) || (r == 10 && c == 0) || (secondInView && r == 5 && c == 3);
                slots += soot ? "19 " : "18 ";
                tiles += r == 7 && c < 3 ? "3 " : (r + c) % 2 ? "1 " : "4 ";
                specials += r == 1 && c == 3 ? "25 " : "0 ";
            }
        L.slots = slots;
        L.tiles = tiles;
        L.specials = specials;
        L.props = "  <property name=\"TargetSlotBreaks\" value=\"1\"/>\n  <property name=\"ScrollRows\" value=\"6\"/>\n";
        // The level start pans to the top of the level before play begins.
        return Open(L);
    }

    int DestroyersOnWindowTiles() const {
        int n = 0;
        game->board->RunOnAllTiles([&n](BaseTile* t) {
            if (t->active && dynamic_cast<LineDestroyEffect*>(t->attachedEffect.get())) ++n;
        });
        return n;
    }
};

}  // namespace

TEST_P(ScrollTest, ScrollsByItsRowsOnlyOnceTheGoalInViewIsUsedUp) {
    const bool secondInView = GetParam();
    ConnectGame* g = OpenTall(secondInView);
    ASSERT_EQ(B().StartActiveRows(), 0);
    ASSERT_EQ(DestroyersOnWindowTiles(), 1);
    Play({{7, 0}, {7, 1}, {7, 2}});
    ASSERT_TRUE(FinishTurn());
    if (secondInView) {
        EXPECT_EQ(B().StartActiveRows(), 0) << "a sooty slot is still in view";
        return;
    }
    // ScrollRows 6, but only 4 rows are left below the window.
    EXPECT_EQ(B().StartActiveRows(), 4);
    EXPECT_EQ(g->scroll_down_rows, 0);
    EXPECT_FALSE(g->scrolling);
    // The destroyer of row 1 rides a tile inside the new window.
    EXPECT_EQ(DestroyersOnWindowTiles(), 1);
    for (auto& slot : g->lifted_butterflies) EXPECT_FALSE(slot);
    // Every tile of the window stands on its cell.
    for (int r = 4; r < 12; ++r)
        for (int c = 0; c < 4; ++c) {
            BaseTile* t = Tile(r, c);
            ASSERT_TRUE(t) << r << "," << c;
            Vector3 want = B().GetLocalPos(r, c, 0);
            EXPECT_NEAR(t->transform()->localPosition.y, want.y, 0.12) << r << "," << c;
        }
}

INSTANTIATE_TEST_SUITE_P(SlotsInView, ScrollTest, ::testing::Bool());

TEST_F(TurnFixture, TapDuringThePreviewPanShowsTheTopAfterTheRowInMotion) {
    TurnLevel L;
    L.rows = 16;
    L.cols = 4;
    ConnectGame* g = Open(L);
    ASSERT_EQ(B().StartActiveRows(), 0) << "the level start panned to the top";
    // Back to the bottom rows, where a tall level opens, and the pan again.
    B().SetActiveRows(8, 8);
    g->StartRoutine(g->Scroll(8, true));
    RunFrames(2);
    EXPECT_TRUE(g->scrolling);
    ScriptedPointer::Tap(Vector2(10, 10));
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] { ++frames; return !g->scrolling; }, 300));
    EXPECT_EQ(B().StartActiveRows(), 0);
    // Eight rows take 40 steps of 0.03 s; the skip ends it within the second row.
    EXPECT_LT(frames, 15);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 4; ++c)
            if (BaseTile* t = Tile(r, c)) { EXPECT_NEAR(t->transform()->localPosition.y, B().GetLocalPos(r, c, 0).y, 1e-4); }
}

TEST_F(TurnFixture, LevelStartPanEndsItsScrollBeforeTheGoalMessageAndTheFirstSpawn) {
    TurnLevel L;
    L.rows = 12;
    L.cols = 4;
    auto data = std::make_shared<LevelData>();
    ASSERT_TRUE(data->LoadFromText("turn-test", TurnLevelXml(L), false)) << data->loadError;
    LevelManager::currentLevelData = data;
    PlayContent::BuildLevelScene();
    RunFrames(1);
    game = Ref<ConnectGame>(Engine::FindObjectOfType<ConnectGame>());
    ASSERT_TRUE(game);
    // The scroll clears its flag when it reaches the top; the pause after it, before the
    // goal message, is not part of the scroll.
    int scrollingBeforeTop = 0, pausedAtTop = 0;
    bool spawned = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (game->userInputBlocked) spawned = true;
            if (game->IsRoutineRunning("InitialScroll") && !WindowOpen()) {
                if (B().StartActiveRows() > 0 && game->scrolling) ++scrollingBeforeTop;
                if (B().StartActiveRows() == 0 && !game->scrolling) ++pausedAtTop;
            }
            return spawned && Playable();
        },
        900));
    EXPECT_GT(scrollingBeforeTop, 0);
    EXPECT_GT(pausedAtTop, 0) << "the pause after the pan runs with the scroll over";
    EXPECT_EQ(B().StartActiveRows(), 0);
}
