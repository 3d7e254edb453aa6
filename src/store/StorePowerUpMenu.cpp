/*
 * Sells packs of a single power-up through a fixed set of button and icon slots. Awake loads the
 * product tables, and SetPowerup must follow: it picks the tab for the power-up, filters its
 * products with IsAvailable and fills the slots in order. Update then watches the player's dust
 * and power-up count and closes the window. A slot's active state is the record of what is on
 * show, which ShownProducts reads back.
 */
#include "store/StorePowerUpMenu.h"
#include "store/PowerupShown.h"
#include "app/player/UserData.h"
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "play/PowerupManager.h"
#include "store/PurchaseConsumer.h"
#include "store/StoreButton.h"
#include "store/StoreIcon.h"
#include "store/StoreMenu.h"

namespace {
using P = InAppPurchase::Product;
// Both ends are included. The test relies on the numeric order of the products, so renumbering
// them would change which pictures GetProductIcon picks.
bool PowerupInRange(P p, int lo, int hi) { return static_cast<int>(p) >= lo && static_cast<int>(p) <= hi; }
}  // namespace

void StorePowerUpMenu::Awake() {
    UIInteractiveWindow::Awake();
    tables.Load(true);
    if (GameObject* mask = dimMask.get()) {
        mask->SetActive(true);
        // Starts the mask fully transparent so that the fade to 0.75 begins from nothing.
        if (SpriteRenderer* sr = mask->GetComponent<SpriteRenderer>()) sr->color = Color(1, 1, 1, 0);
        TweenService::Alpha(mask, 0.75f, 0.2f);
    }
}

int StorePowerUpMenu::GetPowerUpTab(Powerup::Types type) { return StoreMenu::GetPowerUpTab(type); }

std::string StorePowerUpMenu::GetPowerupDescription(Powerup::Types type) {
    using T = Powerup::Types;
    const std::string& loc = Locale::currentLocale;
    // These scripts use wide characters, so fewer of them fit on a line of the same width.
    const int wrap = loc == "zh_CN" || loc == "zh_TW" || loc == "ko_KR" ? 16 : 24;
    const char* key = nullptr;
    switch (type) {
        case T::AddMoves: key = "PLUS_5_MOVES_DESCRIPTION"; break;
        case T::AddTime: key = "PLUS_15_SECONDS_DESCRIPTION"; break;
        case T::Mibbet: key = "MIBBET_DESCRIPTION"; break;
        case T::Wrenlowe: key = "WRENLOWE_DESCRIPTION"; break;
        // Returns directly because this text passes a third argument, which the shared call at the
        // end does not.
        case T::Pimsy: return Locale::GetWrappedString("PIMSY_DESCRIPTION", wrap, true);
        case T::Teddy: key = "HOBBIN_DESCRIPTION"; break;
        case T::WishMagicTile: key = "WAND_DESCRIPTION"; break;
        case T::ButterflyTile: key = "BUTTERFLY_DESCRIPTION"; break;
        case T::Sword: key = "POWERUP_SWORD_DESC"; break;
        case T::CoatOfArms: key = "COAT_DESCRIPTION"; break;
        case T::Arrows: key = "ARROW_DESCRIPTION"; break;
        case T::Pumpkin: key = "TSY_POWERUP_DESCRIPTION"; break;
        default: break;
    }
    // Reached by Count and by types without a description here. The error is logged and the word
    // "null" is shown in place of a text.
    if (!key) {
        Debug::LogError("The powerup type \"" + std::to_string(static_cast<int>(type)) + "\" is not a valid one");
        return "null";
    }
    return Locale::GetWrappedString(key, wrap);
}

// The product needs a row marked available. One priced in dust needs nothing more, while one sold
// for money also needs an identifier from the platform's store, so it stays hidden until that
// information exists.
bool StorePowerUpMenu::IsAvailable(Product product) const {
    PurchaseConsumer* pc = PurchaseConsumer::Instance();
    const auto* row = pc->Row(product);
    if (!row || !row->available) return false;
    if (pc->IsDustPriced(product)) return true;
    InAppPurchase* iap = InAppPurchase::Instance();
    return iap && !iap->storeInformation.getProductId(static_cast<int>(product)).empty();
}

// The product's number selects the picture: 12 gives the one for added time, 29 gives
// productIcons[0], and a number outside all the ranges, such as 36, gives productIcons[2].
std::string StorePowerUpMenu::GetProductIcon(Product p) const {
    if (PowerupInRange(p, 10, 13)) return PowerupShown::Sprite(Powerup::Types::AddTime);
    if (PowerupInRange(p, 5, 9)) return productIcons[6];
    if (PowerupInRange(p, 14, 18)) return productIcons[5];
    if (PowerupInRange(p, 19, 23)) return productIcons[3];
    if (PowerupInRange(p, 24, 28)) return productIcons[1];
    if (PowerupInRange(p, 29, 30)) return productIcons[0];
    if (PowerupInRange(p, 31, 35)) return productIcons[4];
    return productIcons[2];
}

