/*
 * Checks a pool that hands out copies of a template or of a live object and takes them back. Spawn
 * activates and places a copy, Despawn deactivates it and makes it ready again, and Clear destroys
 * the ready copies and those still in use. Destruction is only complete after a frame, so tests
 * that destroy something run one before they look.
 */
#include "common/GameHarness.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/pool/GameObjectPool.h"

namespace {
class GameObjectPoolTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        // SetUp runs before each test, and the template may still be registered from an earlier
        // one.
        if (!Templates::Exists("Test/Puff")) Templates::Register("Test/Puff", [] { return GameObject::Create("Puff"); });
        root = GameObject::Create("root")->transform();
    }
    Transform* root = nullptr;
};
}  // namespace

TEST_F(GameObjectPoolTest, LastReturnedIsTakenFirstAndThePoolGrowsOnDemand) {
    // The two copies are made in advance, inactive and under the given parent.
    GameObjectPool pool("Test/Puff", root, 2);
    EXPECT_EQ(pool.availableCount(), 2);
    for (GameObject* g : pool.AllObjects()) {
        EXPECT_FALSE(g->activeSelf());
        EXPECT_EQ(g->transform()->parent(), root);
    }
    GameObject* a = pool.Spawn({1, 2, 3}, {0, 0, 45});
    GameObject* b = pool.Spawn({}, {});
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->position(), (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(a->transform()->eulerAngles().z, 45);
    // Both copies are out. The last argument decides whether an empty pool may make another one:
    // false gives null, true brings the total to 3.
    EXPECT_EQ(pool.Spawn({}, {}, false), nullptr);
    GameObject* c = pool.Spawn({}, {}, true);
    EXPECT_NE(c, nullptr);
    EXPECT_EQ(pool.totalCount(), 3);

    // Returned in the order a, b, so b is on top and comes out first.
    EXPECT_TRUE(pool.Despawn(a));
    EXPECT_TRUE(pool.Despawn(b));
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(pool.Spawn({}, {}), b);
    EXPECT_EQ(pool.Spawn({}, {}), a);
}

TEST_F(GameObjectPoolTest, ReturningTwiceOrAStrangerChangesNothing) {
    GameObjectPool pool("Test/Puff", root, 1);
    GameObject* a = pool.Spawn({}, {});
    EXPECT_TRUE(pool.Despawn(a));
    EXPECT_FALSE(pool.Despawn(a));
    // Had the second return been accepted, the count would be 2 and two takers would share one
    // object.
    EXPECT_EQ(pool.availableCount(), 1);
    EXPECT_EQ(pool.Spawn({}, {}), a);
    EXPECT_EQ(pool.Spawn({}, {}, false), nullptr);   // not handed to a second taker

    GameObject* stranger = GameObject::Create("stranger");
    EXPECT_FALSE(pool.Despawn(stranger));
    // An object the pool did not make is left as it was, not deactivated.
    EXPECT_TRUE(stranger->activeSelf());
}

TEST_F(GameObjectPoolTest, ClearDestroysEveryCopyOnceAndSkipsCopiesDestroyedElsewhere) {
    GameObjectPool pool("Test/Puff", root, 3);
    GameObject* taken = pool.Spawn({}, {});
    GameObject* gone = pool.Spawn({}, {});
    pool.Despawn(gone);
    Destroy(gone);   // destroyed by someone else while ready
    RunFrames(1);
    // Of three copies two were taken and one came back, leaving two ready. One of those was
    // destroyed, so one remains.
    EXPECT_EQ(pool.availableCount(), 1);
    GameObject* next = pool.Spawn({}, {});
    EXPECT_NE(next, nullptr);
    EXPECT_NE(next, taken);

    // The plain pointers dangle after Clear, so these references are taken first; they test false
    // once their object is destroyed.
    Ref<GameObject> t(taken), n(next);
    pool.Clear();
    // The pool forgets its copies at once, before the frame that finishes destroying them.
    EXPECT_EQ(pool.totalCount(), 0);
    RunFrames(1);
    EXPECT_FALSE(t);
    EXPECT_FALSE(n);
    EXPECT_EQ(root->childCount(), 0);
}

TEST_F(GameObjectPoolTest, PoolOfALiveObjectCopiesIt) {
    GameObject* original = GameObject::Create("Spark");
    original->transform()->localScale = {2, 2, 2};
    GameObjectPool pool(original, nullptr, 1);
    GameObject* copy = pool.Spawn({5, 0, 0}, {});
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->transform()->localScale, (Vector3{2, 2, 2}));

    // An unknown template does not fail when the pool is built; it shows up as null from Spawn.
    GameObjectPool missing("Test/NoSuchTemplate", nullptr, 2);
    EXPECT_EQ(missing.Spawn({}, {}), nullptr);
}
