// The daily streak's clock, the 12th day's end of the streak and the wheel's video road.
#include <gtest/gtest.h>
#include "WheelFixture.h"
#include "engine/Time.h"
#include "engine/render/TextMesh.h"
#include "store/PlayerProfile.h"
#include "ui/buttons/UIButton.h"
#include "ui/messages/UITimedMessage.h"

namespace {
DateTime StreakMoment(int day, int h, int m = 0, int s = 0) { return DateTime::FromParts(2026, 3, day, h, m, s); }
std::string StreakTextOf(GameObject* panel, const char* path) {
    GameObject* g = panel ? panel->FindChild(path) : nullptr;
    TextMesh* t = g ? g->GetComponent<TextMesh>() : nullptr;
    return t ? t->text : std::string("<none>");
}
}  // namespace

class WheelStreakRulesTest : public WheelFixture {};

// Started at 10:00 with three days spun: the fourth day falls due at 10:00 three days later,
// not at a midnight before it.
TEST_F(WheelStreakRulesTest, TheNextSpinFallsDueAtTheStreakStartPlusItsDays) {
    UserData* ud = UserData::Instance();
    ud->lastLoginPerDay = StreakMoment(1, 10).ticks;
    ud->continousDaysLoggedIn = 3;
    struct Case { DateTime now; bool locked; int64_t days; double secondsLeft; };
    for (Case c : {Case{StreakMoment(3, 23, 59), true, 2, 10 * 3600 + 60},
                   Case{StreakMoment(4, 0, 1), true, 2, 10 * 3600 - 60},   // past midnight: still locked
                   Case{StreakMoment(4, 9, 59, 59), true, 2, 1},
                   Case{StreakMoment(4, 10), false, 3, 0},
                   Case{StreakMoment(4, 18), false, 3, -8 * 3600},
                   Case{StreakMoment(5, 10), false, 4, -24 * 3600},        // a day missed
                   Case{StreakMoment(1, 9), true, -1, 73 * 3600}}) {       // the clock set back
        SCOPED_TRACE(c.now.ToIsoString());
        Clock::UseFake(c.now);
        EXPECT_EQ(SpinWheelStage2::IsLocked(), c.locked);
        EXPECT_EQ(PlayerProfile::DaysSinceStreakStart(), c.days);
        EXPECT_DOUBLE_EQ(PlayerProfile::TimeTillNextDailySpin(false).TotalSeconds(), c.secondsLeft);
    }
    EXPECT_EQ(ud->lastLoginPerDay, StreakMoment(1, 10).ticks) << "reading the clock moves no streak start";

    // The window one second before: locked, counting down the last second; then open in place.
    Clock::UseFake(StreakMoment(4, 9, 59, 59));
    ASSERT_TRUE(UIManager::Instance()->ShowDailySpin(2, nullptr, nullptr));
    RunSeconds(1.5);
    SpinWheelStage2* s = Wheel();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->_isLocked, 1);
    EXPECT_EQ(StreakTextOf(s->timeMessage.get(), "Canvas/TimerText"), "00:01");
    EXPECT_NE(StreakTextOf(s->timeMessage.get(), "Canvas/TimerMessage").find('4'), std::string::npos)
        << StreakTextOf(s->timeMessage.get(), "Canvas/TimerMessage");
    Clock::Advance(TimeSpan::FromSeconds(1));
    RunFrames(3);
    EXPECT_EQ(s->_isLocked, 0);
    EXPECT_TRUE(s->mustIncrementDays);

    // No streak: one starts at this moment, and the next spin is a day away.
    ud->lastLoginPerDay = 0;
    EXPECT_DOUBLE_EQ(PlayerProfile::TimeTillNextDailySpin(false).TotalDays(), 1.0);
    EXPECT_EQ(ud->lastLoginPerDay, Clock::Now().ticks);
    EXPECT_EQ(ud->continousDaysLoggedIn, 1);
}

