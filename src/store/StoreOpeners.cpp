// The window manager's store openers, and the store's place in the map and the continue
// offer (the hooks those parts leave for it).
#include "app/player/UserData.h"
#include "effects/DustContainer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "play/Powerup.h"
#include "saga/MapServices.h"
#include "saga/SagaMenu.h"
#include "saga/SagaScreenBase.h"
#include "store/PromoManager.h"
#include "store/PromoSale.h"
#include "store/PurchaseConsumer.h"
#include "store/PurchaseWindows.h"
#include "store/StoreContent.h"
#include "store/StoreMenu.h"
#include "store/StorePowerUpMenu.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/dialogs/UsePowerupStore.h"

namespace {
using P = InAppPurchase::Product;

// Openers call this before they show a window, because the products' rows are read from
// PurchaseConsumer when slots are filled. The product list is requested again at each opening
// until it has arrived.
void PrepareStore() {
    if (InAppPurchase* iap = InAppPurchase::Instance(); iap && !iap->IsProductListReceived()) iap->RetrieveProductList();
    PurchaseConsumer::Instance()->LoadProducts();
}

// The part shared by the full store's openers. It leaves the tab unset, so each caller must follow
// with SetTab. If no window opens, the close action is dropped without being run and the caller
// gets null.
StoreMenu* OpenStore(UIManager* ui, ActionList::Fn closeAction, bool force_close_overlay, int must_have_dust,
                     bool close_on_enough_dust) {
    PrepareStore();
    StoreMenu* w = ui->ShowWindow<StoreMenu>(nullptr);
    if (!w) return nullptr;
    w->force_close_overlay = force_close_overlay;
    w->must_have_dust = must_have_dust;
    w->close_on_enough_dust = close_on_enough_dust;
    // An empty action is not added, so the closing event holds only functions that can be called.
    if (closeAction) w->OnWindowClosed.Add(std::move(closeAction));
    return w;
}

// The map's fairy-dust button and bar, for the store's dust bursts.
GameObject* MapDustButton() {
    // Null when no map screen exists or its button is unset; the store then has no counter for its
    // bursts to fly to.
    SagaScreenBase* screen = Engine::FindObjectOfType<SagaScreenBase>();
    UIButton* b = screen ? screen->buttonDust.get() : nullptr;
    return b ? b->gameObject() : nullptr;
}
}  // namespace

// A must_have_dust of 0 means that nothing is awaited, and close_on_enough_dust then has no amount
// to act on. The tabs are hidden before the first tab is chosen, so the choice is made with the
// window already in its final form.
StoreMenu* UIManager::ShowStoreMenu(Fn closeAction, int tab, bool force_close_overlay, int must_have_dust,
                                    bool close_on_enough_dust, bool hide_tabs) {
    StoreMenu* w = OpenStore(this, std::move(closeAction), force_close_overlay, must_have_dust, close_on_enough_dust);
    if (!w) return nullptr;
    if (hide_tabs) w->HideTabs();
    w->SetTab(tab);
    return w;
}

StoreMenu* UIManager::ShowStoreMenuTutorial(Fn closeAction, int tab, bool force_close_overlay, int must_have_dust,
                                            bool close_on_enough_dust, bool hide_tabs) {
    StoreMenu* w = ShowStoreMenu(std::move(closeAction), tab, force_close_overlay, must_have_dust, close_on_enough_dust,
                                 hide_tabs);
    // Comes after the tab has been set, because SetTutorial hides the circles of those icons that
    // are active at that moment.
    if (w) w->SetTutorial();
    return w;
}

