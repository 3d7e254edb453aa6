// The anniversary event as a player meets it while it runs: the bar's event button, the
// preview, the wipe to the event map, its first level played by the bot through the pointer,
// the return onto the event map with the next level open, and the way back to the normal map.
#include <gtest/gtest.h>
#include "SagaRoads.h"
#include "app/text/Locale.h"
#include "saga/AnniversarySagaScreen.h"
#include "ui/dialogs/AnniversaryPreview.h"
#include "ui/dialogs/LevelComplete.h"
#include "board/level/LevelData.h"

namespace {
using Stage = UserData::LevelStage;

class AnniversaryRoadTest : public SagaRoadFixture {
protected:
    // Four days into the shipped event.
    AnniversaryRoadTest() { clockStart = DateTime::FromParts(2026, 12, 24, 12, 0, 0); }

    static AnniversarySagaScreen* Event() { return AnniversarySagaScreen::InScene(); }
    static std::string Label(UIButton* b) {
        TextMesh* t = b ? b->gameObject()->GetComponentInChildren<TextMesh>(true) : nullptr;
        return t ? t->text : std::string();
    }
    static AnniversaryPreview* Preview() {
        return dynamic_cast<AnniversaryPreview*>(UIManager::Instance()->GetCurrentWindow());
    }
    // The event button, once it counts down the time the event has left.
    bool EventButtonCountsDown(SagaMenu* bar) {
        return RunUntil([bar] { return Usable(bar->anniversaryButton.get()) && bar->anniversaryTime &&
                                       !bar->anniversaryTime->text.empty(); },
                        120);
    }
    // Both screens at rest with `shown` on display and the other hidden.
    bool AtRestOn(SagaScreenBase* shown, SagaScreenBase* hidden) {
        return RunUntil([=] { return !MapWipe::Running() && shown->sagaEnabled && !hidden->sagaEnabled &&
                                     MapShown(shown) && !MapShown(hidden) && !shown->isLoading; },
                        300);
    }
};

TEST_F(AnniversaryRoadTest, EventLevelWonFromTheBarAndBackToTheNormalMap) {
    SagaScreen* normal = ReturningPlayer([](UserData* ud) { ud->lastLevelUnlocked_Base = 30; });
    ASSERT_NE(normal, nullptr);
    AnniversarySagaScreen* event = Event();
    ASSERT_NE(event, nullptr);
    SagaMenu* bar = Bar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(MapShown(normal));
    ASSERT_FALSE(MapShown(event));
    ASSERT_TRUE(EventButtonCountsDown(bar)) << "the bar offers no running event";

    // The event button opens the preview; it says the event ends in the time left.
    PressBar(bar->anniversaryButton.get());
    ASSERT_TRUE(WaitForWindow("AnniversaryPreview", 60)) << Top();
    ASSERT_TRUE(Preview()->anniversarySagaStarted);
    RunSeconds(1);
    ASSERT_TRUE(Preview()->timerMessage);
    EXPECT_EQ(Preview()->timerMessage->text, AnniversarySagaScreen::FormatCountdown(event->GetTime()));

    // Its button: the wipe hands the display to the event map.
    TapDefaultButton();
    const int wipe = WipeFrames();
    EXPECT_GT(wipe, 30) << "the wipe should run over frames";
    ASSERT_TRUE(AtRestOn(event, normal)) << "the event map was not shown";
    EXPECT_EQ(UserData::Instance()->LEVELS_STAGE, Stage::Anniversary);
    ASSERT_TRUE(RunUntil([] { return Top() == "SagaMenu"; }, 120)) << Top();
    RunSeconds(1);

    // Its first level: the prompt, Play, the board.
    LevelIcon* first = IconOf(event, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsLocked());
    ASSERT_NE(IconOf(event, 2), nullptr);
    EXPECT_TRUE(IconOf(event, 2)->IsLocked());
    TapOn(first->gameObject());
    ASSERT_TRUE(WaitForWindow("LevelPlay", 120)) << Top();
    EXPECT_EQ(LevelManager::currentLevelIndex, 1);
    EXPECT_EQ(LevelManager::levelType, LevelManager::LevelTypes::Anniversary);
    ConnectGame* game = PlayFromPrompt();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->levelData.get(), LevelManager::currentLevelData.get());

    // The bot draws the longest chain, never aiming at the slots this level asks for: its
    // moves are topped up (a few at a time, so the end bonus stays short) where a player who
    // aims would not need them.
    AutoPlayer::Options o;
    o.seed = 7;
    o.beforeChain = [](ConnectGame* g, int) {
        LoseConditionMoves& left = g->levelData->loseConditionMoves;
        if (left.moves < 4) left.moves = 4;
        return false;
    };
    AutoPlayer::Result r = bot.PlayToEnd(o);
    ASSERT_EQ(r.outcome, AutoPlayer::Outcome::Won) << AutoPlayer::Name(r.outcome) << ": " << r.reason;
    ASSERT_EQ(Top(), "LevelComplete");
    EXPECT_EQ(UserData::Instance()->lastLevelUnlocked_Anniversary, 2);
    EXPECT_EQ(UserData::Instance()->lastLevelUnlocked_Base, 30) << "the normal saga's progress is its own";
    RunSeconds(1);
    auto* results = dynamic_cast<LevelComplete*>(UIManager::Instance()->GetCurrentWindow());
    ASSERT_TRUE(results && results->continueButton);
    TapButton(results->continueButton->gameObject());

