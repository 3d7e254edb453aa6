/*
 * Checks how catalogue rows become grants and payments. A test fills the store's table from text
 * with ReadCatalogue or from the shipped catalogue with LoadProducts, then buys with BuyWithDust
 * or grants directly with AddProductsToGame. The outcome is read from the player's data: item
 * counts, dust, owned content and saveCount, which shows how often the data was written. Dust is
 * set by hand before buying, so each expected balance follows from the price and the items in the
 * row.
 */
#include <gtest/gtest.h>
#include "StoreFixture.h"
#include "engine/Debug.h"

namespace {

class GrantTest : public StoreFixture {};

// Every kind of item, bought with dust from a small catalogue.
TEST_F(GrantTest, EachKindOfProductIsBoughtWithDustInOneSave) {
    ASSERT_TRUE(Store()->ReadCatalogue(Catalogue(
        Product("livesSmall", 20, Item("Live", 5)) + Product("movesSmall", 30, Item("Moves", 2)) +
        Product("timeSmall", 30, Item("Time", 3)) + Product("butterflySmall", 25, Item("Butterfly", 4)) +
        Product("miceSmall", 40, Item("Mouse", 2)) + Product("wandSmall", 45, Item("Wand", 6)) +
        Product("dustSmall", 10, Item("Dust", 60)) + Product("TSY", 100, Item("TSY", 1) + Item("Mouse", 1), "two_in_one=\"false\" one_time=\"true\"") +
        Product("ball", 90, Item("Ball", 1), "two_in_one=\"false\" one_time=\"true\"") +
        Product("endlessMap", 80, Item("EndlessMap", 1), "two_in_one=\"false\" one_time=\"true\""))));
    // The measure is a function so that the same reading can be taken before and after the
    // purchase; gain is the expected difference.
    struct Case {
        P product;
        int price;
        std::function<int()> measure;
        int gain;
    };
    // Owned content is measured as 0 or 1, so a gain of 1 means it went from locked to unlocked.
    // The dust pack's gain is net: 60 granted less 10 paid leaves 50.
    const Case cases[] = {
        {P::livesSmall, 20, [] { return User()->currentLives; }, 5},
        {P::movesSmall, 30, [] { return Count(T::AddMoves); }, 2},
        {P::timeSmall, 30, [] { return Count(T::AddTime); }, 3},
        {P::butterflySmall, 25, [] { return Count(T::ButterflyTile); }, 4},
        {P::miceSmall, 40, [] { return Count(T::Sword); }, 2},   // the character power-ups share one count
        {P::wandSmall, 45, [] { return Count(T::WishMagicTile); }, 6},
        {P::dustSmall, 10, [] { return User()->fairyDust; }, 60 - 10},
        {P::TSY, 100, [] { return User()->tsy_available ? 1 : 0; }, 1},
        {P::ballPackage, 90, [] { return User()->ballWasUnlocked ? 1 : 0; }, 1},
        {P::endlessPackage, 80, [] { return User()->endlessSagaMapWasUnlocked ? 1 : 0; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(InAppPurchase::GetProductName(c.product));
        // Refilled on each round, and before the first measure is taken, because the dust pack
        // measures this very balance.
        User()->fairyDust = 1000;
        const int before = c.measure(), saves = User()->saveCount;
        EXPECT_EQ(Store()->BuyWithDust(c.product), PurchaseConsumer::BuyResult::Bought);
        EXPECT_EQ(c.measure() - before, c.gain);
        // The dust pack ends at 1050, not at 990, since its grant goes into the balance that pays
        // for it. Its gain check above covers both amounts.
        if (c.product != P::dustSmall) {
            EXPECT_EQ(User()->fairyDust, 1000 - c.price);
        }
        EXPECT_EQ(User()->saveCount - saves, 1) << "grant and payment in one save";
    }
    // The one-time ones are gone, also after the catalogue is read again.
    Store()->LoadProducts();
    for (P p : {P::TSY, P::ballPackage, P::endlessPackage}) EXPECT_FALSE(Store()->Row(p)->available);
}

TEST_F(GrantTest, ShortOfDustOrMoneyPricedNothingChanges) {
    // The dust pack has no dust_price attribute, which must lead to a refusal of its own and not
    // to a price of zero.
    ASSERT_TRUE(Store()->ReadCatalogue(Catalogue(Product("livesSmall", 20, Item("Live", 5)) +
                                                 "<product name=\"dustSmall\" two_in_one=\"false\"><item name=\"Dust\" count=\"60\"/></product>")));
    // One below the price of 20; further down the balance is exactly 20, so both sides of the
    // limit are tried.
    User()->fairyDust = 19;
    const int lives = User()->currentLives, saves = User()->saveCount;
    EXPECT_EQ(Store()->BuyWithDust(P::livesSmall), PurchaseConsumer::BuyResult::NotEnoughDust);
    EXPECT_EQ(Store()->BuyWithDust(P::dustSmall), PurchaseConsumer::BuyResult::NotDustPriced);
    User()->fairyDust = 20;
    EXPECT_EQ(Store()->BuyWithDust(P::livesSmall), PurchaseConsumer::BuyResult::Bought) << "exactly the price buys";
    EXPECT_EQ(User()->fairyDust, 0);
    EXPECT_EQ(User()->currentLives, lives + 5);
    // The save count was taken before the two refused purchases, so a difference of 1 also shows
    // that the refusals wrote nothing.
    EXPECT_EQ(User()->saveCount - saves, 1);
}

TEST_F(GrantTest, BrokenCatalogueEntriesAreSkippedAndReadingGoesOn) {
    // The message checks below must find lines from this reading, not from an earlier one.
    Debug::ClearLines();
    // The faults sit at different depths. A wrong product name loses the whole row, while a wrong
    // item or price loses only that part and the rest of the row is kept.
    ASSERT_TRUE(Store()->ReadCatalogue(Catalogue(
        Product("livessmall", 5, Item("Live", 1)) +                  // not a product name
        Product("movesSmall", 30, Item("Move", 2) + Item("Moves", 3)) +  // "Move" is no item
        Product("timeSmall", 30, "<item name=\"Time\" count=\"lots\"/>" + Item("Time", 2)) +
        "<product name=\"wandSmall\" dust_price=\"cheap\" two_in_one=\"false\">" + Item("Wand", 1) + "</product>" +
        Product("butterflySmall", 25, Item("Butterfly", 4)) + Product("wandMedium", -50, Item("Wand", 3)))));
    EXPECT_EQ(Store()->GetDustPrice(P::butterflySmall), 25) << "products after a bad one are read";
    const auto& moves = Store()->Row(P::movesSmall)->itemsCount;
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].item, PurchaseConsumer::GameItem::Move);
    EXPECT_EQ(moves[0].count, 3);
    // The entry with the count "lots" is dropped and the one with 2 stays.
    ASSERT_EQ(Store()->Row(P::timeSmall)->itemsCount.size(), 1u);
    EXPECT_EQ(Store()->GetDustPrice(P::wandSmall), -1) << "a price that is no number keeps the default";
    EXPECT_TRUE(Debug::Contains("unknown product \"livessmall\""));
    // A negative price would pay for buying: the product is not sold for dust.
    EXPECT_EQ(Store()->GetDustPrice(P::wandMedium), -1);
    EXPECT_TRUE(Debug::Contains("Settings/store: product wandMedium has a negative dust_price -50"));
    EXPECT_EQ(Store()->BuyWithDust(P::wandMedium), PurchaseConsumer::BuyResult::NotDustPriced);
    // An unknown item is not granted as lives.
    User()->fairyDust = 100;
    const int lives = User()->currentLives;
    Store()->BuyWithDust(P::movesSmall);
    EXPECT_EQ(User()->currentLives, lives);
    // Only the 3 from "Moves" arrive; counting the unknown "Move" as well would give 5.
    EXPECT_EQ(Count(T::AddMoves), 3);
    // Garbage is no catalogue: the table stays.
    EXPECT_FALSE(Store()->ReadCatalogue("<store><tab"));
    // The price of 25 comes from the first reading, so a rejected text must not clear the table
    // before it fails.
    EXPECT_EQ(Store()->GetDustPrice(P::butterflySmall), 25);
}

TEST_F(GrantTest, TwoInOneDoublesOnceAndWritesOnlyItsOwnMarker) {
    ASSERT_TRUE(Store()->ReadCatalogue(Catalogue(Product("dustMedium", 0, Item("Dust", 60), "two_in_one=\"true\"") +
                                                 Product("livesSmall", 0, Item("Live", 5)))));
    // The first grant doubles 60 to 120. The second adds the plain 60 and ends at 180, so the
    // bonus is used up by one grant.
    ASSERT_TRUE(Store()->AddProductsToGame(P::dustMedium));
    EXPECT_EQ(User()->fairyDust, 120);
    // A value of -1 under the product's own name records that the bonus is spent. Because it lives
    // in the preferences, it can overrule the catalogue's flag when the rows are read again.
    EXPECT_EQ(PlayerPrefs::GetInt("dustMedium", 0), -1);
    EXPECT_FALSE(PlayerPrefs::HasKey("livesSmall")) << "no marker under another product's name";
    ASSERT_TRUE(Store()->AddProductsToGame(P::dustMedium));
    EXPECT_EQ(User()->fairyDust, 180);
    Store()->LoadProducts();   // the shipped catalogue marks it two-in-one too
    EXPECT_FALSE(Store()->IsTwoInOne(P::dustMedium)) << "the bonus stays spent";
}

TEST_F(GrantTest, PurchasesAndOwnedContentOutliveARelaunch) {
    Store()->LoadProducts();
    User()->fairyDust = 2000;
    ASSERT_EQ(Store()->BuyWithDust(P::TSY), PurchaseConsumer::BuyResult::Bought);
    ASSERT_EQ(Store()->BuyWithDust(P::wandSmall), PurchaseConsumer::BuyResult::Bought);
    // Taken after both purchases, so the values compared after the restart are the ones the last
    // purchase left.
    const int dust = User()->fairyDust, wands = Count(T::WishMagicTile);
    Reboot();
    Boot();
    Store()->LoadProducts();
    EXPECT_EQ(User()->fairyDust, dust);
    EXPECT_EQ(Count(T::WishMagicTile), wands);
    EXPECT_TRUE(User()->tsy_available);
    EXPECT_FALSE(Store()->Row(P::TSY)->available) << "the companion is never sold again";
}

// The shipped catalogue: every product with a dust price can be bought and gives something.
TEST_F(GrantTest, EveryDustPricedProductOfTheShippedCatalogueCanBeBought) {
    Store()->LoadProducts();
    int priced = 0;
    // Goes through the enum by value, so a product added within kProductCount is covered without a
    // change here.
    for (int v = 0; v < InAppPurchase::kProductCount; ++v) {
        const P p = static_cast<P>(v);
        if (!Store()->IsDustPriced(p)) continue;
        ++priced;
        SCOPED_TRACE(InAppPurchase::GetProductName(p));
        EXPECT_FALSE(Store()->Row(p)->itemsCount.empty());
        User()->fairyDust = 5000;
        const int price = Store()->GetDustPrice(p);
        // A pack may contain dust itself, which returns to the balance after the payment. A price
        // of 100 with 20 dust inside would leave 4920 of the 5000.
        int dustItems = 0;
        for (const auto& ic : Store()->Row(p)->itemsCount)
            if (ic.item == PurchaseConsumer::GameItem::Dust) dustItems += ic.count;
        EXPECT_EQ(Store()->BuyWithDust(p), PurchaseConsumer::BuyResult::Bought);
        EXPECT_EQ(User()->fairyDust, 5000 - price + dustItems);
    }
    // If the catalogue failed to load, the loop would skip each product and pass without checking
    // anything; this lower bound catches that.
    EXPECT_GT(priced, 30);
    for (P p : {P::movesSmall, P::timeSmall, P::livesSmall}) EXPECT_GT(Store()->GetDustPrice(p), 0);
    for (P p : {P::dustSmall, P::dustXXLarge}) EXPECT_FALSE(Store()->IsDustPriced(p)) << "dust is sold for money";
}

TEST_F(GrantTest, WithoutACatalogueEverythingIsMoneyOnlyWithTheDefaultGrants) {
    // A consumer of its own, so that no rows read earlier through the shared store can supply a
    // price or an item.
    PurchaseConsumer fresh;
    // Must be set before LoadProducts, which then finds no catalogue under this root. What remains
    // is a price of -1, meaning not sold for dust, and the built-in grant of five lives.
    contentRoot = "/nonexistent";
    Reboot();
    Boot();
    fresh.LoadProducts();
    EXPECT_EQ(fresh.GetDustPrice(P::livesSmall), -1);
    const int lives = User()->currentLives;
    EXPECT_TRUE(fresh.AddProductsToGame(P::livesSmall));
    EXPECT_EQ(User()->currentLives, lives + 5);
}

}  // namespace
