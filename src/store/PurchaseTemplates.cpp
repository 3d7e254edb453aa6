// The templates of the lives refill, the free life, the starter-pack sale, the purchase
// confirmation and the short-of-dust notice.
#include <string>
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "store/PowerupShown.h"
#include "store/PurchaseWindows.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/templates/WindowLook.h"

using namespace WindowLook;

namespace {

// Shared start of every builder: an object named after the window class, the component, its fade
// times and the dim mask. The component is returned with its own type so the builder can fill its
// fields, while the object comes back through out.
template <class T>
T* NewWindow(GameObject** out) {
    GameObject* go = GameObject::Create(ClassNameOf<T>());
    auto* w = go->AddComponent<T>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->dimMask = AddDimMask(go);
    *out = go;
    return w;
}

// Texts are left empty here because BuyLifes::Start fills them from the locale and the price
// table. The builder only has to supply the objects and set the fields that Start reads.
GameObject* BuildBuyLifes() {
    GameObject* go = nullptr;
    auto* w = NewWindow<BuyLifes>(&go);
    AddPanel(go, PanelSize::Medium);
    GameObject* icon = AddSprite(go, "LivesIcon", "store_icon_heart", {0, 1.7f, -0.5f})->gameObject();
    icon->transform()->localScale = {1.2f, 1.2f, 1};
    w->livesIcon = icon;
    // No field is set for this text: BuyLifes::Start finds it by the name "BuyMore", so the two
    // must be renamed together.
    AddText(go, "BuyMore", "", {0, -0.2f, -1});
    w->yesButton = AddTextButton(go, "YesButton", "green_button", "", {-2.4f, -3.0f, -1});
    UITextButton* power = AddTextButton(go, "PowerButton", "golden_button", "", {2.4f, -3.0f, -1});
    // The bag is a child of the button, so its position is relative to the button and it moves and
    // hides with it.
    AddSprite(power->gameObject(), "DustBag", "store_dust_bag", {1.3f, 0, -0.4f});
    w->powerButton = power;
    UITextButton* video = AddTextButton(go, "PlayVideoButton", "blue_button", "", {0, -1.6f, -1});
    video->gameObject()->SetActive(false);
    w->playVideoButton = video;
    w->closeButton = AddCloseButton(go, PanelSize::Medium);
    return go;
}

// The button is stored as defaultButton, and ClaimLife::Start writes its caption through the
// button's child named "Text".
GameObject* BuildClaimLife() {
    GameObject* go = nullptr;
    auto* w = NewWindow<ClaimLife>(&go);
    AddPanel(go, PanelSize::Small);
    w->title = AddTitle(go, PanelSize::Small, "");
    AddSprite(go, "LifeIcon", "store_icon_heart", {0, 0.5f, -0.5f})->transform()->localScale = {1.3f, 1.3f, 1};
    w->defaultButton = AddTextButton(go, "ClaimButton", "green_button", "", {0, -2.3f, -1});
    w->closeButton = AddCloseButton(go, PanelSize::Small);
    return go;
}

// Lays out both row arrangements and a hidden stock of pictures; DynamicSale::FillRows later picks
// one arrangement and copies pictures into it. Prices, countdown and captions start empty.
GameObject* BuildDynamicSale() {
    GameObject* go = nullptr;
    auto* w = NewWindow<DynamicSale>(&go);
    AddPanel(go, PanelSize::Large);
    w->topMessage = AddTitle(go, PanelSize::Large, "");
    // Above the inset (its top at 3.75), below the ribbon.
    w->topMessageBis = AddText(go, "TopMessageBis", "", {0, 4.15f, -1}, 0.5f, Color::FromBytes(150, 85, 25), kTitleFont);
    w->timerMessage = AddText(go, "TimerMessage", "", {0, 3.1f, -1}, 0.5f);
    // The pictures the rows take, by game item.
    GameObject* sprites = Child(go, "Sprites", {0, 0, 0});
    // The power-ups wear the board buttons' pictures, as in the store.
    using PT = Powerup::Types;
    // The names are lookup keys: FillRows searches this container for the strings in its kPictures
    // table. A name changed on one side only leaves that place with its default picture.
    const std::pair<const char*, std::string> pictures[] = {
        {"Dust", "store_icon_dust"},
        {"Live", "store_icon_heart"},
        {"Move", PowerupShown::Sprite(PT::AddMoves)},
        {"Time", PowerupShown::Sprite(PT::AddTime)},
        {"Butterfly", PowerupShown::Sprite(PT::ButterflyTile)},
        {"Mouse", PowerupShown::Sprite(PT::Mibbet)},
        {"Wand", PowerupShown::Sprite(PT::WishMagicTile)},
        {"TSY", "store_icon_tsy"},
        {"Ball", PowerupShown::Sprite(PT::WishMagicTile)},
        {"EndlessMap", "store_icon_bundle"}};
    for (const auto& [name, sprite] : pictures) AddSprite(sprites, name, sprite, {0, 0, 0});
    // The container is never shown; its children only lend their sprites to the visible places.
    sprites->SetActive(false);
    w->spritesContainer = sprites;
    // The order fixes the index in itemGroups: 0 has three places and 1 has four, which is what
    // FillRows passes to SetActiveGroup.
    for (int rows : {3, 4}) {
        GameObject* group = Child(go, "Items" + std::to_string(rows), {0, 1.0f, -0.5f});
        const float step = rows == 3 ? 3.0f : 2.5f;
        for (int i = 0; i < rows; ++i) {
            // Centres the places around x = 0. Three places with step 3 stand at -3, 0 and 3; four
            // with step 2.5 stand at -3.75, -1.25, 1.25 and 3.75.
            GameObject* place = Child(group, "Item" + std::to_string(i), {(i - (rows - 1) / 2.0f) * step, 0, 0});
            // The renderer sits on the place itself and the count on a child, because FillRows
            // looks for them exactly there. The heart is a default that stays if no picture is
            // found.
            place->AddComponent<SpriteRenderer>("store_icon_heart");
            AddText(place, "Count", "", {0, -1.1f, -0.2f}, 0.55f, Color::FromBytes(120, 60, 20), kTitleFont);
        }
        // Both groups start hidden, so a pack with neither three nor four items shows no empty
        // places.
        group->SetActive(false);
        w->itemGroups.emplace_back(group);
    }
    w->oldPriceText = AddText(go, "OldPrice", "", {-2.0f, -1.4f, -1}, 0.5f, Color::FromBytes(150, 150, 150));
    w->newPriceText = AddText(go, "NewPrice", "", {1.5f, -1.4f, -1}, 0.7f, Color::FromBytes(200, 60, 40), kTitleFont);
    // The badge is a parent object, so its picture and text keep their places relative to each
    // other when it is moved.
    GameObject* badge = Child(go, "SaleBadge", {4.3f, 4.1f, -1.2f});
    AddSprite(badge, "Back", "store_badge", {0, 0, 0});
    w->saleText = AddText(badge, "Text", "", {0, 0, -0.2f}, 0.3f, Color::white(), kTitleFont);
    // Its two lines end on the inset, above the button.
    w->bottomMessage = AddText(go, "BottomMessage", "", {0, -2.35f, -1}, 0.4f);
    w->defaultButton = AddTextButton(go, "BuyButton", "green_button", "", {0, -4.1f, -1});
    w->closeButton = AddCloseButton(go, PanelSize::Large);
    return go;
}

// Title, question and price are empty until PurchaseItem::SetProduct is called. It finds "Picture"
// by name, so that name has to stay; the confirm caption is the one text set here.
GameObject* BuildPurchaseItem() {
    GameObject* go = nullptr;
    auto* w = NewWindow<PurchaseItem>(&go);
    AddPanel(go, PanelSize::Small);
    w->titleText = AddTitle(go, PanelSize::Small, "");
    // The product's picture; SetProduct fills it, and hides it for products without one.
    SpriteRenderer* picture = AddSprite(go, "Picture", "store_icon_bundle", {-2.3f, -0.5f, -0.5f});
    picture->transform()->localScale = {0.8f, 0.8f, 1};
    picture->gameObject()->SetActive(false);
    w->sureText = AddText(go, "SureText", "", {0, 1.0f, -1});
    w->priceText = AddText(go, "PriceText", "", {-0.3f, -0.5f, -1}, 0.7f, kInk, kTitleFont);
    AddSprite(go, "DustBag", "store_dust_bag", {0.9f, -0.5f, -1});
    w->defaultButton = AddTextButton(go, "ConfirmButton", "green_button", Locale::GetString("BUTTON_OK"), {0, -2.3f, -1});
    w->closeButton = AddCloseButton(go, PanelSize::Small);
    return go;
}

// PurchaseDust::SetPrice supplies the texts.
GameObject* BuildPurchaseDust() {
    GameObject* go = nullptr;
    auto* w = NewWindow<PurchaseDust>(&go);
    AddPanel(go, PanelSize::Small);
    w->titleText = AddTitle(go, PanelSize::Small, "");
    AddSprite(go, "DustBag", "store_icon_dust", {0, 1.1f, -0.5f});
    w->sureText = AddText(go, "SureText", "", {0, -0.6f, -1}, 0.45f);
    UITextButton* store = AddTextButton(go, "StoreButton", "golden_button", "", {0, -2.3f, -1});
    w->defaultButton = store;
    // SetPrice writes the caption through this reference, so it must point at the label of the
    // same button that is stored as defaultButton.
    w->buttonText = store->buttonText.get();
    w->closeButton = AddCloseButton(go, PanelSize::Small);
    return go;
}
}  // namespace

// Stores the builder functions under the dialog prefix plus the window's class name; no window is
// built at this point. A new window needs both its builder above and a line here.
void RegisterPurchaseWindowTemplates() {
    Templates::Register(kDialogs + "BuyLifes", BuildBuyLifes);
    Templates::Register(kDialogs + "ClaimLife", BuildClaimLife);
    Templates::Register(kDialogs + "DynamicSale", BuildDynamicSale);
    Templates::Register(kDialogs + "PurchaseItem", BuildPurchaseItem);
    Templates::Register(kDialogs + "PurchaseDust", BuildPurchaseDust);
}
