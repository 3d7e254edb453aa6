/*
 * Runs four visual effect components through simulated frames and checks what they leave behind:
 * scales, positions, active flags and particle playback. Each test builds its own small object
 * tree, adds the component, sets its public fields and lets frames or seconds pass before reading
 * the result. The two transform checks that need exact equality at rest sit after the effect's
 * full running time.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "common/GameHarness.h"
#include "effects/BranchGrow2.h"
#include "effects/FingerTrail.h"
#include "effects/LinearMoveAround.h"
#include "effects/Pulsate.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

class DecorationsTest : public GameHarness {
protected:
    // Corners become children in list order, so the child index is the number that currentPoint
    // reports.
    static Transform* Path(std::initializer_list<Vector3> corners) {
        GameObject* p = GameObject::Create("Path");
        for (Vector3 c : corners) GameObject::Create("Corner", p->transform())->transform()->localPosition = c;
        return p->transform();
    }
};

TEST_F(DecorationsTest, PulsateSwellsOnlyOnceScalingIsSet) {
    GameObject* go = GameObject::Create("Dot");
    auto* p = go->AddComponent<Pulsate>();
    RunFrames(30);
    EXPECT_EQ(go->transform()->localScale, Vector3::one());
    p->SetScaling(1.2f, 0);
    float top = 0;
    // The peak is collected frame by frame, because the scale swells and shrinks again and its
    // last value alone would say nothing. No frame has to land exactly on the peak, hence the
    // tolerance of 0.01.
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        top = std::max(top, go->transform()->localScale.x);
    }
    EXPECT_NEAR(top, 1.2f, 0.01f);
}

TEST_F(DecorationsTest, LinearMoveAroundRunsBackwardsStopsAfterItsLapsAndSurvivesAPointPath) {
    GameObject* go = GameObject::Create("Glow");
    auto* m = go->AddComponent<LinearMoveAround>();
    m->path = Path({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    m->speed = -3;   // 3 units a second against the corner order
    m->numLaps = 1;
    RunFrames(2);
    EXPECT_EQ(m->currentPoint, 0);
    // At 3 units a second this covers about 1.2 units. The side from corner 0 to corner 3 is 1
    // long, so corner 3 is passed and corner 2, at 2 units, is not.
    RunSeconds(0.4);
    EXPECT_EQ(m->currentPoint, 3);   // from corner 0 to the last corner first
    // A lap is 4 units, or about 1.33 seconds. The whole run would be enough for two laps, so a
    // count of 1 shows that numLaps holds.
    RunSeconds(3);
    EXPECT_EQ(m->laps, 1);
    const Vector3 stopped = go->transform()->position();
    RunSeconds(1);
    EXPECT_EQ(go->transform()->position(), stopped);

    // Paths with zero-length sides: all corners in one place, a single corner, and a first side
    // without length. Dividing by such a length would turn the position into NaN or infinity.
    for (auto corners : {std::initializer_list<Vector3>{{2, 2, 0}, {2, 2, 0}, {2, 2, 0}},
                         std::initializer_list<Vector3>{{5, 5, 0}}, std::initializer_list<Vector3>{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}}) {
        GameObject* g = GameObject::Create("Still");
        auto* s = g->AddComponent<LinearMoveAround>();
        s->path = Path(corners);
        s->speed = 5;
        RunSeconds(1);
        const Vector3 p = g->transform()->position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

TEST_F(DecorationsTest, BranchGrow2StartedBeforeItsStartGrowsEveryChildToItsRestScale) {
    GameObject* go = GameObject::Create("Branch");
    GameObject* leaf = GameObject::Create("Leaf", go->transform());
    leaf->transform()->localScale = {2, 2, 1};
    leaf->AddComponent<SpriteRenderer>();
    auto* b = go->AddComponent<BranchGrow2>();
    // No frame has run yet, so the leaf must be hidden by this call itself, and its rest scale of
    // 2 must survive to be grown back to.
    b->StartAnim(0);
    EXPECT_FALSE(leaf->activeSelf());
    RunSeconds(2);
    EXPECT_TRUE(leaf->activeSelf());
    EXPECT_NEAR(leaf->transform()->localScale.x, 2, 1e-3f);
}

TEST_F(DecorationsTest, FingerTrailReachesItsTargetInItsTravelTime) {
    GameObject* go = GameObject::Create("Finger");
    GameObject* streak = GameObject::Create("trail", go->transform());
    GameObject* drop = GameObject::Create("main_drop", streak->transform());
    auto* ps = drop->AddComponent<ParticleSystem>();
    auto* child = GameObject::Create("sparks", drop->transform())->AddComponent<ParticleSystem>();
    // With playOnAwake off, any playing seen later comes from the trail's own calls.
    ps->playOnAwake = child->playOnAwake = false;
    auto* f = go->AddComponent<FingerTrail>();
    RunFrames(1);
    ASSERT_EQ(f->tr.get(), streak);
    ASSERT_EQ(f->ps.get(), ps);
    f->Deactivate();
    EXPECT_FALSE(streak->activeSelf());
    EXPECT_FALSE(ps->isPlaying());
    f->Activate();
    EXPECT_TRUE(streak->activeSelf());
    EXPECT_TRUE(ps->isPlaying() && child->isPlaying());
    // Stopped again, so that StartMoving has to restart both particle systems by itself.
    f->Deactivate();

    f->travelTime = 1.2f;
    const Vector3 target(4, -2, 1);
    f->StartMoving(target, Color::white(), false);
    EXPECT_TRUE(ps->isPlaying() && child->isPlaying());
    RunSeconds(0.6);
    // An exponential ease-out covers nearly all the way in half the time, yet is not there.
    const float left = (target - go->transform()->position()).magnitude();
    EXPECT_LT(left, 0.1f * target.magnitude());
    EXPECT_GT(left, 0);
    // That makes 1.22 seconds, just past the travel time. The exact comparison needs the effect to
    // land on the target, not merely come close to it.
    RunSeconds(0.62);
    EXPECT_EQ(go->transform()->position(), target);
}
