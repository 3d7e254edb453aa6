/*
 * Spins the daily wheel from throw to payout and checks that a prize is credited exactly once,
 * whether the window is closed early, played to its end, or the game stops right after the win.
 * The tests share one path: the fixture opens the window on a chosen streak day, a throw sets the
 * wheel turning, frames run until it rests, and the player's counters are compared with values
 * taken before the throw. The last two tests leave payouts aside and check the stop prediction and
 * the draw of the slice to land on.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "WheelFixture.h"
#include "app/startup/MainController.h"
#include "engine/Storage.h"
#include "engine/Random.h"
#include "engine/render/TextMesh.h"
#include "play/PowerupManager.h"
#include "store/PopulatePowerups.h"
#include "store/WheelStages.h"

class WheelSpinTest : public WheelFixture {
protected:
    // The defaulted operator== compares all five counters as one value, so a payment into the
    // wrong counter fails a check just as a missing or doubled one does.
    struct Totals {
        int dust, lives, wands, mice, butterflies;
        bool operator==(const Totals&) const = default;
    };
    static Totals Now() {
        UserData* ud = UserData::Instance();
        PowerupManager* pm = PowerupManager::Instance();
        return {ud->fairyDust, ud->currentLives, pm->GetPowerupCount(Powerup::Types::WishMagicTile),
                pm->GetPowerupCount(Powerup::Types::Mibbet), pm->GetPowerupCount(Powerup::Types::ButterflyTile)};
    }
};

// The slice is already drawn when the throw returns, so the test can read the prize before the
// wheel stops and then require the resting slice to be the same one.
TEST_F(WheelSpinTest, EverySpinLandsOnADrawnSliceOfItsStageAndPaysItOnce) {
    for (int day : {1, 2, 6, 12}) {
        for (uint32_t seed : {1u, 7u, 42u}) {
            SCOPED_TRACE("day " + std::to_string(day) + " seed " + std::to_string(seed));
            SpinWheelStage2* s = OpenOnDay(day);
            ASSERT_TRUE(s);
            // The window may close itself during the long run below, after which the raw pointer
            // must not be used; the Ref then tests false and the button press is skipped.
            Ref<SpinWheelStage2> ref(s);
            WheelSpin* w = s->wheelSpin.get();
            // Seeded after opening and just before the throw, so random numbers used while the
            // window is set up don't change which slice a seed gives.
            Random::InitState(seed);
            const Totals before = Now();
            // Odd seeds 1 and 7 throw at 900, even seed 42 at -650, so both turning directions are
            // covered.
            Fling(w, seed % 2 ? 900.0f : -650.0f);
            ASSERT_GE(w->riggedValue, 1);
            FillPie* drawn = Slice(w, w->riggedValue);
            EXPECT_GE(drawn->chance, 1);
            if (day == 1) {
                // rfind with position 0 can match only at the start, which makes this a prefix
                // test: day 1 must land on dust.
                EXPECT_EQ(drawn->powerupName.rfind("magic", 0), 0u);
            }
            ASSERT_TRUE(RunUntilRest(s));
            EXPECT_EQ(w->getWinningIndex(), w->riggedValue);
            const std::string kind = drawn->powerupName;
            const int n = drawn->Count();
            // Long enough for the burst to reach the counter and the window to close itself.
            RunSeconds(14);
            if (ref) ref->OnDefaultButtonPressed();
            RunSeconds(2);
            Totals expect = before;
            if (kind.rfind("magic", 0) == 0) expect.dust += n;
            else if (kind == "heart") expect.lives += n;
            else if (kind == "wand") expect.wands += n;
            else if (kind == "mibbet") expect.mice += n;
            else if (kind == "butterfly") expect.butterflies += n;
            EXPECT_EQ(Now(), expect) << kind << " " << n;
            // Three more seconds catch a payment that arrives after the window has closed.
            RunSeconds(3);
            EXPECT_EQ(Now(), expect);
        }
    }
}

TEST_F(WheelSpinTest, DustStillOwedWhenTheWindowClosesIsPaidOnClose) {
    SpinWheelStage2* s = OpenOnDay(3);
    ASSERT_TRUE(s);
    const int before = UserData::Instance()->fairyDust;
    // With the same prize on each slice the amount owed is 25 wherever the wheel stops. Slice
    // numbers start at 1, unlike GetChild, which starts at 0.
    for (int i = 1; i <= s->wheelSpin->transform()->childCount(); ++i) {
        Slice(s->wheelSpin.get(), i)->powerupName = "magic";
        Slice(s->wheelSpin.get(), i)->caption->text = "25";
    }
    Fling(s->wheelSpin.get());
    ASSERT_TRUE(RunUntilRest(s));
    EXPECT_EQ(s->_fairyDustWon, 25);
    // The press itself must credit the owed dust: the total is read straight after it, with no
    // frame run in between.
    s->OnDefaultButtonPressed();
    EXPECT_EQ(UserData::Instance()->fairyDust, before + 25);
    s->AnimAddDustEvent(Vector3::zero());   // a late burst adds nothing
    RunSeconds(2);
    EXPECT_EQ(UserData::Instance()->fairyDust, before + 25);
}

// The prize and the streak day are saved together the moment the wheel rests: a game quit or
// killed before the celebration counts the day has the prize once and no second spin that day.
TEST_F(WheelSpinTest, AGameStoppedRightAfterTheWinKeepsThePrizeOnceAndTheDaySpun) {
    // Quit goes through Relaunch, Kill puts back the save file as it stood when the wheel rested,
    // and PlayOn lets the celebration finish before relaunching. All three must end with the same
    // totals.
    enum class Stop { Quit, Kill, PlayOn };
    struct Case {
        int day;
        const char* prize;
        const char* count;
    };
    for (const Case c : {Case{1, "magic", "25"}, Case{4, "wand", "3"}, Case{7, "butterfly", "2"}, Case{12, "magic", "40"}}) {
        for (Stop stop : {Stop::Quit, Stop::Kill, Stop::PlayOn}) {
            SCOPED_TRACE("day " + std::to_string(c.day) + " " + c.prize + " stop " + std::to_string(static_cast<int>(stop)));
            // Gains of the previous round carry over through the save, so the expectations are
            // relative to the totals and spin count read after this relaunch, not to fixed
            // numbers.
            UserData::Instance()->SaveToDisk();
            Relaunch();
            SpinWheelStage2* s = OpenOnDay(c.day);
            ASSERT_TRUE(s);
            Ref<SpinWheelStage2> ref(s);
            RunSeconds(1.5);
            ASSERT_EQ(s->_isLocked, 0);
            for (int i = 1; i <= s->wheelSpin->transform()->childCount(); ++i) {
                Slice(s->wheelSpin.get(), i)->powerupName = c.prize;
                Slice(s->wheelSpin.get(), i)->caption->text = c.count;
            }
            auto checks = [s] {
                int n = 0;
                for (int i = 0; i < s->barNumbersCheckMarks->transform()->childCount(); ++i)
                    n += s->barNumbersCheckMarks->transform()->GetChild(i)->gameObject()->activeSelf();
                return n;
            };
            const int checksBefore = checks();
            const Totals before = Now();
            const int spins = UserData::Instance()->numWheelSpins;
            Fling(s->wheelSpin.get());
            ASSERT_TRUE(RunUntilRest(s));
            // What a game killed at this moment leaves on disk.
            const std::vector<uint8_t> onDisk = *Storage::ReadAll(UserData::LOCAL_SAVE_FILE);
            Totals expect = before;
            const int n = std::stoi(c.count);
            if (std::string(c.prize) == "magic") expect.dust += n;
            else if (std::string(c.prize) == "butterfly") expect.butterflies += n;
            else expect.wands += n;
            if (stop == Stop::PlayOn) {
                // The day bar still shows the day as it was until the celebration reaches it.
                RunSeconds(5.0);
                EXPECT_EQ(checks(), checksBefore);
                // The two waits bracket the moment the day is marked: the old count still shows
                // 5.0 s after the rest, and the new one by 5.4 s. If the celebration's timing
                // changes, both waits have to move with it.
                RunSeconds(0.4);
                EXPECT_EQ(checks(), c.day);
                RunSeconds(14);
                if (ref) ref->OnDefaultButtonPressed();
                RunSeconds(2);
                Relaunch();
            } else if (stop == Stop::Quit) {
                Relaunch();
            } else {
                // The order matters: the bytes taken at the rest are written after Reboot and
                // before Load, so whatever the game saved later is replaced before the profile is
                // read.
                Reboot();
                ASSERT_TRUE(Storage::WriteAllAtomic(UserData::LOCAL_SAVE_FILE, onDisk));
                Boot();
                ASSERT_TRUE(UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE));
            }
            EXPECT_EQ(Now(), expect);
            // This holds for day 12 played to its end as well: clearing the streak leaves the
            // count at 12, and the lock check below shows the difference.
            EXPECT_EQ(UserData::Instance()->continousDaysLoggedIn, c.day);
            EXPECT_EQ(UserData::Instance()->numWheelSpins, spins + 1);
            if (c.day == 12 && stop == Stop::PlayOn) {
                // The celebration ran to its end: the complete streak is cleared (day 1 is open).
                EXPECT_FALSE(SpinWheelStage2::IsLocked());
                continue;
            }
            EXPECT_TRUE(SpinWheelStage2::IsLocked());
            ASSERT_TRUE(OpenMap());
            EXPECT_FALSE(RunUntil([] { return Top() == "SpinWheelStage2"; }, 200)) << "the wheel opened again the same day";
            const Totals onTheMap = Now();   // the map may hand out its own level rewards
            // Opened directly instead of by the map, the wheel must come up locked, refuse a spin
            // and pay nothing when closed.
            Ref<SpinWheelStage2> again(UIManager::Instance()->ShowDailySpin(2, nullptr, nullptr));
            ASSERT_TRUE(again);
            RunSeconds(1.5);
            EXPECT_EQ(again->_isLocked, 1);
            EXPECT_FALSE(again->wheelSpin->canSpin);
            again->OnDefaultButtonPressed();
            RunSeconds(2);
            EXPECT_EQ(Now(), onTheMap);
        }
    }
}

TEST_F(WheelSpinTest, StopPredictionEndsAndMatchesTheRest) {
    for (float rate : {0.6f, 1.0f, 1.5f, -0.5f}) {
        SCOPED_TRACE(rate);
        // The clamp keeps the rate within 0 to 0.99: 1.0 and 1.5 become 0.99, -0.5 becomes 0, and
        // 0.6 passes unchanged.
        WheelSpin::Motion m{10, 1200, 1200, 0, std::clamp(rate, 0.0f, 0.99f), true, 0, 8};
        const float rest = WheelSpin::RestAngle(m);
        EXPECT_TRUE(std::isfinite(rest));
    }
    {
        WheelSpin probe;
        // DecRate has to apply an upper bound of its own, since the field can be set to 1.2
        // directly.
        probe._decRate = 1.2f;
        EXPECT_LT(probe.DecRate(), 1);
    }
    // The frames reproduce the replay exactly, with the brake.
    SpinWheelStage2* s = OpenOnDay(2);
    ASSERT_TRUE(s);
    WheelSpin* w = s->wheelSpin.get();
    w->_decRate = 0.75f;
    for (float speed : {400.0f, -2000.0f}) {
        // Sets up the throw by hand instead of through Fling, so the speed is exact and
        // riggedValue is -1, which is no slice number. The prediction is taken before any frame
        // runs, while the motion is still at its start.
        w->canSpin = true;
        w->OnBeginDrag({0, 0});
        w->turningSpeed = speed;
        w->riggedValue = -1;
        w->isSpinning = true;
        w->setSpinningSpeed(speed > 0 ? WheelSpin::maxSpeed : -WheelSpin::maxSpeed);
        w->isDragging = false;
        w->ComputeWinningPosition();
        const int predicted = w->futureWinner;
        s->_isLocked = 0;
        s->maxRotationSpeed = -1;
        ASSERT_TRUE(RunUntilRest(s, 3000));
        EXPECT_EQ(w->getWinningIndex(), predicted);
        // Both passes use the same window, so the lock is lifted again before the second throw.
        s->SetLocked(false, 0, true);
    }
}

// Day 1 asks for dust with a weight of at least 1. Slice 1 has no icon, which makes it dust, but
// its chance is 0.5; slice 2 weighs enough at 2.9 but pays a wand. With neither meeting both
// conditions, the draw must settle on slice 2.
TEST_F(WheelSpinTest, ADrawWithNoQualifyingSliceFallsBackToAnyWeightedSlice) {
    MainController::SetConfigValue("SpinWheelStages",
                                   "<Stages><Day1><property name=\"Slice1\" value=\"1\" chance=\"0.5\" />"
                                   "<property name=\"Slice2\" value=\"2\" chance=\"2.9\" icon=\"wand\" /></Day1></Stages>");
    SpinWheelStage2* s = OpenOnDay(1);
    ASSERT_TRUE(s);
    WheelSpin* w = s->wheelSpin.get();
    // Repeated because a single random draw could hit slice 2 by luck.
    for (int i = 0; i < 20; ++i) {
        w->RollTheDiceForRiggedValue();
        EXPECT_EQ(w->riggedValue, 2);   // slice 1 weighs under 1, no dust slice qualifies on day 1
    }
}
