/*
 * Builds the store's windows in code as trees of game objects: the tabbed menu, the power-up
 * store, the sale windows and a spark flash. Shared helpers make the buttons, icons, ribbon titles
 * and dust effects. The window builders put pointers to these parts into the fields of the
 * window's component, which works with them from then on. RegisterStoreContent hands the builders
 * over by template name and installs the store's bindings. Array orders matter throughout, because
 * tabs, slots and pictures are matched by index.
 */
#include <string>
#include <type_traits>
#include "board/templates/BoardSprites.h"
#include "effects/ExplodeWithGravityPull.h"
#include "effects/ShoeGlow.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIRect.h"
#include "play/UIPowerupTemplates.h"
#include "store/PromoSale.h"
#include "store/PurchaseWindows.h"
#include "store/StoreBundle.h"
#include "store/StoreButton.h"
#include "store/StoreContent.h"
#include "store/StoreIcon.h"
#include "store/StoreMenu.h"
#include "store/StorePowerUpMenu.h"
#include "ui/UIManager.h"
#include "ui/UITree.h"
#include "ui/buttons/StylizedButton.h"
#include "ui/buttons/UIDualStateButton.h"
#include "ui/templates/WindowLook.h"
#include "ui/widgets/DynamicScrollIndicators.h"
#include "ui/widgets/UIScrollView.h"

using namespace WindowLook;

