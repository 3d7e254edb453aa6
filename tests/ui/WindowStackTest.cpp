/*
 * Checks how the window manager stacks windows, passes input to the top one and runs the action
 * given when a window was opened. A typical test opens windows with actions that write to an
 * ActionLog, runs frames, closes them by button, key or call, and compares the log with the
 * expected order. Closing comes in two kinds: StartClosing fades first and runs the action at the
 * end, while Close, CloseCurrentWindow and CloseAllWindows take effect within the call. The log
 * must outlive the windows, because the recorded actions hold a pointer to it.
 */
#include <gtest/gtest.h>
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenService.h"
#include "ui/buttons/UIButton.h"
#include "ui/dialogs/ClocksToMOves.h"
#include "ui/dialogs/ConfirmMessage.h"
#include "ui/dialogs/EnableNotifications.h"
#include "ui/dialogs/MessageBoxOK.h"
#include "ui/messages/UITimedMessage.h"
#include "ui/windows/UIInteractiveWindow.h"
#include "UiFixture.h"

namespace {

// Has no window template behind it, so that the failing path of ShowWindow can be tested.
class NoTemplateWindow : public UIInteractiveWindow {};

class WindowStackTest : public UiFixture {};

float Z(UIWindowBase* w) { return w->transform()->position().z; }

TEST_F(WindowStackTest, StackedWindowsStepTowardTheCameraAndTheMiddleOneComesBackOnTop) {
    EXPECT_FALSE(ui->HasActiveWindow());
    auto* a = ui->ShowWindow<ClocksToMOves>();
    auto* b = ui->ShowWindow<ClocksToMOves>();
    auto* c = ui->ShowWindow<ClocksToMOves>();
    ASSERT_TRUE(a && b && c);
    // The camera looks from z = -100, so a smaller z is nearer. The first window sits at -20 and
    // each further one 10 closer, which draws the newest in front.
    EXPECT_FLOAT_EQ(Z(a), -20);
    EXPECT_FLOAT_EQ(Z(b), -30);
    EXPECT_FLOAT_EQ(Z(c), -40);
    EXPECT_EQ(ui->GetCurrentWindow(), c);
    EXPECT_TRUE(c->onTop);
    EXPECT_FALSE(a->onTop);
    EXPECT_FALSE(b->onTop);

    // The reference turns false once the object is destroyed. That is checked only after a frame,
    // whereas the window below must be current as soon as the close call returns.
    Ref<UIWindowBase> top(c);
    ui->CloseCurrentWindow();
    EXPECT_EQ(ui->GetCurrentWindow(), b);
    EXPECT_TRUE(b->onTop);
    EXPECT_FLOAT_EQ(Z(b), -30);
    RunFrames(1);
    EXPECT_FALSE(top);
    EXPECT_EQ(StackCount(), 2);
}

TEST_F(WindowStackTest, HasActiveWindowFollowsTheStackAndIgnoresWindowsASceneChangeDestroyed) {
    auto* w = ui->ShowWindow<ClocksToMOves>();
    EXPECT_TRUE(ui->HasActiveWindow());   // registered before the opener gets it back
    RunFrames(10);
    w->StartClosing();
    RunFrames(2);
    EXPECT_TRUE(ui->HasActiveWindow()) << "a closing window is still the top window";
    RunSeconds(1);
    EXPECT_FALSE(ui->HasActiveWindow());

    ui->ShowWindow<ClocksToMOves>();
    RunFrames(1);
    // Two tests use this scene name, so it is registered only when it is not there yet. Loading it
    // destroys the open window without going through the manager's close calls.
    if (!SceneManager::Exists("ui-test-empty")) SceneManager::Register("ui-test-empty", [] {});
    SceneManager::LoadScene("ui-test-empty");
    RunFrames(2);
    EXPECT_FALSE(ui->HasActiveWindow());
    // The dead entry neither counts as current nor pushes the next window back.
    auto* next = ui->ShowWindow<ClocksToMOves>();
    ASSERT_TRUE(next);
    EXPECT_FLOAT_EQ(Z(next), -20);
}

TEST_F(WindowStackTest, ExactlyOneOfTheTwoActionsRuns) {
    struct Case {
        const char* how;
        const char* expected;
    };
    // The back key counts as a close, so it runs the close action and not the default one. An
    // action handed to StartClosing takes the place of the one given at opening.
    const Case cases[] = {{"default button", "default"}, {"close button", "close"}, {"back key", "close"},
                          {"StartClosing(action)", "own"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ActionLog log;
        auto* w = ui->ShowInteractiveWindow<EnableNotifications>(log.Record("close"), log.Record("default"));
        ASSERT_TRUE(w);
        RunFrames(15);
        // Made a std::string so that the comparisons below compare text; with plain char pointers
        // they would compare addresses.
        const std::string how = c.how;
        if (how == "default button") Tap(w->defaultButton.get());
        if (how == "close button") Tap(w->closeButton.get());
        if (how == "back key") BackKey();
        if (how == "StartClosing(action)") w->StartClosing(log.Record("own"));
        RunSeconds(1);
        EXPECT_FALSE(ui->HasActiveWindow());
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0], c.expected);
    }
}

