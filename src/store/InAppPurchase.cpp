/*
 * Keeps the product catalogue and the one registered store back end, and turns a successful
 * purchase into granted goods. Instance creates an InAppPurchaseEditor when needed; its
 * constructor copies the catalogue into storeInformation and Awake registers it.
 * PurchaseSuccessful shows a message and goes on to AddProductSilent, which asks PurchaseConsumer
 * to grant the product and consumes the transaction only if that reports true. The Product values,
 * kNames, the rows of BuildRows and the number ranges in the analytics methods share one order, so
 * a new product has to be fitted into each of them.
 */
#include "store/InAppPurchase.h"
#include "app/player/UserData.h"
#include "app/startup/BuildSettings.h"
#include "app/startup/GlobalVars.h"
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "store/PurchaseConsumer.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/dialogs/MessageBoxOK.h"

namespace {
using P = InAppPurchase::Product;

Ref<InAppPurchase> g_inAppPurchase;
// The comma expression adds the hook during static initialisation; the bool exists just to carry
// it.
const bool g_inAppPurchaseResetHooked = (Engine::AddResetHook([] { g_inAppPurchase.reset(); }), true);

// Indexed by Product value, so the order is the meaning. All 44 entries must be filled:
// GetProductForName compares a std::string with each, and a null entry would be undefined
// behaviour. Some names differ from their enumerators, such as "ball" for ballPackage.
const char* const kNames[InAppPurchase::kProductCount] = {
    "livesSmall", "livesMedium", "livesLarge", "livesXLarge", "livesXXLarge",
    "movesSmall", "movesMedium", "movesLarge", "movesXLarge", "movesXXLarge",
    "timeSmall", "timeMedium", "timeLarge", "timeXLarge",
    "butterflySmall", "butterflyMedium", "butterflyLarge", "butterflyXLarge", "butterflyXXLarge",
    "miceSmall", "miceMedium", "miceLarge", "miceXLarge", "miceXXLarge",
    "dustSmall", "dustMedium", "dustLarge", "dustXLarge", "dustXXLarge",
    "bundleStarter", "bundlePro",
    "wandSmall", "wandMedium", "wandLarge", "wandXLarge", "wandXXLarge",
    "promo", "TSY", "promoDummy1", "promoDummy2", "promoDummy3", "ball", "endlessMap", "promo2"};

// Store ids do not follow the catalogue names: wandSmall is "fairydust.small" here and TSY is
// "tessaly", so neither can be derived from the other.
std::vector<InAppPurchase::PurchaseInfo> BuildRows() {
    struct R { const char* id; const char* price; bool consumable; };
    // Products 0..41 in value order; endlessPackage has no row; then promo2.
    const R rows[] = {
        {"lives.small", "0.99", true}, {"lives.medium", "1.99", true}, {"lives.large", "2.99", true},
        {"lives.xlarge", "4.99", true}, {"lives.xxlarge", "4.99", true},
        {"moves.small", "0.99", true}, {"moves.medium", "1.99", true}, {"moves.large1", "2.99", true},
        {"moves.xlarge", "4.99", true}, {"moves.xxlarge", "4.99", true},
        {"time.xmall", "0.99", true}, {"time.medium", "1.99", true}, {"time.large", "2.99", true},
        {"time.xlarge", "4.99", true},
        {"butterfly.small", "0.99", true}, {"butterfly.medium", "1.99", true}, {"butterfly.large", "2.99", true},
        {"butterfly.xlarge", "4.99", true}, {"butterfly.xxlarge", "4.99", true},
        {"mice.small", "0.99", true}, {"mice.medium", "1.99", true}, {"mice.large", "2.99", true},
        {"mice.xlarge", "4.99", true}, {"mice.xxlarge", "4.99", true},
        {"dust.small", "0.99", true}, {"dust.medium", "1.99", true}, {"dust.large", "2.99", true},
        {"dust.xlarge", "4.99", true}, {"dust.xxlarge", "4.99", true},
        {"bundle.starter", "1.99", true}, {"bundle.pro", "9.99", true},
        {"fairydust.small", "0.99", true}, {"fairydust.large", "1.99", true}, {"fairydust.xlarge", "2.99", true},
        {"fairydust.xxlarge", "4.99", true}, {"fairydust.xxxlarge", "4.99", true},
        {"promo", "1.99", true}, {"tessaly", "4.99", false}, {"dynamic1", "4.99", true},
        {"dynamic2", "1.99", true}, {"dynamic3", "0.99", true}, {"theball", "2.99", false}};
    std::vector<InAppPurchase::PurchaseInfo> out;
    int value = 0;
    // The position in rows becomes the product: "time.xmall" is the eleventh row and gets 10,
    // timeSmall. An entry inserted in the middle would move each later id to another product.
    for (const R& r : rows) out.push_back({r.id, r.consumable, static_cast<P>(value++), r.price});
    // Set explicitly, because the counter stands at 42, endlessPackage, when the loop ends.
    out.push_back({"promo2", true, P::promo2, "2.99"});
    return out;
}

void ShowMessage(const std::string& text, const std::string& layer, float z) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowTimedMessage(text, nullptr, layer, z, 0);
}
}  // namespace

