#include "ui/menus/MenuTemplates.h"
#include <string>
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/UIButton.h"
#include "ui/buttons/UITextButton.h"
#include "ui/menus/ExitAppConfirm.h"
#include "ui/menus/ExitConfirm.h"
#include "ui/menus/InGameMenu.h"
#include "ui/menus/LostLife.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/OptionsMenu1.h"
#include "ui/menus/OptionsMenu2.h"
#include "ui/menus/RetryConfirm.h"
#include "ui/menus/SureExit.h"
#include "ui/templates/WindowLook.h"

using namespace WindowLook;

namespace {

// A window root at the origin with its class's component and the shared timings.
template <class T>
T* Root(const char* name, GameObject*& root) {
    root = GameObject::Create(name);
    T* w = root->AddComponent<T>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    return w;
}

void Register(const char* name, GameObject* (*build)()) {
    Templates::Register(std::string(kDialogs) + name, build);
}

// The grey of a disabled music label (the class default is on the 0-255 numbers).
constexpr Color kDisabledLabel{0.55f, 0.55f, 0.55f, 1};

GameObject* BuildMainMenu() {
    GameObject* root;
    MainMenu* w = Root<MainMenu>("MainMenu", root);
    w->autoLocalized = true;
    w->buttonPlay = AddTextButton(root, "ButtonPlay", "golden_button", "MENU_PLAY", {0, -3.2f, -1});
    w->buttonPlay->transform()->localScale = Vector3(1.35f, 1.35f, 1);
    w->buttonOptions = AddTextButton(root, "ButtonOptions", "blue_button", "MENU_OPTIONS", {0, -5.3f, -1});
    w->buttonMoreVessar = AddTextButton(root, "ButtonMoreVessar", "green_button", "MORE_GAMES", {4.5f, -5.3f, -1});
    w->buttonTestRestoreProgress = AddTextButton(root, "ButtonTestRestore", "green_button", "RESTORE_PROGRESS", {-4.5f, -5.3f, -1});
    return root;
}

// A column of buttons standing on a window's inner panel: centred on `middle`, `step` apart,
// each at `scale` of the standard button so the column keeps within the panel.
template <class... B>
void StackMenuColumn(float middle, float step, float scale, B*... buttons) {
    const float count = static_cast<float>(sizeof...(buttons));
    float y = middle + (count - 1) / 2 * step;
    for (UITextButton* b : {static_cast<UITextButton*>(buttons)...}) {
        b->transform()->localPosition.y = y;
        b->transform()->localScale = {scale, scale, 1};
        y -= step;
    }
}

// A menu has no buttons under its inner panel: the inset is stretched down over the lower part
// of the panel, to a margin above its bottom edge, and the column is spread over it. Returns
// the inset's new middle and height (the template's own when it has no inset).
struct InsetSpan {
    float middle, height;
};
InsetSpan StretchInsetDown(GameObject* root, PanelSize size, float insetTop, float insetHeight) {
    constexpr float kBottomMargin = 0.9f;
    const float bottom = -PanelExtent(size).y / 2 + kBottomMargin;
    const float height = insetTop - bottom;
    GameObject* inset = root->FindChild("Inset");
    if (!inset || insetHeight <= 0 || height <= insetHeight) return {insetTop - insetHeight / 2, insetHeight};
    Transform* t = inset->transform();
    t->localScale = {t->localScale.x, t->localScale.y * height / insetHeight, t->localScale.z};
    t->localPosition.y = insetTop - height / 2;
    return {insetTop - height / 2, height};
}

// Sound, music, how to play and about; the title options also carry the platform buttons
// it hides, the map options a Home button.
template <class T>
T* OptionsBase(const char* name, GameObject*& root, PanelSize size) {
    T* w = Root<T>(name, root);
    w->autoLocalized = true;
    w->colorDisabled = kDisabledLabel;
    AddPanel(root, size);
    AddTitle(root, size, "OPTIONS");
    w->closeButton = AddCloseButton(root, size);
    return w;
}

GameObject* BuildOptionsMenu1() {
    GameObject* root;
    OptionsMenu1* w = OptionsBase<OptionsMenu1>("OptionsMenu1", root, PanelSize::Medium);
    // Laid out with the two platform rows on top; the set-up hides them and closes up.
    w->buttonGooglePlay = AddTextButton(root, "ButtonGooglePlay", "green_button", "GOOGLE_PLAY", {0, 4.2f, -1});
    w->buttonRestorePurchases = AddTextButton(root, "ButtonRestore", "green_button", "RESTORE_IAP_BUTTON", {0, 3.45f, -1});
    w->buttonSFX = AddTextButton(root, "ButtonSound", "blue_button", "SOUND", {0, 0, -1});
    w->buttonMusic = AddTextButton(root, "ButtonMusic", "blue_button", "MUSIC", {0, 0, -1});
    w->buttonHowToPlay = AddTextButton(root, "ButtonHowToPlay", "golden_button", "HOW_TO_PLAY", {0, 0, -1});
    w->buttonAbout = AddTextButton(root, "ButtonAbout", "golden_button", "ABOUT", {0, 0, -1});
    // The four stand on the inner panel (4.6 tall about y 0.45, stretched down over the panel)
    // once the two platform rows are hidden and the column has closed up by 1.25.
    constexpr float kClosingUp = 1.25f, kStep = 1.45f;
    const InsetSpan inset = StretchInsetDown(root, PanelSize::Medium, 0.45f + 4.6f / 2, 4.6f);
    StackMenuColumn(inset.middle + kClosingUp, kStep, 0.78f, w->buttonSFX.get(), w->buttonMusic.get(),
                    w->buttonHowToPlay.get(), w->buttonAbout.get());
    w->buttonToggleNotifications = AddTextButton(root, "ButtonNotifications", "green_button", "", {0, -3.5f, -1});
    w->buttonToggleNotifications->gameObject()->SetActive(false);
    return root;
}

GameObject* BuildOptionsMenu2() {
    GameObject* root;
    OptionsMenu2* w = OptionsBase<OptionsMenu2>("OptionsMenu2", root, PanelSize::Large);
    w->buttonSFX = AddTextButton(root, "ButtonSound", "blue_button", "SOUND", {0, 0, -1});
    w->buttonMusic = AddTextButton(root, "ButtonMusic", "blue_button", "MUSIC", {0, 0, -1});
    w->buttonHowToPlay = AddTextButton(root, "ButtonHowToPlay", "golden_button", "HOW_TO_PLAY", {0, 0, -1});
    w->buttonAbout = AddTextButton(root, "ButtonAbout", "golden_button", "ABOUT", {0, 0, -1});
    w->buttonHome = AddTextButton(root, "ButtonHome", "green_button", "HOME", {0, 0, -1});
    // Five on the inner panel (6.6 tall about y 0.45, stretched down over the panel), as in the
    // pause menu.
    const InsetSpan inset = StretchInsetDown(root, PanelSize::Large, 0.45f + 6.6f / 2, 6.6f);
    StackMenuColumn(inset.middle, 1.55f, 0.86f, w->buttonSFX.get(), w->buttonMusic.get(), w->buttonHowToPlay.get(),
                    w->buttonAbout.get(), w->buttonHome.get());
    return root;
}

GameObject* BuildExitAppConfirm() {
    GameObject* root;
    ExitAppConfirm* w = Root<ExitAppConfirm>("ExitAppConfirm", root);
    AddPanel(root, PanelSize::Small);
    w->quitText = AddText(root, "QuitText", "", {0, 1.2f, -1});
    // The buttons below the inset (its bottom at -1.5), as in the quit question.
    w->yesButton = AddTextButton(root, "ButtonYes", "green_button", "", {-2.2f, -2.45f, -1});
    w->noButton = AddTextButton(root, "ButtonNo", "golden_button", "", {2.2f, -2.45f, -1});
    return root;
}

GameObject* BuildSureExit() {
    GameObject* root;
    SureExit* w = Root<SureExit>("SureExit", root);
    AddPanel(root, PanelSize::Small);
    // The four lines of the question on the inset, the buttons below it.
    w->sureText = AddText(root, "SureText", "", {0, 0.25f, -1});
    w->defaultButton = AddTextButton(root, "ButtonYes", "green_button", "", {-2.2f, -2.45f, -1});
    w->closeButton = AddTextButton(root, "ButtonNo", "golden_button", "", {2.2f, -2.45f, -1});
    return root;
}

GameObject* BuildInGameMenu() {
    GameObject* root;
    InGameMenu* w = Root<InGameMenu>("InGameMenu", root);
    w->colorDisabled = kDisabledLabel;
    AddPanel(root, PanelSize::Large);
    AddTitle(root, PanelSize::Large, "")->gameObject()->name = "TextLevelName";
    w->title = AddText(root, "LevelTitle", "", {0, 4.15f, -1});
    w->closeButton = AddCloseButton(root, PanelSize::Large);
    // Five buttons in a column on the inner panel (6.6 tall about y 0.45, stretched down over the
    // panel): a little smaller than the standard button, so the column keeps within it.
    w->buttonContinue = AddTextButton(root, "ButtonContinue", "green_button", "", {0, 0, -1});
    w->buttonSFX = AddTextButton(root, "ButtonSound", "blue_button", "", {0, 0, -1});
    w->buttonMusic = AddTextButton(root, "ButtonMusic", "blue_button", "", {0, 0, -1});
    w->buttonRetryLevel = AddTextButton(root, "ButtonRetry", "golden_button", "", {0, 0, -1});
    w->buttonExitGame = AddTextButton(root, "ButtonExit", "golden_button", "", {0, 0, -1});
    const InsetSpan inset = StretchInsetDown(root, PanelSize::Large, 0.45f + 6.6f / 2, 6.6f);
    StackMenuColumn(inset.middle, 1.55f, 0.86f, w->buttonContinue.get(), w->buttonSFX.get(), w->buttonMusic.get(),
                    w->buttonRetryLevel.get(), w->buttonExitGame.get());
    return root;
}

GameObject* BuildExitConfirm() {
    GameObject* root;
    ExitConfirm* w = Root<ExitConfirm>("ExitConfirm", root);
    AddPanel(root, PanelSize::Medium);
    w->levelText = AddTitle(root, PanelSize::Medium, "");
    w->closeButton = AddCloseButton(root, PanelSize::Medium);
    w->sureText = AddText(root, "SureText", "", {0, 1.6f, -1});
    w->powerupIcon = AddSprite(root, "PowerupIcon", "", {0, 0.2f, -1});
    w->loseLifeText = AddText(root, "LoseLifeText", "", {0, -0.6f, -1});
    // Below the inset (its bottom at -1.85), not across its edge.
    w->confirmButton = AddTextButton(root, "ButtonConfirm", "golden_button", "", {0, -2.75f, -1});
    return root;
}

GameObject* BuildRetryConfirm() {
    GameObject* root;
    RetryConfirm* w = Root<RetryConfirm>("RetryConfirm", root);
    AddPanel(root, PanelSize::Medium);
    w->levelText = AddTitle(root, PanelSize::Medium, "");
    w->closeButton = AddCloseButton(root, PanelSize::Medium);
    w->sureText = AddText(root, "SureText", "", {0, 1.4f, -1});
    w->loseLifeText = AddText(root, "LoseLifeText", "", {0, -0.2f, -1});
    w->confirmButton = AddTextButton(root, "ButtonConfirm", "golden_button", "", {0, -2.75f, -1});
    return root;
}

GameObject* BuildLostLife() {
    GameObject* root;
    LostLife* w = Root<LostLife>("LostLife", root);
    w->duration = 1.5f;
    AddPanel(root, PanelSize::Small);
    w->messageText = AddText(root, "MessageText", "", {0, 0, -1}, kTitleEm);
    return root;
}
}  // namespace

void RegisterMenuTemplates() {
    Register("MainMenu", BuildMainMenu);
    Register("OptionsMenu1", BuildOptionsMenu1);
    Register("OptionsMenu2", BuildOptionsMenu2);
    Register("ExitAppConfirm", BuildExitAppConfirm);
    Register("SureExit", BuildSureExit);
    Register("InGameMenu", BuildInGameMenu);
    Register("ExitConfirm", BuildExitConfirm);
    Register("RetryConfirm", BuildRetryConfirm);
    Register("LostLife", BuildLostLife);
    RegisterScrollTextTemplates();
}
