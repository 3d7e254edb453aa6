/*
 * Checks how the wheel's stage settings are read from XML, how prize names turn into numbers, and
 * that the shipped settings fill eight slices for days 1 to 12 and for the extra-moves stage.
 */
#include <gtest/gtest.h>
#include "app/startup/MainController.h"
#include "common/GameHarness.h"
#include "store/FillPie.h"
#include "store/PopulatePowerups.h"
#include "store/WheelStages.h"

class WheelStagesTest : public GameHarness {};

TEST_F(WheelStagesTest, ReadsSlicesWithTheirFallbacks) {
    WheelStages s = WheelStages::Parse(
        "<Stages><Day1><property name=\"Slice1\" value=\"25;7\" chance=\"2.9\" />"
        "<property name=\"Slice2\" value=\"1\" chance=\"x\" icon=\"mice;;\" /></Day1>"
        "<ExtraMoves><property name=\"Slice1\" value=\"3\" icon=\"move3\" /></ExtraMoves></Stages>");
    // Values split at semicolons: "25;7" gives "25" first, and "mice;;" further down gives just
    // "mice", its empty pieces dropped.
    EXPECT_EQ(s.Get(1, 1, "value")->front(), "25");
    EXPECT_EQ(s.Get(5, 1, "value")->front(), "25");          // day 5 missing: Day1
    EXPECT_EQ(s.Get(-1, 1, "icon")->front(), "move3");
    EXPECT_FALSE(s.Get(1, 1, "icon"));
    EXPECT_FALSE(s.Get(1, 3, "value"));
    EXPECT_EQ(*s.Get(1, 2, "icon"), std::vector<std::string>{"mice"});
    // Empty, cut-off, foreign or unreadable input must give an empty result, not an exception.
    for (const char* bad : {"", "<Stages><Day1>", "<Other/>", "\xff\xfe<"}) EXPECT_TRUE(WheelStages::Parse(bad).Empty());
}

TEST_F(WheelStagesTest, PrizeNamesAndIcons) {
    EXPECT_EQ(PopulatePowerups::convertPowerupsNames({"mice", "mibbet", "heart", "moves", "arrws", "magic", "nope"}),
              (std::vector<int>{2, 2, 255, 0, 10, -1, -1}));
}

TEST_F(WheelStagesTest, ShippedStagesGiveEveryDayADustSliceToLandOn) {
    MainController::LoadConfigFile();
    const WheelStages& s = WheelStages::Current();
    ASSERT_FALSE(s.Empty());
    for (int day = -1; day <= 12; ++day) {
        if (day == 0) continue;
        SCOPED_TRACE(day);
        bool dust = false;
        for (int k = 1; k <= 8; ++k) {
            ASSERT_TRUE(s.Get(day, k, "value")) << k;
            ASSERT_TRUE(s.Get(day, k, "chance")) << k;
            auto icon = s.Get(day, k, "icon");
            // A slice without an icon pays dust, and a chance of at least 1 lets the draw accept
            // it. Day -1, the extra-moves stage, needs no such slice.
            if (!icon && std::stof(s.Get(day, k, "chance")->front()) >= 1) dust = true;
        }
        if (day > 0) {
            EXPECT_TRUE(dust);
        }
    }
}
