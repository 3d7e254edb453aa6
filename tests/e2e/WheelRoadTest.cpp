// The daily wheel from the map: flung with the pointer, its prize paid once, a second fling
// the same day refused, the prize still there after a relaunch, and the wheel offered again
// the next day.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include "RoadFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextMesh.h"
#include "ui/DrawnItems.h"
#include "engine/render/ParticleSystem.h"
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

// A fairy-dust prize: the prize panel's small fireworks go off at the slice, the big ones
// over the panel, and the reward burst's sparks curve into the map's dust button; the first
// spark to arrive lands the whole prize (once), each flashes there.
TEST_F(WheelRoadTest, AFairyDustPrizeFliesAsABurstIntoTheMapsDustButtonAndLandsOnce) {
    ASSERT_NE(LaunchAsPlayer(15, false), nullptr);
    SpinWheelStage2* wheel = OpenTodaysWheel();
    ASSERT_TRUE(wheel && wheel->_isLocked == 0);
    for (int i = 0; i < wheel->wheelSpin->transform()->childCount(); ++i)
        if (auto* pie = wheel->wheelSpin->transform()->GetChild(i)->gameObject()->GetComponent<FillPie>()) {
            pie->powerupName = "magic";
            pie->caption->text = "25";
        }
    const int before = UserData::Instance()->fairyDust;
    const Vector3 button = SagaMenu::fairyDustButtonPosition;
    Ref<SpinWheelStage2> ref(wheel);
    Fling(wheel->wheelSpin.get());
    ASSERT_TRUE(RunUntil([&] { return !ref || ref->_isLocked == 1; }, 1500)) << "the wheel did not come to rest";
    FillPie* won = wheel->wheelSpin->transform()->GetChild(wheel->wheelSpin->getWinningIndex() - 1)->gameObject()->GetComponent<FillPie>();
    ASSERT_TRUE(won && won->prize);
    const Vector3 slice = won->prize->transform()->position();

    GameObject* small = wheel->gameObject()->FindChild("FireworksSmall");
    GameObject* big = wheel->gameObject()->FindChild("FireworksBig");
    ASSERT_TRUE(small && big);
    RunSeconds(1.7);   // the prize panel shows
    EXPECT_TRUE(small->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_NEAR(small->transform()->position().x, slice.x, 0.01f);
    EXPECT_NEAR(small->transform()->position().y, slice.y, 0.01f);
    EXPECT_EQ(UserData::Instance()->fairyDust, before);

    // Up to the burst and past its sparks' arrival: the sparks drawn on their way, the prize
    // landing in one step, flashes at the button.
    int sparksSeen = 0, flashes = 0;
    bool bigPlayed = false, landedInOneStep = true;
    float nearest = 1e9f;
    int last = before;
    for (int f = 0; f < 6 * 30 && ref; ++f) {
        RunFrames(1);
        const int now = UserData::Instance()->fairyDust;
        if (now != last && now != before + 25) landedInOneStep = false;
        last = now;
        if (!ref) break;
        bigPlayed = bigPlayed || (big->activeInHierarchy() && big->GetComponent<ParticleSystem>()->isPlaying());
        int drawnSparks = 0;
        for (const DrawItem& d : Graphics::LastDrawList())
            if (d.sprite == "Wheel/DustSpark" && d.color.a > 0.05f) ++drawnSparks;
        // For a look by eye: WHEEL_SHOT_DIR=folder keeps the burst in flight as a picture.
        if (const char* dir = std::getenv("WHEEL_SHOT_DIR"); dir && drawnSparks > sparksSeen && drawnSparks >= 6)
            Graphics::SaveScreenshot(std::string(dir) + "/wheel_burst.png");
        sparksSeen = std::max(sparksSeen, drawnSparks);
        if (GameObject* burst = ref->finalPrizeExplosion.get())
            for (Transform* t : burst->transform()->children())
                if (t->gameObject()->activeInHierarchy()) {
                    const Vector3 p = t->position();
                    nearest = std::min(nearest, std::hypot(p.x - button.x, p.y - button.y));
                }
        for (const auto& g : Engine::AllObjects())
            if (!g->IsDestroyPending() && g->activeInHierarchy() && g->name == "ChangeEffect(Clone)") flashes = std::max(flashes, 1);
    }
    EXPECT_GT(sparksSeen, 1) << "the burst's sparks are drawn";
    EXPECT_LT(nearest, 0.3f) << "the sparks reach the dust button";
    EXPECT_TRUE(bigPlayed) << "FireworksBig";
    EXPECT_GT(flashes, 0) << "a flash at the dust button";
    EXPECT_TRUE(landedInOneStep);
    EXPECT_EQ(UserData::Instance()->fairyDust, before + 25);
    ASSERT_TRUE(RunUntil([&] { return !ref || !ref->onTop || (ref->defaultButton && ref->defaultButton->gameObject()->activeInHierarchy()); }, 900));
    if (ref && ref->onTop) TapButton(ref->defaultButton->gameObject());
    ASSERT_TRUE(RunUntil([] { return Top() == "SagaMenu"; }, 600)) << Top();
    RunSeconds(2);
    EXPECT_EQ(UserData::Instance()->fairyDust, before + 25) << "paid once";
}

// The prize brings the bar's dust counter in front of the wheel (in landscape the wheel's
// window stands over its place, so it steps aside meanwhile); once the wheel has closed the
// counter is back in its place and depth on the bar, clear of the wheel's own button.
TEST_F(WheelRoadTest, AfterADustPrizeTheCounterIsBackInItsPlaceOnTheBar) {
    ScriptedPointer::Resize(1280, 720);
    RunFrames(2);
    ASSERT_NE(LaunchAsPlayer(15, false), nullptr);
    SpinWheelStage2* wheel = OpenTodaysWheel();
    ASSERT_TRUE(wheel && wheel->_isLocked == 0);
    for (int i = 0; i < wheel->wheelSpin->transform()->childCount(); ++i)
        if (auto* pie = wheel->wheelSpin->transform()->GetChild(i)->gameObject()->GetComponent<FillPie>()) {
            pie->powerupName = "magic";
            pie->caption->text = "25";
        }
    SagaMenu* bar = Engine::FindObjectOfType<SagaMenu>();
    ASSERT_TRUE(bar && bar->buttonFairyDust && bar->buttonDailySpin);
    GameObject* counter = bar->buttonFairyDust->gameObject();
    const Vector3 home = counter->transform()->position();
    Ref<SpinWheelStage2> ref(wheel);
    Fling(wheel->wheelSpin.get());
    ASSERT_TRUE(RunUntil([&] { return !ref || ref->_isLocked == 1; }, 1500)) << "the wheel did not come to rest";
    RunSeconds(8);   // the prize panel, the burst into the counter
    if (ref && ref->onTop) TapButton(ref->defaultButton->gameObject());
    ASSERT_TRUE(RunUntil([] { return Top() == "SagaMenu"; }, 600)) << Top();
    RunSeconds(2);
    EXPECT_NEAR(counter->transform()->position().x, home.x, 0.01f);
    EXPECT_NEAR(counter->transform()->position().y, home.y, 0.01f);
    // Back at the bar's depth: the windows that open later are drawn over it.
    EXPECT_GT(counter->transform()->localPosition.z, 0) << "the counter stays in front of every window";
    std::vector<drawn::Box> dust, spin;
    for (const DrawItem& d : Graphics::LastDrawList()) {
        if (d.kind != DrawKind::Sprite || d.color.a <= 0.05f) continue;
        if (drawn::Under(d, counter)) dust.push_back(drawn::BoxOf(d));
        else if (drawn::Under(d, bar->buttonDailySpin->gameObject())) spin.push_back(drawn::BoxOf(d));
    }
    ASSERT_FALSE(dust.empty());
    ASSERT_FALSE(spin.empty());
    EXPECT_FALSE(drawn::Union(dust).Overlaps(drawn::Union(spin))) << drawn::Describe({drawn::Union(dust), drawn::Union(spin)});
}
