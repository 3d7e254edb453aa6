// The shipped holiday calendar: inside the winter dates the board wears the theme's look and
// decorations and every window and its buttons show theirs; outside them nothing of any theme
// is drawn.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include "EndFixture.h"
#include "app/config/HollidaysManager.h"
#include "app/startup/MainController.h"
#include "board/look/BoardVisuals.h"
#include "board/level/LevelData.h"
#include "engine/render/Graphics.h"
#include "ui/DrawnItems.h"
#include "ui/dialogs/ConfirmMessage.h"

namespace {

// One row of the calendar: the time the game believes it is and whether the winter theme must be
// active then. The name ends up in the test's name and in the screenshot's file name.
struct HolidayClock {
    const char* name;
    DateTime now;
    bool winter;
};

class HolidayThemeTest : public EndFixture, public ::testing::WithParamInterface<HolidayClock> {
protected:
    void SetUp() override {
        // Set ahead of the base set-up, so that the game already starts at this row's time.
        clockStart = GetParam().now;
        EndFixture::SetUp();
        // The shipped configuration and its calendar, as the intro reads them.
        MainController::LoadConfigFile();
        HollidaysManager::Instance()->LoadHollidays();
    }

    // The holiday pictures drawn below root, by sprite name.
    static std::vector<std::string> HolidaySprites(const GameObject* root) {
        // Keeps sprites whose name starts with "Holidays/" (rfind at position 0 is a prefix test)
        // and that can really be seen: alpha above 0.02 and more than one pixel each way. The same
        // name may appear several times.
        std::vector<std::string> out;
        for (const DrawItem& d : Graphics::LastDrawList())
            if (d.kind == DrawKind::Sprite && d.color.a > 0.02f && d.sprite.rfind("Holidays/", 0) == 0 && drawn::Under(d, root) &&
                d.size.x > 1 && d.size.y > 1)
                out.push_back(d.sprite);
        return out;
    }
    static bool Contains(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
};

TEST_P(HolidayThemeTest, TheWinterThemeDressesTheBoardAWindowAndItsButtonsOnlyInItsDates) {
    const bool winter = GetParam().winter;
    const HollidaysManager::Holliday* theme = HollidaysManager::Instance()->GetFirstActiveHollyday();
    // The calendar has to agree with the row before anything drawn is worth checking; a wrong date
    // would otherwise show up as many unrelated failures.
    ASSERT_EQ(theme != nullptr, winter);

    UseLevel(Prop("NumMoves", "20") + Prop("TargetScore", "1000") + Prop("BoardVisuals", "Wood") +
                 Prop("EnvironmentIndex", "4"),
             40, 6, 6);
    ConnectGame* game = StartBoard();
    ASSERT_TRUE(game);
    BoardVisuals* look = game->boardVisuals.get();
    ASSERT_TRUE(look);
    // The level asks for Wood, so the snowfall look in winter proves that the theme overrides the
    // level's own choice. The environment below is replaced in the same way.
    EXPECT_EQ(look->gameObject()->name, winter ? "BoardVisualsSnowfall" : "BoardVisualsWood");
    EXPECT_EQ(game->levelData->loadedEnvironmentIndex, winter ? 31 : game->levelData->environmentIndex);
    RunFrames(2);
    const std::vector<std::string> onBoard = HolidaySprites(look->gameObject());
    if (winter) {
        EXPECT_TRUE(Contains(onBoard, "Holidays/SnowFrameCap")) << "the snow on the frame";
        EXPECT_TRUE(Contains(onBoard, "Holidays/SnowOrnament")) << "the frame's corner flakes";
        // On the frame as this small board draws it, not where the largest board's would be.
        const DrawItem* frame = nullptr;
        for (const DrawItem& d : Graphics::LastDrawList())
            if (d.sprite.rfind("Board/Frame", 0) == 0 && drawn::Under(d, look->gameObject())) frame = &d;
        ASSERT_TRUE(frame);
        // Distances are measured from the frame's centre. With a frame 200 wide, half.x is 100,
        // and a corner flake 40 wide passes with its centre 80 to 120 away. The absolute values
        // let one check serve all four corners.
        const Vector2 half = frame->size * 0.5f;
        for (const DrawItem& d : Graphics::LastDrawList()) {
            if (!drawn::Under(d, look->gameObject())) continue;
            const float dx = std::abs(d.center.x - frame->center.x), dy = std::abs(d.center.y - frame->center.y);
            if (d.objectName.rfind("Corner", 0) == 0) {
                EXPECT_NEAR(dx, half.x, d.size.x / 2) << d.objectName << " off the frame's corner";
                EXPECT_NEAR(dy, half.y, d.size.y / 2) << d.objectName << " off the frame's corner";
            } else if (d.objectName == "FrameCap") {
                // The vertical distance keeps its sign here, so a cap hanging at the frame's
                // bottom fails.
                EXPECT_NEAR(d.center.y - frame->center.y, half.y, d.size.y) << "the snow off the frame's top";
                EXPECT_NEAR(d.size.x, frame->size.x, d.size.y) << "the snow not as wide as the frame";
            }
        }
    } else {
        EXPECT_TRUE(onBoard.empty());
    }

    ConfirmMessage* window = ui->ShowConfirmationMessage("Title", "A message", nullptr);
    ASSERT_TRUE(window);
    RunSeconds(1);
    const std::vector<std::string> onWindow = HolidaySprites(window->gameObject());
    // Pictures are written only when the environment variable is set; a normal run leaves no files
    // behind.
    if (const char* dir = std::getenv("END_SHOTS_DIR"))
        Graphics::SaveScreenshot(std::string(dir) + "/Holiday-" + GetParam().name + ".png");
    if (winter) {
        EXPECT_TRUE(Contains(onWindow, "Holidays/SnowGarland")) << "the window's garland";
        EXPECT_TRUE(Contains(onWindow, "Holidays/SnowCap")) << "a button's cap";
    } else {
        EXPECT_TRUE(onWindow.empty());
    }
    // The board's decorations stay under the window's dim.
    const DrawList& list = Graphics::LastDrawList();
    // Both are positions in the draw list, where later entries are drawn over earlier ones. The
    // first dim mask and the last board decoration are kept: a decoration at 40 and a mask at 55
    // pass, the other way round fails. Without decorations the second stays 0.
    size_t dim = list.size(), lastBoardDecoration = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (dim == list.size() && list[i].objectName == "DimMask" && drawn::Under(list[i], window->gameObject())) dim = i;
        if (list[i].sprite.rfind("Holidays/", 0) == 0 && drawn::Under(list[i], look->gameObject())) lastBoardDecoration = i;
    }
    EXPECT_LT(lastBoardDecoration, dim) << "drawn over the window's dim";
    // Only the active theme's decoration: nothing of the others anywhere.
    for (const DrawItem& d : Graphics::LastDrawList())
        for (const char* other : {"Holidays/Leaf", "Holidays/Blossom"})
            EXPECT_NE(d.sprite.rfind(other, 0), 0u) << d.sprite << " on " << d.objectName;
}

// Two rows on each side of the calendar. The last two January rows bracket the theme's end: still
// on at 9:00 on the 5th, off one second into the 10th. The names must be unique and made of
// letters, digits or underscores, as the test library requires.
INSTANTIATE_TEST_SUITE_P(
    Clocks, HolidayThemeTest,
    ::testing::Values(HolidayClock{"NewYearsEve", DateTime::FromParts(2026, 12, 31, 20, 0, 0), true},
                      HolidayClock{"EarlyJanuary", DateTime::FromParts(2027, 1, 5, 9, 0, 0), true},
                      HolidayClock{"March", DateTime::FromParts(2026, 3, 10, 12, 0, 0), false},
                      HolidayClock{"AfterTheWinter", DateTime::FromParts(2027, 1, 10, 0, 0, 1), false}),
    [](const ::testing::TestParamInfo<HolidayClock>& info) { return std::string(info.param.name); });

}  // namespace
