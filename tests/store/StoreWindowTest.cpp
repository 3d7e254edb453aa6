/*
 * Drives the store's windows from the outside: each test opens one through the UI manager, lets
 * simulated time pass, taps or calls into it, then compares button texts, active objects, the
 * drawn frame and the player's balances. Each fixture starts in the dialog scene, and the offer
 * fixture also loads the products and refreshes the promos before its test begins. Tests set the
 * dust balance themselves, so the sums they expect follow from the numbers in the test. Waits
 * between steps matter, because windows, tab changes and messages need time to settle before they
 * are read.
 */
#include <gtest/gtest.h>
#include "StoreFixture.h"
#include "engine/render/TextMesh.h"
#include "store/PromoManager.h"
#include "effects/ShoeGlow.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/widgets/DynamicScrollIndicators.h"
#include "ui/widgets/UIScrollView.h"
#include <algorithm>
#include <cstdlib>
#include "engine/render/Graphics.h"
#include "store/PromoSale.h"
#include "ui/buttons/UITextButton.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "play/UIPowerupTemplates.h"
#include "ui/buttons/UIDualStateButton.h"
#include "store/StoreBundle.h"
#include "store/StoreButton.h"
#include "store/StoreMenu.h"
#include "store/StorePowerUpMenu.h"
#include "ui/messages/UITimedMessage.h"

namespace {

class StoreWindowTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        DialogScene();
    }
    // Walks the slots in order and skips null or inactive buttons. A space follows every name,
    // including the last, so expected strings must end in a space.
    static std::string Shown(const StoreMenu* w) {
        std::string out;
        for (const auto& b : w->store_buttons)
            if (b && b->gameObject()->activeSelf()) out += InAppPurchase::GetProductName(b->product) + " ";
        return out;
    }
    // Falls back to an empty string when there is no message or no text object, so callers can
    // compare without checking for null.
    std::string MessageText() {
        auto* m = Top<UITimedMessage>();
        return m && m->messageText ? m->messageText->text : "";
    }
};

// A power-up wears one picture: the store's tab and its packs show the board button's sprite.
TEST_F(StoreWindowTest, ThePowerUpTabsShowTheBoardButtonsPictures) {
    using T = Powerup::Types;
    struct Case { int tab; T type; };
    for (Case c : {Case{StoreMenu::TAB_MICE, T::Mibbet}, Case{StoreMenu::TAB_WISH_MAGIC, T::WishMagicTile},
                   Case{StoreMenu::TAB_BUTTERLY, T::ButterflyTile}, Case{StoreMenu::TAB_MOVES, T::AddMoves}}) {
        SCOPED_TRACE(c.tab);
        GameObject* board = UIPowerupTemplates::BuildButton(c.type, nullptr);
        // Copied into a string of its own before the button is destroyed; the name is needed until
        // the case ends.
        const std::string sprite = board->GetComponent<SpriteRenderer>()->sprite;
        Destroy(board);
        StoreMenu* w = ui->ShowStoreMenu(nullptr, c.tab, false, 0, false, true);
        ASSERT_NE(w, nullptr);
        RunSeconds(1);
        GameObject* tabIcon = w->tab_buttons[static_cast<size_t>(c.tab)]->gameObject()->FindChild("PowerupIcon");
        ASSERT_TRUE(tabIcon);
        EXPECT_EQ(tabIcon->GetComponent<SpriteRenderer>()->sprite, sprite);
        int packs = 0;
        // Counts matches over the whole frame and skips those at half alpha or less. The tab's own
        // icon is one match, so two is the least that shows a pack as well.
        for (const DrawItem& d : Graphics::LastDrawList())
            if (d.sprite == sprite && d.color.a > 0.5f) ++packs;
        EXPECT_GE(packs, 2) << "the tab and its packs";
        // Each case opens a new store on its own tab, so this one is closed and given a second to
        // go first.
        w->StartClosing();
        RunSeconds(1);
    }
}