namespace {


// Solves for the character size that keeps the letters em tall at this font size: 54 and 0.6 give
// 0.6 / 5.4 = 0.111. Changing fontSize alone afterwards resizes the text, which
// StoreTables::FillSlot relies on: going from 54 to 36 shrinks a price to two thirds.
void SizeText(TextMesh* t, int fontSize, float em) {
    t->fontSize = fontSize;
    t->characterSize = em / (fontSize * 0.1f);
}

// Makes a complete buy button with its price text, dust bag, effect holder and badges. The parts
// FillSlot needs are handed to the StoreButton component, so a new part has to be wired here
// before FillSlot can reach it.
StoreButton* AddStoreButton(GameObject* parent, const std::string& name, Vector3 at) {
    GameObject* go = Child(parent, name, at);
    SpriteRenderer* sr = go->AddComponent<SpriteRenderer>("store_button");
    // The touch area is taken from the sprite, so it follows the picture if that changes size.
    go->AddComponent<BoxCollider2D>()->size = SpriteLibrary::Size(sr->sprite);
    TextMesh* text = AddText(go, "Text", "", {0, 0, -2}, kButtonEm, Color::white(), kTitleFont);
    // Overrides the size AddText was given: the font size becomes 54, the starting value that
    // FillSlot also uses for short prices.
    SizeText(text, 54, 0.6f);
    auto* b = go->AddComponent<StoreButton>();
    b->buttonText = text;
    b->dust_bag = AddSprite(go, "DustBag", "store_dust_bag", {1.2f, 0, -2});
    b->fx = Child(go, "fx", {0, 0, -1});
    // The badges hang off the button's top right corner, clear of the item's count above the
    // button's middle.
    for (const char* badge : {"sale", "popular", "value", "2_in_1"}) {
        // All four badges share this spot and start hidden. StoreTables::SetBadges clears the
        // other three whenever there is sale text.
        GameObject* g = Child(go, badge, {1.6f, 0.75f, -2.5f});
        AddSprite(g, "Back", "store_badge", {0, 0, 0});
        SizeText(AddText(g, "banner_text", "", {0, 0, -0.2f}, 0.3f, Color::white(), kTitleFont), 24, 0.3f);
        g->SetActive(false);
    }
    // Brings the badge plates slightly forward of their parent while keeping them behind the
    // banner text at -0.2; a smaller z is nearer the viewer.
    for (GameObject* g : FindAllNamed(go, "Back")) g->transform()->localPosition.z = -0.1f;
    // Runs after all children exist, because it sets the layer only on objects already in the
    // tree. A child added below this line would keep its own layer.
    ForEachInTree(go, [](GameObject* g) { g->layer = LayerMask::NameToLayer("UI"); });
    return b;
}

// Makes the picture half of a slot. The heart is only a starting sprite, since FillSlot sets the
// picture, back and count for the product shown.
StoreIcon* AddStoreIcon(GameObject* parent, const std::string& name, Vector3 at) {
    GameObject* go = Child(parent, name, at);
    go->AddComponent<SpriteRenderer>("store_icon_heart");
    auto* icon = go->AddComponent<StoreIcon>();
    icon->background = AddSprite(go, "Background", "", {0, 0, 0.2f});
    // Depth puts the parts in order: background at 0.2, picture at 0, sparkles at -1, this disc at
    // -1.5 and the count at -2 on top of it.
    AddSprite(go, "Circle", "store_icon_back", {0, -0.7f, -1.5f})->transform()->localScale = {0.3f, 0.3f, 1};
    TextMesh* quantity = AddText(go, "quantity", "", {0, -0.6f, -2}, 0.7f, Color::FromBytes(120, 60, 20), kTitleFont);
    SetTextRim(quantity, kDarkTextRim);   // a long count runs off its disc onto the picture
    SizeText(quantity, 60, 0.7f);
    GameObject* sparks = Child(go, "sparkles", {0, 0, -1});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->sprite = "store_spark";
    ps->startSize = 0.3f;
    ps->startSpeed = 0.8f;
    ps->startLifetime = 1;
    ps->emissionRate = 6;
    // Starts switched off; FillSlot calls SetSparks once the icon has its product.
    sparks->SetActive(false);
    return icon;
}

// Three reward-burst objects whose trails are small sparks.
void AddDustEffects(GameObject* root, Ref<GameObject>* a, Ref<GameObject>* b, Ref<GameObject>* c) {
    // Collecting the three output pointers in an array lets one loop fill three separate fields of
    // the window. None of them may be null, as each is written through.
    Ref<GameObject>* outs[] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        GameObject* fx = Child(root, "DustEffect" + std::to_string(k + 1), {0, 0, -10});
        fx->AddComponent<ExplodeWithGravityPull>();
        for (int i = 0; i < 6; ++i) AddSprite(fx, "Trail" + std::to_string(i), "store_spark", {0, 0, 0});
        // Hidden only after the trails have been added, so the burst is complete but not seen
        // until something activates it.
        fx->SetActive(false);
        *outs[k] = fx;
    }
}

// A power-up wears the same picture in the store as on the board's buttons.
std::string StoreIconOfPowerup(Powerup::Types type) { return UIPowerupTemplates::IconSprite(type); }

void SetIcons(std::array<std::string, 7>& icons) {
    using T = Powerup::Types;
    // Same order as the first seven tabs of StoreTables::GetTab: bundles, dust, lives, mice,
    // wands, butterflies, moves. The submenu, tab 7, has no entry, so this array must not be
    // indexed with it.
    icons = {"store_icon_bundle",
             "store_icon_dust",
             "store_icon_heart",
             StoreIconOfPowerup(T::Mibbet),
             StoreIconOfPowerup(T::WishMagicTile),
             StoreIconOfPowerup(T::ButterflyTile),
             StoreIconOfPowerup(T::AddMoves)};
}

// The window's title on a ribbon above its panel.
TextMesh* AddRibbonTitle(GameObject* go, float y) {
    AddSprite(go, "TitleRibbon", "ui_title_ribbon", {0, y, -0.4f});
    TextMesh* t = AddText(go, "Title", "", {0, y, -0.6f}, kTitleEm, kTitleInk, kTitleFont);
    t->maxWidth = TitleRoom();   // as every window title
    return t;
}

