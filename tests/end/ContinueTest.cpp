#include <gtest/gtest.h>
#include "EndFixture.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/UsePowerUpTutorial.h"
#include "ui/dialogs/UsePowerup.h"
#include "ui/dialogs/UsePowerupStore.h"
#include "store/StoreMenu.h"

namespace {

using Types = Powerup::Types;

class ContinueTest : public EndFixture {
protected:
    // A lost level with its offer (or tutorial) on top.
    ConnectGame* Lose(const std::string& props, int index, const char* window) {
        UseLevel(props + Prop("TargetScore", "1000"), index);
        ConnectGame* game = StartBoard();
        if (!game) return nullptr;
        if (game->levelData->loseConditionTime.Active()) game->levelData->loseConditionTime.time = 0;
        else game->levelData->loseConditionMoves.moves = 0;
        EXPECT_TRUE(WaitForWindow(window)) << "on top: " << TopWindow();
        RunFrames(15);   // its first frame and the slide-in
        return game;
    }
    static void SetCount(Types type, int n) {
        PowerupManager* pm = PowerupManager::Instance();
        pm->AddPowerup(type, n - pm->GetPowerupCount(type));
    }
    static int Count(Types type) { return PowerupManager::Instance()->GetPowerupCount(type); }
};

TEST_F(ContinueTest, UsingAnOwnedExtraMovesAddsFiveMovesOnce) {
    SetCount(Types::AddMoves, 2);
    ConnectGame* game = Lose(Prop("NumMoves", "10"), 40, "UsePowerup");
    ASSERT_TRUE(game);
    auto* offer = Top<UsePowerup>();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->state, UsePowerup::STATE_USE);
    EXPECT_EQ(offer->powerButtonText->text, "2");
    UITextButton* yes = offer->yesButton.get();
    ScriptedPointer::Tap(ScreenOf(yes));
    RunFrames(3);
    BackKey();   // a second road while it fades out is ignored
    RunSeconds(2);
    EXPECT_FALSE(ui->HasActiveWindow()) << TopWindow();
    EXPECT_EQ(game->levelData->loseConditionMoves.moves, 5);
    EXPECT_EQ(Count(Types::AddMoves), 1);
    EXPECT_FALSE(game->endSequenceRunning) << "play resumes";
}

TEST_F(ContinueTest, ATimeLevelsContinueAddsFifteenSeconds) {
    SetCount(Types::AddMoves, 1);   // the offer's test counts extra moves on every level
    SetCount(Types::AddTime, 1);
    ConnectGame* game = Lose(Prop("TimeLimit", "30"), 40, "UsePowerup");
    ASSERT_TRUE(game);
    Tap(Top<UsePowerup>()->yesButton.get());
    RunSeconds(2);
    EXPECT_FLOAT_EQ(game->levelData->loseConditionTime.time, 15);
    EXPECT_EQ(Count(Types::AddTime), 0);
    EXPECT_EQ(Count(Types::AddMoves), 1);
}

TEST_F(ContinueTest, TheTutorialGivesOneContinueForFree) {
    ConnectGame* game = Lose(Prop("NumMoves", "10"), 12, "UsePowerUpTutorial");
    ASSERT_TRUE(game);
    Tap(Top<UsePowerUpTutorial>()->okButton.get());
    RunSeconds(2);
    EXPECT_FALSE(ui->HasActiveWindow()) << "the level-failed dialog does not follow";
    EXPECT_EQ(game->levelData->loseConditionMoves.moves, 5);
    EXPECT_EQ(Count(Types::AddMoves), 0) << "nothing taken, nothing stored below zero";
    EXPECT_TRUE(UserData::Instance()->loose_tutorial);
}

