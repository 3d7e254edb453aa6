/*
 * Drives an animator frame by frame through a small state machine and checks which state is
 * current, how far it has played and what its tracks write. SetUp builds a model with one child
 * and a new controller; the tests then set parameters or call Play, run frames and read the
 * result. A frame lasts 1/30 s (15 frames are 0.5 s), and the frame counts follow from the state
 * lengths. A parameter picks a transition only when a frame runs, while Play changes the current
 * state at once.
 */
#include <memory>
#include "common/GameHarness.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace {
using Mode = AnimCondition::Mode;

// idle (loop 1 s) --"jump" trigger--> jump (0.5 s) --exit--> idle; any --"scared" bool--> hide;
// idle --speedValue > 2--> run
std::shared_ptr<AnimatorController> MakeController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("jump", AnimParamType::Trigger);
    c->AddParameter("scared", AnimParamType::Bool);
    c->AddParameter("speedValue", AnimParamType::Float);
    c->AddParameter("idleanim", AnimParamType::Int);
    // Keys are pairs of time and value: y rises from 0 to 1 at 0.5 s and is back at 0 after 1 s,
    // so the loop closes without a step.
    c->AddState("idle", 1.0f, true).Track(AnimProperty::PositionY, {{0, 0}, {0.5f, 1}, {1, 0}});
    c->AddState("jump", 0.5f, false).Track(AnimProperty::ScaleXY, {{0, 1}, {0.5f, 2}});
    c->AddState("run", 1.0f, true);
    // The last argument names the child whose alpha is animated, so it must match the name given
    // to the child in SetUp.
    c->AddState("hide", 1.0f, false).Track(AnimProperty::Alpha, {{0, 1}, {1, 0}}, "Body");
    c->AddState("dance", 1.0f, true);
    c->AddTransition("idle", "jump").When("jump");
    // No parameter guards this transition: it is taken once the jump has played through, at
    // normalised time 1.
    c->AddTransition("jump", "idle").ExitTime(1);
    // The one transition with a duration: for 0.5 s, or 15 frames, both states are involved and
    // idle is still reported as current.
    c->AddTransition("idle", "run").When("speedValue", Mode::Greater, 2).Duration(0.5f);
    c->AddTransition("idle", "dance").When("idleanim", Mode::Equals, 2);
    // An empty source name makes the transition apply from whatever state is current.
    c->AddTransition("", "hide").When("scared");
    return c;
}

class AnimatorTest : public GameHarness {
protected:
    // The base SetUp comes first because objects are created in the engine it prepares. No state
    // is played here, so a test that calls no Play starts in idle.
    void SetUp() override {
        GameHarness::SetUp();
        go = GameObject::Create("model");
        body = GameObject::Create("Body", go->transform());
        sprite = body->AddComponent<SpriteRenderer>("body");
        anim = go->AddComponent<Animator>();
        anim->controller = MakeController();
    }
    GameObject* go = nullptr;
    GameObject* body = nullptr;
    SpriteRenderer* sprite = nullptr;
    Animator* anim = nullptr;
};
}  // namespace

TEST_F(AnimatorTest, DefaultStateLoopsAndDrivesItsTrack) {
    RunFrames(15);   // 0.5 s
    EXPECT_EQ(anim->GetCurrentStateName(), "idle");
    EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 0.5f, 1e-3);
    EXPECT_NEAR(go->transform()->localPosition.y, 1, 1e-3);
    // 45 frames make 1.5 s: one full loop and half of the second, which is the key with y = 1
    // again.
    RunFrames(30);
    // Normalised time counts loops; the track starts over each loop.
    EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 1.5f, 1e-3);
    EXPECT_NEAR(go->transform()->localPosition.y, 1, 1e-3);
}

TEST_F(AnimatorTest, TriggerFiresOnceAndExitTimeReturns) {
    RunFrames(2);
    anim->SetTrigger("jump");
    RunFrames(1);
    EXPECT_EQ(anim->GetCurrentStateName(), "jump");
    EXPECT_FALSE(anim->GetBool("jump"));   // used up
    RunFrames(15);                          // past the 0.5 s jump
    EXPECT_EQ(anim->GetCurrentStateName(), "idle");
    // Idle animates only the y position, so nothing writes the scale after the jump and its 2
    // stays.
    EXPECT_NEAR(go->transform()->localScale.x, 2, 1e-3);   // the jump's last key holds
}

