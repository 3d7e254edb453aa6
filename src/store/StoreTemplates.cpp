#include <string>
#include "effects/ExplodeWithGravityPull.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "store/PromoSale.h"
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

using namespace WindowLook;

namespace {
const std::string kDialogs = std::string(UIManager::kTemplateFolder) + "/";

SpriteDesc Shape(SpriteShape shape, Color fill, Vector2 size, const char* glyph = "", Color glyphColor = Color::white()) {
    SpriteDesc d;
    d.shape = shape;
    d.fill = fill;
    d.outline = Color(1, 1, 1, 0.9f);
    d.outlineWidth = 0.05f;
    d.size = size;
    d.glyph = glyph;
    d.glyphColor = glyphColor;
    return d;
}

void RegisterStoreSprites() {
    const Vector2 icon{1.7f, 1.7f};
    SpriteLibrary::Register("store_icon_bundle", Shape(SpriteShape::Hexagon, Color::FromBytes(240, 120, 60), icon, "🎁"));
    SpriteLibrary::Register("store_icon_dust", Shape(SpriteShape::Drop, Color::FromBytes(200, 120, 240), icon, "✧"));
    SpriteLibrary::Register("store_icon_heart", Shape(SpriteShape::Heart, Color::FromBytes(235, 50, 70), icon));
    SpriteLibrary::Register("store_icon_mouse", Shape(SpriteShape::Circle, Color::FromBytes(170, 150, 140), icon, "M"));
    SpriteLibrary::Register("store_icon_wand", Shape(SpriteShape::Star, Color::FromBytes(255, 215, 70), icon));
    SpriteLibrary::Register("store_icon_butterfly", Shape(SpriteShape::Diamond, Color::FromBytes(90, 190, 240), icon, "ж"));
    SpriteLibrary::Register("store_icon_moves", Shape(SpriteShape::Circle, Color::FromBytes(110, 200, 90), icon, "+5"));
    SpriteLibrary::Register("store_icon_time", Shape(SpriteShape::Ring, Color::FromBytes(90, 150, 230), icon, "+15"));
    SpriteLibrary::Register("store_icon_tsy", Shape(SpriteShape::Circle, Color::FromBytes(250, 170, 200), icon, "T"));
    SpriteLibrary::Register("store_icon_back", Shape(SpriteShape::Circle, Color::FromBytes(255, 245, 220), {2.1f, 2.1f}));
    const char* dustSizes[] = {"store_dust_1", "store_dust_2", "store_dust_3", "store_dust_4", "store_dust_5"};
    for (int i = 0; i < 5; ++i)
        SpriteLibrary::Register(dustSizes[i], Shape(SpriteShape::Drop, Color::FromBytes(200, 120, 240),
                                                    {1.2f + 0.15f * i, 1.4f + 0.15f * i}, "✧"));
    SpriteLibrary::Register("store_dust_bag", Shape(SpriteShape::Drop, Color::FromBytes(200, 120, 240), {0.6f, 0.7f}));
    SpriteLibrary::Register("store_badge", Shape(SpriteShape::RoundedRect, Color::FromBytes(230, 60, 60), {2.2f, 0.55f}));
    SpriteLibrary::Register("store_tab", Shape(SpriteShape::RoundedRect, Color::FromBytes(250, 225, 170), {3.0f, 2.0f}));
    SpriteLibrary::Register("store_slot", Shape(SpriteShape::RoundedRect, Color::FromBytes(255, 248, 230), {3.2f, 3.6f}));
    SpriteLibrary::Register("store_bundle_back", Shape(SpriteShape::RoundedRect, Color::FromBytes(255, 248, 230), {10.0f, 3.6f}));
    SpriteLibrary::Register("store_mask", Shape(SpriteShape::Rect, Color::FromBytes(250, 238, 210), {11.0f, 0.5f}));
    SpriteLibrary::Register("store_spark", Shape(SpriteShape::Star, Color::FromBytes(255, 240, 150), {0.35f, 0.35f}));
}

void SizeText(TextMesh* t, int fontSize, float em) {
    t->fontSize = fontSize;
    t->characterSize = em / (fontSize * 0.1f);
}

StoreButton* AddStoreButton(GameObject* parent, const std::string& name, Vector3 at) {
    GameObject* go = Child(parent, name, at);
    SpriteRenderer* sr = go->AddComponent<SpriteRenderer>("store_button");
    go->AddComponent<BoxCollider2D>()->size = SpriteLibrary::Size(sr->sprite);
    TextMesh* text = AddText(go, "Text", "", {0, 0, -2}, kButtonEm, Color::white(), kTitleFont);
    SizeText(text, 54, 0.6f);
    auto* b = go->AddComponent<StoreButton>();
    b->buttonText = text;
    b->dust_bag = AddSprite(go, "DustBag", "store_dust_bag", {1.2f, 0, -2});
    b->fx = Child(go, "fx", {0, 0, -1});
    for (const char* badge : {"sale", "popular", "value", "2_in_1"}) {
        GameObject* g = Child(go, badge, {0, 0.75f, -2.5f});
        AddSprite(g, "Back", "store_badge", {0, 0, 0});
        SizeText(AddText(g, "banner_text", "", {0, 0, -0.2f}, 0.3f, Color::white(), kTitleFont), 24, 0.3f);
        g->SetActive(false);
    }
    for (GameObject* g : FindAllNamed(go, "Back")) g->transform()->localPosition.z = -0.1f;
    ForEachInTree(go, [](GameObject* g) { g->layer = LayerMask::NameToLayer("UI"); });
    return b;
}

StoreIcon* AddStoreIcon(GameObject* parent, const std::string& name, Vector3 at) {
    GameObject* go = Child(parent, name, at);
    go->AddComponent<SpriteRenderer>("store_icon_heart");
    auto* icon = go->AddComponent<StoreIcon>();
    icon->background = AddSprite(go, "Background", "", {0, 0, 0.2f});
    AddSprite(go, "Circle", "store_icon_back", {0, -0.7f, -1.5f})->transform()->localScale = {0.3f, 0.3f, 1};
    SizeText(AddText(go, "quantity", "", {0, -0.6f, -2}, 0.7f, Color::FromBytes(120, 60, 20), kTitleFont), 60, 0.7f);
    GameObject* sparks = Child(go, "sparkles", {0, 0, -1});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->sprite = "store_spark";
    ps->startSize = 0.3f;
    ps->startSpeed = 0.8f;
    ps->startLifetime = 1;
    ps->emissionRate = 6;
    sparks->SetActive(false);
    return icon;
}

// Three reward-burst objects whose trails are small sparks.
void AddDustEffects(GameObject* root, Ref<GameObject>* a, Ref<GameObject>* b, Ref<GameObject>* c) {
    Ref<GameObject>* outs[] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        GameObject* fx = Child(root, "DustEffect" + std::to_string(k + 1), {0, 0, -10});
        fx->AddComponent<ExplodeWithGravityPull>();
        for (int i = 0; i < 6; ++i) AddSprite(fx, "Trail" + std::to_string(i), "store_spark", {0, 0, 0});
        fx->SetActive(false);
        *outs[k] = fx;
    }
}

