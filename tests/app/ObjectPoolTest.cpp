/*
 * Exercises the object pools and the floating score text that lives in one of them. Tests create a
 * pool from a registered template, take objects with Spawn and give them back with Destroy, which
 * deactivates a copy and keeps it for the next taker. The floating text closes the circle by
 * itself: StartAnim resets it, frames move and fade it, and at the end it returns to its pool.
 * Real destruction happens only when a pool is recreated or cleared, and shows after a frame has
 * run.
 */
#include "app/fx/FloatingText.h"
#include "app/fx/ObjectPoolManager.h"
#include "common/GameHarness.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"

namespace {
constexpr const char* kText = "Test/FloatingText";
constexpr const char* kPuff = "Test/PoolPuff";

class ObjectPoolTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        // Templates are registered by name and may still be there from an earlier test, so each is
        // added only when missing.
        if (!Templates::Exists(kText))
            Templates::Register(kText, [] {
                GameObject* root = GameObject::Create("FloatingText");
                auto* mesh = root->AddComponent<TextMesh>();
                mesh->sharedMaterial = Material::Create("ScoreText");
                mesh->sharedMaterial->SetColor("_Color", Color::white());
                mesh->sharedMaterial->SetColor("_OutlineColor", Color::black());
                // A timer of 1 makes the whole rise last one second, which the frame counts in the
                // tests below rely on.
                root->AddComponent<FloatingText>()->timer = 1.0f;
                return root;
            });
        if (!Templates::Exists(kPuff)) Templates::Register(kPuff, [] { return GameObject::Create("Puff"); });
        pools = ObjectPoolManager::Instance();
    }
    void TearDown() override {
        // The pools are emptied while the engine is still up, before the harness takes it down.
        pools->Clear();
        GameHarness::TearDown();
    }
    static Color TextColor(GameObject* go) { return go->GetComponent<TextMesh>()->sharedMaterial->GetColor("_Color"); }
    ObjectPoolManager* pools = nullptr;
};
}  // namespace

TEST_F(ObjectPoolTest, PoolsAreLifoGrowOnDemandAndHaveANamedRoot) {
    ObjectPool* pool = pools->CreatePool(PoolId::NormalTileExplosion, kPuff, 2);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pools->GetPool(PoolId::NormalTileExplosion), pool);
    ASSERT_NE(pool->root(), nullptr);
    EXPECT_EQ(pool->root()->gameObject()->name, "ObjectPool_NormalTileExplosion");
    EXPECT_EQ(pool->root()->childCount(), 2);

    GameObject* a = pools->Spawn(PoolId::NormalTileExplosion, {1, 0, 0}, {}, false);
    GameObject* b = pools->Spawn(PoolId::NormalTileExplosion, {2, 0, 0}, {}, false);
    ASSERT_TRUE(a && b);
    // Both ready copies are out, so without leave to grow the pool answers null; the same call
    // with true makes a third copy, which then belongs to the pool like the others.
    EXPECT_EQ(pools->Spawn(PoolId::NormalTileExplosion, {}, {}, false), nullptr);
    GameObject* c = pools->Spawn(PoolId::NormalTileExplosion, {}, {}, true);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(pool->allObjects().size(), 3u);

    // a goes back first and c second, so c is handed out first and a after it.
    pools->Destroy(PoolId::NormalTileExplosion, a);
    pools->Destroy(PoolId::NormalTileExplosion, c);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(pools->Spawn(PoolId::NormalTileExplosion, {}, {}, false), c);
    EXPECT_EQ(pools->Spawn(PoolId::NormalTileExplosion, {}, {}, false), a);

    // Ids without a pool give and take nothing.
    EXPECT_EQ(pools->Spawn(PoolId::Butterfly, {}, {}, true), nullptr);
    pools->Destroy(PoolId::Butterfly, b);
    // A return to an id without a pool leaves the object untouched: b is still active.
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(ObjectPoolTest, ReturningTwiceDoesNotHandOneObjectToTwoTakers) {
    pools->CreatePool(PoolId::SelectionSegment, kPuff, 1);
    GameObject* a = pools->Spawn(PoolId::SelectionSegment, {}, {}, false);
    pools->Destroy(PoolId::SelectionSegment, a);
    // The second return must be ignored. If it put a on the ready stack again, the two calls below
    // would both receive the same object.
    pools->Destroy(PoolId::SelectionSegment, a);
    EXPECT_EQ(pools->Spawn(PoolId::SelectionSegment, {}, {}, false), a);
    EXPECT_EQ(pools->Spawn(PoolId::SelectionSegment, {}, {}, false), nullptr);
}

