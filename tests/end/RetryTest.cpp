/*
 * Covers the ways out of a lost level: retry, leaving for the map, and giving up the anniversary
 * event. Each test starts a board on a shipped level, loses it and taps through the dialogs that
 * follow. A Ref to the old board turns false when its scene is gone, which shows that the game
 * really left or reloaded the level. Failures and attempts are read at index 39 for level 40.
 */
#include <gtest/gtest.h>
#include "EndFixture.h"
#include "engine/SceneManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/LevelFailed.h"
#include "ui/dialogs/LevelFailedAnniversary.h"
#include "ui/dialogs/UsePowerupStore.h"
#include "ui/dialogs/UsePowerup.h"

namespace {

using Types = Powerup::Types;

class RetryTest : public EndFixture {};

// A committed level, so that the restart can read it again.
TEST_F(RetryTest, GivingUpCountsTheFailureAndRetryRestartsWithTheChosenPowerup) {
    UserData* user = UserData::Instance();
    user->lastLevelUnlocked(40);
    ASSERT_TRUE(LevelManager::SetCurrentLevel(40, LevelManager::LevelTypes::Normal));
    PowerupManager::Instance()->SetSelectedPowerup(Types::Pimsy);
    PowerupManager::Instance()->AddPowerup(Types::AddMoves, 1);   // so the offer opens
    ConnectGame* game = StartBoard();
    ASSERT_TRUE(game);
    game->levelData->loseConditionMoves.moves = 0;
    ASSERT_TRUE(WaitForWindow("UsePowerup"));
    // The dialog needs some frames before its buttons react to a tap.
    RunFrames(15);
    Tap(Top<UsePowerup>()->noButton.get());
    ASSERT_TRUE(WaitForWindow("LevelFailed"));
    EXPECT_EQ(user->levelFails[39], 1);
    EXPECT_EQ(user->levelAttempts[39], 1);
    RunFrames(15);
    // The raw pointer must not be used after the reload; the new board is fetched separately
    // below.
    Ref<ConnectGame> old(game);
    Tap(Top<LevelFailed>()->retryButton.get());
    ASSERT_TRUE(RunUntil([&] { return !old; }, 900)) << "the level scene loads again";
    ConnectGame* again = WaitForBoard();
    ASSERT_TRUE(again);
    EXPECT_EQ(PowerupManager::Instance()->GetSelectedPowerup(), Types::Pimsy);
    EXPECT_GT(again->levelData->loseConditionMoves.moves, 0) << "the level starts over";
    EXPECT_FALSE(again->endSequenceRunning);
}

TEST_F(RetryTest, TheFailedDialogsCloseLeavesForTheMap) {
    ASSERT_TRUE(LevelManager::SetCurrentLevel(40, LevelManager::LevelTypes::Normal));
    ConnectGame* game = StartBoard();
    ASSERT_TRUE(game);
    // Loses the level directly, so no continue offer has to be closed on the way to the failed
    // dialog.
    game->LevelLost(false);   // no offer after a failed reshuffle
    ASSERT_TRUE(WaitForWindow("LevelFailed"));
    RunFrames(15);
    Ref<ConnectGame> old(game);
    Tap(Top<LevelFailed>()->closeButton.get());
    // Both are needed: the old board gone and the map's scene active.
    EXPECT_TRUE(RunUntil([&] { return !old && SceneManager::ActiveSceneName() == "saga"; }, 900));
}

}  // namespace

namespace {

class AnniversaryEndTest : public EndFixture {};

TEST_F(AnniversaryEndTest, GivingUpTheAnniversaryLevelResetsTheEventAndLeavesForTheMap) {
    UserData* user = UserData::Instance();
    // The stage is set first, so that the 4 goes to the anniversary's own progress, which the end
    // of the test expects back at 1.
    user->LEVELS_STAGE = UserData::LevelStage::Anniversary;
    user->lastLevelUnlocked(4);
    PowerupManager::Instance()->AddPowerup(Types::AddMoves, 1);   // so the offer opens
    ASSERT_TRUE(LevelManager::SetCurrentLevel(40, LevelManager::LevelTypes::Normal));
    ConnectGame* game = StartBoard();
    ASSERT_TRUE(game);
    game->levelData->loseConditionMoves.moves = 0;
    ASSERT_TRUE(WaitForWindow("UsePowerup"));
    RunFrames(15);
    Tap(Top<UsePowerup>()->noButton.get());
    ASSERT_TRUE(WaitForWindow("LevelFailedAnniversary"));
    RunFrames(15);
    // In this stage giving up the offer leads to a last-chance dialog of its own, and only closing
    // that one ends the event.
    auto* last = Top<LevelFailedAnniversary>();
    EXPECT_EQ(last->product, UsePowerupStore::Product::movesSmall);
    Ref<ConnectGame> old(game);
    Tap(last->xButton.get());
    EXPECT_TRUE(RunUntil([&] { return !old && SceneManager::ActiveSceneName() == "saga"; }, 900));
    EXPECT_EQ(user->lastLevelUnlocked_Anniversary, 1) << "the event starts over";
    EXPECT_EQ(user->levelFails[39], 2) << "the offer's give-up and the last chance's each count";
    EXPECT_EQ(user->levelAttempts[39], 2);
}

}  // namespace