// The 12th day's prize: the day is counted at once (it is saved with the prize), the streak
// cleared 5 s after the prize's steps, the window closes, and a reopen the same day is day 1.
TEST_F(WheelStreakRulesTest, TheTwelfthDayClearsTheStreakSoASameDayReopenIsDayOne) {
    SpinWheelStage2* s = OpenOnDay(12);
    ASSERT_TRUE(s);
    RunSeconds(1.5);
    ASSERT_EQ(s->_isLocked, 0);
    ASSERT_TRUE(s->isLastDay);
    UserData* ud = UserData::Instance();
    const int64_t start = ud->lastLoginPerDay;
    Fling(s->wheelSpin.get());
    ASSERT_TRUE(RunUntilRest(s));
    const double rest = Time::time;
    EXPECT_EQ(ud->continousDaysLoggedIn, 12);
    EXPECT_EQ(ud->lastLoginPerDay, start);

    Ref<SpinWheelStage2> ref(s);
    ASSERT_TRUE(RunUntil([ud] { return ud->lastLoginPerDay == 0; }, 1200));
    EXPECT_NEAR(Time::time - rest, 10.2, 0.1) << "cleared 5 s after the streak step at 5.2 s";
    ASSERT_TRUE(RunUntil([ref] { return !ref || Top() != "SpinWheelStage2"; }, 300)) << "the window closes then";
    RunSeconds(2);
    EXPECT_FALSE(SpinWheelStage2::IsLocked());

    // The clearing is saved: a relaunch the same day opens the wheel on day 1 of a new streak.
    Relaunch();
    EXPECT_EQ(UserData::Instance()->lastLoginPerDay, 0);
    ASSERT_TRUE(UIManager::Instance()->ShowDailySpin(2, nullptr, nullptr));
    RunFrames(2);
    SpinWheelStage2* again = Wheel();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isFirstDay);
    EXPECT_FALSE(again->isLastDay);
    EXPECT_EQ(again->_isLocked, 0);
    EXPECT_EQ(UserData::Instance()->continousDaysLoggedIn, 1);
}

// No screen opens modes 1 and 2 and the button stays hidden: driven here as a caller would,
// through SetWheelMode and the button's own press.
TEST_F(WheelStreakRulesTest, TheVideoRoadSaysNoVideoAndComesBackToTheLock) {
    struct Case { SpinWheelStage2::WheelMode mode; const char* first; const char* second; };
    for (Case c : {Case{SpinWheelStage2::WheelModeFreeSpinAfterVideo, "Free", "Video"},
                   Case{SpinWheelStage2::WheelModeFreeSpinForFreeMoves, "Free moves", ""}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Reboot();
        Boot();
        UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE);
        SpinWheelStage2::SetWheelMode(c.mode);
        SpinWheelStage2* s = OpenOnDay(2);
        ASSERT_TRUE(s);
        RunSeconds(1.5);
        GameObject* video = s->playVideoButton.get();
        ASSERT_TRUE(video);
        EXPECT_FALSE(video->activeSelf()) << "the window keeps its video button hidden";
        const std::vector<TextMesh*> texts = video->GetComponentsInChildren<TextMesh>(true);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0]->text, c.first);
        EXPECT_EQ(texts[1]->text, c.second);
        if (c.mode == SpinWheelStage2::WheelModeFreeSpinForFreeMoves) {
            EXPECT_FLOAT_EQ(texts[0]->transform()->localPosition.y, 0.12f);
            EXPECT_FLOAT_EQ(texts[0]->transform()->localScale.x, 1.2f);
        }

        // The press, as the button would deliver it.
        video->GetComponent<UIButton>()->OnPress.Invoke();
        RunFrames(1);
        auto* message = dynamic_cast<UITimedMessage*>(UIManager::Instance()->GetCurrentWindow());
        ASSERT_TRUE(message);
        EXPECT_EQ(message->messageText->text, Locale::GetString("NO_VIDEO"));
        EXPECT_EQ(message->duration, 3);
        RunSeconds(1.6);
        EXPECT_FALSE(video->activeSelf());
        // Mode 1 shows its countdown panel; mode 2 only for a player who qualifies (not this one).
        EXPECT_EQ(s->timeMessage->activeSelf(), s->CanShowTimeMessage());
        EXPECT_EQ(s->timeMessage->activeSelf(), c.mode == SpinWheelStage2::WheelModeFreeSpinAfterVideo);
        EXPECT_EQ(SpinWheelStage2::wheelMode, c.mode) << "no unlock without a video";
        Ref<UITimedMessage> m(message);
        EXPECT_TRUE(RunUntil([m] { return !m || !m->gameObject()->activeInHierarchy(); }, 600)) << "the message goes";
    }
    SpinWheelStage2::SetWheelMode(SpinWheelStage2::WheelModeDefault);
}
