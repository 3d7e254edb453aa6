#include <gtest/gtest.h>
#include "app/player/UserData.h"
#include "app/startup/GameSetup.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "common/GameHarness.h"
#include "engine/SceneManager.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "play/AutoPlayer.h"

// The bot plays a sample of the committed levels through the real level scene: each one must
// reach its end (won or lost); a turn that never comes to rest or a level without an end
// dialog is stuck. The whole saga is played by the LevelPlaytest tool.
class PlaytestTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        RegisterGameContent();
        ScriptedPointer::Clear();
    }

    AutoPlayer::Result Play(int level) {
        Reboot();
        Locale::LoadLocale("en_US");
        UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE);
        EXPECT_TRUE(LevelManager::SetCurrentLevel(level, LevelManager::LevelTypes::Normal)) << level;
        SceneManager::LoadScene("mixedScene");
        AutoPlayer bot(static_cast<uint32_t>(level));
        return bot.PlayToEnd(AutoPlayer::Options{});
    }
};

TEST_F(PlaytestTest, SampleLevelsPlayToTheirEnd) {
    // The first level, an early one, one from each later stretch of the saga, and two with
    // link tiles laid over the level file's tiles.
    for (int level : {1, 2, 5, 120, 333, 474, 583}) {
        SCOPED_TRACE(level);
        AutoPlayer::Result r = Play(level);
        EXPECT_NE(r.outcome, AutoPlayer::Outcome::Stuck) << "level " << level << ": " << r.reason;
        EXPECT_GT(r.moves, 0);
        EXPECT_EQ(r.refusedSteps, 0) << (r.refusals.empty() ? "" : r.refusals.front().what);
    }
}

TEST_F(PlaytestTest, BotWinsTheFirstLevel) {
    AutoPlayer::Result r = Play(1);
    EXPECT_EQ(r.outcome, AutoPlayer::Outcome::Won) << AutoPlayer::Name(r.outcome) << " " << r.reason;
}
