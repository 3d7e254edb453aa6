/*
 * Runs the animated effects by themselves: the easing bar, butterfly trails, pop-up texts, the
 * unrolling banner and selection lines. The pooled effects follow one path: make the pool, spawn
 * from it, start the effect, let time pass where it needs some, then count what the pool can hand
 * out again. That count shows whether an effect is still out, which is how its end is timed. The
 * bar is driven by hand, one FixedUpdate per step.
 */
#include "app/fx/ObjectPoolManager.h"
#include "board/look/BigFloatingText.h"
#include "board/look/SelectionSegment.h"
#include "effects/ButterflyTrail.h"
#include "effects/FlavourTextAnim.h"
#include "effects/ProgressBar.h"
#include "engine/render/UIRect.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "hud/HudFixture.h"

namespace {
class EffectsTest : public HudFixture {};

// Takes one object out of the pool. The tests create that pool first, and it is the effect itself
// that later gives the object back.
GameObject* Spawn(PoolId id) { return ObjectPoolManager::Instance()->Spawn(id, Vector3(0, 0, 0), Vector3(0, 0, 0), false); }
}  // namespace

TEST_F(EffectsTest, TheProgressBarEasesATenthOfTheGapPerStepOrJumps) {
    GameObject* go = GameObject::Create("bar");
    auto* bar = go->AddComponent<ProgressBar>();
    bar->SetPercent(0.5f);
    bar->FixedUpdate();
    // The bar starts at 0.01, so the gap to 0.5 is 0.49 and a tenth of it, 0.049, brings the bar
    // to 0.059.
    EXPECT_NEAR(bar->displayedPercent, 0.059f, 1e-5);
    EXPECT_NEAR(go->transform()->localScale.x, 0.059f, 1e-5);
    for (int i = 0; i < 9; ++i) bar->FixedUpdate();
    // Ten steps in all: each leaves nine tenths of the gap, so 0.49 shrinks to about 0.171 and the
    // bar stands near 0.329.
    EXPECT_NEAR(bar->displayedPercent, 0.5f - 0.49f * std::pow(0.9f, 10), 1e-4);
    // The shown value as a new target leaves the old target in force.
    float shown = bar->displayedPercent;
    bar->SetPercent(shown);
    EXPECT_FLOAT_EQ(bar->targetPercent, 0.5f);
    // With jump set, one step covers the whole gap; easing would have reached only about 0.396.
    bar->jump = true;
    bar->SetPercent(1);
    bar->FixedUpdate();
    EXPECT_FLOAT_EQ(bar->displayedPercent, 1);
}

TEST_F(EffectsTest, TheSecondStarEmitterRunsFromAFifthOfATenth) {
    GameObject* go = GameObject::Create("bar");
    auto* ps = GameObject::Create("stars", go->transform())->AddComponent<ParticleSystem>();
    auto* bar = go->AddComponent<ProgressBar>();
    bar->starParticles2 = Ref<ParticleSystem>(ps);
    // No FixedUpdate runs in this test, so the emitter follows the value given to SetPercent and
    // not the eased bar. It is off at 0.04, and 0.05 itself already counts as enough.
    bar->SetPercent(0.04f);
    EXPECT_FALSE(ps->emissionEnabled);
    bar->SetPercent(0.05f);
    EXPECT_TRUE(ps->emissionEnabled);
}

TEST_F(EffectsTest, AButterflyTrailBurstsOnceAndGoesBackToItsPoolAfterArriving) {
    ObjectPoolManager::Instance()->CreatePool(PoolId::ButterflyTrail, "Effects/ButterflyTrail", 2);
    GameObject* go = Spawn(PoolId::ButterflyTrail);
    ASSERT_NE(go, nullptr);
    auto* trail = go->GetComponent<ButterflyTrail>();
    GameObject* butterfly = GameObject::Create("butterfly", trail->butterflyContainer.get());
    // The Ref turns false once its object is destroyed, so the butterfly's end can be checked
    // where a raw pointer would dangle.
    Ref<GameObject> fly(butterfly);
    trail->butterfly = fly;
    trail->StartMoving(Vector3(10, 0, 0), true, true, 1.5f);
    EXPECT_FLOAT_EQ(trail->dropEmitter->emissionRate, 5);
    RunFrames(2);
    EXPECT_FALSE(fly) << "with the default burst distance the butterfly goes at the first step";
    EXPECT_EQ(trail->explosionParticles->particleCount(), 30);
    // The burst is used up, so the trail cannot burst a second time on arrival.
    EXPECT_FALSE(trail->Explodes());
    ObjectPool* pool = ObjectPoolManager::Instance()->GetPool(PoolId::ButterflyTrail);
    // Counted while the trail is out, so its return shows as exactly one more.
    int ready = pool->availableCount();
    RunSeconds(1.5);
    EXPECT_EQ(pool->availableCount(), ready) << "not back before 0.5 s after arriving";
    EXPECT_FALSE(trail->dropEmitter->emissionEnabled);
    // The flight takes 1.5 s and the wait after it 0.5 s, so the trail is due at about 2 s; this
    // run ends at about 2.1 s.
    RunSeconds(0.6);
    EXPECT_EQ(pool->availableCount(), ready + 1);
}

TEST_F(EffectsTest, ATrailWithoutBurstLeavesItsButterfly) {
    ObjectPoolManager::Instance()->CreatePool(PoolId::ButterflyTrail, "Effects/ButterflyTrail", 1);
    auto* trail = Spawn(PoolId::ButterflyTrail)->GetComponent<ButterflyTrail>();
    Ref<GameObject> fly(GameObject::Create("butterfly", trail->butterflyContainer.get()));
    trail->butterfly = fly;
    trail->StartMoving(Vector3(0, 6, 0), false, false, 0.8f);
    // Long enough for the 0.8 s flight to end. The butterfly hangs in the trail's container, so it
    // must have been carried along to y = 6.
    RunSeconds(1);
    EXPECT_TRUE(fly);
    EXPECT_NEAR(fly->transform()->position().y, 6, 1e-3);
}

