#include <gtest/gtest.h>
#include <cmath>
#include "WheelFixture.h"
#include "app/startup/MainController.h"
#include "engine/Random.h"
#include "play/PowerupManager.h"
#include "store/PopulatePowerups.h"
#include "store/WheelStages.h"

class WheelSpinTest : public WheelFixture {
protected:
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

TEST_F(WheelSpinTest, EverySpinLandsOnADrawnSliceOfItsStageAndPaysItOnce) {
    for (int day : {1, 2, 6, 12}) {
        for (uint32_t seed : {1u, 7u, 42u}) {
            SCOPED_TRACE("day " + std::to_string(day) + " seed " + std::to_string(seed));
            SpinWheelStage2* s = OpenOnDay(day);
            ASSERT_TRUE(s);
            Ref<SpinWheelStage2> ref(s);
            WheelSpin* w = s->wheelSpin.get();
            Random::InitState(seed);
            const Totals before = Now();
            Fling(w, seed % 2 ? 900.0f : -650.0f);
            ASSERT_GE(w->riggedValue, 1);
            FillPie* drawn = Slice(w, w->riggedValue);
            EXPECT_GE(drawn->chance, 1);
            if (day == 1) {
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
            RunSeconds(3);
            EXPECT_EQ(Now(), expect);
        }
    }
}

TEST_F(WheelSpinTest, DustStillOwedWhenTheWindowClosesIsPaidOnClose) {
    SpinWheelStage2* s = OpenOnDay(3);
    ASSERT_TRUE(s);
    const int before = UserData::Instance()->fairyDust;
    s->_fairyDustWon = 25;
    s->OnDefaultButtonPressed();
    EXPECT_EQ(UserData::Instance()->fairyDust, before + 25);
    s->AnimAddDustEvent(Vector3::zero());   // a late burst adds nothing
    RunSeconds(2);
    EXPECT_EQ(UserData::Instance()->fairyDust, before + 25);
}

TEST_F(WheelSpinTest, StopPredictionEndsAndMatchesTheRest) {
    for (float rate : {0.6f, 1.0f, 1.5f, -0.5f}) {
        SCOPED_TRACE(rate);
        WheelSpin::Motion m{10, 1200, 1200, 0, std::clamp(rate, 0.0f, 0.99f), true, 0, 8};
        const float rest = WheelSpin::RestAngle(m);
        EXPECT_TRUE(std::isfinite(rest));
    }
    {
        WheelSpin probe;
        probe._decRate = 1.2f;
        EXPECT_LT(probe.DecRate(), 1);
    }
    // The frames reproduce the replay exactly, with the brake.
    SpinWheelStage2* s = OpenOnDay(2);
    ASSERT_TRUE(s);
    WheelSpin* w = s->wheelSpin.get();
    w->_decRate = 0.75f;
    for (float speed : {400.0f, -2000.0f}) {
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
        s->SetLocked(false, 0, true);
    }
}

TEST_F(WheelSpinTest, ADrawWithNoQualifyingSliceFallsBackToAnyWeightedSlice) {
    MainController::SetConfigValue("SpinWheelStages",
                                   "<Stages><Day1><property name=\"Slice1\" value=\"1\" chance=\"0.5\" />"
                                   "<property name=\"Slice2\" value=\"2\" chance=\"2.9\" icon=\"wand\" /></Day1></Stages>");
    SpinWheelStage2* s = OpenOnDay(1);
    ASSERT_TRUE(s);
    WheelSpin* w = s->wheelSpin.get();
    for (int i = 0; i < 20; ++i) {
        w->RollTheDiceForRiggedValue();
        EXPECT_EQ(w->riggedValue, 2);   // slice 1 weighs under 1, no dust slice qualifies on day 1
    }
}
