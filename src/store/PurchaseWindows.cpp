/*
 * Runs the windows around buying: lives refill, free life, timed sale pack, purchase confirmation
 * and the notice of too little dust. Each fills its texts from the locale, and prices come from
 * PurchaseConsumer when in dust or from InAppPurchase when in money. Dust purchases are settled on
 * the spot and their result decides whether the window closes. Money purchases are only requested
 * here, and the window closes without waiting for the answer. The objects the code fills are built
 * by the templates and reached through fields or by child name, so those names must match.
 */
#include "store/PurchaseWindows.h"
#include "store/PowerupShown.h"
#include <charconv>
#include <cmath>
#include <cstdio>
#include "app/fx/myTween.h"
#include "app/player/UserData.h"
#include "app/text/Locale.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "store/PurchaseConsumer.h"
#include "store/StoreTables.h"
#include "ui/UIManager.h"
#include "ui/UITree.h"
#include "ui/buttons/UITextButton.h"

namespace {
using P = InAppPurchase::Product;
using G = PurchaseConsumer::GameItem;

// An unset or vanished text is skipped without a message, so a template may leave out any text
// written this way.
void PutText(const Ref<TextMesh>& t, const std::string& text) {
    if (TextMesh* m = t.get()) m->text = text;
}

// Gives the store only once its product list has arrived. Callers treat null as "no price known
// yet" and leave the price blank instead of asking for one too early.
InAppPurchase* ProductList() {
    InAppPurchase* iap = InAppPurchase::Instance();
    return iap && iap->IsProductListReceived() ? iap : nullptr;
}

// Switches the effects off at once before starting them with the delay, so that effects already
// running begin again from the start.
void RestartParticles(GameObject* root, float delay) {
    if (myTween* fx = myTween::Instance()) {
        fx->ActivateParticleSystemDirect(root, false);
        fx->ActivateParticleSystem(root, true, delay, 0.5f);
    }
}

// Pads but never cuts: 7 gives "07" and 125 gives "125". The caller must pass zero or more.
std::string PurchaseTwoDigits(long long v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }
}  // namespace

// ---------------------------------------------------------------- lives refill

void BuyLifes::Start() {
    // The overlay flags are set before the base Start, so that it already sees this window's
    // values.
    close_overlay = true;
    open_overlay = true;
    close_overlay_on_default = false;
    UIInteractiveWindow::Start();
    std::vector<GameObject*> found = FindAllNamed(gameObject(), "BuyMore");
    // Without a "BuyMore" text livesText stays null, which RefreshLivesText allows for.
    livesText = found.empty() ? nullptr : found.front()->GetComponent<TextMesh>();
    RefreshLivesText();
    // The handlers capture a Ref and test it on each press instead of keeping a bare this, which
    // could outlive the window.
    Ref<BuyLifes> self(this);
    if (UITextButton* b = yesButton.get()) {
        b->SetText(Locale::GetString("OUT_OF_HEARTS"));
        b->OnPress.Add([self] { if (self) self->BuyLives(); });
    }
    PurchaseConsumer* pc = PurchaseConsumer::Instance();
    // Kept for the caption only. BuyLives asks the consumer again, so the amount charged does not
    // depend on this copy.
    dust_needed = pc->GetDustPrice(product);
    if (UITextButton* b = powerButton.get()) {
        InAppPurchase* iap = ProductList();
        // A pack without a dust price is sold for money: its price is the store's.
        b->SetText(dust_needed > 0 ? std::to_string(dust_needed)
                   : iap         ? iap->storeInformation.getProductFormattedPrice(static_cast<int>(product))
                                 : std::string());
        b->OnPress.Add([self] { if (self) self->BuyLives(); });
    }
    if (UITextButton* b = playVideoButton.get()) b->gameObject()->SetActive(false);
    UpdateVideoDay();
}

// Update calls this each frame while the window is on top, so the message changes by itself when a
// life comes in or the last one goes.
void BuyLifes::RefreshLivesText() {
    if (!livesText) return;
    livesText->text = UserData::Instance()->GetLives() != 0 ? Locale::GetWrappedString("STORE_DESCRIPTION_HEARTS", 32)
                                                             : Locale::GetWrappedString("NO_MORE_HEARTS", 32);
}