TEST_F(StoreWindowTest, ALivesPackIsBoughtFromItsSlot) {
    StoreMenu* w = ui->ShowStoreMenu(nullptr, StoreMenu::TAB_LIVES, false, 0, false, true);
    ASSERT_NE(w, nullptr);
    RunSeconds(1);
    // livesXXLarge is hidden in the store.
    EXPECT_EQ(Shown(w), "livesSmall livesMedium livesLarge livesXLarge ");
    StoreButton* buy = w->store_buttons[0].get();
    EXPECT_EQ(buy->buttonText->text, "50");
    EXPECT_TRUE(buy->dust_bag->gameObject()->activeSelf());
    // One amount serves both halves of the test: 60 pays the price of 50 and leaves 10, which is
    // too little for the second tap.
    User()->fairyDust = 60;
    const int lives = User()->currentLives;
    Tap(buy);
    EXPECT_EQ(User()->fairyDust, 10);
    EXPECT_EQ(User()->currentLives, lives + 5);
    EXPECT_EQ(TopWindow(), "UITimedMessage");
    EXPECT_EQ(MessageText(), Locale::GetWrappedString("BUY_CONFIRM", 32));
    // Gives the confirmation time to leave, so the message read after the next tap is the one that
    // tap raised.
    RunSeconds(4);
    // Short of dust: a message, nothing else.
    Tap(buy);
    EXPECT_EQ(User()->fairyDust, 10);
    EXPECT_EQ(User()->currentLives, lives + 5);
    EXPECT_EQ(MessageText(), Locale::GetWrappedString("EARN_OR_BUY_FAIRY_DUST", 32));
}

TEST_F(StoreWindowTest, AMoneyPricedPackShowsItsPriceAndNeverCharges) {
    StoreMenu* w = ui->ShowStoreMenu(nullptr, StoreMenu::TAB_DUST, false, 0, false, false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->current_tab, StoreMenu::TAB_DUST);
    StoreButton* buy = w->store_buttons[0].get();
    EXPECT_EQ(buy->product, P::dustSmall);
    EXPECT_EQ(buy->buttonText->text, "$0.99");
    EXPECT_FALSE(buy->dust_bag->gameObject()->activeSelf());
    // A balance above zero lets the check below catch a change either way: dust charged for the
    // pack, or dust credited before any payment.
    User()->fairyDust = 40;
    buy->BuyProduct();
    RunFrames(2);
    EXPECT_EQ(User()->fairyDust, 40);
    EXPECT_EQ(MessageText(), Locale::GetWrappedString("STORE_WAITING_TEXT", 22));
    // The dust tab then gives way to the special offers.
    RunSeconds(4.5);
    EXPECT_EQ(w->current_tab, StoreMenu::TAB_BUNDLES);
}

TEST_F(StoreWindowTest, TabRequestsMeetOneChangeAndUnavailableTabsFallBack) {
    StoreMenu* w = ui->ShowStoreMenu(nullptr, StoreMenu::TAB_LIVES, false, 0, false, false);
    ASSERT_NE(w, nullptr);
    RunSeconds(1);
    // No frame runs between the two calls, so the second request arrives while the first change is
    // still under way.
    w->SwitchTab(StoreMenu::TAB_MICE);
    w->SwitchTab(StoreMenu::TAB_WISH_MAGIC);
    EXPECT_TRUE(w->IsTabChanging());
    RunSeconds(0.5);
    EXPECT_FALSE(w->IsTabChanging());
    EXPECT_EQ(w->current_tab, StoreMenu::TAB_WISH_MAGIC) << "the latest request wins";
    EXPECT_EQ(Shown(w), "wandSmall wandMedium wandLarge wandXLarge ");
    // Both the requested tab and the bundles are marked unavailable. SetTab is called directly,
    // and its choice is read at once with no frames run.
    w->tables.available[StoreMenu::TAB_MOVES] = false;
    w->tables.available[StoreMenu::TAB_BUNDLES] = false;
    w->SetTab(StoreMenu::TAB_MOVES);
    EXPECT_EQ(w->current_tab, StoreMenu::TAB_LIVES) << "the first tab that can show";
}

