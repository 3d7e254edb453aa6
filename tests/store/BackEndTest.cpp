/*
 * Exercises the in-app purchase singleton in two ways. One test looks up names, store ids, prices
 * and analytics ids for chosen products; the other performs silent grants and watches the consume
 * counter, including a grant made to fail by altering a store row.
 */
#include <gtest/gtest.h>
#include "StoreFixture.h"
#include "engine/Debug.h"

namespace {

class BackEndTest : public StoreFixture {};

TEST_F(BackEndTest, TheProductTableNamesIdsAndPrices) {
    struct Name { const char* text; P product; };
    // Lookup goes by table name, not enumerator spelling: "ball" finds ballPackage, while
    // "ballPackage" yields invalid.
    for (Name n : {Name{"ball", P::ballPackage}, Name{"ballPackage", P::invalid}, Name{"endlessMap", P::endlessPackage},
                   Name{"TSY", P::TSY}, Name{"livessmall", P::invalid}})
        EXPECT_EQ(InAppPurchase::GetProductForName(n.text), n.product) << n.text;
    InAppPurchase* iap = InAppPurchase::Instance();
    // A fatal assertion, because the lines below dereference the pointer.
    ASSERT_NE(iap, nullptr);
    EXPECT_EQ(iap, InAppPurchase::Instance());
    EXPECT_TRUE(iap->IsInAppPurchaseEnabled());
    EXPECT_TRUE(iap->HasMadeTransactions());
    EXPECT_EQ(iap->GetProductId(P::promo2).value_or(""), "vessar.orinthavelglimrise.promo2");
    EXPECT_EQ(iap->GetProductId(P::movesLarge).value_or(""), "vessar.orinthavelglimrise.moves.large1");
    // Emptying the log first ties the misalignment message to the endlessPackage lookup that
    // follows.
    Debug::ClearLines();
    EXPECT_FALSE(iap->GetProductId(P::endlessPackage).has_value());
    EXPECT_TRUE(Debug::Contains("The product structures are misaligned!"));
    for (P p : {P::TSY, P::ballPackage, P::endlessPackage}) EXPECT_FALSE(iap->IsConsumable(p));
    EXPECT_TRUE(iap->IsConsumable(P::promo2));
    const StoreInformation& info = iap->storeInformation;
    EXPECT_EQ(info.getProductFormattedPrice(static_cast<int>(P::bundlePro)), "$9.99");
    EXPECT_EQ(info.getProductPrice(static_cast<int>(P::dustSmall)), "0.99");
    EXPECT_EQ(info.getProductId(static_cast<int>(P::endlessPackage)), "");
    EXPECT_EQ(iap->GetProductAnaliticsId(P::wandXXLarge), "wand_xxlarge");
    EXPECT_EQ(iap->GetProductAnaliticsId(P::butterflySmall), "butterfly_small");
    // The analytics name can differ from the enumerator: lives are reported as hearts.
    EXPECT_EQ(iap->GetProductAnaliticsId(P::livesSmall), "hearts_small");
    EXPECT_EQ(iap->GetProductAnaliticsId(P::timeSmall), "");
}

TEST_F(BackEndTest, TheSilentGrantConsumesOnlyWhatItGranted) {
    InAppPurchase* iap = InAppPurchase::Instance();
    // Counts are compared with this baseline, so earlier consume calls on the singleton don't
    // matter.
    const int before = iap->consumeCalls;
    iap->AddProductSilent(P::TSY, "");
    EXPECT_TRUE(User()->tsy_available);
    EXPECT_EQ(iap->consumeCalls, before + 1);
    // A grant that fails (a row not matching its product) consumes nothing.
    Store()->product2GameItems[static_cast<size_t>(P::promo)].eProduct = P::promo2;
    iap->AddProductSilent(P::promo, "");
    EXPECT_EQ(iap->consumeCalls, before + 1);
}

}  // namespace