// Starts a new period for the free-life videos. The period is 24 hours from the stored time, not a
// calendar day: 23 hours later nothing changes, 25 hours later the counter goes back to 0 and the
// time becomes now. A zero date means no period has begun, so only the date is written. A date in
// the future also restarts, or a device clock once set ahead would block the reset until that time
// came.
void BuyLifes::UpdateVideoDay() {
    UserData* ud = UserData::Instance();
    const int64_t now = Clock::Now().ticks;
    const int64_t last = ud->watchVideoForHeartPerDayLastDate;
    if (last > now) Debug::LogWarning("[BuyLifes] the free-life video day lies in the future; it starts again now");
    if (last != 0 && last <= now && now - last <= TimeSpan::TicksPerDay) return;
    // Both values are written under one hold, so the counter and its date are saved together.
    ud->HoldSaves(true);
    if (last != 0) ud->SetWatchVideoForHeartPerDayValue(0);
    ud->SetWatchVideoForHeartPerDayLastDate(now);
    ud->HoldSaves(false);
}

void BuyLifes::Update() {
    UIInteractiveWindow::Update();
    // Checked after the base Update, which may have finished closing the window in this same
    // frame.
    if (IsClosed()) return;
    if (onTop) RefreshLivesText();
    InAppPurchase* iap = InAppPurchase::Instance();
    // Asks for the product list while it is missing. The flag lets one request routine run at a
    // time; since the routine clears it after two seconds, the request is repeated at that pace
    // until the list arrives.
    if (iap && !iap->IsProductListReceived() && !fetchingProductList) {
        fetchingProductList = true;
        StartRoutine(FetchProductList(), "FetchProductList");
    }
}

Routine BuyLifes::FetchProductList() {
    if (InAppPurchase* iap = InAppPurchase::Instance()) iap->RetrieveProductList();
    co_await Seconds(2);
    fetchingProductList = false;
}

// Both buttons end here. The first check ignores further presses while the window closes, so a
// quick double press buys once.
void BuyLifes::BuyLives() {
    if (IsClosing() || IsClosed()) return;
    PurchaseConsumer* pc = PurchaseConsumer::Instance();
    UIManager* ui = UIManager::Instance();
    if (!pc->IsDustPriced(product)) {
        // The store's money road.
        ShowStoreWaiting();
        if (InAppPurchase* iap = InAppPurchase::Instance()) iap->PurchaseProduct(product);
        Close();
        return;
    }
    // Only a completed purchase closes the window. With too little dust or a failed grant it stays
    // open behind a message, so the player can try again.
    switch (pc->BuyWithDust(product)) {
        case PurchaseConsumer::BuyResult::Bought:
            Close();
            return;
        case PurchaseConsumer::BuyResult::NotEnoughDust:
            if (ui) ui->ShowTimedMessage(Locale::GetWrappedString("EARN_OR_BUY_FAIRY_DUST", 32), nullptr, "DimingMask", 0, 3);
            return;
        // In practice this is GrantFailed, as a product without a dust price has already left
        // through the money branch above.
        default:
            if (ui) ui->ShowTimedMessage(Locale::GetWrappedString("STORE_FAILED_TEXT", 32), nullptr, "DimingMask", 0, 3);
            return;
    }
}

// Gives no life itself; the life is added when the player presses the button of the ClaimLife
// window.
void BuyLifes::OnVideoFinished() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowInteractiveWindow<ClaimLife>(nullptr, nullptr);
}

// ---------------------------------------------------------------- free life

void ClaimLife::Start() {
    close_overlay_on_default = false;
    close_overlay = true;
    open_overlay = true;
    UIInteractiveWindow::Start();
    if (UIButton* b = defaultButton.get())
        if (GameObject* t = b->gameObject()->FindChild("Text"))
            if (TextMesh* m = t->GetComponent<TextMesh>()) m->text = Locale::GetString("CLAIM");
    PutText(title, Locale::GetString("YOU_EARNED"));
}

// claimed_ is set before the life is added and is not cleared here, so one window gives one life
// however often the button is pressed.
void ClaimLife::OnDefaultButtonPressed() {
    if (claimed_ || IsClosing() || IsClosed()) return;
    claimed_ = true;
    UserData::Instance()->AddLives(1, false, true);
    force_close_overlay = true;
    StartClosing();
}

// ---------------------------------------------------------------- starter-pack sale

