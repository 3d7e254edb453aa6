#include <gtest/gtest.h>
#include "WheelFixture.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "play/PowerupManager.h"
#include "saga/SagaMenu.h"
#include "store/PlayerProfile.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/UIButton.h"
#include "ui/DrawnItems.h"

namespace {
DateTime Day(int d, int h = 12, int m = 0) { return DateTime::FromParts(2026, 3, d, h, m, 0); }
}  // namespace

class WheelWindowTest : public WheelFixture {};

TEST_F(WheelWindowTest, OpensByItselfOnceADayAndKeepsItsStreakAcrossRelaunches) {
    SagaScreen* screen0 = OpenMap();
    ASSERT_TRUE(screen0);
    bool opened = RunUntil([] { return Top() == "SpinWheelStage2"; }, 300);
    ASSERT_TRUE(opened) << Top() << " loading " << screen0->isLoading << " allow " << screen0->allowDailySpin
                        << " unlock " << GlobalVars::unlockNextLevelAnim << " show " << screen0->showWheel;
    RunFrames(20);
    Graphics::SaveScreenshot("/tmp/glimrise-wheel.png");
    SpinWheelStage2* s = Wheel();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->_isLocked, 0);
    EXPECT_TRUE(s->isFirstDay);
    Fling(s->wheelSpin.get());
    ASSERT_TRUE(RunUntilRest(s));
    // The first day's win starts the streak at that moment.
    ASSERT_TRUE(RunUntil([] { return UserData::Instance()->lastLoginPerDay != 0; }, 400));
    EXPECT_EQ(UserData::Instance()->continousDaysLoggedIn, 1);
    const int64_t start = UserData::Instance()->lastLoginPerDay;
    ASSERT_TRUE(RunUntil([] { return Top() == "SagaMenu" || (Wheel() && Wheel()->defaultButton &&
                                                               Wheel()->defaultButton->gameObject()->activeSelf()); },
                         600));
    if (Top() == "SpinWheelStage2") Wheel()->OnDefaultButtonPressed();
    ASSERT_TRUE(RunUntil([] { return Top() == "SagaMenu"; }, 300));
    EXPECT_TRUE(SpinWheelStage2::IsLocked());

    // The same day: no second opening, after a relaunch too.
    Relaunch();
    ASSERT_TRUE(OpenMap());
    EXPECT_FALSE(RunUntil([] { return Top() == "SpinWheelStage2"; }, 200));
    EXPECT_EQ(UserData::Instance()->lastLoginPerDay, start);

    // The next local day it opens on day 2.
    clockStart = clockStart + TimeSpan::FromDays(1);
    Relaunch();
    ASSERT_TRUE(OpenMap());
    ASSERT_TRUE(RunUntil([] { return Top() == "SpinWheelStage2"; }, 300));
    RunFrames(1);
    EXPECT_TRUE(Wheel()->mustIncrementDays);
    EXPECT_EQ(Wheel()->populatePowerupsDay, 2);
}

TEST_F(WheelWindowTest, ButtonOpensTheWheelLockedWithTheCountdownToTheNextDay) {
    UserData* ud = UserData::Instance();
    ud->lastLoginPerDay = Day(10, 10).ticks;
    ud->continousDaysLoggedIn = 1;
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(RunUntil([screen] { return !screen->isLoading && screen->menu; }, 200));
    RunFrames(40);
    EXPECT_EQ(Top(), "SagaMenu");   // locked: no auto-show
    screen->ShowDailySpinWindow2();
    ASSERT_TRUE(RunUntil([] { return Top() == "SpinWheelStage2"; }, 10));
    SpinWheelStage2* s = Wheel();
    RunFrames(60);
    EXPECT_EQ(s->_isLocked, 1);
    EXPECT_FALSE(s->wheelSpin->canSpin);
    GameObject* text = s->timeMessage->FindChild("Canvas/TimerText");
    // 12:00 now (the test clock stands still); day 2 opens a day after the streak start, 10:00.
    EXPECT_EQ(text->GetComponent<TextMesh>()->text, "22:00:00");
    // The countdown running out opens the wheel in place for day 2.
    Clock::Advance(TimeSpan::FromSeconds(22 * 3600));
    RunFrames(5);
    EXPECT_EQ(s->_isLocked, 0);
    EXPECT_TRUE(s->mustIncrementDays);
}

