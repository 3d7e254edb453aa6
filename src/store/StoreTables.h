#pragma once
#include <array>
#include <string>
#include <vector>
#include "store/InAppPurchase.h"

class StoreButton;
class StoreIcon;

// What the store windows read of the catalogue besides the grants: the products of each tab,
// the tabs' flags and the products' badges. A fixed entry per tab and per product, so no
// catalogue can index past them.
class StoreTables {
public:
    using Product = InAppPurchase::Product;
    static constexpr int NR_TABS = 8;

    std::array<std::vector<Product>, NR_TABS> products;
    std::array<bool, NR_TABS> hasList{};   // the tab has "product" elements
    std::array<bool, NR_TABS> available{false, true, true, true, true, true, true, true};
    std::array<bool, NR_TABS> main{};
    std::array<bool, NR_TABS> new_tab{};
    std::array<bool, InAppPurchase::kProductCount> popular{};
    std::array<std::string, InAppPurchase::kProductCount> best_value, sale;

    // Catalogue tab names; any other name is tab 2.
    static int GetTab(const std::string& name);
    // Loads "Settings/store"; false (logged) when it is missing.
    bool Load(bool ingameOnly);
    // ingameOnly: only products marked "ingame", and no tab flags (the power-up store).
    bool Read(const std::string& xml, bool ingameOnly);

    bool IsPopular(Product p) const { return Valid(p) && popular[Index(p)]; }
    std::string GetBestValue(Product p) const { return Valid(p) ? best_value[Index(p)] : ""; }
    std::string GetSale(Product p) const { return Valid(p) ? sale[Index(p)] : ""; }

    // The price as a slot shows it: the dust price, else the back end's money price.
    static std::string GetProductPrice(Product p);
    static int GetProductQuantity(Product p);
    // Shows a product in a store slot (price, badges, picture and dust bag).
    void FillSlot(StoreButton* button, StoreIcon* icon, Product p, const std::string& sprite,
                  const std::string& backSprite, bool touchFx) const;
    static void SetBadges(StoreButton* button, const std::string& saleText, bool popularFlag,
                          const std::string& value, bool twoInOne);

private:
    static bool Valid(Product p) { return InAppPurchase::IsValid(static_cast<int>(p)); }
    static size_t Index(Product p) { return static_cast<size_t>(p); }
};

// The store windows' scale for a screen: the panel's reference size for the screen's shape
// fitted into the visible height (in world units) and width.
float StoreWindowScale(int width, int height, float visibleHeight);

// The money roads' word while the store back end answers: a timed message on `layer`.
void ShowStoreWaiting(const char* layer = "DimingMask");
