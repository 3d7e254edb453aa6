#pragma once
#include <functional>

class GameObject;

// The two store products the continue windows deal in, their fairy-dust prices and their
// grants. The store's catalogue installs itself here; until it does, neither product has a
// fairy-dust price and a purchase grants the one power-up the product stands for.
class UsePowerupStore {
public:
    // Values of the store's product table.
    enum class Product : int { movesSmall = 5, timeSmall = 10 };

    using PriceFn = std::function<int(Product)>;
    using GrantFn = std::function<bool(Product)>;
    // Opens the fairy-dust store until the player holds must_have_dust; true when a store
    // window opened.
    using StoreFn = std::function<bool(int must_have_dust, GameObject* dustCounter)>;

    // The catalogue's fairy-dust price; -1 when the product is not sold for fairy dust.
    static int GetDustPrice(Product product);
    // Grants every game item of the product and saves.
    static bool AddProductsToGame(Product product);
    static bool IsDustPriced(Product product) { return GetDustPrice(product) > 0; }
    // Whether a store window can take over a purchase the player cannot pay in fairy dust.
    static bool StoreAvailable();
    static bool OpenDustStore(int must_have_dust, GameObject* dustCounter);
    // Grants the product and takes its fairy-dust price together; false when nothing changed.
    static bool BuyWithDust(Product product);
    // Whether the store back end has its product list (without one the store cannot open).
    static bool ProductListReceived();

    // The store's catalogue (either may be empty: the defaults above stay).
    static void SetCatalogue(PriceFn price, GrantFn grant);
    static void SetDustStore(StoreFn open);
    static void SetProductList(std::function<bool()> received);
};
