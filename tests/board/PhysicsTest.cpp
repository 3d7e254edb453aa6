#include <cmath>
#include "board/kinds/GoalTile.h"
#include "board/kinds/PortalTileIn.h"
#include "board/kinds/PortalTileOut.h"
#include "board/objects/NormalTile.h"
#include "board/BoardFixture.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenService.h"

namespace {

bool TileShown(BaseTile* t) {
    auto* sr = t->gameObject()->GetComponent<SpriteRenderer>();
    return sr && sr->enabled();
}

}  // namespace

class PhysicsTest : public BoardFixture {};

// Holes, a layered blocker and a portal pair on an empty board: the refill and the passes
// fill every cell that can be filled and the board comes to rest.
TEST_F(PhysicsTest, FixtureWithHolesBlockersAndPortalsSettles) {
    LevelSketch s;
    s.rows = 6;
    s.cols = 5;
    s.slots = "18 18 18 18 18  18 18 0 18 18  18 18 18 18 18  18 18 18 18 18  18 0 18 18 18  18 18 18 18 18";
    s.tiles = "0 0 0 0 0  0 0 0 0 0  79 0 0 21 80  0 0 0 0 0  0 0 0 0 0  0 0 0 0 0";
    TestBoard* tb = Lay(s);
    ASSERT_TRUE(Settle(tb));
    Board& b = B(tb);
    EXPECT_TRUE(tb->IsBoardStable());
    ExpectAtRest(b);
    for (int r = 0; r < b.Rows(); ++r)
        for (int c = 0; c < b.Cols(); ++c) {
            if (!b.SlotAt(r, c)) continue;   // holes hold their blocker
            EXPECT_NE(b.TileAt(r, c), nullptr) << "empty cell " << r << "," << c;
        }
    // A tile went through the portal pair into the cell below the exit.
    EXPECT_NE(dynamic_cast<NormalTile*>(b.TileAt(3, 4)), nullptr);
    EXPECT_NE(dynamic_cast<PortalTileIn*>(b.TileAt(2, 0)), nullptr);
    // Every tile that is drawn stands in its cell.
    for (BaseTile* t : Engine::FindObjectsOfType<BaseTile>())
        if (TileShown(t)) { EXPECT_EQ(b.TileAt(t->GridPos), t); }
}

// A fall claims the cell below at once, starts at the initial speed and accelerates through
// every further cell up to the top speed, then lands still with a bounce.
TEST_F(PhysicsTest, FallAcceleratesThroughCellsAndLands) {
    LevelSketch s;
    s.rows = 8;
    s.cols = 1;
    s.tiles = "1 0 0 0 0 0 0 0";
    s.rule = "O";
    TestBoard* tb = Lay(s);
    Board& b = B(tb);
    BaseTile* t = b.Get(0, 0);
    tb->UpdateTilePhysics();
    EXPECT_EQ(b.Get(0, 0), nullptr);
    EXPECT_EQ(b.Get(1, 0), t);
    EXPECT_EQ(t->State(), BaseTile::STATE_FALLING);
    EXPECT_FLOAT_EQ(t->Speed, t->InitialSpeed);
    float last = t->Speed;
    int frames = 0;
    bool capped = false;
    while (t->State() == BaseTile::STATE_FALLING && frames++ < 200) {
        RunFrames(1);
        if (frames == 4) {
            // Close to the top speed: the next step stops there.
            t->Speed = last = t->MaxSpeed - 0.01f;
            capped = true;
        }
        float expect = std::min(last + Time::smoothDeltaTime * t->Acceleration, t->MaxSpeed);
        tb->UpdateTilePhysics();
        if (t->State() != BaseTile::STATE_FALLING) break;
        EXPECT_NEAR(t->Speed, expect, 1e-4);
        EXPECT_GT(t->Speed, t->InitialSpeed);   // never starts over from cell to cell
        last = t->Speed;
    }
    EXPECT_TRUE(capped);
    EXPECT_FLOAT_EQ(last, t->MaxSpeed);
    EXPECT_EQ(b.Get(7, 0), t);
    EXPECT_EQ(t->GridPos, GridCoord(7, 0));
    EXPECT_EQ(t->Speed, 0);
    EXPECT_EQ(t->transform()->localPosition, b.GetLocalPos(7, 0, 0));
    EXPECT_TRUE(t->IsRoutineRunning("Bounce"));
    // The bounce ends where it started.
    RunFrames(20);
    EXPECT_NEAR(t->transform()->localPosition.y, b.GetLocalPos(7, 0, 0).y, 1e-5);
}