// The bundles' list with its two pulsing arrows, above and below the slots; the list's
// layout rectangles are kept in step with the slots by the window.
void AddBundleListIndicators(GameObject* go, StoreMenu* w) {
    GameObject* list = Child(go, "BundleList", {0, 0, -1.3f});
    // List and content share a pivot at the left edge, halfway up, so their rectangles start from
    // the same reference point.
    list->AddComponent<UIRect>()->pivot = {0, 0.5f};
    GameObject* content = Child(list, "Content", {0, 0, 0});
    auto* rect = content->AddComponent<UIRect>();
    rect->pivot = {0, 0.5f};
    auto* view = list->AddComponent<UIScrollView>();
    view->content = rect;
    view->SetEnabled(false);   // the window moves the slots itself
    auto* indicators = list->AddComponent<DynamicScrollIndicators>();
    // Both arrows use the same downward sprite; the negative y scale turns this one upwards.
    SpriteRenderer* up = AddSprite(list, "MoreAbove", "end_arrow_down", {0, 4.1f, -0.2f});
    up->transform()->localScale = {0.6f, -0.6f, 1};
    SpriteRenderer* down = AddSprite(list, "MoreBelow", "end_arrow_down", {0, -5.1f, -0.2f});
    down->transform()->localScale = {0.8f, 0.8f, 1};
    // The indicators know only left and right. In this vertical list left stands for above and
    // right for below.
    indicators->indicatorLeft = up->gameObject()->AddComponent<ShoeGlow>();
    indicators->indicatorRight = down->gameObject()->AddComponent<ShoeGlow>();
    list->SetActive(false);
    w->bundleList = view;
}

