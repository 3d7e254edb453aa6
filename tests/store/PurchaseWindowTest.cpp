/*
 * Opens the purchase windows, presses their buttons by tap, back key or direct handler call, and
 * checks what they show, what they charge and which callbacks run. Tests usually set the user's
 * dust, sale or video fields first, because the windows read that shared state, then open a window
 * through ui and let simulated time pass before using it. Results are read back from the same user
 * data, from counters in the close and default callbacks, and from the message on top. The price
 * and countdown formatting is tested on static functions, without the fixture.
 */
#include <gtest/gtest.h>
#include <functional>
#include "StoreFixture.h"
#include "engine/Clock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "play/UIPowerupTemplates.h"
#include "store/PurchaseWindows.h"
#include "ui/buttons/UITextButton.h"
#include "ui/messages/UITimedMessage.h"

namespace {

class PurchaseWindowTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        DialogScene();
        Store()->LoadProducts();
    }
    // Gives an empty string when no timed message is on top or it has no text object, so a missing
    // message fails the comparison instead of dereferencing null.
    std::string MessageText() {
        auto* m = Top<UITimedMessage>();
        return m && m->messageText ? m->messageText->text : "";
    }
    static std::string Label(const Ref<UITextButton>& b) { return b && b->buttonText ? b->buttonText->text : ""; }
    static std::string Text(const Ref<TextMesh>& t) { return t ? t->text : ""; }
};

