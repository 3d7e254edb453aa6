/*
 * Checks how a level ends: whether the running board calls a win, a loss or nothing, which window
 * a loss leads to, and how the dynamic sale advances. The tests work through tables: a row sets up
 * the save data and the level, a started board supplies the ConnectGame, and the result is read
 * back from the save data, the end flag or the top window. The first test lets the board's own
 * check decide, while the others call the ending methods directly. Where a row boots afresh, its
 * save values must be set after Boot, which loads the save file.
 */
#include <gtest/gtest.h>
#include "EndFixture.h"
#include "board/level/LevelData.h"
#include "ui/dialogs/UsePowerupStore.h"

namespace {

class EndCheckTest : public EndFixture {};

// None stands for a board that goes on playing, with no end sequence started.
enum class Outcome { None, Won, Lost };

const char* Name(Outcome o) { return o == Outcome::Won ? "won" : o == Outcome::Lost ? "lost" : "none"; }

// A move level is won as soon as its goals are met, a time level only once its clock is at 0. With
// a prince, met goals decide nothing, even when the limit is used up.
TEST_F(EndCheckTest, TheCheckDecidesByTheLevelsLimitGoalsAndPrince) {
    struct Case {
        bool timeLevel;
        bool goalsMet;
        bool prince;
        bool limitUsedUp;   // no move left, or the clock at 0
        Outcome expected;
    };
    const Case cases[] = {
        {false, true, false, false, Outcome::Won},    // goals met with moves to spare
        {false, true, false, true, Outcome::Won},     // met on the last move
        {false, false, false, true, Outcome::Lost},   // last move used, goals not met
        {false, false, false, false, Outcome::None},
        {false, true, true, false, Outcome::None},    // the prince ends the level himself
        {false, true, true, true, Outcome::None},
        {true, true, false, false, Outcome::None},    // time left: met goals decide nothing
        {true, false, false, false, Outcome::None},
        {true, true, false, true, Outcome::Won},
        {true, false, false, true, Outcome::Lost},
        {true, true, true, true, Outcome::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.timeLevel ? "time" : "moves") + (c.goalsMet ? " met" : " unmet") +
                     (c.prince ? " prince" : "") + (c.limitUsedUp ? " used up" : ""));
        Reboot();
        Boot();
        auto level = UseLevel(Prop(c.timeLevel ? "TimeLimit" : "NumMoves", c.timeLevel ? "30" : "10") +
                                  Prop("TargetScore", "1000") + (c.prince ? Prop("TargetPrinceTiles", "None") : ""),
                              40, 5, 5);
        // The tile goes in before StartBoard, so the board is built with the prince on it.
        if (c.prince) level->tileData.Set(0, 2, LevelData::PRINCE_TILE);
        ConnectGame* game = StartBoard();
        ASSERT_TRUE(game);
        // A loss is recognised by a rise in this counter, so its value is taken before anything
        // can end the level.
        const int failsBefore = UserData::Instance()->numLevelFails;
        LevelData* L = game->levelData.get();
        // 1000 is exactly the TargetScore above: reaching the target counts as met, it need not be
        // passed.
        L->winConditionScore->currentScore = c.goalsMet ? 1000 : 0;
        // A prince level's prince goal is met only by his own ending; here it counts as met.
        for (auto& g : L->winConditionsTiles) g->currentAmount = c.goalsMet ? g->amountRequired : 0;
        // An unused limit must outlast the half second below: 20 seconds leave about 19.5, and 4
        // moves stay 4 as nobody plays.
        if (c.timeLevel) L->loseConditionTime.time = c.limitUsedUp ? 0 : 20;
        else L->loseConditionMoves.moves = c.limitUsedUp ? 0 : 4;
        RunSeconds(0.5);   // the idle chain input asks for the check every frame
        // The running end sequence tells an ending from none, and the fail counter tells which: if
        // it stood at 3, then 4 means lost and 3 means won.
        Outcome got = !game->endSequenceRunning ? Outcome::None
                      : UserData::Instance()->numLevelFails > failsBefore ? Outcome::Lost
                                                                          : Outcome::Won;
        // The std::string on one side makes this compare the text; two plain char pointers would
        // be compared by address.
        EXPECT_EQ(Name(got), std::string(Name(c.expected)));
    }
}

}  // namespace

