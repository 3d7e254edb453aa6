#include "ui/dialogs/GiftNoticeTemplates.h"
#include <string>
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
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
GameObject* BuildGift(const char* title, const char* picture, const char* what) {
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
    GameObject* background = Child(go, "Background", {0, 0, 0});
    AddSprite(background, "Background1", "ui_panel_medium", {0, 0, 0});
    AddSprite(background, "Background2", "ui_inset_medium", {0, -0.2f, -0.2f});
    AddSprite(background, "Sparks", "ui_star", {-3.2f, 2.4f, -0.3f});
    AddSprite(background, "SparkGlows", "ui_star", {3.2f, 2.4f, -0.3f});
    GameObject* transformed = Child(go, "TransformedBox", {0, 0.6f, -0.5f});
    GameObject* box = Child(transformed, "Box", {0, 0, 0});
    AddSprite(box, "Chest", "golden_button", {0, 0, 0})->transform()->localScale = {0.9f, 1.6f, 1};
    w->transformedBox = transformed->transform();
    w->box = box->transform();
    GameObject* courage = Child(go, "CourageContainer", {0, 3.0f, -1});
    AddSprite(courage, "Star", "ui_star", {-1.2f, 0, 0});
    AddText(courage, "Stars", "", {0.4f, 0, 0}, kBodyEm);
    w->courageContainer = courage->transform();
    GameObject* flying = Child(go, "ButterfliesFlying", {0, 0, -1});
    auto* burst = flying->AddComponent<ExplodeWithGravityPull>();
    burst->deactivateChildrenOnStart = true;
    for (int i = 0; i < 5; ++i) {
        SpriteRenderer* b = AddSprite(flying, "Butterfly" + std::to_string(i), "ui_star", {0, 0, 0});
        b->color = Color::FromBytes(120, 200, 255);
        b->transform()->localScale = {0.45f, 0.45f, 1};
    }
    w->butterfliesFlying = flying->transform();
    GameObject* flash = Child(go, "SmallFlash", {0, 0, -1.2f});
    AddSprite(flash, "Flash", "ui_star", {0, 0, 0});
    flash->SetActive(false);
    w->smallFlash = flash;
    GameObject* message = Child(go, "MessageBox", {0, -1.8f, -1});
    AddText(message, "Text", "", {0, 0, 0}, kBodyEm);
    w->messageBox = message->transform();
    w->tapToContinueMessage = AddText(go, "TapToContinue", "", {0, -3.2f, -1}, 0.45f)->transform();
    return go;
}

GameObject* BuildRewardInfo() {
    GameObject* go = GameObject::Create("RewardInfo");
    auto* w = go->AddComponent<RewardInfo>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->dimMask = AddDimMask(go);
    AddPanel(go, PanelSize::Medium);
    w->textRewardTitle = AddTitle(go, PanelSize::Medium, "");
    AddSprite(go, "PowerupSprite", "ui_star", {-2.2f, 1.3f, -0.5f})->transform()->localScale = {1.3f, 1.3f, 1};
    GameObject* countBox = Child(go, "CountContainer", {-0.6f, 1.3f, -1});
    w->count = AddText(countBox, "Count", "", {0, 0, 0}, kTitleEm, kInk, kTitleFont);
    w->count_container = countBox;
    w->textRewardProgress = AddText(go, "Progress", "", {2.2f, 1.3f, -1}, kTitleEm, kInk, kTitleFont);
    w->textRewardObjective = AddText(go, "Objective", "", {0, -0.3f, -1});
    w->textRewardObjective2 = AddText(go, "Objective2", "", {0, -1.5f, -1}, 0.45f);
    w->continueButton = AddTextButton(go, "ContinueButton", "green_button", "", {0, -3.1f, -1});
    w->closeButton = AddCloseButton(go, PanelSize::Medium);
    return go;
}

bool g_giftNoticeTemplatesRegistered = false;
}  // namespace

void RegisterGiftNoticeTemplates() {
    if (g_giftNoticeTemplatesRegistered) return;
    g_giftNoticeTemplatesRegistered = true;
    TheBallCongrats::RegisterTemplate();
    DustTutorialWindow::RegisterTemplate();
    ProgressRestoreGiftPopUp::RegisterTemplate();
    YouWonFairyDust::RegisterTemplate();
    Templates::Register(kDialogs + "FreePowerupsDialog",
                        [] { return BuildGift<FreePowerupsDialog>("FREE_GIFT_TITLE", "ui_star", "FREE_GIFT_POWERUPS"); });
    Templates::Register(kDialogs + "FreeDustDialog",
                        [] { return BuildGift<FreeDustDialog>("FREE_GIFT_TITLE", "ui_star", "FREE_GIFT_DUST"); });
    Templates::Register(kDialogs + "FreeThirdDialog",
                        [] { return BuildGift<FreeThirdDialog>("FREE_GIFT_TITLE", "ui_star", "FREE_GIFT_THIRD"); });
    Templates::Register(kDialogs + "CouragePinRewards", BuildCouragePinRewards);
    Templates::Register(kDialogs + "RewardInfo", BuildRewardInfo);
}
