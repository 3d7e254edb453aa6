/*
 * Builds the store window and decides which products stand in its slots. Awake loads the tables
 * and lays out the tab column; SetTab then fills single-item slots, bundle slots or the submenu,
 * asking IsAvailable about a product before giving it a slot. Tab presses go through SwitchTab to
 * the ChangeTab routine, which fades the parts out, calls SetTab and fades them in. The hide_tabs
 * flag steers the tab column, the titles and the window's x position, so it should be set before
 * SetTab and ScaleToScreen run.
 */
#include "store/StoreMenu.h"
#include <algorithm>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/fx/myTween.h"
#include "app/input/UIInputManager.h"
#include "app/player/UserData.h"
#include "app/text/Locale.h"
#include "effects/DustContainer.h"
#include "effects/ExplodeWithGravityPull.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "play/PowerupManager.h"
#include "saga/SagaMenu.h"
#include "store/PowerupShown.h"
#include "store/PromoManager.h"
#include "store/PurchaseConsumer.h"
#include "store/StoreBundle.h"
#include "store/StoreButton.h"
#include "store/StoreIcon.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIDualStateButton.h"
#include "ui/widgets/UIScrollView.h"
#include "engine/render/UIRect.h"

namespace {
using P = InAppPurchase::Product;

bool InRange(P p, int lo, int hi) { return static_cast<int>(p) >= lo && static_cast<int>(p) <= hi; }

void SetChildText(GameObject* parent, const char* child, const std::string& text) {
    if (!parent) return;
    if (GameObject* c = parent->FindChild(child))
        if (TextMesh* t = c->GetComponent<TextMesh>()) t->text = text;
}

void ParticlesOf(GameObject* root, bool play) {
    if (!root) return;
    for (ParticleSystem* ps : root->GetComponentsInChildren<ParticleSystem>(true)) {
        if (play) ps->Play();
        else {
            ps->Stop();
            ps->Clear();
        }
    }
}
}  // namespace

// ---------------------------------------------------------------- creation

void StoreMenu::Awake() {
    UIInteractiveWindow::Awake();
    if (TextMesh* t = store_text.get()) t->text = Locale::GetString("STORE");
    // Both arrays are indexed by the Tab enum, so a new or moved tab needs its entry at the same
    // index in each. An empty key, as for TAB_BUNDLES and TAB_SUBMENU, skips the locale lookup and
    // leaves the text empty.
    static const char* const titles[NR_TABS] = {"", "STORE_FAIRYDUST", "STORE_BUTTON_LIVES", "STORE_BUTTON_MICE",
                                                "STORE_BUTTON_WANDS", "STORE_BUTTON_BUTTERLY", "STORE_BUTTON_MOVES", ""};
    static const char* const descs[NR_TABS] = {"", "FAIRYDUST_ANYTHING", "STORE_BUTTON_LIVES_DESCRIPTION",
                                               "STORE_BUTTON_MICE_DESCRIPTION", "STORE_BUTTON_WANDS_DESCRIPTION",
                                               "STORE_BUTTON_BUTTERLY_DESCRIPTION", "STORE_BUTTON_MOVES_DESCRIPTION", ""};
    const std::string& loc = Locale::currentLocale;
    const int wrap = loc == "zh_CN" || loc == "zh_TW" || loc == "ko_KR" ? 16 : 32;
    for (int t = 0; t < NR_TABS; ++t) {
        tab_short_titles[t] = *titles[t] ? Locale::GetString(titles[t]) : "";
        tab_short_descriptions[t] = *descs[t] ? Locale::GetWrappedString(descs[t], wrap) : "";
    }
    // Must come before InitTabs, which reads the availability, main, product and new-tab entries
    // of the tables.
    tables.Load(false);
    InitTabs();
    if (GameObject* mask = dimMask.get()) {
        if (SpriteRenderer* sr = mask->GetComponent<SpriteRenderer>()) sr->color = Color(1, 1, 1, 0);
        mask->SetActive(false);
    }
    // Resting places from the template, recorded before a scroll can move the slots. SetBundles
    // restores them, and SyncBundleList measures the slot spacing and scroll offset against them.
    for (auto& b : store_bundles)
        if (b) bundles_pos.push_back(b->transform()->localPosition);
}