TEST_F(WindowStackTest, ASecondCloseRequestOnAClosingWindowIsIgnored) {
    ActionLog log;
    auto* w = ui->ShowInteractiveWindow<EnableNotifications>(log.Record("close"), log.Record("default"));
    RunFrames(15);
    // The first request settles which action will run. The later action, the default button and
    // the back key all arrive during the fade and must not replace it or add a second entry.
    w->StartClosing();
    w->StartClosing(log.Record("late"));
    w->OnDefaultButtonPressed();
    BackKey();
    RunSeconds(1);
    EXPECT_EQ(log.entries, std::vector<std::string>{"close"});

    // Closing at once during the fade runs the action now, and the fade's end adds nothing.
    ActionLog log2;
    ui->ShowWindow<ClocksToMOves>(log2.Record("close"));
    RunFrames(15);
    ui->GetCurrentWindow()->Close();   // no fade yet: runs at once
    auto* fading = ui->ShowWindow<ClocksToMOves>(log2.Record("second"));
    RunFrames(15);
    static_cast<UIWindow*>(fading)->StartClosing();
    RunFrames(2);
    // The fade has begun but not ended, so the action is still due. Closing now must run it once,
    // and the extra second shows that the interrupted fade does not run it again.
    ui->CloseCurrentWindow();
    RunSeconds(1);
    EXPECT_EQ(log2.entries, (std::vector<std::string>{"close", "second"}));
}

// The fade-out runs beside whatever else moves the window: a window closed while it is still
// sliding in, or while an opener moves it, keeps moving while it fades.
TEST_F(WindowStackTest, TheFadeOutLeavesTheWindowsOtherTweensRunning) {
    ActionLog log;
    auto* w = ui->ShowWindow<ClocksToMOves>(log.Record("close"));
    ASSERT_TRUE(w);
    RunFrames(15);
    auto* win = static_cast<UIWindow*>(w);
    // The fade is made longer than the 0.4 s move. At 0.6 s the move must be complete while the
    // close action is still waiting, which shows that starting the fade did not cancel the move.
    win->transitionOutTime = 1;
    const Vector3 start = w->transform()->localPosition;
    TweenService::MoveLocal(w->gameObject(), start + Vector3{2, 0, 0}, 0.4f);
    win->StartClosing();
    RunSeconds(0.6f);
    ASSERT_TRUE(log.entries.empty()) << "still fading";
    EXPECT_NEAR(w->transform()->localPosition.x, start.x + 2, 1e-3);
    RunSeconds(1);
    EXPECT_EQ(log.entries, std::vector<std::string>{"close"});
}

TEST_F(WindowStackTest, CloseAllWindowsClosesTopFirstInOneCall) {
    ActionLog log;
    ui->ShowWindow<ClocksToMOves>(log.Record("bottom"));
    ui->ShowWindow<ConfirmMessage>(log.Record("top"));
    RunFrames(5);
    ui->CloseAllWindows();
    // No frame runs between the call and these checks, so both actions must have run inside
    // CloseAllWindows, with the newest window first.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"top", "bottom"}));
    EXPECT_FALSE(ui->HasActiveWindow());
    EXPECT_EQ(StackCount(), 0);
}

TEST_F(WindowStackTest, TheBackKeyReachesTheTopWindowOnly) {
    ActionLog log;
    auto* bottom = ui->ShowWindow<ClocksToMOves>(log.Record("bottom"));
    ui->ShowWindow<ConfirmMessage>(log.Record("top"));
    RunFrames(15);
    BackKey();
    RunSeconds(1);
    EXPECT_EQ(log.entries, std::vector<std::string>{"top"});
    EXPECT_EQ(ui->GetCurrentWindow(), bottom);
    // Once the top window is gone the one beneath is marked as on top again, and the same key now
    // closes it.
    EXPECT_TRUE(bottom->onTop);
    BackKey();
    RunSeconds(1);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"top", "bottom"}));
}