    // Back on the map scene, on the event map, with the next level open and its prompt up.
    ASSERT_TRUE(WaitForScene("saga", 900));
    ASSERT_TRUE(RunUntil([] { return Event() && Engine::FindObjectOfType<SagaScreen>(); }, 60));
    event = Event();
    normal = Engine::FindObjectOfType<SagaScreen>();
    ASSERT_TRUE(AtRestOn(event, normal)) << "the return did not open on the event map";
    EXPECT_EQ(UserData::Instance()->LEVELS_STAGE, Stage::Anniversary);
    ASSERT_TRUE(DismissUntil("LevelPlay")) << Top();
    EXPECT_EQ(LevelManager::currentLevelIndex, 2);
    ASSERT_NE(IconOf(event, 2), nullptr);
    EXPECT_FALSE(IconOf(event, 2)->IsLocked());
    EXPECT_TRUE(IconOf(event, 3)->IsLocked());
    EXPECT_GT(UserData::Instance()->GetLevelStars(0), 0);

    // The way back. The prompt closed, the event button only shows the preview while its map
    // is shown, and the preview only closes.
    RunSeconds(1);
    ScriptedPointer::KeyPress(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([] { return Top() == "SagaMenu"; }, 120)) << Top();
    ASSERT_TRUE(RunUntil([event] { return !event->isLoading; }, 120));
    RunSeconds(1.5);
    bar = Bar();
    ASSERT_TRUE(EventButtonCountsDown(bar));
    PressBar(bar->anniversaryButton.get());
    ASSERT_TRUE(WaitForWindow("AnniversaryPreview", 60)) << Top();
    TapDefaultButton();
    ASSERT_TRUE(RunUntil([] { return Top() == "SagaMenu"; }, 120)) << Top();
    RunFrames(10);
    EXPECT_FALSE(MapWipe::Running());
    EXPECT_TRUE(MapShown(event));

    // The bar's story button leads back: the wipe, then the normal map on its chapter.
    RunSeconds(1);
    ASSERT_TRUE(Usable(bar->theBallButton.get()));
    PressBar(bar->theBallButton.get());
    EXPECT_GT(WipeFrames(), 30) << "no wipe back to the normal map";
    ASSERT_TRUE(AtRestOn(normal, event)) << "the normal map was not shown again";
    EXPECT_EQ(UserData::Instance()->LEVELS_STAGE, Stage::Normal);
    EXPECT_EQ(normal->levels->ActiveChapterNo, 1);
    RunSeconds(1.5);
    EXPECT_TRUE(Usable(bar->anniversaryButton.get()));
    EXPECT_TRUE(Usable(bar->theBallButton.get()));
    // The normal map takes taps again: its furthest level's prompt.
    LevelIcon* icon = IconOf(normal, 30);
    ASSERT_NE(icon, nullptr);
    TapOn(icon->gameObject());
    EXPECT_TRUE(WaitForWindow("LevelPlay", 120)) << Top();
    EXPECT_EQ(LevelManager::currentLevelIndex, 30);
    EXPECT_EQ(LevelManager::levelType, LevelManager::LevelTypes::Normal);
}

// In and straight out again: the switches answer once in 200 s of play, so the story button
// does nothing at first; after a while on the event map it leads back.
TEST_F(AnniversaryRoadTest, EventMapLeftWithoutPlayingOnceTheSwitchesRest) {
    SagaScreen* normal = ReturningPlayer([](UserData* ud) { ud->lastLevelUnlocked_Base = 30; });
    ASSERT_NE(normal, nullptr);
    AnniversarySagaScreen* event = Event();
    ASSERT_NE(event, nullptr);
    SagaMenu* bar = Bar();
    ASSERT_TRUE(EventButtonCountsDown(bar));
    PressBar(bar->anniversaryButton.get());
    ASSERT_TRUE(WaitForWindow("AnniversaryPreview", 60)) << Top();
    TapDefaultButton();
    ASSERT_TRUE(AtRestOn(event, normal));
    ASSERT_TRUE(RunUntil([] { return Top() == "SagaMenu"; }, 120)) << Top();
    RunSeconds(1.5);

    ASSERT_TRUE(Usable(bar->theBallButton.get()));
    EXPECT_EQ(Label(bar->theBallButton.get()), Locale::GetString("MAIN_STORY"));
    PressBar(bar->theBallButton.get());
    EXPECT_EQ(WipeFrames(), -1) << "a switch straight after the last one";
    EXPECT_TRUE(MapShown(event));
    EXPECT_FALSE(MapShown(normal));

    Idle(200);
    RunSeconds(1);
    ASSERT_EQ(Top(), "SagaMenu");
    PressBar(bar->theBallButton.get());
    EXPECT_GT(WipeFrames(), 30);
    ASSERT_TRUE(AtRestOn(normal, event));
    EXPECT_EQ(UserData::Instance()->LEVELS_STAGE, Stage::Normal);
    RunSeconds(1.5);
    EXPECT_EQ(Label(bar->theBallButton.get()), Locale::GetString("BALL"));
    EXPECT_TRUE(Usable(bar->anniversaryButton.get()));
    LevelIcon* icon = IconOf(normal, 30);
    ASSERT_NE(icon, nullptr);
    TapOn(icon->gameObject());
    EXPECT_TRUE(WaitForWindow("LevelPlay", 120)) << Top();
    EXPECT_EQ(LevelManager::levelType, LevelManager::LevelTypes::Normal);
}

}  // namespace