void SetIcons(std::array<std::string, 7>& icons) {
    icons = {"store_icon_bundle", "store_icon_dust",  "store_icon_heart", "store_icon_mouse",
             "store_icon_wand",   "store_icon_butterfly", "store_icon_moves"};
}

GameObject* BuildStoreMenu() {
    GameObject* go = GameObject::Create("StoreMenu");
    auto* w = go->AddComponent<StoreMenu>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->dimMask = AddDimMask(go);
    AddPanel(go, PanelSize::Large);
    w->store_text = AddTitle(go, PanelSize::Large, "");
    w->short_title_text = AddText(go, "ShortTitle", "", {0, 4.0f, -1}, kTitleEm, Color::FromBytes(150, 85, 25), kTitleFont);
    w->short_description_text = AddText(go, "ShortDescription", "", {0, 3.1f, -1}, 0.42f);
    // The tab column at the panel's left.
    static const char* const tabNames[8] = {"TabBundles", "TabDust", "TabLives", "TabMice", "TabWands", "TabButterflies", "TabMoves", "TabSubmenu"};
    for (int t = 0; t < 8; ++t) {
        GameObject* tb = Child(go, tabNames[t], {-7.4f, 3.6f - t * 1.03f, -0.5f});
        SpriteRenderer* sr = tb->AddComponent<SpriteRenderer>("store_tab");
        tb->AddComponent<BoxCollider2D>()->size = SpriteLibrary::Size(sr->sprite);
        AddSprite(tb, "PowerupIcon", t == 1 ? "store_icon_dust" : t == 0 ? "store_icon_bundle" : "store_icon_mouse",
                  {-0.75f, 0, -0.2f})->transform()->localScale = {0.55f, 0.55f, 1};
        AddText(tb, "description", "", {0.45f, 0, -0.3f}, 0.34f, kInk, kTitleFont);
        AddText(tb, "quantity", "", {0.9f, -0.6f, -0.3f}, 0.3f);
        if (t == 1) AddSprite(tb, "dust_bag", "store_dust_bag", {-0.75f, 0, -0.4f});
        Child(tb, "sparkles", {0, 0, -0.5f})->SetActive(false);
        GameObject* nw = Child(tb, "new", {1.1f, 0.7f, -0.6f});
        AddSprite(nw, "Back", "store_badge", {0, 0, 0})->transform()->localScale = {0.45f, 0.8f, 1};
        AddText(nw, "banner_text", "", {0, 0, -0.2f}, 0.26f, Color::white(), kTitleFont);
        nw->SetActive(false);
        auto* b = tb->AddComponent<UIDualStateButton>();
        b->pinOnPress = true;
        ForEachInTree(tb, [](GameObject* g) { g->layer = LayerMask::NameToLayer("UI"); });
        w->tab_buttons[static_cast<size_t>(t)] = b;
    }
    // Product slots: two rows of three.
    GameObject* root = Child(go, "Icons", {0, 0, -0.5f});
    w->icons_root = root;
    for (int k = 0; k < 6; ++k) {
        const float x = -3.7f + (k % 3) * 3.7f, y = k < 3 ? 1.2f : -2.9f;
        AddSprite(root, "Slot" + std::to_string(k), "store_slot", {x, y, 0.3f});
        w->store_icons.emplace_back(AddStoreIcon(root, "StoreIcon" + std::to_string(k), {x, y + 0.55f, 0}));
        w->store_buttons.emplace_back(AddStoreButton(root, "StoreButton" + std::to_string(k), {x, y - 1.35f, -0.5f}));
    }
    // The slots' plates show only with their products.
    for (int k = 0; k < 6; ++k)
        if (GameObject* plate = root->FindChild("Slot" + std::to_string(k))) plate->transform()->SetParent(w->store_icons[static_cast<size_t>(k)]->transform(), true);
    // Bundle slots, one above the other.
    for (int k = 0; k < 10; ++k) {
        GameObject* slot = Child(go, "Bundle" + std::to_string(k), {0, 1.6f - k * 3.8f, -0.5f});
        AddSprite(slot, "Back", "store_bundle_back", {0, 0, 0.3f});
        auto* bundle = slot->AddComponent<StoreBundle>();
        bundle->title = AddText(slot, "Title", "", {-1.2f, 1.15f, -0.3f}, 0.5f, Color::FromBytes(150, 85, 25), kTitleFont);
        bundle->button = AddStoreButton(slot, "BuyButton", {3.4f, -0.2f, -0.5f});
        for (int i = 0; i < 4; ++i) {
            GameObject* place = Child(slot, "Item" + std::to_string(i), {-3.6f + i * 2.0f, -0.3f, -0.6f});
            place->AddComponent<SpriteRenderer>("store_icon_heart")->transform()->localScale = {0.7f, 0.7f, 1};
            AddSprite(place, "back", "store_icon_back", {0, 0, 0.1f});
            AddText(place, "quantity", "", {0, -0.95f, -0.2f}, 0.55f, Color::FromBytes(120, 60, 20), kTitleFont);
            bundle->icons.emplace_back(place);
        }
        bundle->item_icons = {"store_icon_heart", "store_icon_moves", "store_icon_time", "store_icon_butterfly",
                              "store_icon_mouse", "store_icon_wand", "store_icon_tsy"};
        w->store_bundles.emplace_back(bundle);
    }
    w->upMask = AddSprite(go, "UpMask", "store_mask", {0, 3.6f, -1.2f})->gameObject();
    w->downMask = AddSprite(go, "DownMask", "store_mask", {0, -4.6f, -1.2f})->gameObject();
    // The power-ups submenu.
    GameObject* sub = Child(go, "Submenu", {0, 0, -0.5f});
    static const char* const subIcons[5] = {"store_icon_moves", "store_icon_mouse", "store_icon_butterfly", "store_icon_wand", "store_icon_heart"};
    for (int k = 0; k < 5; ++k) {
        UITextButton* b = AddTextButton(sub, "SubButton" + std::to_string(k), "golden_button", "", {0, 2.9f - k * 1.75f, 0});
        b->transform()->localScale = {2.0f, 1.25f, 1};
        GameObject* bg = b->gameObject();
        // The label is "Text" with a description under it; the icon at the left.
        if (GameObject* t = bg->FindChild("Text")) t->transform()->localPosition = {0.2f, 0.17f, -0.35f};
        AddText(bg, "Description", "", {0.2f, -0.2f, -0.35f}, 0.2f)->transform()->localScale = {0.5f, 0.8f, 1};
        AddSprite(bg, "Icon", subIcons[k], {-1.3f, 0, -0.3f})->transform()->localScale = {0.3f, 0.48f, 1};
        if (GameObject* t = bg->FindChild("Text")) t->transform()->localScale = {0.5f, 0.8f, 1};
        w->submenu_buttons[static_cast<size_t>(k)] = b;
    }
    w->submenu = sub;
    SetIcons(w->productIcons);
    w->dustIcons = {"store_dust_1", "store_dust_2", "store_dust_3", "store_dust_4", "store_dust_5"};
    w->back_icon = "store_icon_back";
    AddDustEffects(go, &w->dustEffect1, &w->dustEffect2, &w->dustEffect3);
    w->changeEffect = "Prefabs/StoreFlash";
    w->closeButton = AddCloseButton(go, PanelSize::Large);
    return go;
}