TEST_F(StoreWindowTest, ThePowerUpStoreSellsTheTappedPowerUpAndClosesOnceOneIsOwned) {
    User()->fairyDust = 100;
    bool closed = false;
    // The callback writes to a local variable by reference, so the window has to close before the
    // test returns.
    StorePowerUpMenu* w = ui->ShowPowerUpStoreMenu([&] { closed = true; }, static_cast<int>(T::AddMoves), true);
    ASSERT_NE(w, nullptr);
    const std::vector<P> expected{P::movesSmall, P::movesMedium, P::movesLarge};
    EXPECT_EQ(w->ShownProducts(), expected) << "the packs marked for in-level sale";
    RunSeconds(1);
    Tap(w->store_buttons[0].get());
    // Two frames are enough for the purchase and the close; the balance falls from 100 to 60, a
    // price of 40.
    RunFrames(2);
    EXPECT_EQ(Count(T::AddMoves), 1);
    EXPECT_EQ(User()->fairyDust, 60);
    EXPECT_TRUE(closed) << "closed without its fade";
    // Extra time stands with the offers.
    StorePowerUpMenu* time = ui->ShowPowerUpStoreMenu(nullptr, static_cast<int>(T::AddTime), true);
    const std::vector<P> timePacks{P::timeSmall, P::timeMedium, P::timeLarge};
    EXPECT_EQ(time->ShownProducts(), timePacks);
    // The expected value is the four-letter text, not a null pointer; Count marks the end of the
    // enum rather than a power-up.
    EXPECT_EQ(StorePowerUpMenu::GetPowerupDescription(T::Count), "null");
}

TEST_F(StoreWindowTest, TheOfferBundlesShowWhatTheyHoldAndScroll) {
    StoreMenu* w = ui->ShowStoreMenu(nullptr, StoreMenu::TAB_BUNDLES, false, 0, false, false);
    ASSERT_NE(w, nullptr);
    int shown = 0;
    // A bool adds as 0 or 1. Entries are dereferenced unchecked, so every bundle slot must be
    // filled.
    for (const auto& b : w->store_bundles) shown += b->gameObject()->activeSelf();
    EXPECT_GT(shown, 2);
    EXPECT_TRUE(w->scroll);
    EXPECT_FALSE(w->store_bundles[0]->product == P::TSY) << "the companion needs its promotion";
    StoreBundle* first = w->store_bundles[0].get();
    EXPECT_EQ(first->product, P::bundleStarter);
    EXPECT_EQ(first->title->text, Locale::GetString("STORE_DESCRIPTION_BUNDLE_STARTER"));
}

}  // namespace

namespace {

class OfferWindowTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        DialogScene();
        // The test reads its price from the store and its offer from the promo manager, so both
        // must be filled before it starts.
        Store()->LoadProducts();
        PromoManager::Instance()->RefreshPromos();
    }
};

TEST_F(OfferWindowTest, TheSecondSagaOfferBuysWithDustAndClosesWhateverTheOutcome) {
    const PromoEntry* promo = PromoManager::Instance()->GetBallPromo();
    ASSERT_NE(promo, nullptr);
    const int price = Store()->GetDustPrice(P::ballPackage);
    ASSERT_GT(price, 0);
    bool closed = false;
    // One dust short, the closest a balance can come to the price and still be refused. The offer
    // must close all the same, leaving balance and unlock flag untouched.
    User()->fairyDust = price - 1;
    ASSERT_NE(ui->ShowPromo(*promo, [&] { closed = true; }, nullptr), nullptr);
    auto* offer = Top<TheBallSale>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->buyButton->buttonText->text, std::to_string(price));
    RunSeconds(1);
    Tap(offer->buyButton.get());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(User()->ballWasUnlocked);
    EXPECT_EQ(User()->fairyDust, price - 1);

    // Exactly the price is enough and leaves zero. The same promo entry is shown again, which
    // works because the promos are not refreshed until after this purchase.
    User()->fairyDust = price;
    ASSERT_NE(ui->ShowPromo(*promo, nullptr, nullptr), nullptr);
    RunSeconds(1);
    Tap(Top<TheBallSale>()->buyButton.get());
    EXPECT_TRUE(User()->ballWasUnlocked);
    EXPECT_EQ(User()->fairyDust, 0);
    PromoManager::Instance()->RefreshPromos();
    // The offer is read by its position in the list, so reordering the promos would make this
    // check look at another one.
    EXPECT_FALSE(PromoManager::Instance()->promos[1].active) << "owned content is not offered again";
}

}  // namespace