std::string StorePowerUpMenu::GetBackProductIcon(Product p) const {
    return PowerupInRange(p, 14, 18) || PowerupInRange(p, 31, 35) ? back_icon : "";
}

void StorePowerUpMenu::SetPowerup(Powerup::Types id) {
    powerupId = id;
    const int tab = GetPowerUpTab(id);
    if (TextMesh* t = description_text.get()) {
        t->text = GetPowerupDescription(id);
        const std::string& loc = Locale::currentLocale;
        // The rfind test at position 0 asks whether the locale begins with "zh", so it covers
        // zh_CN and zh_TW alike.
        t->lineSpacing = loc == "ko_KR" || loc == "ja_JP" ? 1.1f : loc.rfind("zh", 0) == 0 ? 0.9f : 0.7f;
    }
    // Every slot is hidden before filling, so a second call leaves nothing behind from the
    // previous power-up.
    for (auto& b : store_buttons)
        if (b) b->gameObject()->SetActive(false);
    for (auto& i : store_icons)
        if (i) i->gameObject()->SetActive(false);
    // Counts filled slots, not products, so a skipped product leaves no gap: if the second of
    // three is unavailable, the third goes into slot 1.
    size_t k = 0;
    for (P p : tables.products[static_cast<size_t>(tab)]) {
        if (!IsAvailable(p)) continue;
        // A pack needs both a button and an icon, so filling stops when either list runs out and
        // the remaining packs are not shown.
        if (k >= store_buttons.size() || k >= store_icons.size()) break;
        tables.FillSlot(store_buttons[k].get(), store_icons[k].get(), p, GetProductIcon(p), GetBackProductIcon(p), false);
        ++k;
    }
}

std::vector<P> StorePowerUpMenu::ShownProducts() const {
    std::vector<P> out;
    for (const auto& b : store_buttons)
        if (b && b->gameObject()->activeSelf()) out.push_back(b->product);
    return out;
}

void StorePowerUpMenu::Update() {
    if (tutorial) return;
    UIInteractiveWindow::Update();
    // Count means that SetPowerup has not chosen a power-up yet, so there is nothing to wait for.
    if (IsClosed() || powerupId == Powerup::Types::Count) return;
    if (must_have_dust > 0 && UserData::Instance()->fairyDust >= must_have_dust) {
        // The answer is not looked at, and the wait ends after this single try. It comes before
        // the ownership test, so a power-up credited at once closes the window in the same frame.
        if (must_have_product != P::invalid) PurchaseConsumer::Instance()->BuyWithDust(must_have_product);
        must_have_dust = 0;
    }
    if (PowerupManager* pm = PowerupManager::Instance(); pm && pm->GetPowerupCount(powerupId) > 0) Close();
}

void StorePowerUpMenu::ScaleToScreen() {
    const int W = Screen::width(), H = Screen::height();
    if (W == oldScreenWidth && H == oldScreenHeight) return;
    const Vector3 keep = transform()->position();
    // Both sizes at -1 mark a window that has not been fitted yet. Only this first fit is
    // animated; later changes of screen size apply the new scale directly.
    const bool firstFit = oldScreenWidth == -1 && oldScreenHeight == -1;
    const float s = StoreWindowScale(W, H, VisibleHeight());
    transform()->localScale = {s, s, 1};
    x_scale = y_scale = s;
    if (firstFit && scale) {
        // Opens from a tenth of the final size: for a scale of 0.8 it grows from 0.08 to 0.8.
        transform()->localScale = {s / 10, s / 10, 1};
        TweenService::Scale(gameObject(), {s, s, 1}, transitionInTime);
    }
    transform()->SetPosition(keep);
    ScaleDimMask();
    oldScreenWidth = W;
    oldScreenHeight = H;
}

void StorePowerUpMenu::MoveEffect(Transform* start, Transform* end) {
    GameObject* effect = nullptr;
    // The first inactive effect is taken, and the callback below switches it off after the flight
    // so that it can be used again. If all are busy, no flight is shown.
    for (const Ref<GameObject>& e : {dustEffect1, dustEffect2, dustEffect3})
        if (e && !e->activeInHierarchy()) {
            effect = e.get();
            break;
        }
    if (!effect || !start || !end) return;
    const Vector3 a = start->position(), b = end->position();
    const Vector3 mid = (a + b) * 0.5f + Vector3{0, 0.5f, 0};
    effect->transform()->SetPosition(a);
    effect->SetActive(true);
    Ref<GameObject> e(effect);
    TweenService::MovePath(effect, {a, a, mid, b, b}, 2).OnComplete([e] { if (e) e->SetActive(false); });
}

void StorePowerUpMenu::Close() {
    // Ends the wait, so that no later Update spends dust for a window that is closing.
    must_have_dust = 0;
    UIInteractiveWindow::Close();
}

void StorePowerUpMenu::OnDestroy() {
    productIcons = {};
    back_icon.clear();
    UIInteractiveWindow::OnDestroy();
}
