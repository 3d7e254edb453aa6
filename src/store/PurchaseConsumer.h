#pragma once
#include <array>
#include <string>
#include <vector>
#include "app/player/StoreBinding.h"
#include "store/InAppPurchase.h"

// What every product gives and what it costs in fairy dust, read from the catalogue
// "Settings/store" over built-in defaults; the one place products are granted.
class PurchaseConsumer {
public:
    using Product = InAppPurchase::Product;
    enum class GameItem : int { Dust, Live, Move, Time, Butterfly, Mibbet, Wrenlyn, Pimsy, Teddy, Wand, TSY, Ball, EndlessMap };
    static constexpr int kItemCount = 13;
    static constexpr const char* kCatalogue = "Settings/store";

    struct ItemCount {
        GameItem item = GameItem::Live;
        int32_t count = 0;
    };
    struct Product2GameItems {
        Product eProduct = Product::invalid;
        std::vector<ItemCount> itemsCount;
        bool twoInOne = false;
        bool oneTime = false;
        bool available = true;
        int32_t dust_price = -1;
        std::string name = "invalid";
        bool hideInStore = false;
    };
    enum class BuyResult { NotDustPriced, NotEnoughDust, Bought, GrantFailed };

    std::array<Product2GameItems, InAppPurchase::kProductCount> product2GameItems;
    StoreEvent<Product> OnProductsAdded;

    static PurchaseConsumer* Instance();
    // The item of a catalogue item name; false for a name not in the table.
    static bool ItemForName(const std::string& name, GameItem* out);

    PurchaseConsumer();
    // Reads the catalogue over the table, then restores the two-in-one and one-time states.
    void LoadProducts();
    // The catalogue reader on a document's text (bad entries are logged and skipped); false
    // when the text is not a catalogue at all.
    bool ReadCatalogue(const std::string& xml);

    // Grants every item of the product, all or nothing, and raises OnProductsAdded.
    bool AddProductsToGame(Product product);
    // The dust road: grants and then takes the price, in one save of the player data.
    BuyResult BuyWithDust(Product product);

    int GetDustPrice(Product product) const;
    bool IsDustPriced(Product product) const { return GetDustPrice(product) > 0; }
    bool IsTwoInOne(Product product) const;
    bool IsAvailable(const std::string& name) const;
    const Product2GameItems* Row(Product product) const;
    std::string GetName(Product product) const;

private:
    void SetDefaults();
    void RestoreStates();
    bool GrantItem(const ItemCount& item, Product product, int count);
};