namespace {

class BundleListTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        DialogScene();
    }
    // Looks at the whole chain of parents, so an arrow inside a hidden list counts as not shown
    // even if its own flag is still on.
    static bool Shown(const Ref<ShoeGlow>& g) { return g && g->gameObject()->activeInHierarchy(); }
    // A drag over the list, a third of a slot upward in the world, and its glide.
    void DragUp(StoreMenu* w) {
        Camera* cam = Camera::main();
        const Vector3 at = w->store_bundles[0]->transform()->position();
        // Both points hang from the first bundle's present position, so each drag follows the list
        // as it moves. From 3 units below to 1.5 below makes a pull of 1.5 world units, converted
        // because the pointer works in screen coordinates.
        const Vector3 a = cam->WorldToScreenPoint({0, at.y - 3, at.z}), b = cam->WorldToScreenPoint({0, at.y - 1.5f, at.z});
        ScriptedPointer::Drag({a.x, a.y}, {b.x, b.y}, 6);
        RunSeconds(1);
    }
};

// The arrows over and under the bundles pulse only while more bundles lie that way.
TEST_F(BundleListTest, TheArrowsPulseOnlyWhileMoreBundlesLieThatWay) {
    StoreMenu* w = ui->ShowStoreMenu(nullptr, StoreMenu::TAB_BUNDLES, false, 0, false, false);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->bundleList);
    RunSeconds(2);
    ASSERT_TRUE(w->scroll);
    auto* indicators = w->bundleList->GetComponent<DynamicScrollIndicators>();
    ASSERT_NE(indicators, nullptr);
    EXPECT_FALSE(Shown(indicators->indicatorLeft)) << "at the top nothing lies above";
    ASSERT_TRUE(Shown(indicators->indicatorRight)) << "more bundles lie below";
    // It pulses: its colour dims and comes back.
    SpriteRenderer* arrow = indicators->indicatorRight->GetComponent<SpriteRenderer>();
    // Starting the extremes at the wrong ends makes the first sample replace them.
    float lowest = 1, highest = 0;
    for (int f = 0; f < 60; ++f) {
        RunFrames(1);
        lowest = std::min(lowest, arrow->color.r);
        highest = std::max(highest, arrow->color.r);
    }
    // A ratio rather than a fixed level, so the arrow's own tint does not matter: with a peak of
    // 0.8, the dimmest frame must fall below 0.48.
    EXPECT_LT(lowest, 0.6f * highest);
    // Pictures are written only when the environment variable names a folder; otherwise the test
    // leaves no files.
    if (const char* dir = std::getenv("STORE_SHOTS_DIR")) Graphics::SaveScreenshot(std::string(dir) + "/store-list-top.png");

    // Scrolled to the end: the last bundle shows, and only the upper arrow is left.
    for (int k = 0; k < 30 && Shown(indicators->indicatorRight); ++k) DragUp(w);
    // The loop also stops after 30 drags, so this check separates a list that reached its end from
    // one that never did.
    EXPECT_FALSE(Shown(indicators->indicatorRight));
    EXPECT_TRUE(Shown(indicators->indicatorLeft));
    EXPECT_GT(w->store_bundles[0]->transform()->localPosition.y, 2.5f) << "the list did scroll";
    if (const char* dir = std::getenv("STORE_SHOTS_DIR")) Graphics::SaveScreenshot(std::string(dir) + "/store-list-end.png");

    // Another tab has no list to scroll: no arrows.
    w->SwitchTab(StoreMenu::TAB_SUBMENU);
    // The same indicators object is read after the switch, so the bundle list must stay alive
    // while another tab shows.
    RunSeconds(2);
    ASSERT_EQ(w->current_tab, StoreMenu::TAB_SUBMENU);
    EXPECT_FALSE(Shown(indicators->indicatorLeft));
    EXPECT_FALSE(Shown(indicators->indicatorRight));
}

}  // namespace