// The layout is centred on the panel; the window stands right of the screen's centre by
// 1/0.9 of a unit while it shows its tab column, which hangs off the panel's left.
GameObject* BuildStoreMenu() {
    GameObject* go = GameObject::Create("StoreMenu");
    auto* w = go->AddComponent<StoreMenu>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->dimMask = AddDimMask(go);
    AddSprite(go, "Panel", "store_panel", {0, -0.3f, 0});
    w->store_text = AddRibbonTitle(go, 5.2f);
    // Sits at the same place as the ribbon title, slightly in front of it, so only one of the two
    // can be read at a time.
    w->short_title_text = AddText(go, "ShortTitle", "", {0, 5.2f, -0.7f}, kTitleEm, kTitleInk, kTitleFont);
    w->short_description_text = AddText(go, "ShortDescription", "", {0, 3.95f, -1}, 0.34f);
    // The tab column.
    static const char* const tabNames[8] = {"TabBundles", "TabDust", "TabLives", "TabMice", "TabWands", "TabButterflies", "TabMoves", "TabSubmenu"};
    using PT = Powerup::Types;
    // Indexed like tabNames and GetTab, so the three lists must change together. The last entry,
    // the submenu, borrows the picture of the mice tab.
    const std::string tabIcons[8] = {"store_icon_bundle", "store_icon_dust", "store_icon_heart", StoreIconOfPowerup(PT::Mibbet),
                                     StoreIconOfPowerup(PT::WishMagicTile), StoreIconOfPowerup(PT::ButterflyTile),
                                     StoreIconOfPowerup(PT::AddMoves), StoreIconOfPowerup(PT::Mibbet)};
    for (int t = 0; t < 8; ++t) {
        // Tabs go down in steps of 1.05: tab 0 is at 3.6 and tab 7 at 3.6 - 7.35 = -3.75.
        GameObject* tb = Child(go, tabNames[t], {-4.9f, 3.6f - t * 1.05f, 0.2f});
        SpriteRenderer* sr = tb->AddComponent<SpriteRenderer>("store_tab");
        tb->AddComponent<BoxCollider2D>()->size = SpriteLibrary::Size(sr->sprite);
        AddSprite(tb, "PowerupIcon", tabIcons[t], {-0.05f, 0.25f, -0.2f})->transform()->localScale = {0.55f, 0.55f, 1};
        AddText(tb, "description", "", {-0.05f, -0.62f, -0.3f}, 0.26f, kInk, kTitleFont);
        AddText(tb, "quantity", "", {0.6f, 0.55f, -0.3f}, 0.3f);
        // The bag beside the tab's picture, above its (two-line) name.
        if (t == 1) AddSprite(tb, "dust_bag", "store_dust_bag", {0.6f, 0.2f, -0.4f});
        Child(tb, "sparkles", {0, 0, -0.5f})->SetActive(false);
        GameObject* nw = Child(tb, "new", {0.55f, 0.75f, -0.6f});
        AddSprite(nw, "Back", "store_badge", {0, 0, 0})->transform()->localScale = {0.45f, 0.8f, 1};
        AddText(nw, "banner_text", "", {0, 0, -0.2f}, 0.24f, Color::white(), kTitleFont);
        nw->SetActive(false);
        auto* b = tb->AddComponent<UIDualStateButton>();
        b->pinOnPress = true;
        // Set once the tab's children are in place, so its picture, texts and badge all land on
        // the UI layer too.
        ForEachInTree(tb, [](GameObject* g) { g->layer = LayerMask::NameToLayer("UI"); });
        // The array index is the tab number from GetTab, which ties a button to the products and
        // flags of its tab.
        w->tab_buttons[static_cast<size_t>(t)] = b;
    }
    // Product slots: two columns of three.
    GameObject* root = Child(go, "Icons", {0, 0, -0.5f});
    w->icons_root = root;
    for (int k = 0; k < 6; ++k) {
        // The remainder picks the column and the whole-number division the row: k = 3 is on the
        // right at 2.45 - 3.35 = -0.9, and k = 5 on the right at -4.25.
        const float x = k % 2 == 0 ? -1.85f : 1.85f, y = 2.45f - (k / 2) * 3.35f;
        StoreIcon* icon = AddStoreIcon(root, "StoreIcon" + std::to_string(k), {x, y + 0.45f, 0});
        // The icon sits 0.45 above the cell's centre, so the opposite offset puts the back at the
        // centre again.
        AddSprite(icon->gameObject(), "Slot", "store_slot", {0, -0.45f, 0.3f});
        w->store_icons.emplace_back(icon);
        StoreButton* b = AddStoreButton(root, "StoreButton" + std::to_string(k), {x, y - 1.0f, -0.5f});
        b->transform()->localScale = {0.7f, 0.7f, 1};
        // Icon and button are added in the same pass, so equal indexes in store_icons and
        // store_buttons belong to the same slot.
        w->store_buttons.emplace_back(b);
    }
    // Bundle slots, one above the other; two show at a time.
    for (int k = 0; k < 10; ++k) {
        // Slots are 4.2 apart: the first at 2.2, the second at -2.0 and the third at -6.2, already
        // below the lower mask's centre at -5.55.
        GameObject* slot = Child(go, "Bundle" + std::to_string(k), {0, 2.2f - k * 4.2f, -0.5f});
        AddSprite(slot, "Back", "store_bundle_back", {0, -0.3f, 0.3f});
        auto* bundle = slot->AddComponent<StoreBundle>();
        bundle->title = AddText(slot, "Title", "", {-1.2f, 1.05f, -0.3f}, 0.42f, Color::FromBytes(150, 85, 25), kTitleFont);
        // The price keeps within the slot's back (7.3 wide), its badge on its corner.
        StoreButton* buy = AddStoreButton(slot, "BuyButton", {1.9f, 0.95f, -0.5f});
        buy->transform()->localScale = {0.62f, 0.62f, 1};
        bundle->button = buy;
        // The row of items in the middle of the back, each count under its item, clear of the
        // round back that some items stand on and above the back's lower edge.
        GameObject* items = Child(slot, "Items", {-0.5f, 0.7f, 0});
        // This scale also shrinks the gaps: items placed 2.0 apart end up 1.6 apart in the slot,
        // running from -0.5 - 1.65 = -2.15 to -0.5 + 3.15 = 2.65.
        items->transform()->localScale = {0.8f, 0.8f, 1};
        for (int i = 0; i < 4; ++i) {
            GameObject* place = Child(items, "Item" + std::to_string(i), {-2.06f + i * 2.0f, -1.6f, -0.6f});
            place->AddComponent<SpriteRenderer>("store_icon_heart");
            AddSprite(place, "back", "store_icon_back", {0, 0, 0.1f});
            SetTextRim(AddText(place, "quantity", "", {0, -1.45f, -0.2f}, 0.55f, Color::FromBytes(120, 60, 20), kTitleFont),
                       kDarkTextRim);
            bundle->icons.emplace_back(place);
        }
        // Not the order of productIcons: this list starts with the heart and also has AddTime and
        // "store_icon_tsy". An index for one array does not fit the other.
        bundle->item_icons = {"store_icon_heart", StoreIconOfPowerup(PT::AddMoves), StoreIconOfPowerup(PT::AddTime),
                              StoreIconOfPowerup(PT::ButterflyTile), StoreIconOfPowerup(PT::Mibbet),
                              StoreIconOfPowerup(PT::WishMagicTile), "store_icon_tsy"};
        w->store_bundles.emplace_back(bundle);
    }
    w->upMask = AddSprite(go, "UpMask", "store_mask_up", {0, 4.55f, -1.2f})->gameObject();
    w->downMask = AddSprite(go, "DownMask", "store_mask_down", {0, -5.55f, -1.2f})->gameObject();
    AddBundleListIndicators(go, w);
    // The power-ups submenu.
    GameObject* sub = Child(go, "Submenu", {0, 0, -0.5f});
    // The submenu has its own order: moves, mice, butterflies, wands, lives. Position k here is
    // also position k in submenu_buttons, so it cannot be used as a tab number.
    const std::string subIcons[5] = {StoreIconOfPowerup(PT::AddMoves), StoreIconOfPowerup(PT::Mibbet),
                                     StoreIconOfPowerup(PT::ButterflyTile), StoreIconOfPowerup(PT::WishMagicTile), "store_icon_heart"};
    for (int k = 0; k < 5; ++k) {
        UITextButton* b = AddTextButton(sub, "SubButton" + std::to_string(k), "golden_button", "", {0, 3.3f - k * 1.95f, 0});
        const Vector3 sc{1.55f, 1.15f, 1};
        b->transform()->localScale = sc;
        // Undoes the button's uneven stretch for its children, so letters and icon keep their
        // shape: 1.55 times 1 / 1.55 is 1. Only sizes are corrected; local positions are still
        // stretched, so an x of 0.3 lands at 0.465.
        const Vector3 inv{1 / sc.x, 1 / sc.y, 1};
        GameObject* bg = b->gameObject();
        // The name stands in the upper half, where the button's shine lies: it is laid over the
        // shine (at -0.5) so the shine lights the gold behind it, not its letters.
        if (GameObject* t = bg->FindChild("Text")) {
            t->transform()->localPosition = {0.3f, 0.17f, -0.35f};
            t->transform()->localScale = inv;
        }
        if (auto* style = bg->GetComponent<StylizedButton>()) style->textOffset = -0.25f;
        // At -0.6 the description lies in front of the shine at -0.5, unlike the name above it.
        AddText(bg, "Description", "", {0.3f, -0.22f, -0.6f}, 0.22f)->transform()->localScale = inv;
        AddSprite(bg, "Icon", subIcons[k], {-1.6f, 0, -0.3f})->transform()->localScale = {0.5f * inv.x, 0.5f * inv.y, 1};
        w->submenu_buttons[static_cast<size_t>(k)] = b;
    }
    w->submenu = sub;
    SetIcons(w->productIcons);
    w->dustIcons = {"store_dust_1", "store_dust_2", "store_dust_3", "store_dust_4", "store_dust_5"};
    w->back_icon = "store_icon_back";
    AddDustEffects(go, &w->dustEffect1, &w->dustEffect2, &w->dustEffect3);
    // Must match the name BuildFlash is registered under in RegisterStoreContent.
    w->changeEffect = "Prefabs/StoreFlash";
    // Inside the panel's corner: a tall window is fitted to the view's width.
    GameObject* close = Child(go, "CloseButton", {3.45f, 5.0f, -1.5f});
    close->AddComponent<SpriteRenderer>("ui_close_button");
    close->AddComponent<CircleCollider2D>()->radius = 0.6f;
    w->closeButton = close->AddComponent<UIButton>();
    // Set directly because this button has no children and is not covered by a tree pass.
    close->layer = LayerMask::NameToLayer("UI");
    return go;
}

