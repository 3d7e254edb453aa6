#pragma once
#include <optional>
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Object.h"

// Display rows of the products as the store back end lists them.
class StoreInformation {
public:
    struct ProductInformation {
        int eProduct = 44;
        std::string sProductId, sProductName, sProductDesc, sProductFormattedPrice, sPrice, sCurrencySymbol,
            sCurrencyCode, sCountryCode;
    };
    std::vector<ProductInformation> productInformation;

    // The field of the last row of the product; "" when none matches.
    std::string getProductId(int product) const;
    std::string getProductName(int product) const;
    std::string getProductFormattedPrice(int product) const;
    std::string getProductPrice(int product) const;

private:
    const ProductInformation* Last(int product, bool skipEmpty) const;
};

// The product table and the store back end. The one back end, InAppPurchaseEditor, takes no
// payments: it lists the default prices and every money request does nothing.
class InAppPurchase : public Behaviour {
public:
    enum class Product : int {
        livesSmall, livesMedium, livesLarge, livesXLarge, livesXXLarge,
        movesSmall, movesMedium, movesLarge, movesXLarge, movesXXLarge,
        timeSmall, timeMedium, timeLarge, timeXLarge,
        butterflySmall, butterflyMedium, butterflyLarge, butterflyXLarge, butterflyXXLarge,
        miceSmall, miceMedium, miceLarge, miceXLarge, miceXXLarge,
        dustSmall, dustMedium, dustLarge, dustXLarge, dustXXLarge,
        bundleStarter, bundlePro,
        wandSmall, wandMedium, wandLarge, wandXLarge, wandXXLarge,
        promo, TSY, promoDummy1, promoDummy2, promoDummy3, ballPackage, endlessPackage, promo2,
        invalid
    };
    static constexpr int kProductCount = 44;   // products 0..43; invalid is 44

    struct PurchaseInfo {
        std::string sProductId;
        bool bIsConsumable;
        Product eProduct;
        std::string defaultPrice;
    };
    static const std::vector<PurchaseInfo>& purchaseInfo();
    static std::string applicationId();

    StoreInformation storeInformation;

    InAppPurchase() = default;
    InAppPurchase(const InAppPurchase&) = delete;

    // The registered back end; installs one on a persistent "InAppPurchase" object when none is.
    static InAppPurchase* Instance();
    static Product GetProductForName(const std::string& product_name);
    // The catalogue name of a product; "" for invalid.
    static std::string GetProductName(Product product);
    static bool IsValid(int value) { return value >= 0 && value < kProductCount; }

    void Awake() override;
    void OnDestroy() override;

    virtual void CancelNoRestoreCoroutine() {}
    // The application id and the row's suffix; none (logged) for a product without a row.
    virtual std::optional<std::string> GetProductId(Product product);
    virtual std::string GetProductAnaliticsId(Product product);
    virtual std::string GetProductAnaliticsType(Product product);
    virtual bool IsConsumable(Product product);
    virtual bool IsProductListReceived() { return true; }
    virtual void PurchaseDisabled();
    virtual void PurchaseFailed(Product product);
    virtual void PurchaseCancelled(Product product);
    virtual void PurchaseSuccessful(Product product, const std::string& transactionId, bool redeem, bool log_action);
    virtual void AddProductSilent(Product product, const std::string& transactionId);
    virtual void RestorePurchasesSuccess() {}
    virtual void RestorePurchasesFail() {}
    virtual void RestorePurchasesNone() {}
    virtual bool IsInAppPurchaseEnabled() { return false; }
    virtual void RetrieveProductList() {}
    virtual void PurchaseProduct(Product product) {}
    virtual void ConsumeTransaction(const std::string& transactionId) {}
    virtual void RestorePurchases() {}
    virtual bool HasMadeTransactions() { return false; }

    // Calls of ConsumeTransaction so far (the back end keeps no other trace of them).
    int consumeCalls = 0;

protected:
    static const PurchaseInfo* RowOf(Product product);
};

// The back end of this game: lists default prices; money purchases never complete.
class InAppPurchaseEditor : public InAppPurchase {
public:
    InAppPurchaseEditor();
    bool IsInAppPurchaseEnabled() override { return true; }
    bool HasMadeTransactions() override { return true; }
    void ConsumeTransaction(const std::string& transactionId) override { ++consumeCalls; }
    void PurchaseProduct(Product product) override;
};
