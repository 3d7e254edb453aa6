/*
 * Checks what a win leaves in the user data: score, stars, the next level and, at the end of a
 * saga, the next stage. Two tests call RecordResults directly on a running board with the score
 * and stars written in by hand. The last lets the board win by itself, follows the windows up to
 * the level-complete dialog and then restarts the game to read the result back. Levels count from
 * 1 but the tables from 0, so level 7 is read at index 6.
 */
#include <gtest/gtest.h>
#include "EndFixture.h"
#include "app/startup/GlobalVars.h"
#include "ui/dialogs/LevelComplete.h"
#include "ui/messages/UIWinMessage.h"
#include "engine/render/TextMesh.h"

namespace {

using Stage = UserData::LevelStage;

class ResultsTest : public EndFixture {};

// The result is recorded under the stage the unlock leaves active: the last level of the
// second saga records its score on the endless saga and its stars on both star tables.
TEST_F(ResultsTest, AWinUnlocksTheNextLevelAndTheNextSaga) {
    struct Case {
        Stage stage;
        int lastUnlocked;
        int level;
        Stage stageAfter;
        int lastUnlockedAfter;   // of the stage after
        bool ball, endless, walk;
    };
    // Each row gives the state before the win and the state after it. Winning 710, the last ball
    // level, switches to the endless saga with level 1 open there, while winning 310 switches to
    // the ball stage only from the normal one.
    const Case cases[] = {
        {Stage::Normal, 12, 12, Stage::Normal, 13, false, false, true},
        {Stage::Normal, 20, 5, Stage::Normal, 20, false, false, false},   // a replay unlocks nothing
        {Stage::Normal, 310, 310, Stage::Ball, 311, true, false, true},
        {Stage::Ball, 500, 500, Stage::Ball, 501, true, false, true},
        {Stage::Ball, 710, 710, Stage::EndlessSaga, 1, true, true, true},
        {Stage::EndlessSaga, 310, 310, Stage::EndlessSaga, 311, false, false, true},   // stays on its map
        {Stage::Anniversary, 3, 3, Stage::Anniversary, 4, false, false, true},
    };
    UseLevel(Prop("NumMoves", "10") + Prop("TargetScore", "1000"), 1);
    ConnectGame* game = StartBoard();
    ASSERT_TRUE(game);
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(static_cast<int>(c.stage)) + " level " + std::to_string(c.level));
        UserData* user = UserData::Instance();
        // One user and one board serve all rows, so whatever a row could have left behind is
        // cleared first.
        user->Reset();
        user->ballWasUnlocked = user->endlessSagaMapWasUnlocked = false;
        // Must come before lastLevelUnlocked, which takes no stage and works on the current one.
        user->LEVELS_STAGE = c.stage;
        user->lastLevelUnlocked(c.lastUnlocked);
        GlobalVars::unlockNextLevelAnim = false;
        LevelManager::currentLevelIndex = c.level;
        game->levelData->totalScore = 2500;
        game->levelData->numStars = 2;
        EXPECT_EQ(game->RecordResults(), 2);
        EXPECT_EQ(user->LEVELS_STAGE, c.stageAfter);
        EXPECT_EQ(user->lastLevelUnlocked(), c.lastUnlockedAfter);
        EXPECT_EQ(user->ballWasUnlocked, c.ball);
        EXPECT_EQ(user->endlessSagaMapWasUnlocked, c.endless);
        EXPECT_EQ(GlobalVars::unlockNextLevelAnim, c.walk);
        const int at = c.level - 1;
        EXPECT_EQ(user->GetLevelScore(false, c.stageAfter, at), 2500) << "recorded under the stage after";
        EXPECT_EQ(user->levelStars[at], 2) << "every stage's stars reach the shared table";
        const bool endlessStars = c.stageAfter == Stage::EndlessSaga;
        // Zero outside the endless saga: its own star table must stay untouched by other stages.
        EXPECT_EQ(user->GetEndlessSagaLevelStars(at), endlessStars ? 2 : 0);
        if (c.stage == Stage::Ball && c.stageAfter == Stage::EndlessSaga) {
            EXPECT_EQ(user->GetLevelScore(false, Stage::Ball, at), 0) << "the score goes to the endless saga alone";
        }
    }
}

// 300 points lie below the first milestone of 800, yet a win never counts as nothing: it is stored
// as one star with 800 points.
TEST_F(ResultsTest, AWinBelowTheFirstMilestoneCountsAsOneStarAtThatScore) {
    UseLevel(Prop("NumMoves", "10") + Prop("TargetScore", "100") + Prop("StarMilestone1", "800") +
                 Prop("StarMilestone2", "1600") + Prop("StarMilestone3", "2400"),
             7);
    ConnectGame* game = StartBoard();
    ASSERT_TRUE(game);
    game->levelData->totalScore = 300;
    game->levelData->numStars = 0;
    EXPECT_EQ(game->RecordResults(), 1);
    EXPECT_EQ(UserData::Instance()->GetLevelStars(6), 1);
    EXPECT_EQ(UserData::Instance()->GetLevelScore(false, Stage::Normal, 6), 800);
}

// The whole road of a win on the last move: no banner, the bonus phase, the save, the
// star message, the level-complete dialog, the map; and the result is there after a restart.
TEST_F(ResultsTest, AWonLevelIsSavedAndSurvivesARestart) {
    UserData::Instance()->lastLevelUnlocked(9);
    UseLevel(Prop("NumMoves", "10") + Prop("TargetScore", "1000") + Prop("StarMilestone1", "1000") +
                 Prop("StarMilestone2", "2000") + Prop("StarMilestone3", "3000"),
             9);
    ConnectGame* game = StartBoard();
    ASSERT_TRUE(game);
    // The moves run out and the score passes its target of 1000 before the next frame, so the
    // board sees both at once and must decide for the win. 2100 lies between the second and third
    // milestones, hence two stars.
    game->levelData->loseConditionMoves.moves = 0;
    game->levelData->winConditionScore->currentScore = 2100;
    game->levelData->totalScore = 2100;
    RunFrames(1);
    EXPECT_NE(TopWindow(), "UIGlimriseMessage") << "no banner on the last move";
    ASSERT_TRUE(WaitForWindow("UIWinMessage", 900)) << TopWindow();
    auto* win = Top<UIWinMessage>();
    ASSERT_TRUE(win);
    EXPECT_EQ(win->messageText->text, Locale::GetString("END_SHORT_WIN_GOOD"));
    ASSERT_TRUE(WaitForWindow("LevelComplete"));
    RunFrames(1);
    EXPECT_EQ(Top<LevelComplete>()->totalStars, 2);

    Reboot();
    Boot();
    // Fetched after the restart, so the values come from what was saved.
    UserData* user = UserData::Instance();
    EXPECT_EQ(user->GetLevelScore(false, Stage::Normal, 8), 2100);
    EXPECT_EQ(user->GetLevelStars(8), 2);
    EXPECT_EQ(user->lastLevelUnlocked(), 10);
}

}  // namespace