void StoreMenu::InitTabs() {
    Ref<StoreMenu> self(this);
    static const char* const keys[] = {"STORE_POWERUPS", "STORE_SPECIAL_OFFERS", "STORE_FAIRYDUST"};
    const int pressTabs[] = {TAB_SUBMENU, TAB_BUNDLES, TAB_DUST};
    for (int k = 0; k < 3; ++k)
        if (UIDualStateButton* b = tab_buttons[pressTabs[k]].get()) {
            const int tab = pressTabs[k];
            b->OnPress.Add([self, tab] { if (self) self->SwitchTab(tab); });
            SetChildText(b->gameObject(), "description", Locale::GetWrappedString(keys[k], 8));
        }
    // Stored ahead of the early return below, so the opening balance is known even when there are
    // no tab buttons.
    dust = UserData::Instance()->fairyDust;
    UIDualStateButton* first = tab_buttons[0].get();
    UIDualStateButton* last = nullptr;
    for (auto& b : tab_buttons)
        if (b) last = b.get();
    if (!first || !last) return;
    x_tab_position = first->transform()->localPosition.x;
    const float a = first->transform()->position().y, c = last->transform()->position().y;
    int M = 0;
    for (int t = 0; t < NR_TABS; ++t) M += tables.available[t] && tables.main[t];
    int e = 0;
    for (int t = 0; t < NR_TABS; ++t) {
        UIDualStateButton* b = tab_buttons[t].get();
        if (!b) continue;
        if (!(tables.available[t] && tables.main[t])) {
            b->gameObject()->SetActive(false);
            continue;
        }
        b->gameObject()->SetActive(true);
        // With one main tab it stands at the first place.
        Vector3 p = b->transform()->position();
        // Spreads M tabs evenly between the first and last template heights. With a = 3, c = -3
        // and M = 4 the step is -2, giving 3, 1, -1, -3. The M > 1 test also avoids a division by
        // zero. The heights a and c are read before the loop because this step moves those very
        // buttons.
        p.y = M > 1 ? a + (c - a) / static_cast<float>(M - 1) * static_cast<float>(e) : a;
        b->transform()->SetPosition(p);
        ++e;
        if (GameObject* q = b->gameObject()->FindChild("quantity"))
            if (TextMesh* t2 = q->GetComponent<TextMesh>()) t2->fontSize = t2->text.size() >= 3 ? 25 : 40;
        bool sparkle = false;
        for (P prod : tables.products[t])
            if (IsAvailable(prod) && (!tables.GetSale(prod).empty() || PurchaseConsumer::Instance()->IsTwoInOne(prod)))
                sparkle = true;
        if (GameObject* s = b->gameObject()->FindChild("sparkles")) s->SetActive(sparkle);
        if (GameObject* n = b->gameObject()->FindChild("new")) {
            n->SetActive(tables.new_tab[t]);
            if (tables.new_tab[t]) SetChildText(n, "banner_text", Locale::GetString("NEW"));
        }
        if (hide_tabs) b->gameObject()->SetActive(false);
    }
}

// ---------------------------------------------------------------- queries

bool StoreMenu::IsAvailable(Product product) const {
    // A dust-priced product needs just an available row that is not hidden. Others also need the
    // store's product information to have arrived and a non-empty product id. TSY can pass by dust
    // alone: it is refused once the player's tsy_available is set, and without an active promo
    // that is not priced in dollars.
    PurchaseConsumer* pc = PurchaseConsumer::Instance();
    if (product == P::TSY) {
        if (UserData::Instance()->tsy_available) return false;
        const PromoEntry* promo = PromoManager::Instance() ? PromoManager::Instance()->GetTSYPromo() : nullptr;
        if (!promo || !promo->active || promo->IsDolarsPriced()) return false;
    }
    const PurchaseConsumer::Product2GameItems* row = pc->Row(product);
    if (!row || !row->available || row->hideInStore) return false;
    if (pc->IsDustPriced(product)) return true;
    InAppPurchase* iap = InAppPurchase::Instance();
    if (!iap || iap->storeInformation.productInformation.empty() || product == P::TSY) return false;
    return !iap->storeInformation.getProductId(static_cast<int>(product)).empty();
}