// A 12-day streak whose clearing never ran (the game stopped within 5 s of the prize): locked
// until its next day would fall due, then a new streak on day 1, never a 13th day.
TEST_F(WheelWindowTest, AnUnclearedFinishedStreakStartsOverAtDayOne) {
    UserData* ud = UserData::Instance();
    ud->lastLoginPerDay = Day(1, 9).ticks;
    ud->continousDaysLoggedIn = 12;
    Clock::UseFake(Day(13, 8));   // 11 days and 23 hours on
    EXPECT_TRUE(SpinWheelStage2::IsLocked());
    Clock::UseFake(Day(13, 9));
    EXPECT_FALSE(SpinWheelStage2::IsLocked());
    ASSERT_TRUE(UIManager::Instance()->ShowDailySpin(2, nullptr, nullptr));
    RunFrames(1);
    EXPECT_TRUE(Wheel()->isFirstDay);
    EXPECT_FALSE(Wheel()->mustIncrementDays);
    EXPECT_EQ(ud->lastLoginPerDay, 0);
    EXPECT_EQ(ud->continousDaysLoggedIn, 1);
    EXPECT_EQ(UIManager::Instance()->ShowDailySpin(1, nullptr, nullptr), nullptr);
}

// The looks of each mode, as drawn: the daily wheel's gold branches, warm blur and day bar;
// the extra-moves wheel's low branch and cool blur without the streak's parts.
TEST_F(WheelWindowTest, EachModeDrawsItsOwnLooks) {
    for (auto mode : {SpinWheelStage2::WheelModeDefault, SpinWheelStage2::WheelModeFreeSpinForFreeMoves}) {
        const bool moves = mode == SpinWheelStage2::WheelModeFreeSpinForFreeMoves;
        SCOPED_TRACE(moves ? "extra moves" : "daily");
        Reboot();
        Boot();
        UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->localPosition = {0, 0, -100};
        cam->AddComponent<Camera>()->orthographicSize = 8;
        SpinWheelStage2::SetWheelMode(mode);
        SpinWheelStage2* s = OpenOnDay(2);
        ASSERT_TRUE(s);
        RunSeconds(1.5);
        GameObject* root = s->gameObject();
        auto drawn = [root](const char* object) {
            return !drawn::Sprites(root, object).empty();
        };
        auto drawnUnder = [root](const char* path) {
            GameObject* g = root->FindChild(path);
            if (!g) return false;
            for (const DrawItem& d : Graphics::LastDrawList())
                if (d.kind == DrawKind::Sprite && d.color.a > 0.02f && drawn::Under(d, g)) return true;
            return false;
        };
        EXPECT_EQ(drawn("ImageRed"), !moves);
        EXPECT_EQ(drawn("ImageBlue"), moves);
        EXPECT_EQ(drawnUnder("Wheel/Canvas/Wheel/Background/GoldenBranches"), !moves);
        EXPECT_EQ(drawnUnder("Wheel/Canvas/Wheel/Background/GoldenBranch4"), moves);
        EXPECT_EQ(drawnUnder("BarNumbersCheckMarks") || drawnUnder("DaysCounter"), !moves) << "the streak's day bar";
        EXPECT_EQ(s->topMessage->activeInHierarchy(), !moves);
        UIManager::Instance()->CloseCurrentWindow(nullptr);
        RunSeconds(1);
    }
    SpinWheelStage2::SetWheelMode(SpinWheelStage2::WheelModeDefault);
}
