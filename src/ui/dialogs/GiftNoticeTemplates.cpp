/*
 * Builds the gift and reward windows in code and registers the builders under their template
 * names. A builder creates the root object, attaches the window class, adds the visible children
 * and stores those the window needs in its fields. Many texts are left empty here because the
 * window writes them when it starts. Some children are also looked up by name at run time, so
 * renaming one can silently drop an effect.
 */
#include "ui/dialogs/GiftNoticeTemplates.h"
#include <initializer_list>
#include <string>
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "store/PowerupShown.h"
#include "store/RewardManager.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "effects/ExplodeWithGravityPull.h"
#include "ui/dialogs/CouragePinRewards.h"
#include "ui/dialogs/DustTutorialWindow.h"
#include "ui/dialogs/ProgressRestoreGiftPopUp.h"
#include "ui/dialogs/YouWonFairyDust.h"
#include "ui/dialogs/FreeGiftDialog.h"
#include "ui/dialogs/RewardInfo.h"
#include "ui/dialogs/TheBallCongrats.h"
#include "ui/templates/WindowLook.h"

using namespace WindowLook;

namespace {

// title: the gift's heading key; what: the lines naming the gift.
template <class T>
GameObject* BuildGift(const char* title, const std::string& picture, const char* what) {
    // The root is named after the window class. T has to offer levelText, sureText and
    // confirmButton, as the classes derived from FreeGiftDialog do. Heading and gift text are
    // looked up while building; the button's label follows in Start.
    GameObject* go = GameObject::Create(ClassNameOf<T>());
    auto* w = go->AddComponent<T>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->autoLocalized = false;
    w->dimMask = AddDimMask(go);
    AddPanel(go, PanelSize::Medium);
    AddTitle(go, PanelSize::Medium, Locale::GetString(title));
    AddSprite(go, "Picture", picture, {0, 1.6f, -0.5f})->transform()->localScale = {1.5f, 1.5f, 1};
    w->levelText = AddText(go, "LevelText", Locale::GetWrappedString(what, 30), {0, -0.4f, -1});
    w->sureText = AddText(go, "SureText", "", {0, -1.5f, -1}, 0.45f);
    w->confirmButton = AddTextButton(go, "ConfirmButton", "green_button", "", {0, -3.1f, -1});
    return go;
}

GameObject* BuildCouragePinRewards() {
    GameObject* go = GameObject::Create("CouragePinRewards");
    auto* w = go->AddComponent<CouragePinRewards>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->dimMask = AddDimMask(go);
    GameObject* cam = Child(go, "CameraForBox", {0, 0, -16});
    (void)cam;
    // CouragePinRewards::Start finds the four children by path, for example "Background/Sparks",
    // and skips a name it can't find, so these names must stay in step with its list.
    GameObject* background = Child(go, "Background", {0, 0, 0});
    AddSprite(background, "Background1", "ui_panel_medium", {0, 0, 0});
    AddSprite(background, "Background2", "ui_inset_medium", {0, -0.2f, -0.2f});
    AddSprite(background, "Sparks", "ui_star", {-3.2f, 2.4f, -0.3f});
    AddSprite(background, "SparkGlows", "ui_star", {3.2f, 2.4f, -0.3f});
    // The notice's heading on the panel's ribbon; the chapter reward is always fairy dust, so
    // the box that flies in holds its picture.
    AddTitle(background, PanelSize::Medium, Locale::GetString("STARS_REWARD_TITLE"));
    // Two levels on purpose: the outer object holds the resting place, while the inner one is
    // moved. Start sends the inner box to local zero, which puts it at (0, 0.6, -0.5) in the
    // window.
    GameObject* transformed = Child(go, "TransformedBox", {0, 0.6f, -0.5f});
    GameObject* box = Child(transformed, "Box", {0, 0, 0});
    AddSprite(box, "Chest", "store_icon_dust", {0, 0, 0})->transform()->localScale = {1.6f, 1.6f, 1};
    w->transformedBox = transformed->transform();
    w->box = box->transform();
    GameObject* courage = Child(go, "CourageContainer", {0, 3.0f, -1});
    AddSprite(courage, "Star", "ui_star", {-1.2f, 0, 0});
    // Empty until Start copies the star total from the map's bar.
    AddText(courage, "Stars", "", {0.4f, 0, 0}, kBodyEm);
    w->courageContainer = courage->transform();
    GameObject* flying = Child(go, "ButterfliesFlying", {0, 0, -1});
    // Update looks for this component on this very object; without it the window falls back to a
    // timed flight with a single arrival.
    auto* burst = flying->AddComponent<ExplodeWithGravityPull>();
    burst->deactivateChildrenOnStart = true;
    // The five butterflies share one starting point at the parent's origin, and Update keeps that
    // parent on the star container.
    for (int i = 0; i < 5; ++i) {
        SpriteRenderer* b = AddSprite(flying, "Butterfly" + std::to_string(i), "ui_star", {0, 0, 0});
        b->color = Color::FromBytes(120, 200, 255);
        b->transform()->localScale = {0.45f, 0.45f, 1};
    }
    w->butterfliesFlying = flying->transform();
    GameObject* flash = Child(go, "SmallFlash", {0, 0, -1.2f});
    AddSprite(flash, "Flash", "ui_star", {0, 0, 0});
    // Serves as a pattern only: OnButterflyArrived copies it, activates the copy and places it
    // where the butterfly landed.
    flash->SetActive(false);
    w->smallFlash = flash;
    GameObject* message = Child(go, "MessageBox", {0, -1.8f, -1});
    AddText(message, "Text", "", {0, 0, 0}, kBodyEm);
    w->messageBox = message->transform();
    // The hint's transform is what the window keeps; Start fetches the TextMesh from the same
    // object to write the text.
    w->tapToContinueMessage = AddText(go, "TapToContinue", "", {0, -3.2f, -1}, 0.45f)->transform();
    return go;
}

// The texts and the button label start empty, so this builder fixes the layout and leaves the
// content to the window. The sprite "PowerupSprite" is not stored in a field here and can be
// reached by its name.
GameObject* BuildRewardInfo() {
    GameObject* go = GameObject::Create("RewardInfo");
    auto* w = go->AddComponent<RewardInfo>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->dimMask = AddDimMask(go);
    AddPanel(go, PanelSize::Medium);
    w->textRewardTitle = AddTitle(go, PanelSize::Medium, "");
    // The reward's row high on the inset, clear of the objective's three lines below it.
    AddSprite(go, "PowerupSprite", "ui_star", {-2.2f, 1.75f, -0.5f})->transform()->localScale = {1.1f, 1.1f, 1};
    GameObject* countBox = Child(go, "CountContainer", {-0.6f, 1.75f, -1});
    w->count = AddText(countBox, "Count", "", {0, 0, 0}, kTitleEm, kInk, kTitleFont);
    // This is the parent of the count text, so switching it off hides the number as well.
    w->count_container = countBox;
    w->textRewardProgress = AddText(go, "Progress", "", {2.2f, 1.75f, -1}, kTitleEm, kInk, kTitleFont);
    w->textRewardObjective = AddText(go, "Objective", "", {0, -0.4f, -1});
    w->textRewardObjective2 = AddText(go, "Objective2", "", {0, -1.5f, -1}, 0.45f);
    w->continueButton = AddTextButton(go, "ContinueButton", "green_button", "", {0, -3.1f, -1});
    w->closeButton = AddCloseButton(go, PanelSize::Medium);
    return go;
}

// A gift of several things shows each one's picture side by side where the single picture
// stands; its line names them. Count stands for fairy dust.
template <class T>
GameObject* BuildItemGift(const char* what, std::initializer_list<Powerup::Types> items) {
    // Reuses the single-gift layout, so heading, text and button stay alike; the star passed as
    // picture is a filler that gets hidden on the next line.
    GameObject* go = BuildGift<T>("FREE_GIFT_TITLE", "ui_star", what);
    if (GameObject* p = go->FindChild("Picture")) p->SetActive(false);
    GameObject* row = Child(go, "GiftItems", {0, 1.4f, -0.5f});
    const float step = 2.6f;
    // Centres the row around x = 0. Three items give first = -2.6 and places at -2.6, 0 and 2.6; a
    // single item lands at 0.
    const float first = -step * static_cast<float>(items.size() - 1) / 2;
    int i = 0;
    for (Powerup::Types type : items) {
        const std::string sprite = type == Powerup::Types::Count ? PowerupShown::RewardSprite(RewardManager::RewardItem::Dust)
                                                                 : PowerupShown::Sprite(type);
        GameObject* place = Child(row, "Item" + std::to_string(i), {first + step * static_cast<float>(i), 0, 0});
        AddSprite(place, "Icon", sprite, {0, 0, 0})->transform()->localScale = {1.2f, 1.2f, 1};
        ++i;
    }
    return go;
}

bool g_giftNoticeTemplatesRegistered = false;
}  // namespace