std::string StoreMenu::GetProductIcon(Product p) const {
    // Time packs have no slot of their own in the icon list: they wear the board's picture.
    if (InRange(p, 10, 13)) return PowerupShown::Sprite(Powerup::Types::AddTime);
    // The ranges are inclusive product numbers and must follow the Product enum. Products 24 to 28
    // index a list of their own: 24 gives dustIcons[0], 28 gives dustIcons[4]. A product outside
    // the ranges gets productIcons[2].
    if (InRange(p, 5, 9)) return productIcons[6];
    if (InRange(p, 14, 18)) return productIcons[5];
    if (InRange(p, 19, 23)) return productIcons[3];
    if (InRange(p, 31, 35)) return productIcons[4];
    if (InRange(p, 29, 30)) return productIcons[0];
    if (InRange(p, 24, 28)) return dustIcons[static_cast<size_t>(static_cast<int>(p) - 24)];
    return productIcons[2];
}

std::string StoreMenu::GetBackProductIcon(Product p) const {
    // The same ranges that GetProductIcon maps to productIcons[5] and productIcons[4]; keep the
    // two methods in step.
    return InRange(p, 14, 18) || InRange(p, 31, 35) ? back_icon : "";
}

std::string StoreMenu::GetProductName(Product p) const {
    PurchaseConsumer* pc = PurchaseConsumer::Instance();
    if (pc->IsDustPriced(p)) return pc->GetName(p);
    InAppPurchase* iap = InAppPurchase::Instance();
    return iap ? iap->storeInformation.getProductName(static_cast<int>(p)) : "";
}

int StoreMenu::GetPowerUpTab(Powerup::Types type) {
    using T = Powerup::Types;
    switch (type) {
        case T::AddMoves: return TAB_MOVES;
        case T::AddTime: return TAB_BUNDLES;
        case T::WishMagicTile: return TAB_WISH_MAGIC;
        case T::ButterflyTile: return TAB_BUTTERLY;
        case T::Mibbet: case T::Wrenlowe: case T::Pimsy: case T::Teddy:
        case T::Sword: case T::CoatOfArms: case T::Arrows: case T::Pumpkin: return TAB_MICE;
        default: return TAB_BUNDLES;
    }
}

// ---------------------------------------------------------------- tabs