// The hole test for a slide past a fixed tile: the tile at (2,0) may slide into (3,1), below
// the empty near column, only when nothing there can be filled from above.
TEST_F(PhysicsTest, SlideHoleTest) {
    struct Case {
        const char* what;
        const char* cap;    // (0,1): the near column's first tile
        const char* own;    // (1,0): above the tile in its own column
        const char* far;    // (1,2): the far column
        const char* beside; // (2,1)
        bool slides;
    };
    const Case cases[] = {
        {"fixed cap, nothing above", "21", "0", "0", "0", true},
        {"movable tile above in own column", "21", "1", "0", "0", false},
        {"fixed tile above in own column", "21", "21", "0", "0", true},
        {"movable tile in far column", "21", "0", "1", "0", false},
        {"fixed tile in far column", "21", "0", "21", "0", true},
        {"no cap: the refill fills it", "0", "0", "0", "0", false},
        {"movable cap falls in", "1", "0", "0", "0", false},
        {"fixed tile right beside", "0", "1", "1", "21", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LevelSketch s;
        s.rows = 5;
        s.cols = 3;
        s.tiles = std::string("0 ") + k.cap + " 0  " + k.own + " 0 " + k.far + "  1 " + k.beside + " 21  1 0 21  1 0 21";
        TestBoard* tb = Lay(s);
        BaseTile* t = B(tb).Get(2, 0);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->CanSlideOnNearColumn(+1, false), k.slides);
        Destroy(tb->gameObject());
        RunFrames(1);
    }
}

// In the diagonal-priority pass a tile slides once without the hole test; a second slide in
// the same pass needs it.
TEST_F(PhysicsTest, DiagonalPrioritySlidesOncePerPass) {
    LevelSketch s;
    s.rows = 3;
    s.cols = 2;
    s.tiles = "0 0  10 0  1 0";
    TestBoard* tb = Lay(s);
    auto* goal = B(tb).Get<GoalTile>(1, 0);
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->diagonalPriority);
    EXPECT_FALSE(goal->CanSlideOnNearColumn(+1, false));   // normal pass: no cap above the hole
    EXPECT_TRUE(goal->CanSlideOnNearColumn(+1, true));
    EXPECT_TRUE(goal->hasSlided);
    EXPECT_FALSE(goal->CanSlideOnNearColumn(+1, true));
    tb->ResetHeavyTilePhysics();
    EXPECT_FALSE(goal->hasSlided);
}

// A slide covers 1.2 times the distance of a straight fall at the same speed.
TEST_F(PhysicsTest, SlideIsFasterThanStraightFall) {
    LevelSketch s;
    s.rows = 3;
    s.cols = 3;
    s.tiles = "1 21 1  0 0 21  0 0 21";
    TestBoard* tb = Lay(s);
    Board& b = B(tb);
    BaseTile* straight = b.Get(0, 0);
    BaseTile* slider = b.Get(0, 2);
    tb->UpdateTilePhysics();
    ASSERT_EQ(b.Get(1, 0), straight);
    ASSERT_EQ(b.Get(1, 1), slider);
    Vector3 a0 = straight->transform()->localPosition, b0 = slider->transform()->localPosition;
    RunFrames(1);
    tb->UpdateTilePhysics();
    ASSERT_FLOAT_EQ(straight->Speed, slider->Speed);
    float da = (straight->transform()->localPosition - a0).magnitude();
    float db = (slider->transform()->localPosition - b0).magnitude();
    EXPECT_NEAR(db / da, 1.2f, 1e-3);
}

