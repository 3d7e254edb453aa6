/*
 * Starts tweens on fresh objects, runs a chosen number of frames and compares the values reached,
 * the callbacks made and the tweens left over. The numbers rest on frames of 1/30 s, so 15 frames
 * are half a second. Starting a tween returns a handle, on which the tests chain easing, delay and
 * callbacks and which they can ask later whether it is still active.
 */
#include <cmath>
#include "common/GameHarness.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"

namespace {
class TweenTest : public GameHarness {
protected:
    // Sets the local position, which is also the world position, as the object gets no parent.
    GameObject* Make(const char* name, Vector3 pos = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->localPosition = pos;
        return go;
    }
};
}  // namespace

TEST_F(TweenTest, MoveAdvancesWithGameTimeAndLandsExactlyThenCompletesOnce) {
    GameObject* go = Make("a");
    int completions = 0;
    float lastProgress = -1;
    TweenHandle h = TweenService::Move(go, {3, 0, 0}, 1.0f)
                        .OnComplete([&] { ++completions; })
                        .OnUpdate([&](float p) { lastProgress = p; });
    RunFrames(15);
    // No ease is set, so progress is even: 15 of 30 frames bring x to 3 * 0.5 = 1.5.
    EXPECT_NEAR(go->transform()->position().x, 1.5f, 1e-3);
    EXPECT_NEAR(lastProgress, 0.5f, 1e-3);
    EXPECT_TRUE(h.IsActive());
    RunFrames(15);
    // Compared for equality: the last step has to set the target itself, as a sum of steps could
    // miss it by rounding.
    EXPECT_EQ(go->transform()->position(), (Vector3{3, 0, 0}));
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(lastProgress, 1);
    EXPECT_FALSE(h.IsActive());
    RunFrames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenService::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayedRelativeMoveStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    GameObject* parent = Make("parent", {10, 0, 0});
    GameObject* go = GameObject::Create("child", parent->transform());
    // The delay takes 15 frames and the move another 15, so after the 10 + 4 frames below the
    // tween has not yet touched the object.
    TweenService::MoveLocalBy(go, {0, 2, 0}, 0.5f).SetDelay(0.5f);
    RunFrames(10);
    go->transform()->localPosition = {1, 1, 0};   // moved by someone else during the delay
    RunFrames(4);
    EXPECT_EQ(go->transform()->localPosition, (Vector3{1, 1, 0}));
    RunFrames(16);
    // The start is read when the delay ends: 1 + 2 = 3. Read at the call, it would give 0 + 2 = 2.
    EXPECT_NEAR(go->transform()->localPosition.y, 3, 1e-5);
    EXPECT_NEAR(go->transform()->position().x, 11, 1e-5);

    TweenService::Move(go, {0, 0, 0}, 0.2f);   // world target under a moved parent
    RunFrames(6);
    EXPECT_EQ(go->transform()->position(), (Vector3{0, 0, 0}));
    // The parent stands at x 10, so world 0 is local -10.
    EXPECT_NEAR(go->transform()->localPosition.x, -10, 1e-5);
}

TEST_F(TweenTest, EasingCurvesHaveTheirShapes) {
    // Walks the enumerators from Linear to InOutBounce as numbers, so an ease added between them
    // is covered too. The ends must be exact even where the formula only comes near: 1 - 2^(-10t)
    // is about 0.999 at t = 1.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 0), 0) << e;
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 1), 1) << e;
    }
    struct Case { Ease ease; float t, expected; };
    // Values worked out by hand: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125. OutBounce first touches
    // 1 at t = 1 / 2.75, and InBounce is its mirror image, so it is 0 at one minus that.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},    {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::OutExpo, 0.5f, 1 - std::pow(2.0f, -5.0f)},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)}, {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::OutBounce, 1 / 2.75f, 1},  {Ease::InBounce, 1 - 1 / 2.75f, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-4) << static_cast<int>(c.ease);
    // Back and elastic overshoot: out-back passes 1 before settling, in-back dips below 0.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.6f), 1.05f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f), -0.05f);
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

TEST_F(TweenTest, OvershootingEaseCarriesTheValuePastTheTarget) {
    GameObject* go = Make("pop");
    go->transform()->localScale = {0, 0, 0};
    float peak = 0;
    // From 0 to 1 the scale equals the eased value itself. The peak is collected on the way
    // because the overshoot is gone by the end, where the scale is exactly 1.
    TweenService::Scale(go, {1, 1, 1}, 0.5f).SetEase(Ease::OutBack).OnUpdate([&](float) {
        peak = std::max(peak, go->transform()->localScale.x);
    });
    RunFrames(15);
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(go->transform()->localScale, Vector3::one());
}

