#include <gtest/gtest.h>
#include "RoadFixture.h"
#include "board/level/LevelData.h"
#include "engine/PlayerPrefs.h"
#include "ui/dialogs/LevelComplete.h"
#include "ui/dialogs/LevelFailed.h"

class RoadTest : public RoadFixture {
protected:
    // The bot plays the open board to its end dialog.
    AutoPlayer::Result PlayLevel() {
        AutoPlayer::Options o;
        o.seed = 7;
        return bot.PlayToEnd(o);
    }
};

// Launch, title, Play, the map, level 1's prompt, Play, chains until won, the results, back on
// the map, the walk on to level 2 and its prompt.
TEST_F(RoadTest, FirstLevelWonLeadsToTheSecondLevelsPrompt) {
    SagaScreen* map = LaunchToMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(OpenPrompt(map, 1));
    ConnectGame* game = PlayFromPrompt();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->levelData.get(), LevelManager::currentLevelData.get());

    AutoPlayer::Result r = PlayLevel();
    ASSERT_EQ(r.outcome, AutoPlayer::Outcome::Won) << AutoPlayer::Name(r.outcome) << ": " << r.reason;
    EXPECT_GT(r.moves, 0);
    ASSERT_EQ(Top(), "LevelComplete");
    EXPECT_EQ(UserData::Instance()->lastLevelUnlocked(), 2);

    RunSeconds(1.0);
    auto* results = dynamic_cast<LevelComplete*>(UIManager::Instance()->GetCurrentWindow());
    ASSERT_TRUE(results && results->continueButton);
    TapButton(results->continueButton->gameObject());
    ASSERT_TRUE(WaitForScene("saga", 900)) << "the results did not lead back to the map";
    map = WaitForMap();
    ASSERT_NE(map, nullptr);
    // The avatar walks on and the next level's prompt opens by itself.
    EXPECT_TRUE(DismissUntil("LevelPlay")) << "no level prompt (top window: " << Top() << ")";
    EXPECT_EQ(LevelManager::currentLevelIndex, 2);
}

// A loss, the level-failed dialog, Retry: the same level laid again with its full moves.
TEST_F(RoadTest, LostLevelIsRetriedFromTheFailedDialog) {
    SagaScreen* map = LaunchToMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(OpenPrompt(map, 1));
    ConnectGame* game = PlayFromPrompt();
    ASSERT_NE(game, nullptr);
    const int fullMoves = game->levelData->loseConditionMoves.moves;
    const int lives = UserData::Instance()->GetLives();
    // Goals out of reach and one move left: the next chain spends the level.
    game->levelData->loseConditionMoves.moves = 1;
    for (auto& goal : game->levelData->winConditionsTiles) goal->amountRequired = 10000;

    AutoPlayer::Result r = PlayLevel();
    ASSERT_EQ(r.outcome, AutoPlayer::Outcome::Lost) << AutoPlayer::Name(r.outcome) << ": " << r.reason;
    // A first loss on an early level first shows the power-up tutorial; closing it leads on.
    for (int i = 0; i < 3 && Top() != "LevelFailed"; ++i) {
        ScriptedPointer::KeyPress(KeyCode::Escape);
        RunFrames(3);
        WaitForWindow("LevelFailed", 300);
    }
    ASSERT_EQ(Top(), "LevelFailed");
    auto* failed = dynamic_cast<LevelFailed*>(UIManager::Instance()->GetCurrentWindow());
    ASSERT_TRUE(failed && failed->retryButton);
    Ref<ConnectGame> lost(AutoPlayer::Game());
    TapButton(failed->retryButton->gameObject());
    // The level scene is laid again from its file.
    ASSERT_TRUE(RunUntil([&] { return !lost && AutoPlayer::Game(); }, 900)) << "Retry did not reload the level";

    ASSERT_TRUE(AutoPlayer::WaitForTurn(1800)) << "the retried level never took input";
    game = AutoPlayer::Game();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(LevelManager::currentLevelIndex, 1);
    EXPECT_EQ(game->levelData->loseConditionMoves.moves, fullMoves);
    // A new player's lives are unlimited for a while; a life is never gained by losing.
    EXPECT_LE(UserData::Instance()->GetLives(), lives);
}

// A won level, quit, launch again: the map opens on the progress made.
TEST_F(RoadTest, ProgressIsKeptAcrossARelaunch) {
    SagaScreen* map = LaunchToMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(OpenPrompt(map, 1));
    ASSERT_NE(PlayFromPrompt(), nullptr);
    AutoPlayer::Result r = PlayLevel();
    ASSERT_EQ(r.outcome, AutoPlayer::Outcome::Won) << AutoPlayer::Name(r.outcome) << ": " << r.reason;
    const int stars = UserData::Instance()->GetLevelStars(0);
    EXPECT_GT(stars, 0);

    Relaunch();
    map = LaunchToMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(UserData::Instance()->lastLevelUnlocked(), 2);
    EXPECT_EQ(UserData::Instance()->GetLevelStars(0), stars);
    // Level 2 is open: its prompt comes up (by itself after the walk, or on a tap).
    if (!RunUntil([] { return Top() == "LevelPlay"; }, 300)) { ASSERT_TRUE(OpenPrompt(map, 2)); }
    EXPECT_EQ(LevelManager::currentLevelIndex, 2);
}