// A new fall stops a landing bounce at once: its sequence and tweens end and the tile starts
// from its cell's exact position.
TEST_F(PhysicsTest, NewFallStopsLandingBounce) {
    LevelSketch s;
    s.rows = 3;
    s.cols = 1;
    s.tiles = "1 0 2";
    s.rule = "O";
    TestBoard* tb = Lay(s);
    Board& b = B(tb);
    BaseTile* t = b.Get(0, 0);
    BaseTile* under = b.Get(2, 0);
    ASSERT_TRUE(RunUntil([&] {
        tb->UpdateTilePhysics();
        return t->State() == BaseTile::STATE_ACTIVE && t->GridPos == GridCoord(1, 0);
    }, 60));
    EXPECT_TRUE(t->IsRoutineRunning("Bounce"));
    RunFrames(2);
    EXPECT_TRUE(TweenService::IsTweening(t->gameObject()));
    EXPECT_NE(t->transform()->localPosition.y, b.GetLocalPos(1, 0, 0).y);   // in the air
    under->TriggerDestroy(true);
    RunFrames(1);   // the broken tile is gone at the end of the frame
    ASSERT_EQ(b.TileAt(2, 0), nullptr);
    tb->UpdateTilePhysics();
    EXPECT_EQ(t->State(), BaseTile::STATE_FALLING);
    EXPECT_FALSE(t->IsRoutineRunning("Bounce"));
    EXPECT_FALSE(TweenService::IsTweening(t->gameObject()));
    EXPECT_EQ(t->transform()->localPosition, b.GetLocalPos(1, 0, 0));
}

// A tile above an entry portal whose exit has an empty cell below passes through: it leaves
// its cell, takes the final cell at once, shrinks into the portal, shows at the exit at size
// 0 and grows back while it falls into place; it stays drawn throughout.
TEST_F(PhysicsTest, TeleportThroughPortalPair) {
    LevelSketch s;
    s.rows = 4;
    s.cols = 3;
    s.tiles = "1 2 2  79 21 80  2 2 0  2 2 2";
    TestBoard* tb = Lay(s);
    Board& b = B(tb);
    BaseTile* t = b.Get(0, 0);
    auto* in = b.Get<PortalTileIn>(1, 0);
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(in->GetPortalTileOutLink(), b.Get<PortalTileOut>(1, 2));
    bool order = tb->right_physics;
    tb->UpdateTilePhysics();
    EXPECT_TRUE(t->teleportingTile);
    EXPECT_EQ(b.Get(0, 0), nullptr);
    EXPECT_EQ(b.Get(2, 2), t);
    EXPECT_EQ(b.Get(1, 0), in);
    EXPECT_FALSE(tb->IsBoardStable());
    ASSERT_TRUE(RunUntil([&] {
        tb->UpdateTilePhysics();
        return !t->teleportingTile;
    }, 30));
    EXPECT_LT(t->transform()->localScale.x, 0.2f);   // at the exit, growing from 0
    EXPECT_NE(tb->right_physics, order);
    EXPECT_EQ(tb->waitsStarted, 1);                  // the tile started the wait itself
    EXPECT_TRUE(TileShown(t));
    ASSERT_TRUE(RunUntil([&] { return !tb->waiting && tb->IsBoardStable(); }, 120));
    RunFrames(15);   // the growth and the landing bounce end
    EXPECT_EQ(t->GridPos, GridCoord(2, 2));
    EXPECT_EQ(t->transform()->localScale, Vector3(1, 1, 1));
    EXPECT_EQ(t->transform()->localPosition, b.GetLocalPos(2, 2, 0));
    EXPECT_TRUE(TileShown(t));
    ExpectAtRest(b);
}

// Portals whose exits lead back into a blocked entry stop the search instead of repeating.
TEST_F(PhysicsTest, BlockedPortalChainEnds) {
    LevelSketch s;
    s.rows = 3;
    s.cols = 3;
    s.tiles = "21 1 80  1 79 1  1 1 1";
    TestBoard* tb = Lay(s);
    BaseTile* t = B(tb).Get(0, 1);
    EXPECT_FALSE(t->CheckForFall(false));
    EXPECT_TRUE(Debug::Contains("Portal chain"));
    EXPECT_EQ(t->State(), BaseTile::STATE_ACTIVE);
    EXPECT_TRUE(Settle(tb, 60));
}

// A tile on the last active row neither falls nor slides; one without gravity stays too.
TEST_F(PhysicsTest, LastRowAndNoGravityStay) {
    LevelSketch s;
    s.rows = 3;
    s.cols = 2;
    s.tiles = "0 0  1 0  1 21";
    TestBoard* tb = Lay(s);
    BaseTile* bottom = B(tb).Get(2, 0);
    EXPECT_FALSE(bottom->CheckForFall(false));
    EXPECT_FALSE(bottom->CheckForSlide(false));
    BaseTile* mid = B(tb).Get(1, 0);
    mid->gravityEnabled = false;
    EXPECT_FALSE(mid->CheckForFall(false));
    EXPECT_FALSE(mid->CheckForSlide(true));
}