TEST_F(ContinueTest, BuyingWithFairyDustTakesThePriceAndUsesThePowerupAtOnce) {
    UsePowerupStore::SetCatalogue([](UsePowerupStore::Product) { return 10; }, nullptr);
    UserData::Instance()->fairyDust = 12;
    ConnectGame* game = Lose(Prop("NumMoves", "10"), 40, "UsePowerup");
    ASSERT_TRUE(game);
    auto* offer = Top<UsePowerup>();
    EXPECT_EQ(offer->state, UsePowerup::STATE_BUY);
    EXPECT_EQ(offer->powerButtonText->text, "10");
    Tap(offer->yesButton.get());
    RunSeconds(2);
    EXPECT_EQ(UserData::Instance()->fairyDust, 2);
    EXPECT_EQ(Count(Types::AddMoves), 0);
    EXPECT_EQ(game->levelData->loseConditionMoves.moves, 5);
}

TEST_F(ContinueTest, ShortOfDustTheStoreOpensOnItsDustTabAndThePurchaseCompletesWhenItCloses) {
    UsePowerupStore::SetCatalogue([](UsePowerupStore::Product) { return 10; }, nullptr);
    UserData::Instance()->fairyDust = 5;
    SetCount(Types::AddMoves, 1);   // lets the offer open on a time level short of dust
    ConnectGame* game = Lose(Prop("TimeLimit", "30"), 40, "UsePowerup");
    ASSERT_TRUE(game);
    auto* offer = Top<UsePowerup>();
    ASSERT_TRUE(offer->yesButton->gameObject()->activeSelf());
    Tap(offer->yesButton.get());
    ASSERT_TRUE(WaitForWindow("StoreMenu", 30)) << TopWindow();
    auto* store = Top<StoreMenu>();
    EXPECT_TRUE(store->hide_tabs);
    EXPECT_EQ(store->must_have_dust, 10) << "the full price, not what is missing";
    EXPECT_TRUE(offer->store_opened);
    // The dust arrives (a gift, a bundle): the store closes, the offer pays and continues.
    UserData::Instance()->AddFairyDust(5);
    RunSeconds(2);
    EXPECT_FALSE(ui->HasActiveWindow()) << TopWindow();
    EXPECT_EQ(UserData::Instance()->fairyDust, 0);
    EXPECT_FLOAT_EQ(game->levelData->loseConditionTime.time, 15);
    EXPECT_EQ(Count(Types::AddTime), 0);
}

TEST_F(ContinueTest, ExtraTimeBoughtInTheStoreIsUsedNotPaidForAgain) {
    UsePowerupStore::SetCatalogue([](UsePowerupStore::Product) { return 10; }, nullptr);
    UserData::Instance()->fairyDust = 5;
    SetCount(Types::AddMoves, 1);   // lets the offer open on a time level short of dust
    ConnectGame* game = Lose(Prop("TimeLimit", "30"), 40, "UsePowerup");
    ASSERT_TRUE(game);
    auto* offer = Top<UsePowerup>();
    Tap(offer->yesButton.get());
    ASSERT_TRUE(WaitForWindow("StoreMenu", 30)) << TopWindow();
    SetCount(Types::AddTime, 1);
    ui->CloseCurrentWindow();
    RunFrames(3);
    EXPECT_EQ(offer->state, UsePowerup::STATE_USE);
    Tap(offer->yesButton.get());
    RunSeconds(2);
    EXPECT_EQ(UserData::Instance()->fairyDust, 5);
    EXPECT_EQ(Count(Types::AddTime), 0);
    EXPECT_FLOAT_EQ(game->levelData->loseConditionTime.time, 15);
}

TEST_F(ContinueTest, WithoutTheStoresProductListTheOfferSaysSoAndStaysOpen) {
    UsePowerupStore::SetCatalogue([](UsePowerupStore::Product) { return 10; }, nullptr);
    UsePowerupStore::SetProductList([] { return false; });
    UserData::Instance()->fairyDust = 5;
    SetCount(Types::AddMoves, 1);
    ASSERT_TRUE(Lose(Prop("TimeLimit", "30"), 40, "UsePowerup"));
    Tap(Top<UsePowerup>()->yesButton.get());
    ASSERT_EQ(TopWindow(), "UITimedMessage");
    EXPECT_TRUE(WaitForWindow("UsePowerup", 300)) << TopWindow();
    EXPECT_EQ(UserData::Instance()->fairyDust, 5);
}

}  // namespace
