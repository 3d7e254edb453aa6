#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "StoreFixture.h"
#include "app/startup/GlobalVars.h"
#include "engine/Clock.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/TextMesh.h"
#include "store/PromoManager.h"
#include "store/PromoSale.h"
#include "store/PurchaseWindows.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/LevelFailed.h"
#include "ui/dialogs/LevelFailedAnniversary.h"
#include "ui/dialogs/UsePowerupStore.h"
#include "ui/messages/UITimedMessage.h"

namespace {

// A timed message as the player gets it: its text, how long it stays and its layer.
struct TimedMessageSeen {
    std::string text;
    float duration;
    std::string layer;
};

std::vector<TimedMessageSeen> OpenTimedMessages(UIManager* ui) {
    std::vector<TimedMessageSeen> out;
    for (const auto& w : ui->windowsStack)
        if (auto* m = dynamic_cast<UITimedMessage*>(w.get()))
            out.push_back({m->messageText ? m->messageText->text : "", m->duration,
                           LayerMask::LayerToName(m->gameObject()->layer)});
    return out;
}

bool HasTimedMessage(UIManager* ui, const std::string& text, float duration, const std::string& layer) {
    for (const TimedMessageSeen& s : OpenTimedMessages(ui))
        if (s.text == text && s.duration == duration && s.layer == layer) return true;
    return false;
}

class MoneyRoadTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        DialogScene();
    }
};

// A promotion whose product has no dust price asks the store back end and says it is
// waiting; nothing is granted or paid. (An offer window reloads the shipped catalogue, where
// every content product has a dust price, so the purchase is made as the window makes it.)
TEST_F(MoneyRoadTest, TheMoneyPricedPromotionShowsTheWaitingMessageAndGrantsNothing) {
    ASSERT_TRUE(Store()->ReadCatalogue(
        Catalogue("<product name=\"ball\" two_in_one=\"false\" one_time=\"true\"><item name=\"Ball\" count=\"1\"/></product>")));
    ASSERT_FALSE(Store()->IsDustPriced(P::ballPackage));
    PromoEntry promo;
    promo.product = P::ballPackage;
    User()->fairyDust = 5000;
    const int saves = User()->saveCount;
    EXPECT_STREQ(PromoSaleWindow::BuyProduct(promo), "STORE_WAITING_TEXT");
    RunFrames(2);
    EXPECT_TRUE(HasTimedMessage(ui, Locale::GetWrappedString("STORE_WAITING_TEXT", 22), 4, "DimingMask"))
        << OpenTimedMessages(ui).size();
    EXPECT_FALSE(User()->ballWasUnlocked);
    EXPECT_EQ(User()->fairyDust, 5000);
    EXPECT_EQ(User()->saveCount, saves);
}

TEST_F(MoneyRoadTest, TheStarterPackSaysItIsWaitingOnTheDefaultLayer) {
    Store()->LoadProducts();
    User()->dynamic_sale_stage = 1;
    User()->dynamic_sale_timer = Clock::Now().ticks;
    int closes = 0;
    auto* w = ui->ShowWindow<DynamicSale>([&] { ++closes; });
    ASSERT_NE(w, nullptr);
    RunSeconds(1);
    Tap(w->defaultButton.get());
    EXPECT_TRUE(HasTimedMessage(ui, Locale::GetWrappedString("STORE_WAITING_TEXT", 22), 4, "Default"))
        << OpenTimedMessages(ui).size();
    RunSeconds(1);
    EXPECT_EQ(closes, 1);
}

// The anniversary level's last chance, on a lost moves level of the anniversary stage.
class LastChanceTest : public StoreFixture {
protected:
    LevelFailedAnniversary* Open() {
        UseLevel(Prop("NumMoves", "10") + Prop("TargetScore", "1000"), 4);
        User()->LEVELS_STAGE = UserData::LevelStage::Anniversary;
        game = StartBoard();
        if (!game) return nullptr;
        game->levelData->loseConditionMoves.moves = 0;
        auto* w = ui->ShowInteractiveWindow<LevelFailedAnniversary>(nullptr, [this] { ++defaults; });
        RunFrames(15);
        return w;
    }
    ConnectGame* game = nullptr;
    int defaults = 0;
};

TEST_F(LastChanceTest, BuyingTheContinuePaysOnceInOneSaveAndShortDustKeepsEverything) {
    ASSERT_TRUE(Store()->ReadCatalogue(Catalogue(Product("movesSmall", 30, Item("Moves", 1)))));
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GlobalVars::context, "map1_post_game");
    ASSERT_EQ(w->state, LevelFailedAnniversary::STATE_BUY);
    EXPECT_EQ(w->powerButtonText->text, "30");

    User()->fairyDust = 29;
    int saves = User()->saveCount;
    Tap(w->yesButton.get());
    EXPECT_EQ(User()->fairyDust, 29);
    EXPECT_EQ(User()->saveCount, saves);
    EXPECT_TRUE(HasTimedMessage(ui, Locale::GetWrappedString("EARN_OR_BUY_FAIRY_DUST", 32), 3, "DimingMask"));
    RunSeconds(5);   // the message goes; the window stays
    ASSERT_EQ(Top<LevelFailedAnniversary>(), w);

    User()->fairyDust = 30;
    saves = User()->saveCount;
    Tap(w->yesButton.get());
    EXPECT_EQ(User()->fairyDust, 0);
    EXPECT_EQ(User()->saveCount - saves, 1) << "the grant and the payment land in one save";
    RunSeconds(2);
    EXPECT_FALSE(ui->HasActiveWindow());
    EXPECT_EQ(game->levelData->loseConditionMoves.moves, 5);
    EXPECT_EQ(Count(T::AddMoves), 0) << "the bought continue is used at once";
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(GlobalVars::context, "map1_in_game");
}

// A grant that fails takes no dust and writes nothing; the player can still give up.
TEST_F(LastChanceTest, AFailedGrantLeavesTheDustAndTheSaveUnchanged) {
    UsePowerupStore::SetCatalogue([](UsePowerupStore::Product) { return 30; },
                                  [](UsePowerupStore::Product) { return false; });
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    User()->fairyDust = 100;
    const int saves = User()->saveCount;
    Tap(w->yesButton.get());
    RunSeconds(1);
    EXPECT_EQ(User()->fairyDust, 100);
    EXPECT_EQ(User()->saveCount, saves);
    EXPECT_EQ(Top<LevelFailedAnniversary>(), w) << "nothing bought: the window stays";
    EXPECT_EQ(defaults, 0);
    EXPECT_EQ(game->levelData->loseConditionMoves.moves, 0);
}

// The plain failed dialog marks the player as after the game, and Retry as back in it.
TEST_F(LastChanceTest, TheFailedDialogAndItsRetrySetTheContext) {
    UseLevel(Prop("NumMoves", "10") + Prop("TargetScore", "1000"), 4);
    ConnectGame* g = StartBoard();
    ASSERT_TRUE(g);
    auto* w = ui->ShowWindow<LevelFailed>(nullptr);
    RunFrames(15);
    EXPECT_EQ(GlobalVars::context, "map1_post_game");
    GlobalVars::context = "somewhere";
    Tap(w->retryButton.get());
    // Read as the dialog's action runs, before the level scene loads again.
    ASSERT_TRUE(RunUntil([&] { return !ui->HasActiveWindow(); }, 120));
    EXPECT_EQ(GlobalVars::context, "map1_in_game");
}

}  // namespace