// Opens the full store at the tab of one power-up. Storing powerupId lets the window's Update
// close it once such a power-up is owned, provided close_on_enough_dust is set. The number is cast
// unchecked, so it must be a value of Powerup::Types.
StoreMenu* UIManager::ShowStoreMenuForPowerup(Fn closeAction, int powerupId, bool force_close_overlay, int must_have_dust,
                                              bool close_on_enough_dust, bool hide_tabs) {
    StoreMenu* w = OpenStore(this, std::move(closeAction), force_close_overlay, must_have_dust, close_on_enough_dust);
    if (!w) return nullptr;
    const auto type = static_cast<Powerup::Types>(powerupId);
    int tab = StoreMenu::GetPowerUpTab(type);
    w->powerupId = type;
    InAppPurchase* iap = InAppPurchase::Instance();
    // The dust tab is of use only when purchases are enabled and the product list is here. A list
    // just requested by PrepareStore and still on its way counts as not received, so such an
    // opening starts at the bundles.
    if (tab == StoreMenu::TAB_DUST && !(iap && iap->IsInAppPurchaseEnabled() && iap->IsProductListReceived()))
        tab = StoreMenu::TAB_BUNDLES;
    if (hide_tabs) w->HideTabs();
    w->SetTab(tab);
    return w;
}

StorePowerUpMenu* UIManager::ShowPowerUpStoreMenu(Fn closeAction, int powerupId, bool force_close_overlay) {
    PrepareStore();
    StorePowerUpMenu* w = ShowWindow<StorePowerUpMenu>(nullptr);
    if (!w) return nullptr;
    w->force_close_overlay = force_close_overlay;
    if (closeAction) w->OnWindowClosed.Add(std::move(closeAction));
    // Comes last because it fills the slots. Until it runs, powerupId is Count and the window's
    // Update does not look at what is owned.
    w->SetPowerup(static_cast<Powerup::Types>(powerupId));
    return w;
}

// The product decides the class of window. Null means that no window suits it, and neither action
// is run then. For the endless package the player's level counts too: at 710 the sale opens, at
// 711 it does not.
UIWindowBase* UIManager::ShowPromo(const PromoEntry& promo, Fn closeAction, Fn defaultAction) {
    PromoSaleWindow* w = nullptr;
    const UserData* ud = UserData::Instance();
    if (promo.product == P::TSY) w = CreateWindow<Promo>();
    else if (promo.product == P::ballPackage) w = CreateWindow<TheBallSale>();
    else if (promo.product == P::endlessPackage && ud->getMaxLastLevelUnlocked() <= 710) w = CreateWindow<EndlessSagaSale>();
    if (!w) return nullptr;
    w->Init(promo);
    AddDefaultAction(w, std::move(defaultAction));
    AddCloseAction(w, std::move(closeAction));
    return w;
}

PurchaseItem* UIManager::ShowPurchaseItemWindow(int product, Fn closeAction, Fn defaultAction, bool force_close) {
    PurchaseItem* w = CreateWindow<PurchaseItem>();
    if (!w) return nullptr;
    // A number outside the catalogue becomes invalid instead of being cast to a product that does
    // not exist. The window opens all the same.
    w->SetProduct(InAppPurchase::IsValid(product) ? static_cast<P>(product) : P::invalid);
    w->force_close_overlay = force_close;
    AddCloseAction(w, std::move(closeAction));
    AddDefaultAction(w, std::move(defaultAction));
    return w;
}

// Unlike the store openers, this one does not call PrepareStore: the window is given its price and
// needs no product here.
PurchaseDust* UIManager::ShowPurchaseDustWindow(int price, Fn closeAction, Fn defaultAction) {
    PurchaseDust* w = CreateWindow<PurchaseDust>();
    if (!w) return nullptr;
    w->SetPrice(price);
    AddCloseAction(w, std::move(closeAction));
    AddDefaultAction(w, std::move(defaultAction));
    return w;
}