InAppPurchase::Product DynamicSale::SaleProduct() {
    const int value = UserData::Instance()->dynamic_sale_stage + 37;
    if (!InAppPurchase::IsValid(value)) {
        Debug::LogWarning("[DynamicSale] no product for sale stage " + std::to_string(value - 37) + ", skipped");
        return P::invalid;
    }
    return static_cast<P>(value);
}

void DynamicSale::Start() {
    UIInteractiveWindow::Start();
    PutText(topMessage, Locale::GetString("STARTER_PACK_SALE"));
    PutText(topMessageBis, Locale::GetString("LIMITED_TIME"));
    PutText(bottomMessage, Locale::GetWrappedString("USE_DUST_IN_STORE", 24));
    PutText(saleText, Locale::GetString("SALE"));
    const P product = SaleProduct();
    FillRows(product);
    // Without the product list both prices keep the template's empty text, while the rows are
    // filled all the same because they need only the consumer's table.
    if (InAppPurchase* iap = ProductList(); iap && product != P::invalid) {
        const std::string formatted = iap->storeInformation.getProductFormattedPrice(static_cast<int>(product));
        PutText(newPriceText, formatted);
        PutText(oldPriceText, OldPrice(formatted, iap->storeInformation.getProductPrice(static_cast<int>(product)),
                                   UserData::Instance()->dynamic_sale_stage));
    }
    defaultButtonActive = true;
    // Recorded on opening, whether or not the player goes on to buy.
    UserData::Instance()->SetDynamicSaleShown();
    RestartParticles(gameObject(), 0.4f);
}

// Shows what the pack contains by copying pictures and counts into the group with the fitting
// number of places. An invalid product has no row and leaves the window untouched.
void DynamicSale::FillRows(P product) {
    const PurchaseConsumer::Product2GameItems* row = PurchaseConsumer::Instance()->Row(product);
    if (!row) return;
    const auto& items = row->itemsCount;
    if (items.size() == 3) SetActiveGroup(0);
    else if (items.size() == 4) SetActiveGroup(1);
    // Other packs have no rows: the groups stay as the template has them.
    if (activeGroup < 0 || activeGroup >= static_cast<int>(itemGroups.size()) || !itemGroups[static_cast<size_t>(activeGroup)])
        return;
    // Indexed by the number of the GameItem, so the order must follow that enum. Mibbet, Wrenlyn,
    // Pimsy and Teddy share the "Mouse" picture.
    static const char* const kPictures[PurchaseConsumer::kItemCount] = {
        "Dust", "Live", "Move", "Time", "Butterfly", "Mouse", "Mouse", "Mouse", "Mouse", "Wand", "TSY", "Ball", "EndlessMap"};
    Transform* group = itemGroups[static_cast<size_t>(activeGroup)]->transform();
    // Stops at the shorter of the two lists, so a group with fewer children than the pack has
    // items is not overrun.
    for (size_t i = 0; i < items.size() && i < group->children().size(); ++i) {
        GameObject* place = group->children()[i]->gameObject();
        const int item = static_cast<int>(items[i].item);
        GameObject* picture = spritesContainer && item >= 0 && item < PurchaseConsumer::kItemCount
                                  ? spritesContainer->FindChild(kPictures[item])
                                  : nullptr;
        SpriteRenderer* from = picture ? picture->GetComponent<SpriteRenderer>() : nullptr;
        // If no picture is found, the place keeps the sprite from the template.
        if (SpriteRenderer* to = place->GetComponent<SpriteRenderer>(); to && from) to->sprite = from->sprite;
        if (TextMesh* count = place->GetComponentInChildren<TextMesh>(true)) count->text = std::to_string(items[i].count);
    }
}

// Shows one group and hides the others; an index outside the list hides them all. Effects are
// first stopped in each group and then started, with a delay, only in the chosen one.
void DynamicSale::SetActiveGroup(int group) {
    activeGroup = group;
    for (size_t g = 0; g < itemGroups.size(); ++g)
        if (GameObject* o = itemGroups[g].get()) {
            o->SetActive(static_cast<int>(g) == group);
            if (myTween* fx = myTween::Instance()) fx->ActivateParticleSystemDirect(o, false);
        }
    if (group >= 0 && group < static_cast<int>(itemGroups.size()) && itemGroups[static_cast<size_t>(group)])
        if (myTween* fx = myTween::Instance()) fx->ActivateParticleSystem(itemGroups[static_cast<size_t>(group)].get(), true, 0.8f, 0.5f);
}