// ---------------------------------------------------------------- store information

const StoreInformation::ProductInformation* StoreInformation::Last(int product, bool skipEmpty) const {
    // The scan runs to the end, so a row appended later overrides an earlier one for the same
    // product. The returned pointer goes into productInformation and holds until that vector
    // changes.
    const ProductInformation* found = nullptr;
    for (const auto& row : productInformation) {
        if (skipEmpty && row.sProductId.empty()) continue;
        if (row.eProduct == product) found = &row;
    }
    return found;
}

std::string StoreInformation::getProductId(int product) const {
    // Just the id lookup passes over rows with an empty id; the getters below return the last
    // row's field even if it is empty.
    const ProductInformation* r = Last(product, true);
    return r ? r->sProductId : "";
}
std::string StoreInformation::getProductName(int product) const {
    const ProductInformation* r = Last(product, false);
    return r ? r->sProductName : "";
}
std::string StoreInformation::getProductFormattedPrice(int product) const {
    const ProductInformation* r = Last(product, false);
    return r ? r->sProductFormattedPrice : "";
}
std::string StoreInformation::getProductPrice(int product) const {
    const ProductInformation* r = Last(product, false);
    return r ? r->sPrice : "";
}

// ---------------------------------------------------------------- product table

const std::vector<InAppPurchase::PurchaseInfo>& InAppPurchase::purchaseInfo() {
    // Built on the first call and then kept, so the row pointers that RowOf hands out do not go
    // stale.
    static const std::vector<PurchaseInfo> rows = BuildRows();
    return rows;
}

std::string InAppPurchase::applicationId() { return BuildSettings::ApplicationId; }

// Null for endlessPackage and for invalid, which have no row.
const InAppPurchase::PurchaseInfo* InAppPurchase::RowOf(Product product) {
    for (const auto& row : purchaseInfo())
        if (row.eProduct == product) return &row;
    return nullptr;
}

InAppPurchase::Product InAppPurchase::GetProductForName(const std::string& product_name) {
    for (int i = 0; i < kProductCount; ++i)
        if (product_name == kNames[i]) return static_cast<Product>(i);
    return Product::invalid;
}

std::string InAppPurchase::GetProductName(Product product) {
    const int v = static_cast<int>(product);
    return IsValid(v) ? kNames[v] : "";
}

// ---------------------------------------------------------------- the back end

InAppPurchase* InAppPurchase::Instance() {
    if (InAppPurchase* registered = g_inAppPurchase.get()) return registered;
    // Nothing is created while the engine is not running, so callers must expect null.
    if (!Engine::IsRunning()) return nullptr;
    GameObject* go = GameObject::Find("InAppPurchase");
    if (!go) go = GameObject::Create("InAppPurchase");
    // Its creation step registers it.
    go->AddComponent<InAppPurchaseEditor>();
    return g_inAppPurchase.get();
}

void InAppPurchase::Awake() {
    if (g_inAppPurchase && g_inAppPurchase.get() != this) {
        // A scene brought a second back end: the registered one stays.
        Destroy(gameObject());
        return;
    }
    // Registered before the two calls below, so that an Instance() call made from within them
    // finds this object instead of adding another back end.
    g_inAppPurchase = this;
    DontDestroyOnLoad(gameObject());
    PurchaseConsumer::Instance()->LoadProducts();
    RetrieveProductList();
}

void InAppPurchase::OnDestroy() {
    // A duplicate removed by Awake must not clear the slot of the back end that stays.
    if (g_inAppPurchase.raw() == this) g_inAppPurchase.reset();
}

std::optional<std::string> InAppPurchase::GetProductId(Product product) {
    const PurchaseInfo* row = RowOf(product);
    if (!row) {
        Debug::LogError("The product structures are misaligned! Check the purchaseInfo declaration!");
        return std::nullopt;
    }
    return applicationId() + row->sProductId;
}

std::string InAppPurchase::GetProductAnaliticsType(Product product) {
    // The bounds are Product values, for example 14 to 18 for butterflySmall to butterflyXXLarge,
    // and must move with the enum. The time products (10 to 13), the bundles and the promos are
    // among those without a family and give "".
    const int v = static_cast<int>(product);
    if (v >= 0 && v <= 4) return "hearts";
    if (v >= 5 && v <= 9) return "moves";
    if (v >= 14 && v <= 18) return "butterfly";
    if (v >= 19 && v <= 23) return "powerup";
    if (v >= 24 && v <= 28) return "fairymagic";
    if (v >= 31 && v <= 35) return "wand";
    if (product == Product::TSY) return "TSY";
    return "";
}