namespace {

class LossRoutingTest : public EndFixture {};

// LevelLost is called directly, with moves still left, so that a row can choose between a normal
// loss and a failed reshuffle.
TEST_F(LossRoutingTest, ALossOpensTheTutorialTheOfferOrTheFailedDialog) {
    struct Case {
        int level;
        bool tutorialSeen;
        int addMoves;
        int dust;
        int price;    // movesSmall's fairy-dust price; -1: none
        bool normal;  // false: the reshuffle failed
        const char* window;
    };
    // The rows sit on both sides of each border: level 29 still gets the tutorial and 30 does not,
    // 10 dust at a price of 10 is too little and 11 is enough.
    const Case cases[] = {
        {29, false, 0, 0, 10, true, "UsePowerUpTutorial"},
        {29, true, 1, 0, 10, true, "UsePowerup"},
        {30, false, 1, 0, 10, true, "UsePowerup"},
        {30, false, 0, 10, 10, true, "LevelFailed"},   // equal dust is not enough
        {30, false, 0, 11, 10, true, "UsePowerup"},
        {30, false, 0, 50, -1, true, "LevelFailed"},   // no price: nothing to buy, whatever the dust
        {30, false, 1, 0, -1, true, "UsePowerup"},     // an owned extra move needs no price
        {30, false, 1, 50, 10, false, "LevelFailed"},  // a failed reshuffle gets no offer
        {12, false, 1, 50, 10, false, "LevelFailed"},  // ... and no free continue either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " seen " + std::to_string(c.tutorialSeen) + " moves " +
                     std::to_string(c.addMoves) + " dust " + std::to_string(c.dust) + "/" + std::to_string(c.price) +
                     (c.normal ? "" : " reshuffle"));
        Reboot();
        Boot();
        UserData* user = UserData::Instance();
        user->loose_tutorial = c.tutorialSeen;
        user->fairyDust = c.dust;
        // Copied into the function below, which the store calls later on, when the loss is routed.
        const int price = c.price;
        UsePowerupStore::SetCatalogue([price](UsePowerupStore::Product) { return price; }, nullptr);
        UseLevel(Prop("NumMoves", "10") + Prop("TargetScore", "1000"), c.level);
        PowerupManager* pm = PowerupManager::Instance();
        pm->AddPowerup(Powerup::Types::AddMoves, c.addMoves - pm->GetPowerupCount(Powerup::Types::AddMoves));
        ConnectGame* game = StartBoard();
        ASSERT_TRUE(game);
        game->LevelLost(c.normal);
        EXPECT_TRUE(WaitForWindow(c.window)) << "on top: " << TopWindow();
        // The tutorial marks itself as seen by the time it is on top. A failed reshuffle must
        // leave the mark alone, so level 12 can still give its free continue at a later loss.
        if (std::string(c.window) == "UsePowerUpTutorial") { EXPECT_TRUE(user->loose_tutorial); }
        if (!c.normal) { EXPECT_EQ(user->loose_tutorial, c.tutorialSeen); }
    }
}

// The three calls come with no frame between them, so the first has to close the way for the
// others at once. The last window must also be the loss's offer.
TEST_F(LossRoutingTest, TheEndActsOncePerEnding) {
    UseLevel(Prop("NumMoves", "10") + Prop("TargetScore", "1000"), 40);
    PowerupManager::Instance()->AddPowerup(Powerup::Types::AddMoves, 1);
    ConnectGame* game = StartBoard();
    ASSERT_TRUE(game);
    UserData* user = UserData::Instance();
    const int fails = user->numLevelFails, lives = user->currentLives;
    game->LevelLost(true);
    game->LevelLost(true);
    game->LevelWon("WIN_SHORT_GLIM_RISE");
    EXPECT_EQ(user->numLevelFails, fails + 1);
    EXPECT_EQ(user->currentLives, lives) << "the win gave no life back";
    RunSeconds(3);
    EXPECT_EQ(TopWindow(), "UsePowerup");
}

}  // namespace

namespace {

class DynamicSaleTest : public EndFixture {};

TEST_F(DynamicSaleTest, ALossMovesTheSaleOnOnlyPastLevelSeventeen) {
    struct Case {
        int lastUnlocked, stage, nextLevel;
        int stageAfter, nextAfter;
        bool timerSet;
    };
    // Row three: 20 has reached 18, so stage 1 becomes 2. Row four: 20 is short of 25, so nothing
    // moves. In the last row the stage stays at 3, yet the timer is set anew.
    const Case cases[] = {
        {17, 0, 0, 0, 0, false},   // too early for a sale
        {20, 0, 0, 1, 18, true},   // the first sale waits two levels back
        {20, 1, 18, 2, 18, true},
        {20, 1, 25, 1, 25, false},  // not yet at its next level
        {40, 3, 10, 3, 10, true},   // the last stage stays
    };
    UseLevel(Prop("NumMoves", "10") + Prop("TargetScore", "1000"), 40);
    ConnectGame* game = StartBoard();
    ASSERT_TRUE(game);
    // All rows share one board and one save, so each must set all four sale fields or it would
    // inherit the result of the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE("last " + std::to_string(c.lastUnlocked) + " stage " + std::to_string(c.stage));
        UserData* user = UserData::Instance();
        user->lastLevelUnlocked(c.lastUnlocked);
        user->dynamic_sale_stage = c.stage;
        user->dynamic_sale_next_level = c.nextLevel;
        // Cleared so that a value other than 0 afterwards can only come from this call.
        user->dynamic_sale_timer = 0;
        game->HandleDynamicSale();
        EXPECT_EQ(user->dynamic_sale_stage, c.stageAfter);
        EXPECT_EQ(user->dynamic_sale_next_level, c.nextAfter);
        EXPECT_EQ(user->dynamic_sale_timer != 0, c.timerSet);
    }
}

}  // namespace