TEST_F(ObjectPoolTest, RecreatingOrClearingDestroysEveryCopyOnce) {
    pools->CreatePool(PoolId::LineDestroyer, kPuff, 3);
    // A Ref turns false once its object is destroyed, so it can be tested after the pool is gone,
    // where a plain pointer would dangle.
    Ref<GameObject> taken = pools->Spawn(PoolId::LineDestroyer, {}, {}, false);
    Ref<GameObject> ready = pools->GetPool(PoolId::LineDestroyer)->allObjects().back();
    ObjectPool* second = pools->CreatePool(PoolId::LineDestroyer, kPuff, 1);
    // Destruction takes effect at the end of a frame, hence the frame before the references are
    // read.
    RunFrames(1);
    EXPECT_FALSE(taken);
    EXPECT_FALSE(ready);
    EXPECT_EQ(pools->GetPool(PoolId::LineDestroyer), second);
    EXPECT_EQ(second->allObjects().size(), 1u);

    Ref<GameObject> last = second->allObjects().front();
    pools->Clear();
    EXPECT_EQ(pools->GetPool(PoolId::LineDestroyer), nullptr);
    RunFrames(1);
    EXPECT_FALSE(last);
}

TEST_F(ObjectPoolTest, FloatingTextRisesPopsFadesInStepsAndReturnsToItsPool) {
    pools->CreatePool(PoolId::FloatingText, kText, 2);
    GameObject* go = pools->Spawn(PoolId::FloatingText, {0, 3, -10}, {}, false);
    ASSERT_NE(go, nullptr);
    go->transform()->localScale = {4, 4, 4};   // whatever the taker gave it
    Color orange(1, 0.5f, 0, 1);
    go->GetComponent<FloatingText>()->StartAnim("120", orange);
    EXPECT_EQ(go->GetComponent<TextMesh>()->text, "120");
    // StartAnim sets the scale to zero itself, so the size left by the taker, 4 here, does not
    // leak into the animation.
    EXPECT_EQ(go->transform()->localScale, Vector3::zero());
    EXPECT_EQ(go->GetComponent<TextMesh>()->sharedMaterial->GetColor("_OutlineColor"), Color::white());

    RunFrames(15);   // 0.5 s: full size, alpha 1
    EXPECT_NEAR(go->transform()->localScale.x, 1, 1e-4);
    EXPECT_NEAR(TextColor(go).a, 1, 1e-4);
    EXPECT_EQ(TextColor(go).g, 0.5f);
    // From 0.5 s on, alpha drops by 0.2 every 3 frames, which is 0.1 s at 30 frames a second: 0.8
    // at 0.6 s down to 0.2 at 0.9 s.
    const float expected[] = {0.8f, 0.6f, 0.4f, 0.2f};
    for (float a : expected) {
        RunFrames(3);
        EXPECT_NEAR(TextColor(go).a, a, 1e-4);
    }
    EXPECT_TRUE(go->activeSelf());
    RunFrames(3);   // 1 s: back in the pool, 0.5 above where it started
    EXPECT_FALSE(go->activeSelf());
    EXPECT_NEAR(go->transform()->position().y, 3.5f, 1e-4);
    // At 1 s the text is returned instead of taking another step, so alpha stays at 0.2 and never
    // reaches 0.
    EXPECT_NEAR(TextColor(go).a, 0.2f, 1e-4);
    EXPECT_EQ(pools->Spawn(PoolId::FloatingText, {}, {}, false), go);
}

TEST_F(ObjectPoolTest, WhiteTextGetsABlackOutlineAndNearlyWhiteDoesNot) {
    pools->CreatePool(PoolId::FloatingText, kText, 2);
    GameObject* a = pools->Spawn(PoolId::FloatingText, {}, {}, false);
    GameObject* b = pools->Spawn(PoolId::FloatingText, {}, {}, false);
    a->GetComponent<FloatingText>()->StartAnim("1", Color::white());
    // The outline turns black for pure white alone; a blue of 0.9999 already counts as a colour
    // and gets the white outline.
    b->GetComponent<FloatingText>()->StartAnim("2", Color(1, 1, 0.9999f, 1));
    EXPECT_EQ(a->GetComponent<TextMesh>()->sharedMaterial->GetColor("_OutlineColor"), Color::black());
    EXPECT_EQ(b->GetComponent<TextMesh>()->sharedMaterial->GetColor("_OutlineColor"), Color::white());
}

TEST_F(ObjectPoolTest, TextTakenAgainBeforeItsRiseEndedIsNotSentBackEarly) {
    // With a single copy, the second Spawn is bound to give the same object, still carrying
    // whatever the first rise left on it.
    pools->CreatePool(PoolId::FloatingText, kText, 1);
    GameObject* go = pools->Spawn(PoolId::FloatingText, {}, {}, false);
    go->GetComponent<FloatingText>()->StartAnim("1", Color::white());
    RunFrames(20);
    pools->Destroy(PoolId::FloatingText, go);          // returned early (a scene change sweeps them)
    ASSERT_EQ(pools->Spawn(PoolId::FloatingText, {}, {}, false), go);
    go->GetComponent<FloatingText>()->StartAnim("2", Color::white());
    // 40 frames have now passed since the first start, beyond its 30, but only 20 since the
    // second. A leftover first rise would have put the text away here.
    RunFrames(20);   // the first rise would have ended by now
    EXPECT_TRUE(go->activeSelf());
    // 31 frames after the second start its own second is over, and the text goes back.
    RunFrames(11);
    EXPECT_FALSE(go->activeSelf());
}