TEST_F(WindowStackTest, ACoveredWindowIgnoresItsButtonsUntilTheBannerOnTopHasGone) {
    ActionLog log;
    auto* dialog = ui->ShowInteractiveWindow<EnableNotifications>(log.Record("close"), log.Record("default"));
    RunFrames(15);
    ui->ShowTimedMessage("Wait", 1.0f, nullptr, "Default");
    RunFrames(3);
    Tap(dialog->defaultButton.get());
    // The tap runs 4 frames and the key 3, on top of the 3 before them, so both inputs must fall
    // within the banner's time on screen.
    BackKey();
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(dialog->defaultButton->down) << "the covered window's button never saw the press";
    // Waits for the dialog to become current instead of a fixed time, so the test does not depend
    // on how long the banner takes to leave.
    ASSERT_TRUE(RunUntil([&] { return ui->GetCurrentWindow() == dialog; }, 200));
    Tap(dialog->defaultButton.get());
    RunSeconds(1);
    EXPECT_EQ(log.entries, std::vector<std::string>{"default"});
}

TEST_F(WindowStackTest, TheDimMaskOfTheWindowBeneathFadesOutAndBackWhenTheTopOneCloses) {
    auto* lower = ui->ShowWindow<ClocksToMOves>();
    RunSeconds(1);
    ASSERT_TRUE(lower->dimMask);
    auto* mask = lower->dimMask->GetComponent<SpriteRenderer>();
    EXPECT_FLOAT_EQ(mask->color.a, 1);

    auto* upper = ui->ShowWindow<ConfirmMessage>();
    RunSeconds(0.3);
    // A linear 0.5 s fade would stand at 1 - 0.3 / 0.5 = 0.4 here, well above the bound; by 0.6 s
    // it has to be finished.
    EXPECT_GT(mask->color.a, 0.05f) << "0.5 s fade";
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(mask->color.a, 0);

    upper->StartClosing();
    RunSeconds(0.3);
    // 0.75 is what a linear rise over 0.4 s reaches after 0.3 s. The check is sensitive to both
    // the length of the return fade and the moment it starts.
    EXPECT_FLOAT_EQ(mask->color.a, 0.75f);
}

TEST_F(WindowStackTest, AClassWithoutTemplateLogsAndOpensNothing) {
    ActionLog log;
    // The close action is dropped along with the window that never opened: only "now" is in the
    // log at the end.
    EXPECT_EQ(ui->ShowWindow<NoTemplateWindow>(log.Record("close")), nullptr);
    EXPECT_TRUE(Debug::Contains("NoTemplateWindow"));
    EXPECT_FALSE(ui->HasActiveWindow());
    ui->CloseCurrentWindow(log.Record("now"));
    EXPECT_EQ(log.entries, std::vector<std::string>{"now"}) << "no current window: the action runs at once";
}

TEST_F(WindowStackTest, EveryTemplateInTheFolderCarriesAWindowOfItsOwnName) {
    ASSERT_FALSE(ui->windowDictionary.empty());
    // Windows are looked up by class name, so a template filed under another name would open the
    // wrong class or none. Each window is closed before the next is made, which keeps the stack
    // from growing.
    for (auto& [name, path] : ui->windowDictionary) {
        SCOPED_TRACE(name);
        UIWindowBase* w = ui->CreateWindowByName(name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ClassName(), name);
        ui->CloseCurrentWindow();
    }
    RunFrames(2);
    EXPECT_FALSE(ui->HasActiveWindow());
}

TEST_F(WindowStackTest, TheComingSoonOpenerWaitsAndSurvivesASceneChange) {
    ActionLog log;
    RunFrames(1);
    ui->ShowComingSoonLevelsWindow(1.0f, log.Record("close"), log.Record("default"));
    if (!SceneManager::Exists("ui-test-empty")) SceneManager::Register("ui-test-empty", [] {});
    SceneManager::LoadScene("ui-test-empty");
    // The delay is 1 s and the scene changes during it. The checks at 0.8 and 1.2 s lie on either
    // side of the due time, so the wait must neither be cut short nor be lost with the old scene.
    RunSeconds(0.8);
    EXPECT_FALSE(ui->HasActiveWindow());
    RunSeconds(0.4);
    auto* w = dynamic_cast<UIInteractiveWindow*>(ui->GetCurrentWindow());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ClassName(), "ComingSoonLevels");
    w->OnDefaultButtonPressed();
    RunSeconds(1);
    EXPECT_EQ(log.entries, std::vector<std::string>{"default"});
}

}  // namespace