// A smaller relative of the store menu: one row of three slots and no tabs. It uses the same icon
// and button helpers, so FillSlot can dress its slots in the same way.
GameObject* BuildStorePowerUpMenu() {
    GameObject* go = GameObject::Create("StorePowerUpMenu");
    auto* w = go->AddComponent<StorePowerUpMenu>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->dimMask = AddDimMask(go);
    AddSprite(go, "Panel", "store_powerup_panel", {0, 0, 0});
    TextMesh* title = AddRibbonTitle(go, 3.55f);
    title->text = "Power-up";
    // Hung from just below the ribbon (its bottom at about 2.8): a third line grows down, not into it.
    w->description_text = AddText(go, "Description", "", {0, 2.72f, -1}, 0.4f);
    w->description_text->anchor = TextAnchor::UpperCenter;
    for (int k = 0; k < 3; ++k) {
        // Gives x positions of -2.65, 0 and 2.65, centred on the panel.
        const float x = -2.65f + k * 2.65f;
        StoreIcon* icon = AddStoreIcon(go, "StoreIcon" + std::to_string(k), {x, 0.2f, -0.5f});
        AddSprite(icon->gameObject(), "Slot", "store_slot_small", {0, -0.55f, 0.3f});
        w->store_icons.emplace_back(icon);
        StoreButton* b = AddStoreButton(go, "StoreButton" + std::to_string(k), {x, -1.75f, -1});
        // Narrower than it is high. FillSlot measures against the x scale, so the dust bag still
        // lines up with the price.
        b->transform()->localScale = {0.52f, 0.6f, 1};
        w->store_buttons.emplace_back(b);
    }
    SetIcons(w->productIcons);
    w->back_icon = "store_icon_back";
    AddDustEffects(go, &w->dustEffect1, &w->dustEffect2, &w->dustEffect3);
    GameObject* close = Child(go, "CloseButton", {3.95f, 3.35f, -1.5f});
    close->AddComponent<SpriteRenderer>("ui_close_button");
    close->AddComponent<CircleCollider2D>()->radius = 0.6f;
    w->closeButton = close->AddComponent<UIButton>();
    close->layer = LayerMask::NameToLayer("UI");
    return go;
}