// The size is the distance from the family's first product: miceLarge is 21, its family starts at
// 19, and sizes[2] gives "powerup_large".
std::string InAppPurchase::GetProductAnaliticsId(Product product) {
    static const char* const sizes[] = {"small", "medium", "large", "xlarge", "xxlarge"};
    const int v = static_cast<int>(product);
    if (product == Product::bundleStarter) return "bundle_starter";
    if (product == Product::bundlePro) return "bundle_pro";
    // TSY has to leave before the size lookup: it does have a family, and 37 - 31 = 6 would run
    // past the five sizes.
    if (product == Product::TSY) return "TSY";
    const std::string family = GetProductAnaliticsType(product);
    if (family.empty()) return "";
    int first = 0;
    // Highest start first, so the first one not above v is the family's own. The time products' 10
    // can be absent, as they have already returned without a family.
    for (int f : {31, 24, 19, 14, 5, 0})
        if (v >= f) {
            first = f;
            break;
        }
    return family + "_" + sizes[v - first];
}

bool InAppPurchase::IsConsumable(Product product) {
    const PurchaseInfo* row = RowOf(product);
    // A product without a row counts as not consumable; among the rows that holds for TSY and
    // ballPackage.
    return row && row->bIsConsumable;
}

void InAppPurchase::PurchaseDisabled() { ShowMessage(Locale::GetWrappedString("GPLAY_P_UNAVAILABLE", 24), "Default", 0); }
void InAppPurchase::PurchaseFailed(Product) { ShowMessage(Locale::GetWrappedString("STORE_FAILED_TEXT", 24), "Default", 0); }
void InAppPurchase::PurchaseCancelled(Product) {
    ShowMessage(Locale::GetWrappedString("TRANSACTION_CANCELED", 24), "DimingMask", -100);
}

// The message is display only: the grant at the end goes ahead even when there is no UI or the box
// does not open.
void InAppPurchase::PurchaseSuccessful(Product product, const std::string& transactionId, bool redeem, bool) {
    if (redeem) {
        UIManager* ui = UIManager::Instance();
        if (MessageBoxOK* box = ui ? ui->ShowWindow<MessageBoxOK>(nullptr) : nullptr) {
            box->SetTitle(Locale::GetString("CONGRATULATIONS"));
            if (box->closeButton) box->closeButton->gameObject()->SetActive(false);
            box->SetButtonText(Locale::GetString("BUTTON_OK"));
            std::string message = Locale::GetString("IAP_REDEEM");
            const std::string name = storeInformation.getProductName(static_cast<int>(product));
            // Filled in before wrapping, so that the limit of 24 counts the name as well. Only the
            // first %1 is replaced; a text without one is kept.
            if (size_t at = message.find("%1"); at != std::string::npos) message.replace(at, 2, name);
            box->SetMessage(Locale::WrappString(message, 24));
        }
    } else {
        ShowMessage(Locale::GetWrappedString(GlobalVars::restore ? "RESTORE_SUCCESS_TEXT" : "STORE_PURCHASED_TEXT", 24),
                    "Default", 0);
    }
    AddProductSilent(product, transactionId);
}

void InAppPurchase::AddProductSilent(Product product, const std::string& transactionId) {
    if (!IsValid(static_cast<int>(product))) return;
    // Consumption follows the grant, so a product for which the consumer returns false keeps its
    // transaction unconsumed.
    if (PurchaseConsumer::Instance()->AddProductsToGame(product)) {
        Debug::Log("consuming transaction");
        ConsumeTransaction(transactionId);
    }
}

// ---------------------------------------------------------------- the editor back end

InAppPurchaseEditor::InAppPurchaseEditor() {
    for (const PurchaseInfo& row : purchaseInfo()) {
        StoreInformation::ProductInformation info;
        info.eProduct = static_cast<int>(row.eProduct);
        // The name is the bare id suffix, so the redeem box shows "lives.small" for livesSmall.
        info.sProductId = info.sProductName = info.sProductDesc = row.sProductId;
        info.sProductFormattedPrice = "$" + row.defaultPrice;
        info.sPrice = row.defaultPrice;
        info.sCurrencySymbol = "$";
        info.sCurrencyCode = "USD";
        info.sCountryCode = "en_US";
        storeInformation.productInformation.push_back(std::move(info));
    }
}

// No billing service on this platform: a money purchase never completes.
void InAppPurchaseEditor::PurchaseProduct(Product) {}
