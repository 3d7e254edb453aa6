#include "app/input/UIInputEvent.h"
#include "board/kinds/GoalTile.h"
#include "board/objects/NormalTile.h"
#include "board/BoardFixture.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

Routine AwaitUnlock(BaseBoard* b, bool* done) {
    co_await b->WaitForUnlock();
    *done = true;
}

bool Shown(BaseTile* t) {
    auto* sr = t->gameObject()->GetComponent<SpriteRenderer>();
    return sr && sr->enabled();
}

}  // namespace

class ControllerTest : public BoardFixture {};

TEST_F(ControllerTest, HoldCounterNeverBelowZero) {
    TestBoard* tb = Lay(LevelSketch{});
    tb->Unlock();
    EXPECT_EQ(tb->lockCount, 0);
    EXPECT_TRUE(Debug::Contains("unlock fail, lock count already 0"));
    tb->Lock();
    tb->Unlock();
    EXPECT_EQ(tb->lockCount, 0);
}

// The wait ends at the first end of frame with the count at 0, never in the frame it starts.
TEST_F(ControllerTest, WaitForUnlockLastsPastItsStartFrame) {
    TestBoard* tb = Lay(LevelSketch{});
    bool done = false;
    tb->StartRoutine(AwaitUnlock(tb, &done));
    EXPECT_FALSE(done);
    RunFrames(1);
    EXPECT_TRUE(done);

    done = false;
    tb->Lock();
    tb->Lock();
    tb->Unlock();
    tb->StartRoutine(AwaitUnlock(tb, &done));
    RunFrames(3);
    EXPECT_FALSE(done);
    tb->Unlock();
    EXPECT_FALSE(done);
    RunFrames(1);
    EXPECT_TRUE(done);
}

// Unstable while anything moves, is breaking, the board scrolls, or an empty cell can fill.
TEST_F(ControllerTest, StabilityTest) {
    struct Case {
        const char* what;
        const char* tiles;
        bool stable;
    };
    const Case cases[] = {
        {"full board", "1 1 1  1 1 1  1 1 1", true},
        {"empty cell in row 0", "1 0 1  1 1 1  1 1 1", false},
        {"hole under fixed tiles", "1 1 1  21 21 21  1 0 1", true},
        {"hole a movable tile can slide into", "1 1 1  1 21 21  1 0 1", false},
        {"hole under nothing", "21 21 21  21 0 21  1 0 1", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LevelSketch s;
        s.rows = 3;
        s.cols = 3;
        s.tiles = k.tiles;
        TestBoard* tb = Lay(s);
        EXPECT_EQ(tb->IsBoardStable(), k.stable);
        Destroy(tb->gameObject());
        RunFrames(1);
    }
    LevelSketch s;
    s.rows = 3;
    s.cols = 3;
    s.tiles = "1 1 1  1 1 1  1 1 1";
    TestBoard* tb = Lay(s);
    ASSERT_TRUE(tb->IsBoardStable());
    tb->scrolling = true;
    EXPECT_FALSE(tb->IsBoardStable());
    EXPECT_FALSE(tb->IsHeavyBoardStable());
    tb->scrolling = false;
    BaseTile* t = B(tb).Get(1, 1);
    t->State(BaseTile::STATE_FALLING);
    EXPECT_FALSE(tb->IsBoardStable());
    t->State(BaseTile::STATE_ACTIVE);
    t->isBeingDestroyed = true;
    EXPECT_FALSE(tb->IsBoardStable());
}

// A drop item with an empty cell below or diagonally below keeps the heavy pass going until
// it has slid once.
TEST_F(ControllerTest, HeavyStability) {
    LevelSketch s;
    s.rows = 3;
    s.cols = 2;
    s.tiles = "0 0  10 1  1 0";
    TestBoard* tb = Lay(s);
    EXPECT_FALSE(tb->IsHeavyBoardStable());
    B(tb).Get(1, 0)->hasSlided = true;
    EXPECT_TRUE(tb->IsHeavyBoardStable());
}

// A tile that another has replaced in its cell stops being drawn at the end of the frame; the
// object itself stays.
TEST_F(ControllerTest, GhostTileIsHidden) {
    LevelSketch s;
    s.rows = 2;
    s.cols = 2;
    s.tiles = "1 1  1 1";
    TestBoard* tb = Lay(s);
    RunFrames(1);
    BaseTile* old = B(tb).Get(1, 1);
    ASSERT_TRUE(Shown(old));
    auto* fresh = tb->SpawnTile<NormalTile>(1, 1, TileColors::Red, true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(Shown(old));
    RunFrames(1);
    EXPECT_FALSE(Shown(old));
    EXPECT_TRUE(Shown(fresh));
    EXPECT_TRUE(old->gameObject()->activeInHierarchy());
    // A tile whose cell lies off the grid is a ghost too.
    BaseTile* stray = B(tb).Get(0, 0);
    stray->GridPos = GridCoord(5, 5);
    RunFrames(1);
    EXPECT_FALSE(Shown(stray));
}

// The hit test finds the tile under a pointer position and consumes the event.
TEST_F(ControllerTest, TouchedObject) {
    LevelSketch s;
    s.rows = 3;
    s.cols = 3;
    s.tiles = "1 2 3  4 5 6  1 2 3";
    TestBoard* tb = Lay(s);
    RunFrames(1);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    BaseTile* t = B(tb).Get(1, 2);
    Vector3 screen = cam->WorldToScreenPoint(t->transform()->position());
    UIInputEvent down(UIInputEvent::POINTER_DOWN_EVENT, screen.x, screen.y, Vector2(0, 0));
    EXPECT_EQ(tb->GetTouchedObject<BaseTile>(&down), t);
    Vector3 outside = cam->WorldToScreenPoint(t->transform()->position() + Vector3(20, 0, 0));
    UIInputEvent miss(UIInputEvent::POINTER_DOWN_EVENT, outside.x, outside.y, Vector2(0, 0));
    EXPECT_EQ(tb->GetTouchedObject<BaseTile>(&miss), nullptr);
}

// A level that did not load is not laid: the board logs it and goes back to the map.
TEST_F(ControllerTest, FailedLevelIsNotLaid) {
    auto level = std::make_shared<LevelData>();
    EXPECT_FALSE(level->LoadFromText("broken", "<map width=\"3\"", false));
    TestBoard* tb = MakeBoard(level);
    EXPECT_FALSE(tb->LoadLevel());
    EXPECT_TRUE(Debug::Contains("level not laid"));
    RunUntil([] { return SceneManager::ActiveSceneName() == "saga"; }, 200);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "saga");
}