TEST_F(EffectsTest, APoppingBigTextIsBackInItsPoolAtScaleOneAfterItsAnimation) {
    // A bare text with one shadow and no banner, so that Activate plays the scale animation, not
    // the unrolling tested further down.
    Templates::Register("Test/BigText", [] {
        GameObject* root = GameObject::Create("BigText");
        root->AddComponent<TextMesh>()->text = "old";
        GameObject* shadow = GameObject::Create("shadow", root->transform());
        auto* big = root->AddComponent<BigFloatingText>();
        big->shadows.push_back(Ref<TextMesh>(shadow->AddComponent<TextMesh>()));
        return root;
    });
    ObjectPoolManager::Instance()->CreatePool(PoolId::BigFloatingText, "Test/BigText", 1);
    GameObject* go = Spawn(PoolId::BigFloatingText);
    auto* big = go->GetComponent<BigFloatingText>();
    big->SetString("Great");
    EXPECT_EQ(big->shadows[0]->text, "Great");
    big->Activate();
    // Activate sets the scale to zero at once, before any frame, so the text never flashes at full
    // size.
    EXPECT_EQ(go->transform()->localScale, Vector3(0, 0, 0));
    // Someone writing the text itself: the shadows follow the next frame.
    go->GetComponent<TextMesh>()->text = "Wow";
    RunFrames(1);
    EXPECT_EQ(big->shadows[0]->text, "Wow");
    ObjectPool* pool = ObjectPoolManager::Instance()->GetPool(PoolId::BigFloatingText);
    // Brackets the end of the animation: the text is still out at about 1.4 s and back by about
    // 1.6 s.
    RunSeconds(1.4);
    EXPECT_EQ(pool->availableCount(), 0);
    RunSeconds(0.2);
    EXPECT_EQ(pool->availableCount(), 1);
    // The scale is restored on return, so the next user of the pooled object does not inherit a
    // leftover one.
    EXPECT_EQ(go->transform()->localScale, Vector3(1, 1, 1));
}

TEST_F(EffectsTest, SegmentModesScaleWidthAndScrollSpeed) {
    GameObject* go = Instantiate("Effects/SelectionSegment", Vector3(0, 0, 0), Vector3(0, 0, 0));
    auto* seg = go->GetComponent<SelectionSegment>();
    auto* lr = go->GetComponent<LineRenderer>();
    seg->SetPoints(Vector3(0, 0, 0), Vector3(1, 1, 0));
    EXPECT_EQ(lr->positionCount(), 2);
    // The normal width, taken before any mode is set. Double and thin are both measured against
    // it, so modes replace each other and do not pile up: thin after double is 0.5 of it, not 0.6.
    float w = lr->startWidth;
    seg->SetModeDouble();
    EXPECT_FLOAT_EQ(lr->startWidth, w * 1.2f);
    EXPECT_FLOAT_EQ(seg->_speedX, seg->speedX * 2);
    seg->SetModeThin();
    EXPECT_FLOAT_EQ(lr->endWidth, w * 0.5f);
    EXPECT_FLOAT_EQ(seg->_speedX, seg->speedX * 0.5f);
    seg->SetModeNormal();
    Vector2 before = seg->offset;
    RunFrames(1);
    // speedX is the unscaled speed, so this also shows that normal mode has undone the halving
    // from thin mode.
    EXPECT_NEAR(seg->offset.x - before.x, seg->speedX * Time::deltaTime, 1e-5);
}

TEST_F(EffectsTest, ASegmentGoesBackToItsPoolAtOnce) {
    ObjectPoolManager::Instance()->CreatePool(PoolId::SelectionSegment, "Effects/SelectionSegment", 1);
    GameObject* go = Spawn(PoolId::SelectionSegment);
    // No frame runs before the checks, so the object is switched off and handed back inside this
    // call.
    go->GetComponent<SelectionSegment>()->DelayedDestroy();
    EXPECT_EQ(ObjectPoolManager::Instance()->GetPool(PoolId::SelectionSegment)->availableCount(), 1);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(EffectsTest, TheBannerUnrollsFromNothingAndGivesItsTextBackToThePool) {
    ObjectPoolManager::Instance()->CreatePool(PoolId::BigFloatingText, "Effects/BigFloatingTextBanner", 1);
    ObjectPool* pool = ObjectPoolManager::Instance()->GetPool(PoolId::BigFloatingText);
    // The pool holds a single object, so the second round gets the same one again and shows that
    // its width starts from 0 once more.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        GameObject* go = Spawn(PoolId::BigFloatingText);
        ASSERT_NE(go, nullptr);
        auto* big = go->GetComponent<BigFloatingText>();
        big->SetString("Sweet");
        big->Activate();
        EXPECT_EQ(go->transform()->localScale, Vector3(2, 2, 2));
        auto* banner = go->GetComponentInChildren<FlavourTextAnim>(true);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->GetComponent<UIRect>()->size.x, 0);
        RunSeconds(1.0);
        EXPECT_GT(banner->GetComponent<UIRect>()->size.x, 0);
        // After one second the banner is fully open at its original width, while its text is still
        // out of the pool.
        EXPECT_NEAR(banner->GetComponent<UIRect>()->size.x, banner->originalW, 1e-3);
        EXPECT_EQ(pool->availableCount(), 0);
        EXPECT_TRUE(RunUntil([pool] { return pool->availableCount() == 1; }, 150));
    }
}
