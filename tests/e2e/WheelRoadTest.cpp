// The daily wheel from the map: flung with the pointer, its prize paid once, a second fling
// the same day refused, the prize still there after a relaunch, and the wheel offered again
// the next day.
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include "RoadFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "play/PowerupManager.h"
#include "store/FillPie.h"
#include "store/PopulatePowerups.h"
#include "store/SpinWheelStage2.h"
#include "store/WheelSpin.h"

namespace {

// What a prize may change: dust, lives and every power-up count.
struct Wealth {
    int dust = 0, lives = 0;
    std::array<int, Powerup::kTypeCount> powerups{};
    static Wealth Now() {
        Wealth w;
        w.dust = UserData::Instance()->fairyDust;
        w.lives = UserData::Instance()->GetLives();
        for (int i = 0; i < Powerup::kTypeCount; ++i)
            w.powerups[i] = PowerupManager::Instance()->GetPowerupCount(static_cast<Powerup::Types>(i));
        return w;
    }
    bool operator==(const Wealth&) const = default;
};

class WheelRoadTest : public RoadFixture {
protected:
    static SpinWheelStage2* Wheel() { return dynamic_cast<SpinWheelStage2*>(UIManager::Instance()->GetCurrentWindow()); }

    // A fast clockwise-or-not fling around the disc's centre: half a turn in six frames.
    void Fling(WheelSpin* disc) {
        auto* col = disc->GetComponent<CircleCollider2D>();
        ASSERT_NE(col, nullptr);
        const Vector3 c = disc->transform()->position();
        float r = 0.1f;
        while (r < 20 && col->OverlapPoint({c.x + r * 2, c.y})) r *= 2;
        r *= 0.8f;
        std::vector<Vector2> arc;
        for (int k = 0; k <= 6; ++k) {
            const float a = static_cast<float>(k) * Mathf::PI / 6;
            arc.push_back(ScreenOf({c.x + r * std::cos(a), c.y + r * std::sin(a), c.z}));
        }
        Stroke(arc);
    }

    // A returning player on a new day: the map opens the wheel by itself, or its bar button does;
    // the wheel once it is open for today's spin.
    SpinWheelStage2* OpenTodaysWheel() {
        if (!RunUntil([] { return Top() == "SpinWheelStage2"; }, 300)) {
            SagaMenu* bar = BarOnTop();
            EXPECT_TRUE(bar && bar->buttonDailySpin);
            if (!bar || !bar->buttonDailySpin) return nullptr;
            TapButton(bar->buttonDailySpin->gameObject());
            EXPECT_TRUE(WaitForWindow("SpinWheelStage2", 60)) << Top();
        }
        SpinWheelStage2* wheel = Wheel();
        EXPECT_NE(wheel, nullptr);
        if (!wheel) return nullptr;
        EXPECT_TRUE(RunUntil([&] { return wheel->_isLocked == 0 && wheel->onTop; }, 300)) << "the wheel never opened for today";
        RunSeconds(1);
        return wheel;
    }