// Makes the crossed-out price by putting a raised amount into the store's own price text, which
// keeps the currency sign and its position. At stage 1, "$4.99" with plain "4.99" gives 160% =
// 7.98, rounded down to 7, so "$7.00". A plain price that does not parse completely counts as 0.
std::string DynamicSale::OldPrice(const std::string& formatted, const std::string& plain, int stage) {
    double value = 0;
    if (auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
        ec != std::errc() || ptr != plain.data() + plain.size() || !std::isfinite(value))
        value = 0;
    // Percent of the price: 160 at stage 1, 14 less each stage after.
    const double percent = (stage - 1) * -14.0 + 160;
    const double amount = std::floor(percent * value / 100);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", amount);
    std::string amountText = buf, plainText = plain;
    // The store may write a decimal comma where the plain price has a point. For "4,99 €" and
    // "4.99" both strings switch to commas, so "4,99" is found and the result is "7,00 €".
    if (formatted.find(plain) == std::string::npos) {
        for (std::string* s : {&amountText, &plainText})
            for (char& c : *s)
                if (c == '.') c = ',';
    }
    // An empty search text would match at position 0, so it is treated as not found. In that case
    // the bare amount is returned without a currency.
    const size_t at = plainText.empty() ? std::string::npos : formatted.find(plainText);
    if (at == std::string::npos) return amountText;
    std::string out = formatted;
    out.replace(at, plainText.size(), amountText);
    return out;
}

// Turns hours into HH:MM:SS: 1.5 gives 5400 seconds and "01:30:00". Hours are not split into days,
// so 30 hours read "30:00:00", and zero or less gives "00:00:00".
std::string DynamicSale::TimerText(float hours) {
    const long long seconds = hours > 0 ? static_cast<long long>(std::floor(static_cast<double>(hours) * 3600)) : 0;
    return PurchaseTwoDigits(seconds / 3600) + ":" + PurchaseTwoDigits(seconds % 3600 / 60) + ":" + PurchaseTwoDigits(seconds % 60);
}

void DynamicSale::Update() {
    UIInteractiveWindow::Update();
    if (IsClosed()) return;
    const float hours = UserData::Instance()->GetHoursRemainingOfDynamicSale(Clock::Now().ticks);
    // Negative means the sale is over; exactly 0 still counts as running.
    if (hours < 0) {
        // The flag makes the fade start once instead of on every frame after the end.
        // OnDefaultButtonPressed reads the same flag to refuse a purchase.
        if (defaultButtonActive) {
            defaultButtonActive = false;
            if (UIButton* b = defaultButton.get())
                if (myTween* fx = myTween::Instance()) fx->ActivateFade(b->gameObject(), false, 0, false);
        }
        PutText(timerMessage, "00:00:00");
    } else {
        defaultButtonActive = true;
        PutText(timerMessage, TimerText(hours));
    }
}

void DynamicSale::OnDefaultButtonPressed() {
    // An ended sale sells nothing.
    if (!defaultButtonActive || IsClosing() || IsClosed()) return;
    const P product = SaleProduct();
    // The waiting notice goes up before the request, so it is already there if the store answers
    // quickly.
    ShowStoreWaiting("Default");
    // The pack has a money price only; the store back end answers for it.
    if (InAppPurchase* iap = InAppPurchase::Instance(); iap && product != P::invalid) iap->PurchaseProduct(product);
    // Leaving by the buy button follows the rule for the default button, so that setting replaces
    // the general one just before closing.
    close_overlay = close_overlay_on_default;
    StartClosing();
}

// Offer windows shrink a little on a landscape screen, their dim still over the whole view.
void DynamicSale::ScaleToScreen() { ScaleToScreenSmallerWhenWide(); }

// ---------------------------------------------------------------- purchase confirmation

