/*
 * Plays the daily wheel in simulated time and samples its effects at chosen moments: the glow
 * round the slices, today's marker, the dust bags, the dust trail and the delayed notice. Each
 * test opens the wheel on a set streak day, steps frames or seconds, and reads positions, colours
 * and particle states from the live objects. Waits add up from the opening, the wheel's rest or
 * the effect's start, so changing one shifts every later check in that test. Closing destroys the
 * window, so tests that outlast it hold a Ref and expect it to turn false.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "WheelFixture.h"
#include "effects/ImagesFlip.h"
#include "effects/LinearMoveAround.h"
#include "effects/Pulsate.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/widgets/FillBar.h"

class WheelEffectsTest : public WheelFixture {
protected:
    // Slice takes one-based numbers, the same numbering getWinningIndex uses, hence the loop from
    // 1 up to and including the child count.
    static std::vector<FillPie*> Slices(SpinWheelStage2* s) {
        std::vector<FillPie*> out;
        for (int i = 1; i <= s->wheelSpin->transform()->childCount(); ++i) out.push_back(Slice(s->wheelSpin.get(), i));
        return out;
    }
    // Callers use the result unchecked, so every slice's border effect must hold a
    // LinearMoveAround.
    static LinearMoveAround* Runner(FillPie* pie) { return pie->borderEffect->GetComponentInChildren<LinearMoveAround>(true); }
    // A border that is fading still counts until its object is switched off.
    static int ActiveBorders(SpinWheelStage2* s) {
        int n = 0;
        for (FillPie* p : Slices(s)) n += p->borderEffect->activeSelf();
        return n;
    }
    // One emitting system anywhere below the object is enough; an object without particle systems
    // gives false.
    static bool Emitting(GameObject* go) {
        for (ParticleSystem* ps : go->GetComponentsInChildren<ParticleSystem>(true))
            if (ps->isEmitting()) return true;
        return false;
    }
};

TEST_F(WheelEffectsTest, BorderGlowRunsOneLapRoundEverySliceWhenTheWheelOpens) {
    SpinWheelStage2* s = OpenOnDay(3);
    ASSERT_TRUE(s);
    // This wait and the next bracket the glow's start at 1.5 s: no border is lit at 1.3 s, and all
    // of them are at 1.6 s.
    RunSeconds(1.3);
    const float scale = s->transform()->lossyScale().x;   // grown to its full size by now
    EXPECT_EQ(ActiveBorders(s), 0);
    RunSeconds(0.3);
    const auto pies = Slices(s);
    ASSERT_EQ(ActiveBorders(s), static_cast<int>(pies.size()));
    for (FillPie* p : pies) {
        EXPECT_EQ(Runner(p)->speed, 6);
        EXPECT_EQ(Runner(p)->numLaps, 1);
    }
    // The spark of the first slice runs its edge: it stays on the slice's outline and moves.
    LinearMoveAround* run = Runner(pies[0]);
    Transform* path = run->path.get();
    // Distance from a point to the closed outline. The point is projected onto each edge, with t
    // clamped so that beyond an end the corner counts: for an edge from (0,0) to (2,0) and the
    // point (3,1), t is 6/4, clamped to 1, and the distance is about 1.41. The modulus joins the
    // last corner to the first. Neighbouring corners must differ, since the division is by the
    // edge's squared length.
    auto offPath = [path](Vector3 p) {
        float best = 1e9f;
        for (int i = 0; i < path->childCount(); ++i) {
            const Vector3 a = path->GetChild(i)->position(), b = path->GetChild((i + 1) % path->childCount())->position();
            const Vector3 ab = b - a;
            const float t = std::clamp(Vector3::Dot(p - a, ab) / Vector3::Dot(ab, ab), 0.0f, 1.0f);
            best = std::min(best, (a + ab * t - p).magnitude());
        }
        return best;
    };
    float perimeter = 0;
    for (int i = 0; i < path->childCount(); ++i)
        perimeter += (path->GetChild((i + 1) % path->childCount())->position() - path->GetChild(i)->position()).magnitude();
    // Length over the glow's speed of 6 units a second, so an outline of 12 units takes 2 s.
    const double lap = perimeter / 6;
    ASSERT_LT(lap + 0.3, 2.1 * scale);   // the lap ends inside the glow's time
    double elapsed = 1.6;                // since the wheel opened; the glow began at 1.5
    Vector3 last = run->transform()->position();
    float travelled = 0;
    // Half a lap's worth of frames, which keeps the spark moving throughout the loop: a lap of 2 s
    // gives 30.
    const int frames = static_cast<int>(lap * 0.5 * 30);   // the harness steps 30 frames a second
    for (int i = 0; i < frames; ++i) {
        RunFrames(1);
        const Vector3 p = run->transform()->position();
        EXPECT_LT(offPath(p), 0.02f);
        // Straight steps cut the corners slightly, so the total is checked against 0.3 of the
        // outline although about half is run.
        travelled += (p - last).magnitude();
        last = p;
    }
    // The waits below subtract this clock. With a lap of 2 s it goes from 1.6 to 2.6, so the wait
    // until 1.5 + 2 + 0.1 = 3.6 lasts 1 s.
    elapsed += frames / 30.0;
    EXPECT_GT(travelled, perimeter * 0.3f);
    // One lap and the spark rests; once the glow's time is up the borders fade and get
    // their idle run back.
    RunSeconds(1.5 + lap + 0.1 - elapsed);
    elapsed = 1.5 + lap + 0.1;
    for (FillPie* p : pies) EXPECT_EQ(Runner(p)->laps, 1);
    const Vector3 rested = run->transform()->localPosition;
    RunFrames(3);
    EXPECT_EQ(run->transform()->localPosition, rested);
    // Ends just after the glow's time, which grows with the window's scale. The idle speed and
    // endless laps are back by then; the borders get another 1.6 s to fade and switch off.
    RunSeconds(1.5 + 2.1 * scale + 0.05 - elapsed);
    EXPECT_EQ(run->speed, 20);
    EXPECT_EQ(run->numLaps, -1);
    RunSeconds(1.6);
    EXPECT_EQ(ActiveBorders(s), 0);
}

TEST_F(WheelEffectsTest, BorderGlowStopsWhenTheWheelIsFlungAndTheWinnerGlowsAgain) {
    SpinWheelStage2* s = OpenOnDay(3);
    ASSERT_TRUE(s);
    RunSeconds(1.7);
    ASSERT_GT(ActiveBorders(s), 0);
    Fling(s->wheelSpin.get());
    // Two frames after the fling the glow would still have time left, so idle values here mean the
    // fling itself ended it.
    RunFrames(2);
    for (FillPie* p : Slices(s)) {
        EXPECT_EQ(Runner(p)->speed, 20);
        EXPECT_EQ(Runner(p)->numLaps, -1);
    }
    RunSeconds(1);
    EXPECT_EQ(ActiveBorders(s), 0);
    ASSERT_TRUE(RunUntilRest(s));
    RunSeconds(0.3);
    // Only the winning slice's border shows, at full strength after the earlier fade-out.
    FillPie* won = Slice(s->wheelSpin.get(), s->wheelSpin->getWinningIndex());
    EXPECT_EQ(ActiveBorders(s), 1);
    ASSERT_TRUE(won->borderEffect->activeSelf());
    EXPECT_NEAR(won->borderEffect->GetComponent<SpriteRenderer>()->color.a, 1.0f, 1e-4f);
}

TEST_F(WheelEffectsTest, TodaysDayMarkerPulsesAndMovesThereOnlyWhileTheWheelIsOpen) {
    // With three days spun, a stored login three days back makes day 4 due, and one two days back
    // makes day 3 today's, already spun. The today field is a zero-based child index, so day 4 is
    // 3.
    struct Case {
        const char* name;
        int daysSpun;
        int daysAgo;
        int today;
        bool open;
    };
    for (const Case& c : {Case{"day 4 due", 3, 3, 3, true}, Case{"day 3 spun", 3, 2, 2, false}}) {
        SCOPED_TRACE(c.name);
        UserData* ud = UserData::Instance();
        ud->lastLoginPerDay = (Clock::Now() - TimeSpan::FromDays(c.daysAgo)).ticks;
        ud->continousDaysLoggedIn = c.daysSpun;
        Ref<SpinWheelStage2> s(UIManager::Instance()->ShowDailySpin(2, nullptr, nullptr));
        ASSERT_TRUE(s);
        RunSeconds(2.5);
        EXPECT_EQ(s->_isLocked, c.open ? 0 : 1);
        Transform* numbers = s->barNumbers->transform();
        std::vector<float> top(numbers->childCount(), 0);
        std::vector<float> rest(numbers->childCount(), 0);
        // A visible number may be caught in mid-pulse, so its resting size comes from Pulsate's
        // stored initial scale; a hidden one gives its current scale.
        for (int i = 0; i < numbers->childCount(); ++i)
            rest[i] = numbers->GetChild(i)->gameObject()->activeInHierarchy()
                          ? numbers->GetChild(i)->gameObject()->GetComponent<Pulsate>()->initialScale.x
                          : numbers->GetChild(i)->localScale.x;
        // Three seconds of frames, from which the largest size of each number is kept.
        for (int f = 0; f < 90; ++f) {
            RunFrames(1);
            for (int i = 0; i < numbers->childCount(); ++i) top[i] = std::max(top[i], numbers->GetChild(i)->localScale.x);
        }
        for (int i = 0; i < numbers->childCount(); ++i) {
            auto* p = numbers->GetChild(i)->gameObject()->GetComponent<Pulsate>();
            ASSERT_TRUE(p);
            const bool pulsing = c.open && i == c.today;
            EXPECT_EQ(p->scaling, pulsing ? 1.3f : 1.0f) << i;
            // Sampling by frames can miss the exact peak, hence the 2% margin: a resting size of 1
            // must peak between 1.28 and 1.32. Numbers that stand still get a far tighter one.
            if (pulsing) EXPECT_NEAR(top[i], rest[i] * 1.3f, 0.02f * rest[i]) << i;
            else EXPECT_NEAR(top[i], rest[i], 1e-4f) << i;
            // Days still to come flip between their number and its glow; spun days do not.
            auto* flip = numbers->GetChild(i)->gameObject()->GetComponent<ImagesFlip>();
            ASSERT_TRUE(flip);
            EXPECT_EQ(flip->enabled(), i >= c.daysSpun) << i;
            EXPECT_EQ(flip->otherImage->activeSelf(), i >= c.daysSpun) << i;
        }
        const Vector3 marker = s->currentDayEffect->transform()->position();
        const Vector3 day = s->daysCounter->transform()->GetChild(c.today)->position();
        EXPECT_NEAR(marker.x, day.x, 1e-3f);
        EXPECT_NEAR(marker.y, day.y, 1e-3f);
        EXPECT_EQ(Emitting(s->currentDayEffect.get()), c.open);
        if (c.open) {
            // After the spin the wheel locks and the pulse ends.
            Fling(s->wheelSpin.get());
            ASSERT_TRUE(RunUntilRest(s.get()));
            RunFrames(1);
            EXPECT_EQ(numbers->GetChild(c.today)->gameObject()->GetComponent<Pulsate>()->scaling, 1.0f);
        }
        s->OnDefaultButtonPressed();
        // The window must be gone before the next case rewrites the login data and opens its own.
        RunSeconds(12);
        ASSERT_FALSE(s);
    }
}

TEST_F(WheelEffectsTest, TwelfthDayDustBagsBurstAndTheDustIsPaidOnceEvenWhenClosedEarly) {
    // A negative time lets the celebration run out by itself. Closing at 3.6 s falls after the
    // bags have started to burst, and closing at 1 s falls before it.
    for (float closeAt : {-1.0f, 3.6f, 1.0f}) {
        SCOPED_TRACE(closeAt);
        SpinWheelStage2* opened = OpenOnDay(12);
        ASSERT_TRUE(opened);
        Ref<SpinWheelStage2> s(opened);
        ASSERT_TRUE(s->isLastDay);
        // Every slice gets the same 25 dust, so the sum does not depend on where the wheel stops.
        for (FillPie* p : Slices(opened)) {
            p->powerupName = "magic";
            p->caption->text = "25";
        }
        const int before = UserData::Instance()->fairyDust;
        Animator* bags = s->fairyDustBags->GetComponent<Animator>();
        GameObject* lastDay = s->daysCounter->transform()->GetChild(11)->gameObject();
        EXPECT_EQ(bags->speed, 0);
        Fling(s->wheelSpin.get());
        ASSERT_TRUE(RunUntilRest(opened));
        if (closeAt > 0) {
            RunSeconds(closeAt);
            s->OnDefaultButtonPressed();
            // Read before another frame runs: closing pays at once. The same sum after 14 more
            // seconds shows that nothing pays it a second time.
            EXPECT_EQ(UserData::Instance()->fairyDust, before + 25);
            RunFrames(2);
            EXPECT_FALSE(Emitting(lastDay));   // the day bar's sparkle ends with the window
            RunSeconds(14);
            EXPECT_FALSE(s);
            EXPECT_EQ(UserData::Instance()->fairyDust, before + 25);
            continue;
        }
        RunSeconds(2.9);
        // The bags stay frozen at 2.9 s after rest, play at 3.1 s and are frozen again at 4.1 s.
        EXPECT_EQ(bags->speed, 0);
        RunSeconds(0.2);
        EXPECT_EQ(bags->speed, 1.3f);
        EXPECT_TRUE(Emitting(lastDay));
        RunSeconds(1.0);
        EXPECT_EQ(bags->speed, 0);
        ParticleSystem* fireworks = s->gameObject()->FindChild("FireworksSmall")->GetComponent<ParticleSystem>();
        EXPECT_TRUE(fireworks->isPlaying());
        EXPECT_EQ(fireworks->startLifetime, 0.8f);
        RunSeconds(0.7);
        EXPECT_NEAR(s->fairyDustBags->transform()->GetChild(0)->gameObject()->GetComponent<SpriteRenderer>()->color.a, 0, 1e-4f);
        EXPECT_FALSE(Emitting(lastDay));
        RunSeconds(14);
        EXPECT_FALSE(s);   // the 12th day's window closes by itself
        EXPECT_EQ(UserData::Instance()->fairyDust, before + 25);
    }
}

TEST_F(WheelEffectsTest, DustTrailFliesItsBendToTheEndAndSettlesThere) {
    SpinWheelStage2* s = OpenOnDay(3);
    ASSERT_TRUE(s);
    GameObject* trail = s->trailEffect.get();
    const float z = trail->transform()->position().z;
    // The ends have depths of 7 and -3 so that a trail taking its depth from them would show; it
    // has to keep its own.
    const Vector3 start(-2, -1, 7), end(2, 1, -3);
    s->MoveDustEffect(start, end);
    RunFrames(2);
    EXPECT_TRUE(Emitting(trail));
    auto at = [trail] { return trail->transform()->position(); };
    EXPECT_NEAR((at() - Vector3(start.x, start.y, z)).magnitude(), 0, 0.3f);
    EXPECT_NEAR(at().z, z, 1e-4f);
    RunSeconds(0.97);
    // Halfway it stands off the straight line, to the left of the way.
    const Vector3 way = end - start, off = at() - Vector3(start.x, start.y, z);
    // Signed distance from the straight line, positive to the left: the 2D cross product over the
    // way's length. The way is (4, 2), about 4.47 long. A point on the line, such as an offset of
    // (2, 1), gives 0, while (1.5, 1.5) gives 3 / 4.47, about 0.67, above the required 0.45.
    const float side = (way.x * off.y - way.y * off.x) / std::hypot(way.x, way.y);
    EXPECT_GT(side, 0.1f * std::hypot(way.x, way.y));
    EXPECT_NEAR(at().z, z, 1e-4f);
    RunSeconds(0.5);
    // Still on its way at about 1.5 s; it has arrived by 2.1 s but goes on emitting, and by 2.6 s
    // the particles have stopped too.
    EXPECT_GT((at() - Vector3(end.x, end.y, z)).magnitude(), 0.05f);
    RunSeconds(0.55);
    EXPECT_NEAR((at() - Vector3(end.x, end.y, z)).magnitude(), 0, 1e-3f);
    EXPECT_TRUE(Emitting(trail));
    RunSeconds(0.55);
    EXPECT_NEAR((at() - Vector3(end.x, end.y, z)).magnitude(), 0, 1e-3f);
    EXPECT_FALSE(Emitting(trail));
}

TEST_F(WheelEffectsTest, DelayedWinWindowOpensTheDustNoticeAfterItsDelayAndNotOnceTheWheelHasGone) {
    SpinWheelStage2* s = OpenOnDay(3);
    ASSERT_TRUE(s);
    s->ShowDelayedWinWindow();
    // The two waits bracket the delay: nothing at 1.1 s, the notice open by 1.25 s.
    RunSeconds(1.1);
    EXPECT_EQ(Top(), "SpinWheelStage2");
    RunSeconds(0.15);
    EXPECT_EQ(Top(), "YouWonFairyDust");
    UIManager::Instance()->CloseCurrentWindow();
    RunSeconds(1);

    Ref<SpinWheelStage2> again(Wheel());
    ASSERT_TRUE(again);
    again->ShowDelayedWinWindow();
    again->OnDefaultButtonPressed();
    // Far longer than the delay, so a notice still pending from the closed wheel would have
    // appeared by now.
    RunSeconds(3);
    EXPECT_FALSE(again);
    EXPECT_NE(Top(), "YouWonFairyDust");
}
