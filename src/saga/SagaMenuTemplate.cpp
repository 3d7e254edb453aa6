/*
 * Builds the map's button bar as a tree of game objects and registers its builder under the UI
 * manager's template folder. One function makes the tree with a few small helpers, hangs nearly
 * everything on a top and a bottom row object, and hands the references to the window component
 * for other code to use. No press handlers are bound here. Many parts start inactive or with empty
 * text, so whoever opens the bar has to switch them on and fill them.
 */
#include "saga/SagaMenuTemplate.h"
#include "app/text/Locale.h"
#include "app/startup/GlobalVars.h"
#include <string>
#include "effects/DustContainer.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "effects/LivesContainerScript.h"
#include "saga/SagaMenu.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/GiftNoticeTemplates.h"
#include "ui/templates/WindowLook.h"

using namespace WindowLook;

namespace {
bool g_sagaMenuTemplateRegistered = false;
// Indices 0 to 20, labelled 1 to 21. The four icon lists are filled in the same loop as the
// buttons, so a button's index is valid in each of them; keep them in step when changing this
// number.
constexpr int kChapterButtons = 21;
constexpr float kTop = 0;        // rows are placed against the screen edges when the bar fits
constexpr float kStripY = 0;

// The collider copies the size of the sprite the renderer holds, so the touch area follows the
// art. The renderer therefore has to be added first.
GameObject* ButtonObject(GameObject* parent, const std::string& name, const std::string& sprite, Vector3 at) {
    GameObject* go = Child(parent, name, at);
    SpriteRenderer* sr = go->AddComponent<SpriteRenderer>(sprite);
    go->AddComponent<BoxCollider2D>()->size = SpriteLibrary::Size(sr->sprite);
    return go;
}

// Passing true takes in inactive children as well; without it, the groups and chapter buttons
// switched off in the template would keep their old layer.
void UILayer(GameObject* go) {
    const int ui = LayerMask::NameToLayer("UI");
    go->layer = ui;
    for (Transform* t : go->transform()->GetComponentsInChildren<Transform>(true)) t->gameObject()->layer = ui;
}

// T is the button component, added once the sprite, collider and glyph text exist. Callers may
// pass a subclass of UIButton, as the heart badge does. The glyph text is requested even for an
// empty glyph, so it comes before any text a caller adds later.
template <class T>
T* RoundButton(GameObject* parent, const std::string& name, const std::string& sprite, Vector3 at,
               const std::string& glyph) {
    GameObject* go = ButtonObject(parent, name, sprite, at);
    AddText(go, "Glyph", glyph, {0, 0.05f, -0.3f}, 0.7f, Color::white(), kTitleFont);
    return go->AddComponent<T>();
}

// A switch button inside its own group object; the label is the button's first text.
UIButton* SwitchButton(GameObject* window, const char* group, const char* name, Vector3 at,
                       std::initializer_list<std::pair<const char*, const char*>> extraSprites) {
    // The group carries the place and the button stands at the group's origin, so moving or hiding
    // the group takes the button along.
    GameObject* g = Child(window, group, at);
    GameObject* go = ButtonObject(g, name, "SagaMenu/Switch", {0, 0, 0});
    AddText(go, "Label", "", {0, 0.02f, -0.4f}, 0.5f, Color::white(), kTitleFont)->maxWidth = 3.0f;   // the switch is 3.4 wide
    // Each extra sprite lies at -0.1, between the switch face and the label at -0.4, and starts
    // hidden so that the plain switch shows until one is chosen.
    for (auto [child, sprite] : extraSprites) {
        GameObject* s = Child(go, child, {0, 0, -0.1f});
        s->AddComponent<SpriteRenderer>(sprite);
        s->SetActive(false);
    }
    return go->AddComponent<UIButton>();
}

GameObject* BuildSagaMenu() {
    GameObject* go = GameObject::Create("SagaMenu");
    auto* w = go->AddComponent<SagaMenu>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->slide = false;

    // Top row.
    GameObject* topRow = Child(go, "TopRow", {0, 6.05f, 0});
    GameObject* bottomRow = Child(go, "BottomRow", {0, -6.1f, 0});
    w->buttonOptions = AddTextButton(topRow, "ButtonOptions", "golden_button_smaller", "Menu", {-4.9f, kTop, -1});
    w->buttonOptions->transform()->localScale = {0.7f, 0.9f, 1};
    // In other runs the reference stays empty, so code that uses this button must test it first.
    if (GlobalVars::developerMode) {
        w->buttonUnlockNext = AddTextButton(topRow, "ButtonUnlockNext", "golden_button_smaller", "Unlock", {-4.9f, kTop - 1.3f, -1});
        w->buttonUnlockNext->transform()->localScale = {0.7f, 0.9f, 1};
    }

    // The heart badge: lives never run out, so it shows the infinity sign and takes no touches.
    auto* lives = RoundButton<LivesContainerScript>(topRow, "ButtonLives", "SagaMenu/Lives", {-2.2f, kTop, -1}, "");
    GameObject* circle = Child(lives->gameObject(), "Circle", {0, 0, 0});
    AddText(circle, "LivesText", "\xE2\x88\x9E", {0, 0.02f, -0.4f}, 0.6f, Color::white(), kTitleFont);
    GameObject* timer = Child(lives->gameObject(), "TimerContainer", {0, -1.0f, -0.3f});
    AddText(timer, "Timer", "", {0, 0, 0}, 0.35f);
    GameObject* plus = Child(lives->gameObject(), "plus", {0.65f, -0.55f, -0.4f});
    AddText(plus, "Plus", "+", {0, 0, 0}, 0.5f, Color::white(), kTitleFont);
    w->buttonLives = lives;

    auto* dust = RoundButton<UIButton>(topRow, "ButtonFairyDust", "SagaMenu/Dust", {0.6f, kTop, -1}, "");
    // The 0.1 in depth puts the pill behind the round button. The counter component sits on the
    // pill and is given both the text and the button's object.
    GameObject* pill = Child(dust->gameObject(), "Counter", {1.5f, 0, 0.1f});
    pill->AddComponent<SpriteRenderer>("SagaMenu/Pill");
    auto* counter = pill->AddComponent<DustContainer>();
    counter->text = AddText(pill, "DustText", "0", {0.2f, 0, -0.3f}, 0.45f, Color::white(), kTitleFont);
    counter->button = dust->gameObject();
    DustContainer::BuildTutorialLook(pill);
    w->dustText = counter->text;
    w->buttonFairyDust = dust;

    // Clear of the dust counter's pill (which reaches 2.9 past the dust button), short of the wheel.
    auto* courage = RoundButton<UIButton>(topRow, "ButtonCourage", "SagaMenu/Stars", {4.25f, kTop, -1}, "");
    AddSprite(courage->gameObject(), "Star", "ui_star", {0, 0.05f, -0.2f})->transform()->localScale = {0.8f, 0.8f, 1};
    w->starsText = AddText(courage->gameObject(), "StarsText", "", {0, -1.0f, -0.3f}, 0.45f, Color::white(), kTitleFont);
    w->buttonCourage = courage;

    // Button, text and icon are siblings under this group, so the whole wheel is shown or hidden
    // through the button's parent, not through the button.
    GameObject* spin = Child(topRow, "DailySpin", {5.9f, kTop, -1});
    auto* spinButton = RoundButton<UIButton>(spin, "ButtonDailySpin", "SagaMenu/Spin", {0, 0, 0}, "");
    GameObject* spinText = Child(spin, "Text", {0, -1.0f, -0.3f});
    AddText(spinText, "Label", "", {0, 0, 0}, 0.4f, Color::white(), kTitleFont);
    GameObject* icon = Child(spin, "Icon", {0, 0, -0.3f});
    // The locked look brings its own label, which lands at (0, -1.0, -0.3) in the group, exactly
    // where the other label is. The two would overlap if both were filled and shown.
    GameObject* v2 = Child(icon, "Variant2", {0, 0, 0});
    // On the wheel's right side, below its top: the bar's top corner would cut it off there.
    AddSprite(v2, "Lock", "SagaMenu/ChapterLocked", {0.5f, 0.15f, -0.1f});
    AddText(Child(v2, "Text", {0, -1.0f, 0}), "Label", "", {0, 0, 0}, 0.4f, Color::white(), kTitleFont);
    // Active in the template: the bar's start keeps it only past the wheel's level.
    w->buttonDailySpin = spinButton;

    // Offers, hidden until something is on sale.
    auto* promo = RoundButton<UIButton>(topRow, "ButtonPromo", "SagaMenu/Round", {5.9f, -2.45f, -1}, "%");
    w->promoText = AddText(promo->gameObject(), "PromoText", "", {0, -0.95f, -0.3f}, 0.4f, Color::white(), kTitleFont);
    w->promoTime = AddText(promo->gameObject(), "PromoTime", "", {0, -1.4f, -0.3f}, 0.35f, Color::white());
    w->buttonPromo = promo;
    // Stands 2.2 below the promo button, whose time line is at -2.45 - 1.4 = -3.85, still 0.8
    // above this button's centre.
    auto* sale = RoundButton<UIButton>(topRow, "ButtonDynamicSale", "SagaMenu/Round", {5.9f, -4.65f, -1}, "$");
    w->dynamicSaleText = AddText(sale->gameObject(), "SaleText", "", {0, -0.95f, -0.3f}, 0.4f, Color::white(), kTitleFont);
    w->dynamicSaleTime = AddText(sale->gameObject(), "SaleTime", "", {0, -1.4f, -0.3f}, 0.35f, Color::white());
    w->buttonDynamicSale = sale;

    // The saga switches.
    w->theBallButton = SwitchButton(bottomRow, "BallGroup", "TheBallButton", {-4.4f, 2.45f, -1}, {{"OtherSprite", "SagaMenu/SwitchOther"}});
    w->endlessSagaButton = SwitchButton(bottomRow, "EndlessGroup", "EndlessSagaButton", {0, 2.45f, -1},
                                        {{"BallSprite", "SagaMenu/SwitchBall"}, {"MainStorySprite", "SagaMenu/SwitchMain"}});
    w->anniversaryButton = SwitchButton(bottomRow, "AnniversaryGroup", "AnniversaryButton", {4.4f, 2.45f, -1}, {});
    w->anniversaryTime = AddText(w->anniversaryButton->gameObject(), "Time", "", {0, -0.8f, -0.3f}, 0.35f, Color::white());
    // Takes the first text found under the button. That is the label, because SwitchButton adds it
    // before the time text is made; a text put ahead of it would be picked instead.
    w->anniversaryText = w->anniversaryButton->gameObject()->GetComponentInChildren<TextMesh>(true);
    if (TextMesh* label = w->anniversaryText.get()) label->text = Locale::GetString("PARTY_BUTTON");
    // The groups are switched off, not the buttons, so showing a switch means activating its
    // parent.
    for (UIButton* b : {w->theBallButton.get(), w->endlessSagaButton.get(), w->anniversaryButton.get()})
        b->transform()->parent()->gameObject()->SetActive(false);

    // The chapter strip.
    GameObject* bg = Child(bottomRow, "ChapterButtonsBackGround", {0, kStripY, -0.8f});
    bg->AddComponent<SpriteRenderer>("SagaMenu/Strip");
    bg->SetActive(false);
    w->chapterButtonsBackGround = bg;
    // The buttons and the title are the strip's children: they show and hide with it.
    GameObject* strip = Child(bg, "ChapterButtons", {0, 0, -0.2f});
    for (int i = 0; i < kChapterButtons; ++i) {
        // Eleven places 1.1 apart, from -5.5 to 5.5. The remainder makes buttons 11 to 20 reuse
        // the first ten: button 12 goes to -5.5 + 1.1 = -4.4, the place of button 1. Only one of
        // the two sets can be shown at a time.
        GameObject* b = ButtonObject(strip, "Chapter" + std::to_string(i), "SagaMenu/Chapter", {-5.5f + 1.1f * (i % 11), 0, 0});
        AddText(b, "Number", std::to_string(i + 1), {0, 0.02f, -0.3f}, 0.4f, Color::white(), kTitleFont);
        w->chapterButtons.emplace_back(b->AddComponent<UIButton>());
        b->SetActive(false);
        w->chapterIcons.push_back("SagaMenu/Chapter");
        w->chapterIconsLocked.push_back("SagaMenu/ChapterLocked");
        w->chapterIconsLockedSelected.push_back("SagaMenu/ChapterLockedSelected");
        w->chapterIconsSelected.push_back("SagaMenu/ChapterSelected");
    }
    w->chapterNumbers = AddText(bg, "ChapterTitle", "", {0, 1.05f, -0.2f}, 0.55f, Color::white(), kTitleFont);
    w->buttonPrevChapter = AddTextButton(bottomRow, "ButtonPrevChapter", "golden_button_smaller", "<", {-6.6f, kStripY, -1});
    w->buttonNextChapter = AddTextButton(bottomRow, "ButtonNextChapter", "golden_button_smaller", ">", {6.6f, kStripY, -1});
    // The arrows hang on the bottom row, not on the strip, so hiding the strip does not hide them
    // and they need switching off themselves.
    w->buttonPrevChapter->gameObject()->SetActive(false);
    w->buttonNextChapter->gameObject()->SetActive(false);
    // Has to stay last, since a child added afterwards would miss the layer.
    UILayer(go);
    return go;
}
}  // namespace

void RegisterMapReturnContent() {
    // Repeat calls end here, so the bar and the gift notices are registered once. What is handed
    // over is the builder function, not a finished bar.
    if (g_sagaMenuTemplateRegistered) return;
    g_sagaMenuTemplateRegistered = true;
    Templates::Register(std::string(UIManager::kTemplateFolder) + "/SagaMenu", BuildSagaMenu);
    RegisterGiftNoticeTemplates();
}