// One body serves all the sale windows, so T must offer the same fields: texts, badges, bag and
// buttons. The root object takes its name from the class.
template <class T>
GameObject* BuildPromoSale(const char* picture) {
    GameObject* go = GameObject::Create(ClassNameOf<T>());
    auto* w = go->AddComponent<T>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->dimMask = AddDimMask(go);
    AddPanel(go, PanelSize::Medium);
    w->title = AddTitle(go, PanelSize::Medium, "");
    w->subtitle = AddText(go, "Subtitle", "", {0, 2.3f, -1}, 0.5f, Color::FromBytes(150, 85, 25), kTitleFont);
    AddSprite(go, "Picture", picture, {-3.3f, 0.2f, -1})->transform()->localScale = {1.5f, 1.5f, 1};
    w->subtitle2 = AddText(go, "Subtitle2", "", {1.2f, 1.35f, -1}, 0.45f);
    w->description = AddText(go, "Description", "", {1.2f, 0.1f, -1}, 0.42f);
    w->free = AddText(go, "Free", "", {-3.3f, -1.6f, -1}, 0.4f);
    // Nothing here is free: the line stays for templates that show a gift.
    w->free->gameObject()->SetActive(false);
    GameObject* saleBadge = Child(go, "Sale1", {3.6f, 3.2f, -1.2f});
    AddSprite(saleBadge, "Back", "store_badge", {0, 0, 0});
    w->sale = AddText(saleBadge, "Text", "", {0, 0, -0.2f}, 0.3f, Color::white(), kTitleFont);
    w->sale1 = saleBadge;
    w->saleBanner = Child(go, "SaleBanner", {0, 0, -1});
    // Both branches set sale2, but to different things: a second badge for Promo, the dust bag
    // itself for the others. The bag ends up at 1.4, -3.1, -1.6 either way, level with the buy
    // button, and an object named "bag" exists in both cases.
    if constexpr (std::is_same_v<T, Promo>) {
        // The companion's money sale wears two badges; its dust price has the bag beside it.
        w->sale2 = AddSprite(go, "Sale2", "store_badge", {-3.3f, 1.5f, -1.2f})->gameObject();
        AddSprite(Child(go, "bag", {0, 0, -1}), "DustBag", "store_dust_bag", {1.4f, -3.1f, -0.6f});
    } else {
        w->sale2 = AddSprite(go, "Sale2", "store_dust_bag", {1.4f, -3.1f, -1.6f})->gameObject();
        Child(go, "bag", {0, 0, -1});
    }
    UITextButton* buy = AddTextButton(go, "BuyButton", "green_button", "", {0, -3.1f, -1});
    w->buyButton = buy;
    w->closeButton = AddCloseButton(go, PanelSize::Medium);
    return go;
}