GameObject* BuildStorePowerUpMenu() {
    GameObject* go = GameObject::Create("StorePowerUpMenu");
    auto* w = go->AddComponent<StorePowerUpMenu>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->dimMask = AddDimMask(go);
    AddPanel(go, PanelSize::Medium);
    w->description_text = AddText(go, "Description", "", {0, 2.6f, -1}, 0.45f);
    for (int k = 0; k < 3; ++k) {
        const float x = -3.7f + k * 3.7f;
        StoreIcon* icon = AddStoreIcon(go, "StoreIcon" + std::to_string(k), {x, 0.1f, -0.5f});
        AddSprite(icon->gameObject(), "Slot", "store_slot", {0, -0.55f, 0.3f});
        w->store_icons.emplace_back(icon);
        w->store_buttons.emplace_back(AddStoreButton(go, "StoreButton" + std::to_string(k), {x, -1.85f, -1}));
    }
    SetIcons(w->productIcons);
    w->back_icon = "store_icon_back";
    AddDustEffects(go, &w->dustEffect1, &w->dustEffect2, &w->dustEffect3);
    w->closeButton = AddCloseButton(go, PanelSize::Medium);
    return go;
}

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
    w->description = AddText(go, "Description", "", {1.2f, 0.3f, -1}, 0.42f);
    w->free = AddText(go, "Free", "", {-3.3f, -1.6f, -1}, 0.4f);
    GameObject* saleBadge = Child(go, "Sale1", {3.6f, 3.2f, -1.2f});
    AddSprite(saleBadge, "Back", "store_badge", {0, 0, 0});
    w->sale = AddText(saleBadge, "Text", "", {0, 0, -0.2f}, 0.3f, Color::white(), kTitleFont);
    w->sale1 = saleBadge;
    w->sale2 = AddSprite(go, "Sale2", "store_dust_bag", {1.4f, -3.1f, -1.6f})->gameObject();
    w->saleBanner = Child(go, "SaleBanner", {0, 0, -1});
    Child(go, "bag", {0, 0, -1});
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
    ps->emissionRate = 0;
    return go;
}

bool g_registered = false;
}  // namespace

void RegisterStoreContent() {
    if (g_registered) return;
    g_registered = true;
    RegisterSprites();
    RegisterStoreSprites();
    Templates::Register(kDialogs + "StoreMenu", BuildStoreMenu);
    Templates::Register(kDialogs + "StorePowerUpMenu", BuildStorePowerUpMenu);
    Templates::Register(kDialogs + "Promo", [] { return BuildPromoSale<Promo>("store_icon_tsy"); });
    Templates::Register(kDialogs + "TheBallSale", [] { return BuildPromoSale<TheBallSale>("store_icon_wand"); });
    Templates::Register(kDialogs + "EndlessSagaSale", [] { return BuildPromoSale<EndlessSagaSale>("store_icon_bundle"); });
    Templates::Register("Prefabs/StoreFlash", BuildFlash);
    InstallStoreBindings();
    // Every boot starts with the hooks empty; the store takes them again.
    Engine::AddResetHook([] { InstallStoreBindings(); });
}
