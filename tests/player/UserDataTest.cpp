/*
 * Drives UserData, the player's saved state, through its public methods and checks the result both
 * in its fields and, for several calls, in the bytes of the save. A test usually writes the fields
 * it needs straight into User(), makes one call, then compares. Where ReadSave() is read with no
 * explicit save before it, the call under test has to have written the save itself. Times are
 * compared as exact ticks with clockStart, so the test clock has to stand still while a test runs.
 */
#include <gtest/gtest.h>
#include "player/PlayerFixture.h"

using Stage = UserData::LevelStage;

class UserDataOps : public PlayerFixture {
protected:
    // The base set-up has to run first, as StartFresh works on what the fixture has prepared.
    void SetUp() override {
        PlayerFixture::SetUp();
        StartFresh();
    }
    // A negative s gives a moment in the future, which the row for a clock set back relies on. The
    // widening to 64 bits comes before the multiplication, so long absences keep their full tick
    // count.
    int64_t SecondsAgo(int s) const { return clockStart.ticks - static_cast<int64_t>(s) * TimeSpan::TicksPerSecond; }
};

// A life takes 1500 s and refilling stops at 555. From 550 lives and 3100 s away, 3100 / 1500
// grants 2 lives and leaves 100 s, so lastLifeTime moves to 100 s ago instead of to now and the
// remainder isn't lost. The row with 900000 s would grant 600 lives but is cut to 555.
TEST_F(UserDataOps, LivesRefillByElapsedTime) {
    struct Case {
        int lives, secondsAway, livesAfter, elapsedAfter, lastLifeSecondsAgo;
    };
    const Case cases[] = {
        {554, 3100, 555, 0, 0},        // one life up to the maximum, then the clock stops
        {550, 3100, 552, 100, 100},    // two lives; the 100 s already passed count to the next
        {550, 1499, 550, 1499, 1499},  // not a whole period yet
        {550, 1500, 551, 0, 0},
        {0, 1500 * 600, 555, 0, 0},    // never past the maximum
        {555, 99999, 555, 0, 99999},   // full: nothing happens
        {550, -400, 550, -400, -400},  // clock set back: nothing granted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lives) + " lives, " + std::to_string(c.secondsAway) + " s");
        User()->currentLives = c.lives;
        User()->lastLifeTime = SecondsAgo(c.secondsAway);
        // Cleared for each row, so a value left by the row before can't pass for this row's
        // result.
        User()->elapsedSeconds = 0;
        User()->UpdateLives();
        EXPECT_EQ(User()->currentLives, c.livesAfter);
        EXPECT_EQ(User()->elapsedSeconds, c.elapsedAfter);
        EXPECT_EQ(User()->lastLifeTime, SecondsAgo(c.lastLifeSecondsAgo));
    }
}

TEST_F(UserDataOps, AddingAndTakingLives) {
    struct Case {
        int before, add;
        bool buy;
        int after;
        bool periodStartsNow;
    };
    const Case cases[] = {
        {555, -1, false, 554, true},   // the first life taken starts a refill period
        {554, -1, false, 553, false},
        {0, -1, false, 0, false},
        {550, 10, true, 560, false},   // bought lives: no upper bound, clock left alone
        {550, 1, false, 551, true},
        {555, 5, false, 560, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.add));
        User()->currentLives = c.before;
        // 700 s is less than one refill period, so no life is due, and it differs from clockStart,
        // so a restarted clock can be told from one left alone.
        User()->lastLifeTime = SecondsAgo(700);
        User()->AddLives(c.add, c.buy, false);
        EXPECT_EQ(User()->currentLives, c.after);
        EXPECT_EQ(User()->lastLifeTime, c.periodStartsNow ? clockStart.ticks : SecondsAgo(700));
        // This holds for the row that takes a life from 0 too: the count is saved even when
        // nothing could be taken.
        EXPECT_EQ(I32At(ReadSave(), 8688), c.after);
    }
    User()->currentLives = 0;
    EXPECT_EQ(User()->GetLives(), 555);   // lives never stop play
}