TEST_F(TweenTest, PathsBendThroughOrTowardTheirMiddlePoint) {
    const std::vector<Vector3> pts = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    GameObject* through = Make("through");
    GameObject* bezier = Make("bezier");
    // The same three points mean different routes: this one passes through the middle point and
    // reaches y 2, while the Bezier curve is only drawn toward it and reaches 0.5 * 2 = 1.
    TweenService::MovePath(through, pts, 1.0f);
    TweenService::MoveBezier(bezier, pts, 1.0f);
    RunFrames(15);
    // Halfway along a symmetric curve is its top.
    EXPECT_NEAR(through->transform()->position().x, 1, 0.02);
    EXPECT_NEAR(through->transform()->position().y, 2, 0.02);
    EXPECT_NEAR(bezier->transform()->position().y, 1, 0.02);
    RunFrames(15);
    EXPECT_EQ(through->transform()->position(), pts.back());
    EXPECT_EQ(bezier->transform()->position(), pts.back());

    // Doubled end points (a common way to write a spline) change nothing of the route.
    TweenPath doubled(TweenPath::Kind::Through, {{0, 0, 0}, {0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {2, 0, 0}});
    TweenPath plain(TweenPath::Kind::Through, pts);
    // Compared at equal t, so the doubled points may not take up a share of the time either.
    for (float t : {0.25f, 0.5f, 0.8f}) EXPECT_NEAR(Vector3::Distance(doubled.Evaluate(t), plain.Evaluate(t)), 0, 1e-4);
}

TEST_F(TweenTest, AlphaFadesTheWholeTreeFromAStartValueKeepingTints) {
    GameObject* root = Make("root");
    auto* sprite = root->AddComponent<SpriteRenderer>("tile");
    // Red on purpose: the fade may change alpha only, so r 1 and g 0 must survive it.
    sprite->color = Color(1, 0, 0, 1);
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    // An inactive child has to fade with the rest, or it would show at the wrong alpha once
    // switched on.
    hidden->SetActive(false);
    auto* text = hidden->AddComponent<TextMesh>();
    auto* group = root->AddComponent<CanvasGroup>();

    // With four arguments the start value comes first: the fade begins at 0 although the sprite's
    // alpha is 1.
    TweenService::Alpha(root, 0, 1, 1.0f);
    RunFrames(15);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3);
    EXPECT_NEAR(text->color.a, 0.5f, 1e-3);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3);
    EXPECT_EQ(sprite->color.r, 1);
    EXPECT_EQ(sprite->color.g, 0);
    RunFrames(15);
    EXPECT_EQ(sprite->color.a, 1);
    EXPECT_EQ(group->alpha, 1);

    // A colour tween tints renderers and leaves canvas groups alone.
    TweenService::ColorTo(root, Color(1, 1, 1, 0), 0.5f);
    RunFrames(15);
    // All four channels reach the target, alpha included, while the group's alpha stays at 1.
    EXPECT_EQ(sprite->color, Color(1, 1, 1, 0));
    EXPECT_EQ(text->color, Color(1, 1, 1, 0));
    EXPECT_EQ(group->alpha, 1);
}

TEST_F(TweenTest, ZeroTimeTweenAppliesInTheFrameItWasMade) {
    GameObject* go = Make("a");
    auto* sprite = go->AddComponent<SpriteRenderer>("s");
    bool done = false;
    // Three arguments are object, target and time, so both the target alpha and the time are 0;
    // one frame must apply the value and report completion.
    TweenService::Alpha(go, 0, 0).OnComplete([&] { done = true; });
    RunFrames(1);
    EXPECT_EQ(sprite->color.a, 0);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, ValueRotationAndScaleTweens) {
    GameObject* go = Make("a");
    float value = 0;
    // A value tween may run without an object to belong to.
    TweenService::Value(nullptr, 10, 20, 0.5f, [&](float v) { value = v; }).SetEase(Ease::InQuad);
    TweenService::RotateZ(go, 180, 0.5f);
    // Runs beside the turn about z on the same object; the two must not overwrite each other's
    // axis.
    TweenService::RotateAround(go, {1, 0, 0}, 90, 0.5f);
    RunFrames(8);
    // 8 of 15 frames squared is about 0.28, so the value is near 12.8; even progress would already
    // be past 15.
    EXPECT_GT(value, 10);
    EXPECT_LT(value, 15);   // eased in: slower at first
    RunFrames(7);
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_NEAR(go->transform()->localEulerAngles.z, 180, 1e-4);
    EXPECT_NEAR(go->transform()->localEulerAngles.x, 90, 1e-4);
}