void StoreMenu::SetTab(int tab) {
    // An out-of-range number becomes the bundles tab. If the tables mark the chosen tab
    // unavailable, the search below replaces it; if no tab is available, the choice stays as it
    // was.
    if (tab < 0 || tab >= NR_TABS) tab = TAB_BUNDLES;
    if (!tables.available[tab]) {
        // The first tab that can show; the dust tab gives way to the offers, so it is last.
        for (int t : {0, 2, 3, 4, 5, 6, 7, 1})
            if (tables.available[t]) {
                tab = t;
                break;
            }
    }
    InAppPurchase* iap = InAppPurchase::Instance();
    // The dust tab needs the store's product list. Without it the first request shows a message
    // whose callback closes the window, and the layout goes on with current_tab. While
    // showingTimedMessage is set, a further request returns before a second message or a new
    // layout.
    if (tab == TAB_DUST && (!iap || !iap->IsProductListReceived())) {
        if (showingTimedMessage) return;
        showingTimedMessage = true;
        Ref<StoreMenu> self(this);
        if (UIManager* ui = UIManager::Instance())
            ui->ShowTimedMessage(Locale::GetWrappedString("LOGIN_FAILED_TEXT", 32), [self] { if (self) self->Close(); },
                                 "DimingMask", 0, 3);
        tab = current_tab;
    }
    for (int t = 0; t < NR_TABS; ++t) {
        UIDualStateButton* b = tab_buttons[t].get();
        if (!b || !tables.available[t]) continue;
        b->SetState(t == tab ? UIDualStateButton::State::Down : UIDualStateButton::State::Up);
        // Both cases are computed from x_tab_position, not from the present x, so repeated calls
        // do not push the chosen tab further left than 0.3.
        b->transform()->localPosition.x = t == tab ? x_tab_position - 0.3f : x_tab_position;
    }
    current_tab = tab;
    if (TextMesh* t = store_text.get()) t->gameObject()->SetActive(!hide_tabs);
    for (TextMesh* t : {short_title_text.get(), short_description_text.get()})
        if (t) t->gameObject()->SetActive(hide_tabs);
    if (hide_tabs) {
        if (TextMesh* t = short_title_text.get()) t->text = tab_short_titles[tab];
        if (TextMesh* t = short_description_text.get()) t->text = tab_short_descriptions[tab];
    }
    // Everything is hidden first because the previous tab may have used another kind of slot; the
    // branch taken below shows what it needs.
    for (auto& b : store_bundles)
        if (b) b->gameObject()->SetActive(false);
    for (auto& b : store_buttons)
        if (b) b->gameObject()->SetActive(false);
    for (auto& i : store_icons)
        if (i) i->gameObject()->SetActive(false);
    if (GameObject* s = submenu.get()) s->SetActive(false);

    auto masks = [this](bool on) {
        if (GameObject* m = upMask.get()) m->SetActive(on);
        if (GameObject* m = downMask.get()) m->SetActive(on);
    };
    const std::vector<P>& list = tables.products[static_cast<size_t>(tab)];
    PurchaseConsumer* pc = PurchaseConsumer::Instance();
    bool bundles = false;
    for (P p : list)
        if (const auto* row = pc->Row(p); row && row->itemsCount.size() > 1) bundles = true;
    if (!tables.hasList[static_cast<size_t>(tab)]) {
        scroll = false;
        masks(false);
        SetSubmenu();
    } else if (bundles) {
        SetBundles(list);
    } else {
        scroll = false;
        masks(false);
        size_t k = 0;
        for (P p : list) {
            // k advances just for products that get a slot, so the slots fill without gaps: if the
            // second of three products is unavailable, the third takes slot 1.
            if (!IsAvailable(p)) continue;
            if (k >= store_buttons.size() || k >= store_icons.size()) break;
            tables.FillSlot(store_buttons[k].get(), store_icons[k].get(), p, GetProductIcon(p), GetBackProductIcon(p), true);
            ++k;
        }
    }
    Locale::SetFonts(gameObject());
}

// The list's layout runs along its scroll axis, x reading down the list in tenths of a unit:
// the content starts as far before the view as the bundles have risen and is as long as the
// bundles placed; the view is the two slots that show. A scroll stops a step short of its end
// rather than pass it, so the view reaches as far past the slots as the upper arrow waits
// before it shows (5 tenths). The arrows come once the window has settled (they take their
// colour then) and go when it closes.
void StoreMenu::SyncBundleList() {
    UIScrollView* view = bundleList.get();
    if (!view) return;
    const bool on = scroll && current_tab == TAB_BUNDLES && !tutorial && HasFinishedShowing() && !IsClosing();
    // Set before the early return, so the list is also hidden when its conditions fail.
    view->gameObject()->SetActive(on);
    UIRect* own = view->GetComponent<UIRect>();
    UIRect* content = view->content.get();
    StoreBundle* first = store_bundles.empty() ? nullptr : store_bundles[0].get();
    if (!on || !own || !content || !first || bundles_pos.size() < 2) return;
    constexpr float kLayoutUnits = 10, kEndSlack = 5;
    // Needs two recorded places, hence the size test above. With places at y 1 and -2 the slot is
    // 3: the view becomes 2 * 3 * 10 + 5 = 65 long, and four placed bundles make a content of 120.
    const float slot = bundles_pos[0].y - bundles_pos[1].y;
    int placed = 0;
    for (auto& b : store_bundles) placed += b && b->gameObject()->activeSelf();
    own->SetSize({2 * slot * kLayoutUnits + kEndSlack, own->size.y});
    content->SetSize({placed * slot * kLayoutUnits, content->size.y});
    content->SetAnchoredPosition({-(first->transform()->localPosition.y - bundles_pos[0].y) * kLayoutUnits, 0});
}