// Spending 30 with 20 in hand leaves -10, and all 30 count as spent, not just the 20 owned. The
// later gain of 15 brings the balance to 5 and leaves the spent total alone.
TEST_F(UserDataOps, FairyDustHasNoFloorAndCountsWhatIsSpent) {
    User()->fairyDust = 20;
    User()->AddFairyDust(-30);
    EXPECT_EQ(User()->fairyDust, -10);
    EXPECT_EQ(User()->fairyDustSpent, 30);
    User()->AddFairyDust(15);
    EXPECT_EQ(User()->fairyDustSpent, 30);
    EXPECT_EQ(I32At(ReadSave(), 8728), 5);
}

TEST_F(UserDataOps, SetPowerupsCopiesAtMostTwelveAndSaves) {
    User()->SetPowerups(std::array<int32_t, 12>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // The power-ups lie in the save as twelve 4-byte integers from byte 8624, so the last one
    // starts at 8668.
    EXPECT_EQ(I32At(ReadSave(), 8624 + 4 * 11), 12);
    // A shorter list overwrites only the leading entries; the other ten keep their values.
    User()->SetPowerups(std::vector<int32_t>{7, 7});
    EXPECT_EQ(User()->powerups, (std::array<int32_t, 12>{7, 7, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    User()->SetPowerups(std::vector<int32_t>(20, 1));
    EXPECT_EQ(User()->powerups[11], 1);
}

TEST_F(UserDataOps, ScoresRouteByStageAndCompanionFlag) {
    UserData* u = User();
    // Index 320 is used as it is, not wrapped to 10 the way NormalizeLevelNumber would.
    u->SetLevelScore(false, Stage::Ball, 320, 9000);
    EXPECT_EQ(u->levelScore[320], 9000);
    EXPECT_EQ(u->GetLevelScore(false, Stage::Normal, 320), 9000);   // Normal and Ball share scores
    u->SetLevelScore(false, Stage::EndlessSaga, 320, 100);
    EXPECT_EQ(u->levelEndlessSagaScore[320], 100);
    EXPECT_EQ(u->levelScore[320], 9000);
    u->SetLevelScore(false, Stage::Anniversary, 2, 77);
    EXPECT_EQ(u->GetLevelScore(false, Stage::Anniversary, 2), 77);
    EXPECT_EQ(u->levelScore[2], 0);
    u->SetLevelScore(true, Stage::EndlessSaga, 4, 55);   // the companion flag wins over the stage
    EXPECT_EQ(u->tsyScore[4], 55);
    EXPECT_EQ(u->levelEndlessSagaScore[4], 0);
    // Only higher scores are kept; out-of-range indices do nothing and read 0.
    u->SetLevelScore(false, Stage::Normal, 320, 10);
    EXPECT_EQ(u->levelScore[320], 9000);
    // Valid indices run from 0 to 709, so -1 and 710 are the nearest misses on either side.
    for (int bad : {-1, 710, 100000}) {
        u->SetLevelScore(false, Stage::Normal, bad, 1);
        EXPECT_EQ(u->GetLevelScore(false, Stage::Normal, bad), 0);
    }
    // The companion and anniversary scores have shorter ranges of their own: 20 and 5 are already
    // outside them, though both would be valid for a normal level.
    u->SetLevelScore(true, Stage::Normal, 20, 5);
    u->SetLevelScore(false, Stage::Anniversary, 5, 5);
    EXPECT_EQ(u->GetLevelScore(true, Stage::Normal, 20), 0);
    EXPECT_EQ(u->GetLevelScore(false, Stage::Anniversary, 5), 0);
}

TEST_F(UserDataOps, StarsRaiseTheSharedArrayInEveryStage) {
    UserData* u = User();
    u->LEVELS_STAGE = Stage::Anniversary;
    u->SetLevelStars(0, 3);
    EXPECT_EQ(u->levelAnniversaryStars[0], 3);
    EXPECT_EQ(u->levelStars[0], 3);
    // The shared array still takes the stars, but GetLevelStars reads the current stage's own
    // array, which has no entry 7, and so answers 0.
    u->SetLevelStars(7, 3);   // past the five anniversary levels
    EXPECT_EQ(u->levelStars[7], 3);
    EXPECT_EQ(u->GetLevelStars(7), 0);
    u->SetLevelStars(710, 3);
    u->SetLevelStars(-1, 3);
    EXPECT_EQ(u->GetLevelStars(710), 0);

    u->LEVELS_STAGE = Stage::EndlessSaga;
    u->SetLevelStars(400, 2);
    EXPECT_EQ(u->levelEndlessSagaStars[400], 2);
    EXPECT_EQ(u->levelStars[400], 2);
    EXPECT_EQ(u->GetLevelStars(400), 2);
    u->SetLevelStars(400, 1);   // never lowered
    EXPECT_EQ(u->GetLevelStars(400), 2);

    // Ball has no star array of its own here: its stars go to the shared one alone.
    u->LEVELS_STAGE = Stage::Ball;
    u->SetLevelStars(330, 1);
    EXPECT_EQ(u->levelStars[330], 1);
    EXPECT_EQ(u->levelEndlessSagaStars[330], 0);
}

TEST_F(UserDataOps, LastUnlockedLevelFollowsTheStage) {
    UserData* u = User();
    const std::pair<Stage, int32_t UserData::*> fields[] = {
        {Stage::Normal, &UserData::lastLevelUnlocked_Base},
        {Stage::Ball, &UserData::lastLevelUnlocked_Ball},
        {Stage::Anniversary, &UserData::lastLevelUnlocked_Anniversary},
        {Stage::EndlessSaga, &UserData::lastLevelUnlocked_EndlessSaga},
    };
    int value = 10;
    for (auto [stage, field] : fields) {
        u->LEVELS_STAGE = stage;
        // With an argument lastLevelUnlocked sets the current stage's field, without one it reads
        // it. The stages get 11, 12, 13 and 14 in table order, so a mix-up between two fields
        // would show.
        u->lastLevelUnlocked(++value);
        EXPECT_EQ(u->*field, value);
        EXPECT_EQ(u->lastLevelUnlocked(), value);
    }
    // 12 is Ball's value: the maximum covers Base and Ball but leaves out Anniversary's 13 and
    // EndlessSaga's 14.
    EXPECT_EQ(u->getMaxLastLevelUnlocked(), 12);
    EXPECT_EQ(UserData::NormalizeLevelNumber(311), 1);
    EXPECT_EQ(UserData::NormalizeLevelNumber(310), 310);
}

TEST_F(UserDataOps, UnlockingASagaRaisesThatStagesLevel) {
    UserData* u = User();
    u->LEVELS_STAGE = Stage::Ball;
    u->SetBallUnlocked(true);
    EXPECT_EQ(u->lastLevelUnlocked_Ball, 311);
    EXPECT_TRUE(u->ballWasUnlocked);
    // A level already past 311 has to survive a second unlock, since unlocking only raises the
    // value.
    u->lastLevelUnlocked_Ball = 400;
    u->SetBallUnlocked(true);
    EXPECT_EQ(u->lastLevelUnlocked_Ball, 400);
    u->LEVELS_STAGE = Stage::EndlessSaga;
    u->SetEndlessSagaMapUnlocked(true);
    EXPECT_EQ(u->lastLevelUnlocked_EndlessSaga, 1);
    // Byte 17494 is not a multiple of 4, so the save is packed without alignment padding.
    EXPECT_EQ(I32At(ReadSave(), 17484 + 10), 1);
    u->SetEndlessSagaMapUnlocked(false);
    EXPECT_EQ(u->lastLevelUnlocked_EndlessSaga, 1);
}

TEST_F(UserDataOps, HiddenLevels) {
    UserData* u = User();
    // 710 would hide nothing, as it equals the number of levels, and is stored as 0, which stands
    // for no hidden level.
    u->SetFirstHiddenLevel(710);
    EXPECT_EQ(u->firstHiddenLevel, 0);
    EXPECT_EQ(u->GetAvailableLevels(), 710);
    EXPECT_FALSE(u->IsLevelHidden(700));
    u->SetFirstHiddenLevel(250);
    EXPECT_EQ(u->GetAvailableLevels(), 249);
    EXPECT_TRUE(u->IsLevelHidden(250));
    EXPECT_TRUE(u->IsLevelHidden(300));
    EXPECT_FALSE(u->IsLevelHidden(249));
    // True for the boundary level alone, while IsLevelHidden holds from the boundary upwards.
    EXPECT_TRUE(u->IsFirstLevelHidden(250));
    EXPECT_FALSE(u->IsFirstLevelHidden(300));
}

TEST_F(UserDataOps, SaleStagesAndClocks) {
    UserData* u = User();
    u->dynamic_sale_show_moment = 99;
    // Stages stop at 3, and a change of stage clears the shown moment, hence the 99 put there
    // first.
    u->SetDynamicSaleStage(7);
    EXPECT_EQ(u->dynamic_sale_stage, 3);
    EXPECT_EQ(u->dynamic_sale_show_moment, 0);
    u->SetDynamicSaleShown();
    EXPECT_EQ(u->dynamic_sale_show_moment, clockStart.ticks);
    u->SetDynamicSaleStage(3);   // same stage: the shown moment stays
    EXPECT_EQ(u->dynamic_sale_show_moment, clockStart.ticks);
    // Unlike setting the same stage again, incrementing at the top stage still clears the shown
    // moment.
    u->IncrementDynamicSaleStage();
    EXPECT_EQ(u->dynamic_sale_stage, 3);
    EXPECT_EQ(u->dynamic_sale_show_moment, 0);
    u->SetDynamicSaleActivated(true);
    EXPECT_FALSE(u->dynamic_sale_activated);
    EXPECT_FALSE(u->IsDynamicSaleActive2());

    u->SetDynamicSaleTimer(clockStart.ticks);
    // The sale lasts 72 hours from its timer, so 70 remain after two.
    EXPECT_FLOAT_EQ(u->GetHoursRemainingOfDynamicSale(clockStart.ticks + 2 * 3600 * TimeSpan::TicksPerSecond), 70.0f);

    u->SetLastLoginTimePerDay(clockStart.ticks, false);
    u->OffsetLastLoginTimePerDay(-1.5f, true);
    EXPECT_FLOAT_EQ(u->TimeSinceLastLoginInDays(clockStart.ticks), 1.5f);
    EXPECT_EQ(I64At(ReadSave(), 8716), u->lastLoginPerDay);
}

TEST_F(UserDataOps, ResetKeepsTheFieldsMarkedToSurvive) {
    UserData* u = User();
    u->lastLevelUnlocked_Base = 50;
    u->store_tutorial1 = true;
    u->tsy_available = true;
    u->chapterRewardLastLevel = 30;
    u->LEVELS_STAGE = Stage::Ball;
    u->fairyDust = 100;
    u->levelScore[3] = 7;
    // The value after a reset is 1, not 0, so 5 differs from both.
    u->wheelStage = 5;
    u->Reset();
    EXPECT_EQ(u->lastLevelUnlocked_Base, 50);
    EXPECT_TRUE(u->store_tutorial1);
    EXPECT_TRUE(u->tsy_available);
    EXPECT_EQ(u->chapterRewardLastLevel, 30);
    EXPECT_EQ(u->LEVELS_STAGE, Stage::Ball);
    EXPECT_EQ(u->fairyDust, 0);
    EXPECT_EQ(u->levelScore[3], 0);
    EXPECT_EQ(u->wheelStage, 1);
    EXPECT_EQ(u->numRewards, 10);
    EXPECT_EQ(u->numChapterRewards, 12);
}

TEST_F(UserDataOps, EachBootStartsAFreshPlayer) {
    User()->fairyDust = 40;
    // The new player's lastLifeTime is stamped with the current time instead of staying at zero.
    Relaunch();
    EXPECT_EQ(User()->fairyDust, 0);
    EXPECT_EQ(User()->chapterRewardLastLevel, -1);
    EXPECT_EQ(User()->lastLifeTime, clockStart.ticks);
}
