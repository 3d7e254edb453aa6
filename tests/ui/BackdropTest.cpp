#include <gtest/gtest.h>
#include "app/overlay/CloudSpawn.h"
#include "app/startup/LaunchContent.h"
#include "app/startup/MainController.h"
#include "ui/dialogs/ClocksToMOves.h"
#include "ui/dialogs/ComingSoonLevels.h"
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

TEST_F(BackdropTest, TheBackdropGoesBehindTheWindowThatAsksEvenWhenAnotherOpenedAboveItInTheSameFrame) {
    auto* first = ui->ShowWindow<ClocksToMOves>(nullptr);
    auto* second = ui->ShowInteractiveWindow<ComingSoonLevels>(nullptr, nullptr);
    ASSERT_TRUE(first && second);
    RunFrames(3);
    ASSERT_TRUE(overlay->visible);
    // Nearer the camera is a smaller z: both windows stay in front of the backdrop.
    EXPECT_GT(overlay->transform()->position().z, first->transform()->position().z);
    EXPECT_GT(overlay->transform()->position().z, second->transform()->position().z);
}

TEST_F(BackdropTest, TheComingSoonWindowLeavesTheBackdropAlone) {
    ui->ShowInteractiveWindow<ComingSoonLevels>(nullptr, nullptr);
    RunFrames(3);
    EXPECT_FALSE(overlay->pause);
    EXPECT_FALSE(overlay->visible);
}

}  // namespace