TEST_F(TweenTest, CancelStopsWithoutCompletion) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    int completions = 0;
    TweenService::Move(a, {1, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    TweenService::Scale(a, {2, 2, 2}, 0.5f).OnComplete([&] { ++completions; });
    TweenService::Move(b, {1, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    RunFrames(3);
    // Ends both tweens of this object, the move and the scale, and leaves the other object's
    // alone; so only one completion is counted below.
    TweenService::Cancel(a);
    EXPECT_FALSE(TweenService::IsTweening(a));
    EXPECT_TRUE(TweenService::IsTweening(b));
    RunFrames(20);
    EXPECT_EQ(completions, 1);
    // Stays where 3 of 15 frames had brought it, about 0.2, rather than jumping to the target.
    EXPECT_LT(a->transform()->localPosition.x, 0.5f);

    TweenHandle h = TweenService::Move(b, {5, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    // Belongs to no object, so cancelling by object could not reach it; CancelAll must.
    TweenService::Value(nullptr, 0, 1, 0.5f, [](float) {}).OnComplete([&] { ++completions; });
    TweenService::CancelAll();
    EXPECT_FALSE(h.IsActive());
    RunFrames(20);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenService::ActiveCount(), 0);
}

TEST_F(TweenTest, TweenWhoseTargetIsDestroyedEndsSilently) {
    GameObject* go = Make("a");
    go->AddComponent<SpriteRenderer>("s");
    GameObject* owner = Make("owner");
    int calls = 0;
    TweenService::Move(go, {1, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    TweenService::Alpha(go, 0, 1.0f).OnComplete([&] { ++calls; });
    // The owner gives the value tween a lifetime: destroying it must end the tween as it does for
    // a moved or faded object.
    TweenHandle value = TweenService::Value(owner, 0, 1, 1.0f, [&](float) {}).OnComplete([&] { ++calls; });
    RunFrames(5);
    int updatesAfterDestroy = 0;
    // Set on a tween already running, just before its owner goes, so it counts only the updates
    // from here on.
    value.OnUpdate([&](float) { ++updatesAfterDestroy; });
    Destroy(go);
    Destroy(owner);
    // With the 5 frames before, this is past the 30 that a full second takes, so a surviving tween
    // would have called its completion.
    RunFrames(40);
    EXPECT_EQ(calls, 0);
    EXPECT_LE(updatesAfterDestroy, 1);   // at most the step in the frame of the Destroy call
    EXPECT_EQ(TweenService::ActiveCount(), 0);
    EXPECT_FALSE(value.IsActive());
}

TEST_F(TweenTest, CompletionMayChainANewTweenOnTheSameObject) {
    GameObject* go = Make("a");
    bool back = false;
    TweenService::MoveLocal(go, {1, 0, 0}, 0.2f).OnComplete([&] {
        // Made inside a completion callback, so the service has to accept a new tween while it is
        // busy stepping.
        TweenService::MoveLocal(go, {0, 0, 0}, 0.2f).OnComplete([&] { back = true; });
    });
    RunFrames(6);
    EXPECT_NEAR(go->transform()->localPosition.x, 1, 1e-5);
    // 0.2 s is 6 frames for each way. The return trip must end on frame 12, so it may not lose a
    // frame between the two.
    RunFrames(6);
    EXPECT_TRUE(back);
    EXPECT_EQ(go->transform()->localPosition.x, 0);
}

TEST_F(TweenTest, GameTimeTweensStopAtTimeScaleZeroUnlessTheyIgnoreIt) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    TweenService::MoveLocal(a, {1, 0, 0}, 1.0f);
    TweenService::MoveLocal(b, {1, 0, 0}, 1.0f).SetIgnoreTimeScale();
    // Set after both tweens were made: the scale is read as they run, not fixed at the start.
    // Frames go on, but game time stands still.
    Time::timeScale = 0;
    RunFrames(15);
    EXPECT_EQ(a->transform()->localPosition.x, 0);
    EXPECT_NEAR(b->transform()->localPosition.x, 0.5f, 1e-3);
}

TEST_F(TweenTest, ServiceStartsEmptyAfterABoot) {
    GameObject* go = Make("a");
    TweenService::Init(800);
    // Five seconds is far longer than the test runs, so only the reboot can have emptied the
    // service.
    TweenService::Move(go, {1, 0, 0}, 5.0f);
    EXPECT_EQ(TweenService::ActiveCount(), 1);
    Reboot();
    EXPECT_EQ(TweenService::ActiveCount(), 0);
    // Two frames with the emptied service show that stepping still works after the reboot.
    RunFrames(2);
}