// Fills the hooks through which the map and the continue offer reach the store, so it has to run
// before either of them uses one. Running it again simply replaces the functions.
void InstallStoreBindings() {
    MapServices::requestProductList = [] {
        if (InAppPurchase* iap = InAppPurchase::Instance(); iap && !iap->IsProductListReceived()) iap->RetrieveProductList();
    };
    MapServices::showFairyDustStore = [](MapServices::Fn close) {
        UIManager* ui = UIManager::Instance();
        if (!ui) return false;
        SagaMenu* bar = Engine::FindObjectOfType<SagaMenu>();
        // The bar's dust button is raised before the store opens. Each way out has to lower it
        // again: the close action after a visit, or the failure branch below.
        if (bar) bar->BringToFrontStoreButton(false);
        // The bar may be destroyed while the store is open, so the close action keeps a reference
        // that it can test.
        Ref<SagaMenu> barRef(bar);
        StoreMenu* w = ui->ShowStoreMenu(
            [close, barRef] {
                if (close) close();
                if (barRef) barRef->SendToBackStoreButton(false);
            },
            StoreMenu::TAB_DUST, true, 0, false, false);
        if (!w) {
            // No window means that the close action will not run, so the button is lowered here.
            // The false result tells the map that nothing opened, and its own close function is
            // not called.
            if (bar) bar->SendToBackStoreButton(false);
            return false;
        }
        // Gives BuyStuff a target on the map. If it is null, the icon still pulses but no dust
        // flies.
        w->dustCounter = MapDustButton();
        return true;
    };
    MapServices::showPromoShop = [](MapServices::Fn close) {
        UIManager* ui = UIManager::Instance();
        PromoManager* pm = PromoManager::Instance();
        const PromoEntry* promo = pm ? pm->GetFirstActivePromo(false) : nullptr;
        // The tests stop at the first failure, so the result is true only when a window really
        // opened. Otherwise the caller's close function is not run.
        return ui && promo && ui->ShowPromo(*promo, std::move(close), nullptr) != nullptr;
    };
    MapServices::showContentOffer = [](const std::string& product, MapServices::Fn close) {
        PromoManager* pm = PromoManager::Instance();
        // Any product other than "ballPackage" is answered with the endless saga's promotion.
        const PromoEntry* promo = !pm ? nullptr : product == "ballPackage" ? pm->GetBallPromo() : pm->GetEndlessSagaPromo();
        if (!promo) return MapServices::Offer::NoPromotion;
        UIManager* ui = UIManager::Instance();
        // NothingOpened differs from NoPromotion: a promotion exists, but no window came of it. An
        // endless package offered to a player at level 711 ends here, since ShowPromo returns
        // null.
        return ui && ui->ShowPromo(*promo, std::move(close), nullptr) ? MapServices::Offer::Opened
                                                                       : MapServices::Offer::NothingOpened;
    };
    // The offer's product numbers are cast straight to the store's, so a number has to mean the
    // same product on both sides.
    UsePowerupStore::SetCatalogue(
        [](UsePowerupStore::Product p) { return PurchaseConsumer::Instance()->GetDustPrice(static_cast<P>(p)); },
        [](UsePowerupStore::Product p) { return PurchaseConsumer::Instance()->AddProductsToGame(static_cast<P>(p)); });
    UsePowerupStore::SetProductList([] {
        InAppPurchase* iap = InAppPurchase::Instance();
        return iap && iap->IsProductListReceived();
    });
    // Opens the store with hidden tabs and lets it close by itself once the balance is high
    // enough. With 70 awaited and 50 owned it stays open; a gain of 30 makes 80 and it closes. No
    // product is named, so the store itself spends nothing.
    UsePowerupStore::SetDustStore([](int must_have_dust, GameObject* dustCounter) {
        UIManager* ui = UIManager::Instance();
        // The full price is what the store waits for: the offer pays it when the store closes.
        StoreMenu* w = ui ? ui->ShowStoreMenu(nullptr, StoreMenu::TAB_DUST, false, must_have_dust, true, true) : nullptr;
        if (!w) return false;
        w->SetLayer("DimingMask");
        w->dustCounter = dustCounter;
        return true;
    });
}