std::string PurchaseItem::FamilyKey(P product) {
    const int v = static_cast<int>(product);
    auto in = [v](P first, P last) { return v >= static_cast<int>(first) && v <= static_cast<int>(last); };
    if (in(P::livesSmall, P::livesXXLarge)) return "PURCHASE_HEARTS";
    if (in(P::movesSmall, P::movesXXLarge)) return "PURCHASE_MOVES";
    if (in(P::timeSmall, P::timeXLarge)) return "PURCHASE_TIME";
    if (in(P::butterflySmall, P::butterflyXXLarge)) return "PURCHASE_BUTTERFLIES";
    if (in(P::miceSmall, P::miceXXLarge)) return "PURCHASE_POWERUPS";
    if (in(P::dustSmall, P::dustXXLarge)) return "PURCHASE_DUST";
    if (in(P::bundleStarter, P::bundlePro)) return "PURCHASE_PACK";
    if (in(P::wandSmall, P::wandXXLarge)) return "PURCHASE_WANDS";
    return "";
}

// Must be called after the window is built, since the template leaves title, question and price
// empty. Powerup::Types::Count serves as "no power-up", in which case the picture stays hidden.
void PurchaseItem::SetProduct(P product) {
    const std::string key = FamilyKey(product);
    PutText(titleText, key.empty() ? std::string() : Locale::GetWrappedString(key, 16));
    // A power-up pack wears the board button's picture of the power-up.
    const Powerup::Types type = PowerupShown::OfProduct(product);
    if (GameObject* picture = gameObject()->FindChild("Picture")) {
        SpriteRenderer* sr = picture->GetComponent<SpriteRenderer>();
        if (sr && type != Powerup::Types::Count) sr->sprite = PowerupShown::Sprite(type);
        picture->SetActive(sr && type != Powerup::Types::Count);
    }
    PutText(sureText, Locale::GetWrappedString("PURCHASE_CONFIRM", 24));
    // An unknown id still gets the question text but a blank price, and the lookups below are
    // skipped.
    if (!InAppPurchase::IsValid(static_cast<int>(product))) {
        Debug::LogWarning("[PurchaseItem] unknown product " + std::to_string(static_cast<int>(product)) + ", no price shown");
        PutText(priceText, std::string());
        return;
    }
    const int price = PurchaseConsumer::Instance()->GetDustPrice(product);
    InAppPurchase* iap = ProductList();
    // A product without a dust price shows the store's money price, never a negative one.
    PutText(priceText, price > 0 ? std::to_string(price)
                   : iap     ? iap->storeInformation.getProductFormattedPrice(static_cast<int>(product))
                             : std::string());
}

// ---------------------------------------------------------------- fairy dust short

void PurchaseDust::Awake() {
    // The base Awake comes first because it starts the fade that is replaced below. Without a mask
    // that fade is left as it is.
    UIInteractiveWindow::Awake();
    GameObject* mask = dimMask.get();
    if (!mask) return;
    // The window's fade-in covers its whole tree: it goes to every part but the mask, which
    // has a lighter fade of its own.
    TweenService::Cancel(gameObject());
    // Restarts the same fade separately on each direct child, with the window's own transition
    // time, leaving out the mask.
    for (Transform* child : transform()->children())
        if (child->gameObject() != mask) TweenService::Alpha(child->gameObject(), 0, 1, transitionInTime);
    mask->SetActive(true);
    // The mask starts fully transparent and rises only to 0.4 alpha, so the view behind it stays
    // visible.
    if (SpriteRenderer* r = mask->GetComponent<SpriteRenderer>()) r->color = Color(1, 1, 1, 0);
    TweenService::Alpha(mask, 0.4f, 0.2f);
}

// Puts the mask back to the centre of the world every frame, keeping its depth, so it does not
// travel with the window while that moves.
void PurchaseDust::Update() {
    if (GameObject* mask = dimMask.get()) {
        Transform* t = mask->transform();
        t->SetPosition({0, 0, t->position().z});
    }
    UIInteractiveWindow::Update();
}

// Needs the price that could not be paid and fills all the texts of the notice.
void PurchaseDust::SetPrice(int price) {
    PutText(titleText, Locale::GetWrappedString("NOT_ENOUGH_DUST", 24));
    std::string content = Locale::GetString("NOT_ENOUGH_DUST_CONTENT");
    // The price goes in before wrapping, so its digits count towards the 36-character lines. Only
    // the first "%1" is replaced, and a translation without one is shown unchanged.
    if (size_t at = content.find("%1"); at != std::string::npos) content.replace(at, 2, std::to_string(price));
    PutText(sureText, Locale::WrappString(content, 36));
    PutText(buttonText, Locale::GetString("REFILL_STORE"));
}