TEST_F(AnimatorTest, ParametersPickTransitionsAndCrossFadesReportTransition) {
    // The condition is strictly greater than 2, so 1 leaves idle current and 3 starts the
    // cross-fade.
    anim->SetFloat("speedValue", 1);
    RunFrames(3);
    EXPECT_EQ(anim->GetCurrentStateName(), "idle");
    anim->SetFloat("speedValue", 3);
    RunFrames(1);
    EXPECT_TRUE(anim->IsInTransition());
    EXPECT_EQ(anim->GetCurrentStateName(), "idle");   // the source until the cross-fade ends
    EXPECT_EQ(anim->GetNextStateName(), "run");
    RunFrames(15);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_EQ(anim->GetCurrentStateName(), "run");

    anim->Play("idle");
    anim->SetInteger("idleanim", 2);
    // Left at 3, this parameter would still satisfy the transition from idle to run and compete
    // with the one to dance.
    anim->SetFloat("speedValue", 0);
    RunFrames(1);
    EXPECT_EQ(anim->GetCurrentStateName(), "dance");
    EXPECT_EQ(anim->GetInteger("idleanim"), 2);   // ints and bools are not used up

    anim->SetBool("scared", true);
    // 16 frames are 0.53 s, which takes alpha from 1 to about 0.47. The tolerance of 0.05 also
    // covers a state that begins one frame later, at 0.5.
    RunFrames(16);
    EXPECT_EQ(anim->GetCurrentStateName(), "hide");
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.05f);   // the alpha track reaches the child by path
}

TEST_F(AnimatorTest, PlayJumpsToATimeAndSpeedScalesPlayback) {
    // The last argument is the normalised start time. It can be read back before a frame has run.
    anim->Play("run", 0, 0.25f);
    EXPECT_EQ(anim->GetCurrentStateName(), "run");
    EXPECT_FLOAT_EQ(anim->GetCurrentNormalizedTime(), 0.25f);
    anim->speed = 2;
    // 0.1 s at speed 2 advances the 1 s state by 0.2, from 0.25 to 0.45.
    RunFrames(3);   // 0.1 s at double speed
    EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 0.45f, 1e-3);
    // Playing the current state again without a time lets it play on.
    anim->Play("run");
    EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 0.45f, 1e-3);
    anim->speed = 0;
    RunFrames(10);
    EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 0.45f, 1e-3);

    // An unknown name is reported in the log and leaves the current state playing.
    anim->Play("nowhere");
    EXPECT_TRUE(Debug::Contains("no state named nowhere"));
    EXPECT_EQ(anim->GetCurrentStateName(), "run");
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndStartsOverWhenEnabledAgain) {
    anim->Play("run");
    RunFrames(3);
    anim->SetEnabled(false);
    float held = anim->GetCurrentNormalizedTime();
    RunFrames(5);
    EXPECT_FLOAT_EQ(anim->GetCurrentNormalizedTime(), held);
    anim->SetEnabled(true);
    RunFrames(1);
    // Run was current when the animator was disabled, so finding idle shows that enabling goes
    // back to the default state.
    EXPECT_EQ(anim->GetCurrentStateName(), "idle");

    // A copy shares the definition and starts from the default state.
    GameObject* copy = Instantiate(go);
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->controller, anim->controller);
    RunFrames(1);
    EXPECT_EQ(copied->GetCurrentStateName(), "idle");
}

TEST_F(AnimatorTest, StateEventsFireEachTimeTheirPointIsPassed) {
    auto c = std::make_shared<AnimatorController>();
    int steps = 0;
    // The callback writes to a local variable by reference, so frames may run with this controller
    // only while the test body is still active.
    c->AddState("walk", 0.5f, true).Event(0.25f, [&](GameObject*) { ++steps; });
    // The controller from SetUp has no walk state, so it must be replaced before Play looks the
    // name up.
    anim->controller = c;
    anim->Play("walk", 0, 0);
    // 30 frames are 1 s, two passes through the 0.5 s state, so the event point is crossed twice.
    RunFrames(30);   // two loops
    EXPECT_EQ(steps, 2);
}