    // Today's spin is done: the bar's button opens the wheel locked, a fling pays nothing and
    // the player still holds `wealth` once it is closed.
    void ExpectTheLockedWheelPaysNothing(const Wealth& wealth) {
        SagaMenu* bar = BarOnTop();
        ASSERT_TRUE(bar && bar->buttonDailySpin);
        TapButton(bar->buttonDailySpin->gameObject());
        ASSERT_TRUE(WaitForWindow("SpinWheelStage2", 60)) << Top();
        SpinWheelStage2* wheel = Wheel();
        RunSeconds(1.5);
        EXPECT_EQ(wheel->_isLocked, 1);
        Fling(wheel->wheelSpin.get());
        EXPECT_FALSE(wheel->wheelSpin->isSpinning);
        ScriptedPointer::KeyPress(KeyCode::Escape);
        ASSERT_TRUE(RunUntil([] { return Top() == "SagaMenu"; }, 300)) << Top();
        RunSeconds(2);
        EXPECT_TRUE(Wealth::Now() == wealth);
    }
};

TEST_F(WheelRoadTest, TheMapsWheelPaysOnceADayAndThePrizeIsKept) {
    // A returning player on a new day: the map opens the wheel by itself, or its bar button does.
    ASSERT_NE(LaunchAsPlayer(15, false), nullptr);
    SpinWheelStage2* wheel = OpenTodaysWheel();
    ASSERT_TRUE(wheel && wheel->_isLocked == 0);
    const Wealth before = Wealth::Now();

    Fling(wheel->wheelSpin.get());
    ASSERT_TRUE(wheel->wheelSpin->isSpinning) << "the fling did not spin the wheel";
    Ref<SpinWheelStage2> ref(wheel);
    ASSERT_TRUE(RunUntil([&] { return !ref || ref->_isLocked == 1; }, 1500)) << "the wheel did not come to rest";
    ASSERT_TRUE(ref);
    FillPie* pie = wheel->wheelSpin->transform()->GetChild(wheel->wheelSpin->getWinningIndex() - 1)->gameObject()->GetComponent<FillPie>();
    ASSERT_NE(pie, nullptr);
    const std::string prize = pie->powerupName;
    const int amount = pie->Count();
    ASSERT_GT(amount, 0) << prize;

    // The win sequence ends with the window closing by itself or on its button.
    ASSERT_TRUE(RunUntil([&] { return !ref || !ref->onTop || (ref->defaultButton && ref->defaultButton->gameObject()->activeInHierarchy()); }, 900));
    if (ref && ref->onTop) TapButton(ref->defaultButton->gameObject());
    ASSERT_TRUE(RunUntil([] { return Top() == "SagaMenu"; }, 600)) << Top();
    RunSeconds(3);   // any burst of dust has landed by now

    Wealth expected = before;
    const int type = PopulatePowerups::convertPowerupsNames({prize}).front();
    const Wealth after = Wealth::Now();
    if (prize.rfind("magic", 0) == 0) {
        expected.dust += amount;
    } else if (type == PopulatePowerups::kLives) {
        expected.lives = after.lives;
        EXPECT_GE(after.lives, before.lives);
    } else {
        ASSERT_GE(type, 0) << prize;
        for (int i = 0; i < Powerup::kTypeCount; ++i) {
            const auto t = static_cast<Powerup::Types>(i);
            if (i == type || (Powerup::IsCharacterType(t) && Powerup::IsCharacterType(static_cast<Powerup::Types>(type))))
                expected.powerups[i] += amount;
        }
    }
    EXPECT_TRUE(after == expected) << prize << " x" << amount << ": dust " << before.dust << " -> " << after.dust;
    EXPECT_EQ(UserData::Instance()->numWheelSpins, 1);
    EXPECT_TRUE(SpinWheelStage2::IsLocked());

    // The same day the bar's button shows the wheel locked: a fling pays nothing.
    ExpectTheLockedWheelPaysNothing(after);
    EXPECT_EQ(UserData::Instance()->numWheelSpins, 1);

    Relaunch();
    ASSERT_NE(LaunchToMap(), nullptr);
    EXPECT_FALSE(RunUntil([] { return Top() == "SpinWheelStage2"; }, 200)) << "the wheel opened again the same day";
    const Wealth kept = Wealth::Now();
    EXPECT_EQ(kept.dust, after.dust);
    EXPECT_EQ(kept.powerups, after.powerups);

    // The next calendar day the map offers the wheel again, on the streak's second day.
    clockStart = clockStart + TimeSpan::FromDays(1);
    Relaunch();
    ASSERT_NE(LaunchToMap(), nullptr);
    ASSERT_TRUE(RunUntil([] { return Top() == "SpinWheelStage2"; }, 600)) << "no wheel the next day (top window: " << Top() << ")";
    wheel = Wheel();
    ASSERT_TRUE(RunUntil([&] { return wheel->_isLocked == 0; }, 300));
    EXPECT_TRUE(wheel->mustIncrementDays);
    EXPECT_EQ(wheel->populatePowerupsDay, 2);
}

// The game quit the moment the first day's wheel comes to rest, before its celebration: the
// prize is there once after the relaunch and the wheel stays shut until the next day.
TEST_F(WheelRoadTest, AGameQuitAsTheWheelStopsKeepsThePrizeOnceAndTheDaySpun) {
    ASSERT_NE(LaunchAsPlayer(15, false), nullptr);
    SpinWheelStage2* wheel = OpenTodaysWheel();
    ASSERT_TRUE(wheel && wheel->_isLocked == 0);
    ASSERT_TRUE(wheel->isFirstDay);
    const Wealth before = Wealth::Now();
    Fling(wheel->wheelSpin.get());
    ASSERT_TRUE(wheel->wheelSpin->isSpinning) << "the fling did not spin the wheel";
    Ref<SpinWheelStage2> ref(wheel);
    ASSERT_TRUE(RunUntil([&] { return !ref || ref->_isLocked == 1; }, 1500)) << "the wheel did not come to rest";
    ASSERT_TRUE(ref);
    FillPie* pie = wheel->wheelSpin->transform()->GetChild(wheel->wheelSpin->getWinningIndex() - 1)->gameObject()->GetComponent<FillPie>();
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->powerupName.rfind("magic", 0), 0u) << "the first day's wheel pays fairy dust";
    const int amount = pie->Count();
    ASSERT_GT(amount, 0);

    Relaunch();
    ASSERT_NE(LaunchToMap(), nullptr);
    EXPECT_FALSE(RunUntil([] { return Top() == "SpinWheelStage2"; }, 300)) << "the wheel opened again the same day";
    Wealth expected = before;
    expected.dust += amount;
    EXPECT_TRUE(Wealth::Now() == expected) << "dust " << before.dust << " -> " << Wealth::Now().dust << ", won " << amount;
    EXPECT_TRUE(SpinWheelStage2::IsLocked());
    EXPECT_EQ(UserData::Instance()->continousDaysLoggedIn, 1);

    // Its button shows it locked: a fling pays nothing.
    ExpectTheLockedWheelPaysNothing(expected);
}

}  // namespace
