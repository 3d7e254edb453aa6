#include <gtest/gtest.h>
#include "EndFixture.h"
#include "engine/render/SpriteRenderer.h"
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

// A power-up that arrives while the store is open only changes the badge: the offer stays a
// purchase, and the pending one completes once the dust is there.
TEST_F(ContinueTest, ExtraTimeThatArrivesWhileTheStoreIsOpenOnlyShowsOnTheBadge) {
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
    EXPECT_EQ(offer->state, UsePowerup::STATE_BUY);
    EXPECT_EQ(offer->powerButtonText->text, "1");
    EXPECT_EQ(offer->powerButtonSprite->sprite, offer->addTimeSprite);
    UserData::Instance()->fairyDust = 10;
    RunSeconds(2);
    EXPECT_FALSE(ui->HasActiveWindow()) << TopWindow();
    EXPECT_EQ(UserData::Instance()->fairyDust, 0);
    EXPECT_EQ(Count(Types::AddTime), 1) << "one bought, one used";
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

// A loss whose offer would have to sell a product the catalogue has no price for opens the
// level-failed dialog at once; as soon as the catalogue prices it, the buy road is back.
TEST_F(ContinueTest, AnUnpricedContinueGoesStraightToTheFailedDialog) {
    struct Case {
        const char* limit;
        int addMoves, addTime, dust, price;
        const char* window;
        int state;   // of the offer, when it opens
    };
    const Case cases[] = {
        {"NumMoves", 0, 0, 500, -1, "LevelFailed", -1},
        {"NumMoves", 0, 0, 500, 10, "UsePowerup", UsePowerup::STATE_BUY},
        {"TimeLimit", 1, 0, 0, -1, "LevelFailed", -1},   // extra moves owned, extra time not
        {"TimeLimit", 1, 0, 500, 10, "UsePowerup", UsePowerup::STATE_BUY},
        {"TimeLimit", 0, 1, 500, -1, "LevelFailed", -1},  // the first test counts extra moves
        {"TimeLimit", 1, 1, 0, -1, "UsePowerup", UsePowerup::STATE_USE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.limit) + " moves " + std::to_string(c.addMoves) + " time " +
                     std::to_string(c.addTime) + " dust " + std::to_string(c.dust) + " price " + std::to_string(c.price));
        Reboot();
        Boot();
        const int price = c.price;
        if (price >= 0) UsePowerupStore::SetCatalogue([price](UsePowerupStore::Product) { return price; }, nullptr);
        UserData::Instance()->fairyDust = c.dust;
        SetCount(Types::AddMoves, c.addMoves);
        SetCount(Types::AddTime, c.addTime);
        ASSERT_TRUE(Lose(Prop(c.limit, "30"), 40, c.window));
        if (c.state < 0) continue;
        auto* offer = Top<UsePowerup>();
        ASSERT_TRUE(offer);
        EXPECT_EQ(offer->state, c.state);
        EXPECT_TRUE(offer->yesButton->gameObject()->activeSelf()) << "the offer has a way on";
    }
}

}  // namespace