GameObject* BuildFlash() {
    GameObject* go = GameObject::Create("StoreFlash");
    auto* ps = Child(go, "Sparks", {0, 0, 0})->AddComponent<ParticleSystem>();
    ps->sprite = "store_spark";
    ps->startSize = 0.4f;
    ps->startSpeed = 3;
    ps->startLifetime = 0.6f;
    // With a rate of 0 the system gives off no steady stream; sparks come only when something asks
    // for them.
    ps->emissionRate = 0;
    return go;
}

bool g_storeTemplatesRegistered = false;
}  // namespace

void RegisterStoreContent() {
    // A second call would register the templates again and add another reset hook. The flag is not
    // cleared on a reset, so the templates are registered once per run.
    if (g_storeTemplatesRegistered) return;
    g_storeTemplatesRegistered = true;
    Templates::Register(kDialogs + "StoreMenu", BuildStoreMenu);
    Templates::Register(kDialogs + "StorePowerUpMenu", BuildStorePowerUpMenu);
    Templates::Register(kDialogs + "Promo", [] { return BuildPromoSale<Promo>("store_icon_tsy"); });
    // The lambda supplies the picture, since a registered builder takes no arguments. The
    // temporary string behind c_str() lives until BuildPromoSale returns, so the pointer must not
    // be kept beyond that.
    Templates::Register(kDialogs + "TheBallSale", [] { return BuildPromoSale<TheBallSale>(StoreIconOfPowerup(Powerup::Types::WishMagicTile).c_str()); });
    Templates::Register(kDialogs + "EndlessSagaSale", [] { return BuildPromoSale<EndlessSagaSale>("store_icon_bundle"); });
    Templates::Register("Prefabs/StoreFlash", BuildFlash);
    RegisterPurchaseWindowTemplates();
    InstallStoreBindings();
    // Every boot starts with the hooks empty; the store takes them again.
    Engine::AddResetHook([] { InstallStoreBindings(); });
}
