/*
 * Drives the promotion windows, from filling in the price to starting the purchase. Init copies
 * the promotion, labels and connects the buy button and records the view; Start then puts in the
 * texts of the concrete window. A press goes through the member BuyProduct, which guards against a
 * closed window, to the static one, which pays with dust at once or hands the product to the
 * platform store. Missing scene objects are skipped, so a window may lack some of the labels.
 */
#include "store/PromoSale.h"
#include "app/fx/myTween.h"
#include "app/startup/GlobalVars.h"
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/TextMesh.h"
#include "store/PurchaseConsumer.h"
#include "store/StoreTables.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"

namespace {
void Put(const Ref<TextMesh>& t, const std::string& text) {
    if (TextMesh* m = t.get()) m->text = text;
}
void ShowObj(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

void PromoSaleWindow::Init(const PromoEntry& entry) {
    // A copy, so the window keeps its data when the promotion list is cleared and read again.
    promo = entry;
    const bool money = promo.IsDolarsPriced();
    InAppPurchase* iap = InAppPurchase::Instance();
    std::string label;
    // The formatted store price exists only once the product list has arrived; until then a money
    // offer shows the general button text. Any other offer shows its dust price.
    if (money && (!iap || !iap->IsProductListReceived())) label = promo.sale_button;
    else if (money) label = iap->storeInformation.getProductFormattedPrice(static_cast<int>(promo.product));
    else label = std::to_string(PurchaseConsumer::Instance()->GetDustPrice(promo.product));
    if (UITextButton* b = buyButton.get()) {
        b->SetText(label);
        // The handler tests this reference at the press, so a button that outlives its window does
        // nothing.
        Ref<PromoSaleWindow> self(this);
        b->OnPress.Add([self] { if (self) self->BuyProduct(); });
    }
    // Opening counts as the view, bought or not, so the once-a-day choice passes over this
    // promotion for the next 24 hours.
    promo.SetLastView();
    SetSaleLook(money);
    // Asked for after the label is set, so a price that arrives later does not change the button
    // here.
    if (iap && !iap->IsProductListReceived()) iap->RetrieveProductList();
    PurchaseConsumer::Instance()->LoadProducts();
}

void PromoSaleWindow::Start() {
    UIInteractiveWindow::Start();
    SetTexts();
}

void PromoSaleWindow::SetSaleLook(bool money) {
    ShowObj(sale1, money);
    ShowObj(sale2, !money);
    ShowObj(saleBanner, money);
}

// Here both sale marks appear together for a money offer and the bag stands for a dust offer,
// while the base window swaps one mark for the other and has a banner.
void Promo::SetSaleLook(bool money) {
    if (GameObject* bag = gameObject()->FindChild("bag")) bag->SetActive(!money);
    ShowObj(sale1, money);
    ShowObj(sale2, money);
}

void Promo::SetTexts() {
    Put(title, promo.sale_title);   // shown as it stands: it was looked up when read
    Put(sale, Locale::GetString("SALE"));
    Put(subtitle, Locale::GetString("LIMITED_SALE"));
    Put(description, Locale::GetWrappedString("PLAY_AS_TSY", 24));
    Put(subtitle2, Locale::GetString("POWER_UP_CLONE"));
    Put(free, Locale::GetString("FREE_TITLE"));
}

void TheBallSale::SetTexts() {
    Put(title, Locale::GetString("GO_TO_BALL"));
    Put(subtitle, Locale::GetString("ACCESS_LEVELS"));
    Put(subtitle2, Locale::GetString("PLAY_BLUE_DRESS"));
    Put(description, Locale::GetWrappedString("UNLOCK_BALL", 24));   // as narrow as the companion's: clear of the picture
    Put(sale, Locale::GetString("SALE"));
    Put(free, Locale::GetString("FREE_TITLE"));
    if (myTween* fx = myTween::Instance()) {
        // The particles are switched off first, so that the delayed call below starts them from a
        // stopped state.
        fx->ActivateParticleSystemDirect(gameObject(), false);
        fx->ActivateParticleSystem(gameObject(), true, 0.4f, 0.5f);
    }
}

void EndlessSagaSale::SetTexts() {
    Put(title, Locale::GetString("ENDLESS_MAP_TITLE"));
    Put(subtitle, Locale::GetString("ACCESS_LEVELS_ENDLESS"));
    Put(description, Locale::GetWrappedString("UNLOCK_ENDLESS", 24));
    Put(sale, Locale::GetString("SALE"));
    Put(free, Locale::GetString("FREE_TITLE"));
    if (myTween* fx = myTween::Instance()) {
        fx->ActivateParticleSystemDirect(gameObject(), false);
        fx->ActivateParticleSystem(gameObject(), true, 0.4f, 0.5f);
    }
}

// Returns the text key of the message that fits the outcome. A dust purchase is settled here and
// its result is shown for a short time; a store purchase has only been requested when this
// returns, so its key is the waiting text.
const char* PromoSaleWindow::BuyProduct(const PromoEntry& entry) {
    GlobalVars::restore = false;
    UIManager* ui = UIManager::Instance();
    PurchaseConsumer* pc = PurchaseConsumer::Instance();
    if (pc->IsDustPriced(entry.product)) {
        const auto r = pc->BuyWithDust(entry.product);
        const char* key = r == PurchaseConsumer::BuyResult::Bought          ? "BUY_CONFIRM"
                          : r == PurchaseConsumer::BuyResult::NotEnoughDust ? "EARN_OR_BUY_FAIRY_DUST"
                                                                            : "STORE_FAILED_TEXT";
        if (ui) ui->ShowTimedMessage(Locale::GetWrappedString(key, 32), nullptr, "DimingMask", 0, 3);
        return key;
    }
    // The waiting notice goes up before the request, so an answer that comes at once finds it
    // already there.
    ShowStoreWaiting();
    if (InAppPurchase* iap = InAppPurchase::Instance()) iap->PurchaseProduct(entry.product);
    return "STORE_WAITING_TEXT";
}

void PromoSaleWindow::BuyProduct() {
    // Keeps a second press on a closing window from buying twice.
    if (IsClosed()) return;
    BuyProduct(promo);
    // Closes whatever the outcome, also when the dust was not enough; the message is shown apart
    // from this window.
    Close();
}

void PromoSaleWindow::ScaleToScreen() { ScaleToScreenSmallerWhenWide(); }