bool StoreMenu::SetBundles(const std::vector<Product>& list) {
    scroll = false;
    if (GameObject* m = upMask.get()) m->SetActive(false);
    if (GameObject* m = downMask.get()) m->SetActive(false);
    PurchaseConsumer* pc = PurchaseConsumer::Instance();
    size_t i = 0;
    for (P p : list) {
        if (!IsAvailable(p)) continue;
        if (i >= store_bundles.size()) break;
        StoreBundle* slot = store_bundles[i].get();
        ++i;
        if (!slot) continue;
        slot->product = p;
        slot->gameObject()->SetActive(true);
        if (StoreButton* b = slot->button.get()) {
            b->product = p;
            b->SetText(StoreTables::GetProductPrice(p));
            if (TextMesh* t = b->buttonText.get()) {
                t->fontSize = 54;
                // Fixes the text's x at 0 before the bag is placed from it below, which puts the
                // bag at 0.55 + 0.42 = 0.97.
                t->transform()->localPosition = {0, 0, -2};
            }
            StoreTables::SetBadges(b, tables.GetSale(p), tables.IsPopular(p), tables.GetBestValue(p), pc->IsTwoInOne(p));
            const bool dustPriced = pc->IsDustPriced(p);
            if (SpriteRenderer* bag = b->dust_bag.get()) {
                bag->gameObject()->SetActive(dustPriced);
                if (TextMesh* t = b->buttonText.get()) bag->transform()->localPosition.x = t->transform()->localPosition.x + 0.55f + 0.42f;
            }
            if (GameObject* fx = b->fx.get()) fx->SetActive(dustPriced);
        }
        if (TextMesh* t = slot->title.get()) t->text = GetProductName(p);
        if (const auto* row = pc->Row(p)) slot->SetIcons(*row);
    }
    // Two bundles fit in the view. A third turns on scrolling and the masks; with two or fewer,
    // the slots go back to their resting places, since an earlier scroll may have moved them.
    if (i > 2) {
        scroll = true;
        if (GameObject* m = upMask.get()) m->SetActive(true);
        if (GameObject* m = downMask.get()) m->SetActive(true);
    } else {
        for (size_t k = 0; k < store_bundles.size() && k < bundles_pos.size(); ++k)
            if (store_bundles[k]) store_bundles[k]->transform()->localPosition = bundles_pos[k];
    }
    ClipBundles();
    return i > 0;
}

void StoreMenu::SetSubmenu() {
    GameObject* s = submenu.get();
    if (!s) return;
    s->SetActive(true);
    struct Entry { int tab; const char* text; const char* desc; };
    // Entry k describes submenu_buttons[k], so the order here must match the SubmenuButton enum.
    static const Entry entries[5] = {{TAB_MOVES, "STORE_BUTTON_MOVES", "STORE_BUTTON_MOVES_DESCRIPTION"},
                                     {TAB_MICE, "STORE_BUTTON_MICE", "STORE_BUTTON_MICE_DESCRIPTION"},
                                     {TAB_BUTTERLY, "STORE_BUTTON_BUTTERLY", "STORE_BUTTON_BUTTERLY_DESCRIPTION"},
                                     {TAB_WISH_MAGIC, "STORE_BUTTON_WANDS", "STORE_BUTTON_WANDS_DESCRIPTION"},
                                     {TAB_LIVES, "STORE_BUTTON_LIVES", "STORE_BUTTON_LIVES_DESCRIPTION"}};
    Ref<StoreMenu> self(this);
    for (int k = 0; k < 5; ++k) {
        UITextButton* b = submenu_buttons[static_cast<size_t>(k)].get();
        if (!b) continue;
        const int tab = entries[k].tab;
        // Laid out again on every visit: one press action, not one per visit.
        b->OnPress.Set([self, tab] {
            UIManager* ui = UIManager::Instance();
            if (!self || !ui) return;
            // Opens a second store window on the tab and hands it this window's dust counter, so
            // its dust bursts have the same target.
            if (StoreMenu* second = ui->ShowStoreMenu(nullptr, tab, false, 0, false, true))
                second->dustCounter = self->dustCounter;
        });
        SetChildText(b->gameObject(), "Text", Locale::GetString(entries[k].text));
        SetChildText(b->gameObject(), "Description", Locale::GetString(entries[k].desc));
    }
}