TEST_F(PurchaseWindowTest, TheLivesRefillSellsItsPackOnceAndRefusesShortDust) {
    int closes = 0;
    auto* w = ui->ShowInteractiveWindow<BuyLifes>([&] { ++closes; }, nullptr);
    ASSERT_NE(w, nullptr);
    RunSeconds(1);
    const int price = Store()->GetDustPrice(P::livesSmall);
    ASSERT_GT(price, 0);
    EXPECT_EQ(w->dust_needed, price);
    EXPECT_EQ(Label(w->powerButton), std::to_string(price));
    EXPECT_EQ(Label(w->yesButton), Locale::GetString("OUT_OF_HEARTS"));
    EXPECT_EQ(Text(w->livesText), Locale::GetWrappedString("STORE_DESCRIPTION_HEARTS", 32));
    EXPECT_FALSE(w->playVideoButton->gameObject()->activeSelf());

    const int lives = User()->currentLives;
    // One dust short is the tightest refusal: lives and dust must stay untouched, and the close
    // action must not run.
    User()->fairyDust = price - 1;
    Tap(w->powerButton.get());
    EXPECT_EQ(MessageText(), Locale::GetWrappedString("EARN_OR_BUY_FAIRY_DUST", 32));
    EXPECT_EQ(User()->currentLives, lives);
    EXPECT_EQ(User()->fairyDust, price - 1);
    EXPECT_EQ(closes, 0) << "the refill stays open when the dust is short";
    // Four seconds are enough for the message to go, which leaves the same refill window on top.
    RunSeconds(4);
    ASSERT_EQ(Top<BuyLifes>(), w);

    // Exactly the price buys, once, however often the buttons fire.
    User()->fairyDust = price;
    // The save counter runs on from earlier work, so the test compares a difference and not the
    // total.
    const int saves = User()->saveCount;
    // Two handler calls with no frame between them stand for a double press. The second must add
    // no lives, take no dust below zero and not close the window again.
    w->BuyLives();
    w->BuyLives();
    EXPECT_EQ(User()->currentLives, lives + 5);
    EXPECT_EQ(User()->fairyDust, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(User()->saveCount - saves, 1) << "the grant and the payment in one save";
}

TEST_F(PurchaseWindowTest, TheLivesRefillWithoutADustPriceTakesTheMoneyRoad) {
    ASSERT_NE(InAppPurchase::Instance(), nullptr);   // its start reloads the catalogue
    // This must follow the line above: a catalogue reload after it would bring the dust price
    // back. With -1 the button shows the money price.
    Store()->product2GameItems[static_cast<size_t>(P::livesSmall)].dust_price = -1;
    User()->fairyDust = 500;
    const int lives = User()->currentLives;
    auto* w = ui->ShowInteractiveWindow<BuyLifes>(nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    RunSeconds(1);
    EXPECT_EQ(Label(w->powerButton), "$0.99");
    Tap(w->yesButton.get());
    EXPECT_EQ(MessageText(), Locale::GetWrappedString("STORE_WAITING_TEXT", 22));
    // While the purchase is still waiting nothing is granted, and the 500 dust in hand is not used
    // as a substitute.
    EXPECT_EQ(User()->currentLives, lives);
    EXPECT_EQ(User()->fairyDust, 500);
}

// A back end whose product list never arrives.
class ListlessBackEnd : public InAppPurchaseEditor {
public:
    int asked = 0;
    // The constant false keeps the window in its waiting state, so it goes on asking for as long
    // as it is open.
    bool IsProductListReceived() override { return false; }
    void RetrieveProductList() override { ++asked; }
};

TEST_F(PurchaseWindowTest, WithoutTheProductListTheRefillAsksEveryTwoSecondsAndTheSaleShowsNoPrice) {
    auto* backEnd = GameObject::Create("InAppPurchase")->AddComponent<ListlessBackEnd>();
    ASSERT_EQ(InAppPurchase::Instance(), backEnd);
    // Drops requests made while the component was being set up, so the counts below belong to the
    // window.
    backEnd->asked = 0;
    auto* w = ui->ShowInteractiveWindow<BuyLifes>(nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    RunSeconds(1);
    EXPECT_EQ(backEnd->asked, 1);
    // The checks fall at 1 and 2.5 seconds, well clear of the two-second mark, so a frame more or
    // less does not change the count.
    RunSeconds(1.5);
    EXPECT_EQ(backEnd->asked, 2);
    // The dust price comes from the catalogue and shows without the product list. The sale prices
    // below are money prices and stay empty.
    EXPECT_EQ(Label(w->powerButton), std::to_string(Store()->GetDustPrice(P::livesSmall)));
    ui->CloseAllWindows();

    User()->dynamic_sale_stage = 3;
    User()->dynamic_sale_timer = Clock::Now().ticks;
    auto* sale = ui->ShowWindow<DynamicSale>(nullptr);
    ASSERT_NE(sale, nullptr);
    RunFrames(2);
    EXPECT_EQ(Text(sale->newPriceText), "");
    EXPECT_EQ(Text(sale->oldPriceText), "");
    EXPECT_EQ(sale->activeGroup, 0) << "a pack of three";
}

// The video count belongs to a day that starts at the stored date. A date of 0 starts the day now
// and keeps the count of 3; two hours ago changes nothing; a day and a minute ago clears the count
// and starts a new day. A date three days ahead is also treated as expired, so a clock set back
// cannot freeze the count.
TEST_F(PurchaseWindowTest, TheFreeLifeVideoDayStartsAndRollsOver) {
    const int64_t day = TimeSpan::TicksPerDay;
    struct Case { int64_t lastFromNow; bool set; bool reset; };
    // lastFromNow: the stored day relative to now; set: the day is 0 (never started).
    const Case cases[] = {{0, false, false}, {-2 * TimeSpan::TicksPerSecond * 3600, true, false},
                          {-day - TimeSpan::TicksPerSecond * 60, true, true}, {day * 3, true, true}};
    for (const Case& c : cases) {
        const int64_t now = Clock::Now().ticks;
        User()->watchVideoForHeartPerDay = 3;
        User()->watchVideoForHeartPerDayLastDate = c.set ? now + c.lastFromNow : 0;
        auto* w = ui->ShowInteractiveWindow<BuyLifes>(nullptr, nullptr);
        ASSERT_NE(w, nullptr);
        RunFrames(2);
        EXPECT_EQ(User()->watchVideoForHeartPerDay, c.reset ? 0 : 3) << c.lastFromNow;
        // The window writes its own reading of the clock, which may be later than the one taken
        // here, hence "at least now" for a day that was restarted.
        if (!c.set || c.reset) EXPECT_GE(User()->watchVideoForHeartPerDayLastDate, now) << c.lastFromNow;
        else EXPECT_EQ(User()->watchVideoForHeartPerDayLastDate, now + c.lastFromNow);
        ui->CloseAllWindows();
        RunFrames(2);
    }
}

TEST_F(PurchaseWindowTest, TheFreeLifeIsGrantedOnce) {
    auto* refill = ui->ShowInteractiveWindow<BuyLifes>(nullptr, nullptr);
    ASSERT_NE(refill, nullptr);
    RunSeconds(1);
    // Calling the handler directly takes the place of watching a video to its end.
    refill->OnVideoFinished();
    auto* w = Top<ClaimLife>();
    ASSERT_NE(w, nullptr) << "a finished video opens the free life";
    ui->CloseAllWindows();
    RunFrames(2);

    int closes = 0, defaults = 0;
    // The window opened by the refill carries none of the counters above, so a second one is
    // opened with them.
    w = ui->ShowInteractiveWindow<ClaimLife>([&] { ++closes; }, [&] { ++defaults; });
    ASSERT_NE(w, nullptr);
    RunSeconds(1);
    EXPECT_EQ(Text(w->title), Locale::GetString("YOU_EARNED"));
    auto* label = w->defaultButton->gameObject()->FindChild("Text")->GetComponent<TextMesh>();
    EXPECT_EQ(label->text, Locale::GetString("CLAIM"));
    const int lives = User()->currentLives;
    Tap(w->defaultButton.get());
    // A second press right after the tap: the total must still be one life and one close.
    w->OnDefaultButtonPressed();
    RunSeconds(1);
    EXPECT_EQ(User()->currentLives, lives + 1);
    EXPECT_EQ(closes, 1) << "the free life closes with its close action";
    // This window reports through its close action even when its default button was pressed,
    // unlike the purchase confirmation, which runs the default action.
    EXPECT_EQ(defaults, 0);
}

TEST_F(PurchaseWindowTest, TheStarterPackShowsItsPricesAndSellsOnlyForMoney) {
    User()->dynamic_sale_stage = 1;
    // The timer field holds the moment the sale started, in ticks. It is set before the window
    // opens, so the countdown begins at the full 72 hours.
    User()->dynamic_sale_timer = Clock::Now().ticks;
    User()->fairyDust = 1000;
    const int lives = User()->currentLives;
    int closes = 0;
    auto* w = ui->ShowWindow<DynamicSale>([&] { ++closes; });
    ASSERT_NE(w, nullptr);
    RunSeconds(1);
    EXPECT_EQ(DynamicSale::SaleProduct(), P::promoDummy1);
    EXPECT_EQ(Text(w->topMessage), Locale::GetString("STARTER_PACK_SALE"));
    EXPECT_EQ(Text(w->newPriceText), "$4.99");
    EXPECT_EQ(Text(w->oldPriceText), "$7.00");
    EXPECT_GT(User()->dynamic_sale_show_moment, 0);
    // Four items: the second row group, with the board button's picture of the mouse and the counts.
    ASSERT_EQ(w->activeGroup, 1);
    EXPECT_FALSE(w->itemGroups[0]->activeSelf());
    GameObject* third = w->itemGroups[1]->transform()->children()[2]->gameObject();
    EXPECT_EQ(third->GetComponent<SpriteRenderer>()->sprite, UIPowerupTemplates::IconSprite(T::Mibbet));
    EXPECT_EQ(third->GetComponentInChildren<TextMesh>()->text, "3");
    const std::string timer = Text(w->timerMessage);
    // A second or so has passed since the start was stored, so both the full time and anything
    // from 71:59:50 to 71:59:59 are accepted.
    EXPECT_TRUE(timer == "72:00:00" || timer.rfind("71:59:5", 0) == 0) << timer;

    Tap(w->defaultButton.get());
    RunFrames(2);
    EXPECT_EQ(MessageText(), Locale::GetWrappedString("STORE_WAITING_TEXT", 22));
    EXPECT_EQ(User()->fairyDust, 1000) << "the pack is never paid from the dust";
    EXPECT_EQ(User()->currentLives, lives);
    RunSeconds(1);
    EXPECT_EQ(closes, 1);
}

TEST_F(PurchaseWindowTest, AnEndedStarterPackSaleSellsNothing) {
    User()->dynamic_sale_stage = 2;
    // The start lies 73 hours back, one hour past the end of the sale. The countdown must stop at
    // zero and not run into negative time.
    User()->dynamic_sale_timer = Clock::Now().ticks - 73 * 3600 * TimeSpan::TicksPerSecond;
    auto* w = ui->ShowWindow<DynamicSale>(nullptr);
    ASSERT_NE(w, nullptr);
    RunSeconds(1);
    EXPECT_EQ(Text(w->timerMessage), "00:00:00");
    EXPECT_FALSE(w->defaultButtonActive);
    EXPECT_EQ(w->activeGroup, 0);
    // The direct call bypasses the inactive button, so the handler itself has to refuse. The sale
    // staying on top shows that no waiting message was opened.
    w->OnDefaultButtonPressed();
    RunFrames(2);
    EXPECT_EQ(Top<DynamicSale>(), w);
}

// The former price keeps the currency sign, its side and the decimal mark of the formatted price:
// "4,99 €" gives "7,00 €". The amount is whole but written with two decimals, so "$10" gives
// "$16.00". The stage matters too: "$4.99" gives 7 at stages 1 and 2 but 6 at stage 3. Input
// without a number gives zero with no currency sign.
TEST(DynamicSalePrices, TheFormerPriceAndTheCountdownRead) {
    struct Case { const char* formatted; const char* plain; int stage; const char* old; };
    const Case cases[] = {{"$4.99", "4.99", 1, "$7.00"},   {"$4.99", "4.99", 2, "$7.00"},
                          {"$4.99", "4.99", 3, "$6.00"},   {"$0.99", "0.99", 1, "$1.00"},
                          {"4,99 €", "4.99", 1, "7,00 €"}, {"$10", "10", 1, "$16.00"},
                          {"?", "free", 1, "0,00"},        {"", "", 1, "0.00"}};
    for (const Case& c : cases) EXPECT_EQ(DynamicSale::OldPrice(c.formatted, c.plain, c.stage), c.old) << c.formatted;
    // The argument is in hours, so 1.5 reads as 01:30:00. Hours are not folded into days and may
    // take three digits.
    EXPECT_EQ(DynamicSale::TimerText(1.5f), "01:30:00");
    EXPECT_EQ(DynamicSale::TimerText(100), "100:00:00");
    EXPECT_EQ(DynamicSale::TimerText(0), "00:00:00");
}

TEST_F(PurchaseWindowTest, TheConfirmationNamesTheFamilyAndThePrice) {
    struct Case { P product; const char* key; };
    const Case cases[] = {{P::livesXXLarge, "PURCHASE_HEARTS"}, {P::timeXLarge, "PURCHASE_TIME"},
                          {P::miceSmall, "PURCHASE_POWERUPS"},  {P::bundlePro, "PURCHASE_PACK"},
                          {P::wandSmall, "PURCHASE_WANDS"},     {P::dustSmall, "PURCHASE_DUST"},
                          {P::TSY, ""},                          {P::invalid, ""}};
    // Products outside the named families give an empty key, which the window shows as an empty
    // title.
    for (const Case& c : cases) EXPECT_EQ(PurchaseItem::FamilyKey(c.product), c.key);

    int closes = 0, defaults = 0;
    auto* w = ui->ShowPurchaseItemWindow(static_cast<int>(P::livesSmall), [&] { ++closes; }, [&] { ++defaults; }, true);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->force_close_overlay);
    EXPECT_EQ(Text(w->titleText), Locale::GetWrappedString("PURCHASE_HEARTS", 16));
    EXPECT_EQ(Text(w->sureText), Locale::GetWrappedString("PURCHASE_CONFIRM", 24));
    EXPECT_EQ(Text(w->priceText), std::to_string(Store()->GetDustPrice(P::livesSmall)));
    RunSeconds(1);
    Tap(w->defaultButton.get());
    RunSeconds(1);
    // Confirming runs the default action and not the close action, so a caller can tell a yes from
    // a dismissal.
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(closes, 0);
    // A money product shows its money price; a value outside the table no price at all.
    w = ui->ShowPurchaseItemWindow(static_cast<int>(P::dustSmall), nullptr, nullptr, false);
    EXPECT_EQ(Text(w->priceText), "$0.99");
    // The window takes the product as a plain int, so a number matching no product can reach it.
    // It must still open, with title and price empty.
    w = ui->ShowPurchaseItemWindow(99, nullptr, nullptr, false);
    EXPECT_EQ(Text(w->priceText), "");
    EXPECT_EQ(Text(w->titleText), "");
}

TEST_F(PurchaseWindowTest, TheShortDustNoticeNamesThePrice) {
    int defaults = 0;
    auto* w = ui->ShowPurchaseDustWindow(120, nullptr, [&] { ++defaults; });
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Text(w->titleText), Locale::GetWrappedString("NOT_ENOUGH_DUST", 24));
    EXPECT_NE(Text(w->sureText).find("120"), std::string::npos);
    // The localized text carries a %1 placeholder; both checks together show that the price has
    // replaced it.
    EXPECT_EQ(Text(w->sureText).find("%1"), std::string::npos);
    EXPECT_EQ(Text(w->buttonText), Locale::GetString("REFILL_STORE"));
    RunSeconds(1);
    SpriteRenderer* mask = w->dimMask->GetComponent<SpriteRenderer>();
    EXPECT_NEAR(mask->color.a, 0.4f, 0.01f);
    EXPECT_FLOAT_EQ(w->dimMask->transform()->position().x, 0);
    Tap(w->defaultButton.get());
    RunSeconds(1);
    EXPECT_EQ(defaults, 1);
}

TEST_F(PurchaseWindowTest, BackKeyAndCloseButtonRunTheCloseActionOnce) {
    using Open = std::function<UIInteractiveWindow*(ActionList::Fn, ActionList::Fn)>;
    // All five windows are opened through one signature returning their common base, so the same
    // steps run on each. A new interactive window can be covered by adding a line here.
    const std::pair<const char*, Open> windows[] = {
        {"BuyLifes", [&](auto c, auto d) { return ui->ShowInteractiveWindow<BuyLifes>(c, d); }},
        {"ClaimLife", [&](auto c, auto d) { return ui->ShowInteractiveWindow<ClaimLife>(c, d); }},
        {"DynamicSale", [&](auto c, auto d) { return ui->ShowInteractiveWindow<DynamicSale>(c, d); }},
        {"PurchaseItem", [&](auto c, auto d) { return ui->ShowPurchaseItemWindow(static_cast<int>(P::movesSmall), c, d, false); }},
        {"PurchaseDust", [&](auto c, auto d) { return ui->ShowPurchaseDustWindow(40, c, d); }}};
    User()->dynamic_sale_timer = Clock::Now().ticks;
    for (const auto& [name, open] : windows) {
        for (bool useBackKey : {true, false}) {
            int closes = 0, defaults = 0;
            UIInteractiveWindow* w = open([&] { ++closes; }, [&] { ++defaults; });
            ASSERT_NE(w, nullptr) << name;
            RunSeconds(1);
            if (useBackKey) {
                // The second key press arrives with no time run in between, while the first is
                // still being handled, and must not run the close action again.
                BackKey();
                BackKey();
            } else {
                Tap(w->closeButton.get());
            }
            RunSeconds(1);
            EXPECT_EQ(closes, 1) << name << (useBackKey ? " back key" : " close button");
            EXPECT_EQ(defaults, 0) << name;
            // Also guards the next pass, whose key press or tap would otherwise meet a leftover
            // window.
            EXPECT_FALSE(ui->HasActiveWindow()) << name;
        }
    }
}

}  // namespace
