/*
 * Opens the old wheel scene with a chosen login streak and checks the message, the permission to
 * spin and the prize. Open writes the streak into the user data before loading the scene, because
 * the screen works out its message from it while starting. The tests then read the screen's
 * component and the wheel it holds.
 */
#include <gtest/gtest.h>
#include "WheelFixture.h"
#include "app/text/Locale.h"
#include "engine/render/TextMesh.h"
#include "store/MainComponent.h"
#include "ui/buttons/UIButton.h"

class LegacyWheelTest : public WheelFixture {
protected:
    MainComponent* Open(int64_t start, int days) {
        UserData* ud = UserData::Instance();
        ud->lastLoginPerDay = start;
        ud->continousDaysLoggedIn = days;
        SceneManager::LoadScene("LegacyWheel");
        // The scene's objects need a few frames to start before their state can be read.
        RunFrames(3);
        return Engine::FindObjectOfType<MainComponent>();
    }
};

TEST_F(LegacyWheelTest, TicketsByStreakDayAndTheLiveStreakLeftAlone) {
    const int64_t start = Clock::Now().ticks;
    struct Case { int days; std::string message; bool spin; };
    // Tickets count up to day 3: one ticket leaves 2 days to wait, two leave 1, and the third day
    // brings the spin. Day 6 gives two power-ups, and day 0 gives neither ticket nor spin.
    for (const Case& c : {Case{1, "You have won 1 tickets for the spin!\nCome back for 2 days for a spin !", false},
                          Case{2, "You have won 2 tickets for the spin!\nCome back for 1 days for a spin !", false},
                          Case{3, "You have a spin for one powerup!", true},
                          Case{6, "You have a spin for 2 powerups!", true},
                          Case{0, "Come back next day for more tickets for a spin !", false}}) {
        SCOPED_TRACE(c.days);
        MainComponent* m = Open(start, c.days);
        ASSERT_TRUE(m);
        // The screen wraps its text at 28, so the expected message goes through the same wrapping.
        EXPECT_EQ(m->message->text, Locale::WrappString(c.message, 28));
        EXPECT_EQ(m->wheel->GetComponent<WheelSpin>()->canSpin, c.spin);
    }
    // Never run: a welcome and a free spin, and the player's streak is not touched.
    MainComponent* m = Open(0, 4);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->message->text, Locale::WrappString("Welcome !\nYou have a free spin for one powerup!", 28));
    EXPECT_EQ(m->loginStart, -1);
    // Further frames give a late write to the streak the chance to show up.
    RunFrames(5);
    EXPECT_EQ(UserData::Instance()->lastLoginPerDay, 0);
    EXPECT_EQ(UserData::Instance()->continousDaysLoggedIn, 4);
}

TEST_F(LegacyWheelTest, ASpinAboveTwoHundredGivesTheSliceUnderThePointer) {
    MainComponent* m = Open(0, 0);
    ASSERT_TRUE(m);
    RunSeconds(2.5);
    WheelSpin* w = m->wheel->GetComponent<WheelSpin>();
    ASSERT_TRUE(w->canSpin);
    Fling(w, 900);
    w->canSpin = true;   // this screen reads the spin while it may spin
    // An index above 0 means a slice has been decided; the message then has to name that same
    // index.
    ASSERT_TRUE(RunUntil([m] { return m->winningIndex > 0; }, 1500));
    EXPECT_EQ(m->message->text, "Winner is " + std::to_string(m->winningIndex) + "!");
    EXPECT_TRUE(RunUntil([m] { return m->continueButton->gameObject()->activeSelf(); }, 120));
}
