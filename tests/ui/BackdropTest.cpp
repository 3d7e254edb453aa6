#include <gtest/gtest.h>
#include "app/overlay/CloudSpawn.h"
#include "app/startup/LaunchContent.h"
#include "app/startup/MainController.h"
#include "ui/dialogs/ClocksToMOves.h"
#include "ui/dialogs/ComingSoonLevels.h"
#include "ui/menus/HowToPlay.h"
#include "ui/menus/InGameMenu.h"
#include "ui/menus/OptionsMenu2.h"
#include "engine/Screen.h"
#include "engine/render/Graphics.h"
#include "ui/DrawnItems.h"
#include "UiFixture.h"

namespace {

// With the game's loading overlay, which modal windows use as their dim backdrop.
class BackdropTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterLaunchContent();
        MainController::Instance();
        overlay = MainController::LoadingOverlay();
        ASSERT_NE(overlay, nullptr);
        RunFrames(2);
    }
    CloudSpawn* overlay = nullptr;
};

TEST_F(BackdropTest, AWindowOpensTheBackdropAndANormalCloseReleasesItAtTheStartOfTheFade) {
    ActionLog log;
    auto* w = ui->ShowWindow<ClocksToMOves>(log.Record("closed"));
    RunFrames(2);
    EXPECT_TRUE(overlay->pause);
    EXPECT_TRUE(overlay->visible);
    EXPECT_TRUE(w->pause_overlay);

    w->StartClosing();
    EXPECT_FALSE(overlay->pause) << "released as the fade-out starts";
    ASSERT_TRUE(RunUntil([&] { return !ui->HasActiveWindow(); }, 60));
    EXPECT_EQ(log.entries, std::vector<std::string>{"closed"}) << "the action runs as the window closes";
}

TEST_F(BackdropTest, ClosingAtOnceHandsTheActionToTheBackdropsFadeOut) {
    ActionLog log;
    ui->ShowWindow<ClocksToMOves>(log.Record("closed"));
    RunSeconds(1);
    ui->CloseAllWindows();
    EXPECT_FALSE(ui->HasActiveWindow());
    EXPECT_TRUE(log.entries.empty()) << "waits for the backdrop";
    ASSERT_TRUE(RunUntil([&] { return !log.entries.empty(); }, 200));
    EXPECT_EQ(log.Count("closed"), 1);
    EXPECT_FALSE(overlay->visible);
}

// Where in the last frame's draw list the items below `root` lie: first and last index
// (-1, -1 when nothing of it was drawn).
std::pair<int, int> DrawnSpan(const GameObject* root) {
    const DrawList& list = Graphics::LastDrawList();
    int first = -1, last = -1;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const DrawItem& d = list[i];
        if (d.kind != DrawKind::Sprite && d.kind != DrawKind::Text) continue;
        if (d.color.a <= 0.02f || !drawn::Under(d, root)) continue;
        if (first < 0) first = i;
        last = i;
    }
    return {first, last};
}

// Only the top window draws over the backdrop; every window under it is drawn beneath.
void ExpectOnlyTopOverBackdrop(CloudSpawn* overlay, const std::vector<UIWindowBase*>& stack) {
    auto dim = DrawnSpan(overlay->background.get());
    ASSERT_GE(dim.first, 0) << "the backdrop is drawn";
    for (size_t k = 0; k < stack.size(); ++k) {
        auto span = DrawnSpan(stack[k]->gameObject());
        ASSERT_GE(span.first, 0) << stack[k]->ClassName() << " is drawn";
        if (k + 1 == stack.size())
            EXPECT_GT(span.first, dim.second) << stack[k]->ClassName() << " (top) is drawn over the backdrop";
        else
            EXPECT_LT(span.second, dim.first) << stack[k]->ClassName() << " peeks out over the backdrop";
    }
}

TEST_F(BackdropTest, TheBackdropGoesBehindTheTopWindowEvenWhenTwoOpenInTheSameFrame) {
    auto* first = ui->ShowWindow<ClocksToMOves>(nullptr);
    auto* second = ui->ShowInteractiveWindow<ComingSoonLevels>(nullptr, nullptr);
    ASSERT_TRUE(first && second);
    RunSeconds(1);
    ASSERT_TRUE(overlay->visible);
    // Nearer the camera is a smaller z: the top window in front of the backdrop, the one
    // under it behind.
    EXPECT_LT(overlay->transform()->position().z, first->transform()->position().z);
    EXPECT_GT(overlay->transform()->position().z, second->transform()->position().z);
    ExpectOnlyTopOverBackdrop(overlay, {first, second});
}

// The pause menu, its options and the rules over them, on a wide, a tall and a square
// screen: each window opened or closed leaves only the top one undimmed.
TEST_F(BackdropTest, StackedWindowsBelowTheTopOneAreDimmedInEveryScreenShape) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{900, 900}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::SetSize(w, h);
        RunFrames(2);
        auto* pause = ui->ShowWindow<InGameMenu>();
        RunSeconds(1);
        auto* options = ui->ShowWindow<OptionsMenu2>();
        RunSeconds(1);
        ASSERT_TRUE(pause && options);
        ExpectOnlyTopOverBackdrop(overlay, {pause, options});
        auto* rules = ui->ShowWindow<HowToPlay>();
        RunSeconds(1);
        ASSERT_TRUE(rules);
        ExpectOnlyTopOverBackdrop(overlay, {pause, options, rules});

        rules->StartClosing();
        ASSERT_TRUE(RunUntil([&] { return ui->GetCurrentWindow() == options; }, 120));
        RunSeconds(1);
        ExpectOnlyTopOverBackdrop(overlay, {pause, options});
        ui->CloseAllWindows();
        ASSERT_TRUE(RunUntil([&] { return !overlay->visible && !ui->HasActiveWindow(); }, 200));
        RunSeconds(1);
    }
}

TEST_F(BackdropTest, TheComingSoonWindowLeavesTheBackdropAlone) {
    ui->ShowInteractiveWindow<ComingSoonLevels>(nullptr, nullptr);
    RunFrames(3);
    EXPECT_FALSE(overlay->pause);
    EXPECT_FALSE(overlay->visible);
}

}  // namespace
