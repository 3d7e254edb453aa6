// What the wheel's title, subtitle, prize panel and the bar's wheel button show, read from
// the frame's draw list. With WHEEL_SHOTS_DIR set the states are also written as pictures.
#include <cstdlib>
#include <gtest/gtest.h>
#include "WheelFixture.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextMesh.h"
#include "saga/SagaMenu.h"
#include "store/WinMessage.h"
#include "ui/buttons/UIButton.h"
#include "ui/DrawnItems.h"

namespace {

class WheelTextsTest : public WheelFixture {
protected:
    // The map with a streak whose today's day was already spun; the wheel opened from the
    // bar's button.
    SpinWheelStage2* OpenSpunToday() {
        UserData* ud = UserData::Instance();
        ud->lastLoginPerDay = (Clock::Now() - TimeSpan::FromSeconds(3600)).ticks;
        ud->continousDaysLoggedIn = 1;
        SagaScreen* screen = OpenMap();
        if (!screen || !RunUntil([screen] { return !screen->isLoading && screen->menu; }, 200)) return nullptr;
        RunFrames(40);
        screen->ShowDailySpinWindow2();
        RunSeconds(2);
        return Wheel();
    }
    // Texts of the window's title panel and everything else outside the disc.
    static std::vector<drawn::Box> WindowTexts(SpinWheelStage2* s) {
        return drawn::Texts(s->gameObject(), s->wheelSpin ? s->wheelSpin->gameObject() : nullptr);
    }
    static void ExpectNoOverlaps(const std::vector<drawn::Box>& boxes) {
        auto twins = [](const drawn::Box& a, const drawn::Box& b) {
            // A day number cross-fading with its glowing copy: one label, drawn twice in place.
            return a.text == b.text && a.left == b.left && a.right == b.right && a.bottom == b.bottom && a.top == b.top;
        };
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if (!twins(boxes[i], boxes[j])) {
                    EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << drawn::Describe({boxes[i], boxes[j]});
                }
    }
    static GameObject* SpinButtonGroup() {
        SagaMenu* bar = Engine::FindObjectOfType<SagaMenu>();
        return bar && bar->buttonDailySpin ? bar->buttonDailySpin->transform()->parent()->gameObject() : nullptr;
    }
};

struct TitleCase {
    const char* state;
    const char* title;
    const char* subtitle;
    const char* otherTitle;
    const char* otherSubtitle;
};

TEST_F(WheelTextsTest, EachStateDrawsOneTitleAndOneSubtitleClearOfEachOther) {
    const std::string daily = Locale::GetString("WHEEL_TITLE_BIG"), dailySub = Locale::GetString("WHEEL_CONSECUTIVE");
    const std::string free = Locale::GetString("AD_WHEEL"), freeSub = Locale::GetString("WATCH_VIDEOS");
    for (int state = 0; state < 3; ++state) {
        SCOPED_TRACE(state == 0 ? "first open of the day" : state == 1 ? "reopened after today's spin" : "free spin");
        Reboot();
        Boot();
        UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE);
        SpinWheelStage2* s = nullptr;
        if (state == 0) {
            ASSERT_TRUE(OpenMap());
            ASSERT_TRUE(RunUntil([] { return Top() == "SpinWheelStage2"; }, 300));
            RunSeconds(2);
            s = Wheel();
        } else {
            s = OpenSpunToday();
        }
        ASSERT_TRUE(s) << Top();
        if (state == 2) {
            UserData::Instance()->fairyDust = 10000;
            s->UnlockWheelByDust();
            RunSeconds(6);
            ASSERT_EQ(SpinWheelStage2::wheelMode, SpinWheelStage2::WheelModeFreeSpinAfterVideo);
        }
        RunFrames(1);
        if (const char* dir = std::getenv("WHEEL_SHOTS_DIR"))
            Graphics::SaveScreenshot(std::string(dir) + "/wheel-" + std::to_string(state) + ".png");
        const auto texts = WindowTexts(s);
        const bool freeSpin = state == 2;
        EXPECT_TRUE(drawn::Has(texts, freeSpin ? free : daily)) << drawn::Describe(texts);
        EXPECT_TRUE(drawn::Has(texts, freeSpin ? freeSub : dailySub)) << drawn::Describe(texts);
        EXPECT_FALSE(drawn::Has(texts, freeSpin ? daily : free)) << drawn::Describe(texts);
        EXPECT_FALSE(drawn::Has(texts, freeSpin ? dailySub : freeSub)) << drawn::Describe(texts);
        ExpectNoOverlaps(texts);

        // The bar's button: the label while today's spin is due, the lock alone once it is
        // spun (a free spin after it does not give the day back).
        GameObject* group = SpinButtonGroup();
        ASSERT_TRUE(group);
        const bool locked = state != 0;
        const auto label = drawn::Texts(group);
        EXPECT_EQ(drawn::Has(label, Locale::GetString("WHEEL_SPIN")), !locked) << drawn::Describe(label);
        EXPECT_FALSE(drawn::Has(label, Locale::GetString("FREE_TITLE")) && locked) << drawn::Describe(label);
        EXPECT_EQ(drawn::Sprites(group, "Lock").size(), locked ? 1u : 0u);
    }
}

TEST_F(WheelTextsTest, ThePrizeImageStandsBesideItsCount) {
    ASSERT_TRUE(OpenMap());
    ASSERT_TRUE(RunUntil([] { return Top() == "SpinWheelStage2"; }, 300));
    RunFrames(10);
    SpinWheelStage2* s = Wheel();
    ASSERT_TRUE(s);
    Fling(s->wheelSpin.get());
    ASSERT_TRUE(RunUntilRest(s));
    RunSeconds(3.5);   // the panel has faded in and the image has flown home
    if (const char* dir = std::getenv("WHEEL_SHOTS_DIR")) Graphics::SaveScreenshot(std::string(dir) + "/wheel-prize.png");
    GameObject* panel = s->winMessage->gameObject();
    GameObject* countObj = panel->FindChild("Canvas/Count");
    ASSERT_TRUE(countObj);
    const std::string caption = countObj->GetComponent<TextMesh>()->text;
    ASSERT_FALSE(caption.empty());
    const auto counts = drawn::Texts(countObj);
    ASSERT_EQ(counts.size(), 1u);
    const drawn::Box count = counts[0];
    // Every glyph of the count stays uncovered by the pictures drawn over it.
    for (const char* picture : {"Icon", "Icon2", "Sprite"})
        for (const drawn::Box& b : drawn::Sprites(panel, picture))
            EXPECT_FALSE(b.Overlaps(count)) << caption << " " << drawn::Describe({b, count});
    EXPECT_FALSE(drawn::Sprites(panel, "Icon").empty());
}

}  // namespace