// May be called repeatedly: the flag lets the first call register and makes later ones return at
// once. Four windows bring their own registration, and the remaining five are registered here with
// builders from above.
void RegisterGiftNoticeTemplates() {
    if (g_giftNoticeTemplatesRegistered) return;
    g_giftNoticeTemplatesRegistered = true;
    TheBallCongrats::RegisterTemplate();
    DustTutorialWindow::RegisterTemplate();
    ProgressRestoreGiftPopUp::RegisterTemplate();
    YouWonFairyDust::RegisterTemplate();
    // The builder is handed over as a function, so its texts and pictures are looked up when it is
    // called and not at registration.
    Templates::Register(kDialogs + "FreePowerupsDialog",
                        [] {
                            using PT = Powerup::Types;
                            return BuildItemGift<FreePowerupsDialog>("FREE_GIFT_POWERUPS",
                                                                     {PT::Mibbet, PT::WishMagicTile, PT::ButterflyTile});
                        });
    Templates::Register(kDialogs + "FreeDustDialog",
                        [] {
                            // The fairy-dust bag, as the store, the bar and the other gifts show fairy dust.
                            return BuildGift<FreeDustDialog>(
                                "FREE_GIFT_TITLE", PowerupShown::RewardSprite(RewardManager::RewardItem::Dust), "FREE_GIFT_DUST");
                        });
    Templates::Register(kDialogs + "FreeThirdDialog",
                        [] {
                            using PT = Powerup::Types;
                            // Count comes first, so the row begins with the fairy-dust picture,
                            // followed by the two powerups.
                            return BuildItemGift<FreeThirdDialog>("FREE_GIFT_THIRD", {PT::Count, PT::AddMoves, PT::Mibbet});
                        });
    Templates::Register(kDialogs + "CouragePinRewards", BuildCouragePinRewards);
    Templates::Register(kDialogs + "RewardInfo", BuildRewardInfo);
}