void StoreMenu::SwitchTab(int tab) {
    // Written even while a change is running, because ChangeTab reads this field after its
    // fade-out: pressing tab 1 and then tab 7 within 0.2 seconds shows tab 7 alone.
    changeTarget_ = tab;
    // One change at a time; a request made meanwhile becomes its target.
    if (changing_) return;
    StartRoutine(ChangeTab(tab), "ChangeTab");
}

void StoreMenu::FadeParts(float from, float to) {
    if (!gameObject()->activeInHierarchy()) return;
    std::vector<GameObject*> parts{icons_root.get(), submenu.get()};
    if (TextMesh* t = store_text.get()) parts.push_back(t->gameObject());
    for (auto& b : store_bundles)
        if (b) parts.push_back(b->gameObject());
    for (GameObject* g : parts) {
        if (!g) continue;
        TweenService::Alpha(g, from, to, 0.2f);
        // A target above 0 means fading in, which restarts the particles; a fade to 0 stops them
        // and clears those already out.
        ParticlesOf(g, to > 0);
    }
}

Routine StoreMenu::ChangeTab(int tab) {
    changing_ = true;
    changeTarget_ = tab;
    FadeParts(1, 0);
    // Matches the 0.2 second tween in FadeParts. If one changes, so must the other, or the slots
    // would be swapped while still visible.
    co_await Seconds(0.2f);
    // Uses the field rather than the argument, to honour the latest request. No co_await follows,
    // so changing_ is cleared in the same step and a later press starts a new change.
    SetTab(changeTarget_);
    FadeParts(0, 1);
    changing_ = false;
}

void StoreMenu::HideTabs() {
    // SetTab and ScaleToScreen read this flag; calling HideTabs before SetTab gives the tab its
    // short title and description.
    hide_tabs = true;
    for (auto& b : tab_buttons)
        if (b) b->gameObject()->SetActive(false);
    if (GameObject* mask = dimMask.get()) {
        mask->SetActive(true);
        TweenService::Alpha(mask, 0.75f, 0.2f);
    }
    ForceScale();
    Vector3 p = transform()->position();
    transform()->SetPosition({0, p.y, p.z});
}

void StoreMenu::SetLayer(const std::string& layer) { UIManager::SetLayerRecursively(gameObject(), layer); }

// ---------------------------------------------------------------- fitting

void StoreMenu::ScaleToScreen() {
    const int W = Screen::width(), H = Screen::height();
    if (W != oldScreenWidth || H != oldScreenHeight) {
        // -1 in both fields marks a window that has not been fitted yet; a later resize snaps to
        // the new scale without the opening tween.
        const bool firstFit = oldScreenWidth == -1 && oldScreenHeight == -1;
        const float s = StoreWindowScale(W, H, VisibleHeight());
        transform()->localScale = {s, s, 1};
        x_scale = y_scale = s;
        if (firstFit && scale) {
            // Opens from a tenth of the final scale. x_scale and y_scale already hold the final
            // value, so the position below is worked out for the full-size window.
            transform()->localScale = {s / 10, s / 10, 1};
            TweenService::Scale(gameObject(), {s, s, 1}, transitionInTime);
        }
        Vector3 p = transform()->position();
        // The shift grows with the scale: 0.9 gives x = 1 and 0.45 gives 0.5. Without the tab
        // column the window is centred at 0.
        transform()->SetPosition({hide_tabs ? 0 : x_scale / 0.9f, p.y, p.z});
        ScaleDimMask();
        oldScreenWidth = W;
        oldScreenHeight = H;
    }
}
