/*
 * Drives the saga map through a simulated clock to check how the config values "FirstHiddenLevel"
 * and "UnhideDateTime" decide which levels the player can reach. Each test writes those values and
 * the player's progress first, then opens the map and reads the result from UserData, the screen
 * and the level icons. One test crosses the reveal moment; the other keeps it days away and varies
 * the setting's text.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "Saga2Fixture.h"
#include "app/startup/MainController.h"
#include "engine/Clock.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"

namespace {
std::string Us(DateTime d) {
    // A 12-hour clock has no hour 0: hours 0 and 12 both print as 12, and 13 prints as 1 with PM.
    int h = d.Hour() % 12 == 0 ? 12 : d.Hour() % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", d.Month(), d.Day(), d.Year(), h, d.Minute(), d.Second(),
                  d.Hour() < 12 ? "AM" : "PM");
    return buf;
}
}  // namespace

class HiddenLevelsTest : public Saga2Fixture {
protected:
    // Progress is stored before OpenMap so that the map opens with it. A null return means no
    // screen opened, so callers assert on it; a load that times out only records a failure and
    // still returns the screen.
    SagaScreen* MapAt(int level, int chapter) {
        GiftsGiven();
        UserData* ud = UserData::Instance();
        ud->lastLevelUnlocked_Base = level;
        ud->store_tutorial1 = true;
        PlayerPrefs::SetInt("LastChapterUnlocked", chapter);
        PlayerPrefs::SetInt("LastChapterPlayed", chapter);
        SagaScreen* screen = OpenMap();
        if (screen) {
            EXPECT_TRUE(RunUntil([screen] { return !screen->isLoading && screen->menu; }, 300));
        }
        return screen;
    }
};

TEST_F(HiddenLevelsTest, LevelsStayHiddenUntilTheirMomentThenUnhideOneByOne) {
    MainController::configValues["FirstHiddenLevel"] = "25";
    MainController::configValues["UnhideDateTime"] = Us(Clock::Now() + TimeSpan::FromSeconds(30));
    // The player has reached the first hidden level: its icon shows the countdown.
    SagaScreen* screen = MapAt(25, 1);
    ASSERT_TRUE(screen);
    UserData* ud = UserData::Instance();
    EXPECT_EQ(ud->firstHiddenLevel, 25);
    // Levels below the first hidden one stay available: 25 - 1 = 24.
    EXPECT_EQ(ud->GetAvailableLevels(), 24);
    LevelList* list = screen->levels->GetLevelList();
    ASSERT_TRUE(list && list->IconCount() > 10);

    // The settings as a fresh download brings them.
    MainController::configValues["FirstHiddenLevel"] = "25";
    MainController::configValues["UnhideDateTime"] = Us(Clock::Now() + TimeSpan::FromSeconds(30));
    RunSeconds(2);
    EXPECT_EQ(ud->firstHiddenLevel, 25);
    // The moment passes: the icon's countdown runs out and starts the check; the reveal
    // follows 1.5 s later.
    Clock::Advance(TimeSpan::FromSeconds(31));

    ASSERT_TRUE(RunUntil([] { return MainController::GetConfigValue("FirstHiddenLevel") == "0"; }, 10));
    // Waiting for the routine to start comes first, since the later wait for it to stop would
    // otherwise succeed at once.
    ASSERT_TRUE(RunUntil([screen] { return screen->IsRoutineRunning("UnhideLevels"); }, 200));
    EXPECT_EQ(ud->firstHiddenLevel, 0);
    EXPECT_EQ(screen->previousFirstHiddenLevel, 25);
    EXPECT_TRUE(screen->isLoading);
    ASSERT_TRUE(RunUntil([screen] { return !screen->IsRoutineRunning("UnhideLevels"); }, 600));
    EXPECT_FALSE(screen->isLoading);
    EXPECT_EQ(ud->GetAvailableLevels(), UserData::MAX_LEVELS);
    const int first = list->IconAt(0)->levelNum;
    for (int n : {25, 26, 30, 31}) {
        // Icons are indexed from the list's first level: if that were 21, level 25 would sit at
        // index 4.
        LevelIcon* icon = list->IconAt(n - first);
        ASSERT_TRUE(icon);
        EXPECT_NEAR(icon->transform()->localScale.x, 1, 1e-3) << n;
        EXPECT_TRUE(icon->gameObject()->activeSelf()) << n;
    }
}

TEST_F(HiddenLevelsTest, UnreadableOrZeroSettingChangesNothing) {
    struct Case { const char* value; int before; int after; };
    // "soon" must keep the earlier 40, while "90" replaces 0, showing that a readable number does
    // get through.
    for (Case c : {Case{"", 40, 40}, Case{"soon", 40, 40}, Case{"0", 0, 0}, Case{"90", 0, 90}}) {
        SCOPED_TRACE(c.value);
        MainController::configValues["FirstHiddenLevel"] = c.value;
        MainController::configValues["UnhideDateTime"] = Us(Clock::Now() + TimeSpan::FromDays(3));
        UserData::Instance()->SetFirstHiddenLevel(c.before);
        SagaScreen* screen = MapAt(30, 1);
        ASSERT_TRUE(screen);
        RunSeconds(3);
        EXPECT_EQ(UserData::Instance()->firstHiddenLevel, c.after);
        EXPECT_FALSE(screen->mustShowPumpkinExplosion);
    }
}
