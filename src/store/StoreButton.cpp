/*
 * Drives a buy button from touch to purchase. OnDown marks the press and shows it; OnCancel and
 * OnPressed both undo that look through Released, and OnPressed then plays a sound and schedules
 * BuyProduct. The down flag pairs the calls: a release without a preceding OnDown is ignored. The
 * badge setters fill named children, which are hidden when their text is empty or their flag is
 * false.
 */
#include "store/StoreButton.h"
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/startup/GlobalVars.h"
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIImage.h"
#include "store/PurchaseConsumer.h"
#include "store/StoreTables.h"
#include "ui/UIManager.h"

namespace {
std::string NoBreaks(std::string s) {
    // Ends because each pass turns one line break into a space, leaving find one fewer to meet.
    for (size_t at; (at = s.find('\n')) != std::string::npos;) s[at] = ' ';
    return s;
}
}  // namespace

void StoreButton::SetBadge(const char* child, const std::string& text, bool shown) {
    GameObject* badge = gameObject()->FindChild(child);
    if (!badge) return;
    if (GameObject* t = badge->FindChild("banner_text"))
        if (TextMesh* tm = t->GetComponent<TextMesh>()) {
            tm->text = text;
            // The length is counted in bytes: 12 still gets the large font, 13 the small one.
            tm->fontSize = text.size() > 12 ? 20 : 24;
            if (!tm->sharedMaterial) tm->sharedMaterial = Material::Create("Custom/3dTextShader");
        }
    badge->SetActive(shown);
}

void StoreButton::SetSale(const std::string& value) { SetBadge("sale", value, !value.empty()); }
void StoreButton::SetValue(const std::string& value) { SetBadge("value", value, !value.empty()); }
void StoreButton::SetPopular(bool popular) { SetBadge("popular", NoBreaks(Locale::GetString("POPULAR")), popular); }
void StoreButton::SetTwoInOne(bool value) { SetBadge("2_in_1", NoBreaks(Locale::GetString("TWO_IN_ONE")), value); }

void StoreButton::SetSprite(const std::string& sprite, const Color& c) {
    if (SpriteRenderer* sr = GetComponent<SpriteRenderer>()) {
        if (!sprite.empty()) sr->sprite = sprite;
        else sr->color = c;
    } else if (UIImage* img = GetComponent<UIImage>()) {
        if (!sprite.empty()) img->sprite = sprite;
        else img->color = c;
    }
}

void StoreButton::OnDown() {
    if (pressing || down) return;
    down = true;
    // An animator takes over the whole pressed look; the growth, sprite and text colour below are
    // for buttons without one.
    if (Animator* a = OwnAnimator()) {
        SetAnimation(a, true);
        return;
    }
    if (!pinOnPress) Grow(0.1f);
    SetSprite(downSprite, kPressedTint);
    if (TextMesh* t = buttonText.get()) {
        // Kept for Released to put back. The test at the top stops a second OnDown from storing
        // the white set here.
        oldColor = t->color;
        t->color = Color::white();
    }
}

void StoreButton::Released() {
    down = false;
    if (Animator* a = OwnAnimator()) {
        SetAnimation(a, false);
        return;
    }
    // Exact opposite of the growth in OnDown, under the same pinOnPress test, so repeated presses
    // do not change the size.
    if (!pinOnPress) Grow(-0.1f);
    SetSprite(upSprite, Color::white());
    if (TextMesh* t = buttonText.get()) t->color = oldColor;
}

void StoreButton::OnCancel() {
    if (pressing || !down) return;
    Released();
}

void StoreButton::OnPressed() {
    if (pressing || !down) return;
    Released();
    if (AudioManager::SoundList())
        if (AudioManager* am = AudioManager::Instance()) am->PlaySfx(AudioManager::SoundList->button_sfx, false, 1);
    ActionList buy([this] { BuyProduct(); });
    StartRoutine(CallActionDelayed(buy, OwnAnimator() ? pressDelay : 0), "CallActionDelayed");
}

void StoreButton::BuyProduct() {
    GlobalVars::restore = false;
    PurchaseConsumer* pc = PurchaseConsumer::Instance();
    UIManager* ui = UIManager::Instance();
    // Dust purchases finish here, with a message for one of three outcomes. Store purchases merely
    // start here, and the waiting display goes up before the request is made.
    if (pc->IsDustPriced(product)) {
        const auto result = pc->BuyWithDust(product);
        const char* key = result == PurchaseConsumer::BuyResult::Bought ? "BUY_CONFIRM"
                          : result == PurchaseConsumer::BuyResult::NotEnoughDust ? "EARN_OR_BUY_FAIRY_DUST"
                                                                                  : "STORE_FAILED_TEXT";
        if (ui) ui->ShowTimedMessage(Locale::GetWrappedString(key, 32), nullptr, "DimingMask", 0, 3);
        return;
    }
    ShowStoreWaiting();
    if (InAppPurchase* iap = InAppPurchase::Instance()) iap->PurchaseProduct(product);
}
