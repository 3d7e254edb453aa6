/*
 * Drives the one-button message box and the coming-soon countdown window on the booted game that
 * UiFixture sets up. The message box tests open a window, fill in its texts, run frames so the
 * layout settles, then tap or press keys and look at what moved or which action was logged. The
 * countdown is tested in two layers: the static text functions with fixed time spans, then an open
 * window that picks up a changed configuration value while frames run.
 */
#include <gtest/gtest.h>
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "engine/Clock.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIText.h"
#include "ui/buttons/UIButton.h"
#include "ui/dialogs/ComingSoonLevels.h"
#include "ui/dialogs/MessageBoxOK.h"
#include "UiFixture.h"

namespace {

class NoticeTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Fixed wording entered after the base SetUp, so the expected strings below depend on
        // these two entries. %1 is where the day count goes.
        Locale::texts["LEVELS_DAYS"] = "%1 days";
        Locale::texts["LEVELS_REMAINING"] = "until new levels";
    }
};

TEST_F(NoticeTest, MessageBoxOKIgnoresTheBackKeyAndItsOKRunsTheCloseAction) {
    ActionLog log;
    auto* box = ui->ShowWindow<MessageBoxOK>(log.Record("close"));
    box->SetTitle("Title");
    box->SetMessage("Message");
    RunFrames(15);
    // Taken after 15 frames, once the layout for a box with a title has been applied; the later
    // comparison then shows that neither the back key nor the passing second moves the text.
    const Vector3 kept = box->messageText->transform()->localPosition;
    BackKey();
    RunSeconds(1);
    EXPECT_TRUE(ui->HasActiveWindow());
    EXPECT_EQ(box->messageText->transform()->localPosition, kept) << "with a title the message stays";
    Tap(box->defaultButton.get());
    RunSeconds(1);
    EXPECT_EQ(log.entries, std::vector<std::string>{"close"});
    EXPECT_FALSE(ui->HasActiveWindow());
}

TEST_F(NoticeTest, WithoutATitleTheMessageMovesIntoItsPlace) {
    auto* box = ui->ShowWindow<MessageBoxOK>();
    box->SetTitle("");
    box->SetMessage("Come back tomorrow");
    box->SetButtonText("OK!");
    RunFrames(2);
    EXPECT_EQ(box->messageText->transform()->localPosition, (Vector3{0, 0.8f, -1}));
    EXPECT_EQ(box->defaultButton->gameObject()->GetComponentInChildren<TextMesh>()->text, "OK!");
    box->EnableCloseButton(false);
    EXPECT_FALSE(box->closeButton->gameObject()->activeSelf());
}

TEST_F(NoticeTest, TheComingSoonCountdown) {
    auto span = [](int d, int h, int m, int s) {
        // The cast widens the sum before it is multiplied by the ticks: 3 days 5 hours is 277200
        // seconds.
        return TimeSpan{((static_cast<int64_t>(d) * 24 + h) * 3600 + m * 60 + s) * TimeSpan::TicksPerSecond};
    };
    struct Case {
        TimeSpan left;
        const char* shown;
    };
    // A day or more is shown in whole days rounded up, so 3 days 5 hours reads as 4 days. Below a
    // day it becomes a clock, and a moment already past stays at zero instead of going negative.
    const Case cases[] = {
        {span(3, 5, 0, 0), "4 days"},
        {span(1, 2, 0, 0), "2 days"},
        {span(0, 23, 4, 5), "23:04:05"},
        {span(0, 0, 0, 9), "00:00:09"},
        {TimeSpan{-TimeSpan::TicksPerSecond}, "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(ComingSoonLevels::CountdownText(c.left), c.shown);

    // The order depends on the language: en_US has the clock first and the caption under it, while
    // the three languages in the loop have the caption first.
    EXPECT_EQ(ComingSoonLevels::TitleDownText(span(0, 1, 2, 3), "en_US"),
              "<color=#c19b43>01:02:03\n<size=16>until new levels</size></color>");
    for (const char* below : {"es_ES", "es_LA", "pt_BR"})
        EXPECT_EQ(ComingSoonLevels::TitleDownText(span(0, 1, 2, 3), below),
                  "<color=#c19b43>until new levels\n<size=16></size>01:02:03</color>");
}

TEST_F(NoticeTest, TheComingSoonWindowCountsTowardTheConfiguredMoment) {
    MainController::LoadConfigText("<config><general><UnhideDateTime value=\"\"/></general></config>");
    auto* w = ui->ShowInteractiveWindow<ComingSoonLevels>(nullptr, nullptr);
    RunFrames(3);
    EXPECT_NE(w->TitleDown->text.find("365 days"), std::string::npos);
    EXPECT_FALSE(w->close_overlay || w->open_overlay || w->close_overlay_on_default);

    // The target lies 23:04:05 ahead and is written month/day/year with a 12-hour clock. Hour 0
    // becomes 12 AM and hour 13 becomes 1 PM; minutes and seconds are padded to two digits.
    const DateTime at = Clock::Now() + TimeSpan{(23 * 3600 + 4 * 60 + 5) * TimeSpan::TicksPerSecond};
    const std::string us = std::to_string(at.Month()) + "/" + std::to_string(at.Day()) + "/" + std::to_string(at.Year()) +
                           " " + std::to_string(at.Hour() % 12 == 0 ? 12 : at.Hour() % 12) + ":" +
                           (at.Minute() < 10 ? "0" : "") + std::to_string(at.Minute()) + ":" +
                           (at.Second() < 10 ? "0" : "") + std::to_string(at.Second()) + (at.Hour() < 12 ? " AM" : " PM");
    MainController::SetConfigValue("UnhideDateTime", us);
    RunFrames(1);
    EXPECT_NE(w->TitleDown->text.find("23:04:05"), std::string::npos) << w->TitleDown->text;
    // The configuration is reached through static calls and so is not tied to this window;
    // emptying the value again keeps it from reaching later tests.
    MainController::SetConfigValue("UnhideDateTime", "");
}

}  // namespace
