/*
 * Builds the windows that close a level and the prince's two particle effects in code, and
 * registers each builder under the path by which it is looked up. A dialog builder starts from
 * LevelEndRoot, hangs panel, texts, pictures and buttons below the root, and stores in the
 * dialog's fields the pieces it will fill or bind. Pieces that get no field can be reached only by
 * their object name or place in the tree, so those names are not free to change. Positions are
 * relative to the parent, and a smaller z lies nearer the viewer.
 */
#include "ui/dialogs/LevelEndTemplates.h"
#include <string>
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/LevelComplete.h"
#include "ui/dialogs/LevelFailed.h"
#include "ui/dialogs/LevelFailedAnniversary.h"
#include "ui/dialogs/UsePowerUpTutorial.h"
#include "ui/dialogs/UsePowerup.h"
#include "ui/templates/WindowLook.h"

using namespace WindowLook;

namespace {


// Makes the root object, named after the dialog class, and puts the dialog component on it. The
// caller gets both: the object through the reference, to hang children on, and the component as
// the result, to fill its fields.
template <class T>
T* LevelEndRoot(GameObject*& go) {
    go = GameObject::Create(ClassNameOf<T>());
    T* w = go->AddComponent<T>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->dimMask = AddDimMask(go);
    return w;
}

// Sets the layer on the object and, by recursion, on whatever hangs below it at the time of the
// call. A child attached later keeps its own layer, so call this once the object is complete.
void OnUiLayer(GameObject* go) {
    go->layer = LayerMask::NameToLayer("UI");
    for (Transform* c : go->transform()->children()) OnUiLayer(c->gameObject());
}

// The round X of the panel's corner as a text button, for windows that bind it themselves.
UITextButton* AddCornerX(GameObject* window, PanelSize size) {
    // The panel is centred on the window's origin, so half its extent is its corner; the X sits
    // 0.25 inside that. An extent of 10 by 8 would put it at (4.75, 3.75). Its z of -1.5 keeps it
    // in front of the content at -1.
    const Vector2 e = PanelExtent(size);
    GameObject* go = Child(window, "XButton", {e.x / 2 - 0.25f, e.y / 2 - 0.25f, -1.5f});
    go->AddComponent<SpriteRenderer>("ui_close_button");
    go->AddComponent<CircleCollider2D>()->radius = 0.6f;
    auto* b = go->AddComponent<UITextButton>();
    OnUiLayer(go);
    return b;
}

// A power-up badge: a plate, the picture and a number in a little disc at its corner.
void AddBadge(GameObject* window, Vector3 at, Ref<SpriteRenderer>& picture, Ref<TextMesh>& number) {
    // Plate, picture, disc and number each step 0.1 nearer than the one before, so they cover each
    // other in that order. The picture and the empty number are placeholders: the dialog sets both
    // through the two references handed back here.
    GameObject* badge = Child(window, "PowerBadge", at);
    AddSprite(badge, "Plate", "end_badge_plate", {0, 0, 0});
    picture = AddSprite(badge, "PowerIcon", "end_add_moves", {0, 0, -0.1f});
    AddSprite(badge, "CountDisc", "end_badge_disc", {1.0f, 0.95f, -0.2f});
    number = AddText(badge, "PowerCount", "", {1.0f, 0.95f, -0.3f}, 0.5f, Color::white(), kTitleFont);
}

// Changes the title's font size without changing the product of fontSize and characterSize, so the
// title stays as large as AddTitle made it. For example, going from 50 to 100 turns a
// characterSize of 0.1 into 0.05.
TextMesh* RibbonTitle(GameObject* go, PanelSize size, const char* name, int fontSize) {
    TextMesh* t = AddTitle(go, size, "");
    t->gameObject()->name = name;
    // This needs the old fontSize, so it must come before the next assignment. The cast keeps the
    // division from dropping its fraction.
    t->characterSize *= t->fontSize / static_cast<float>(fontSize);
    t->fontSize = fontSize;
    return t;
}

// Adds a single short burst that stays still until someone plays it; a caller that wants it to
// start by itself sets playOnAwake afterwards. At 60 particles a second for 0.25 seconds, one
// burst gives about 15.
ParticleSystem* AddBurst(GameObject* parent, const char* name, Color color, float size) {
    GameObject* p = Child(parent, name, {0, 0, 0});
    auto* ps = p->AddComponent<ParticleSystem>();
    ps->sprite = "ui_star";
    ps->loop = false;
    ps->duration = 0.25f;
    ps->playOnAwake = false;
    ps->startSize = size;
    ps->startSpeed = 3.5f;
    ps->startLifetime = 0.7f;
    ps->emissionRate = 60;
    ps->startColor = color;
    ps->sizeOverLifetimeEnd = 0.2f;
    return ps;
}

// --- level complete ---

GameObject* BuildLevelComplete() {
    GameObject* go;
    auto* w = LevelEndRoot<LevelComplete>(go);
    AddPanel(go, PanelSize::Large);
    RibbonTitle(go, PanelSize::Large, "TextLevelName", 96);
    w->winMessage = AddText(go, "WinMessage", "", {0, 3.05f, -1}, 0.75f, Color::FromBytes(150, 85, 25), kTitleFont);
    GameObject* stars = Child(go, "StarContainer", {0, 1.05f, -1});
    // The stars stand at x -2.5, 0 and 2.5, the middle one raised by 0.35. The outer two are
    // turned by 12 and -12 degrees, so they lean outwards, and the z steps of 0.1 settle which one
    // is on top where they overlap.
    for (int i = 0; i < 3; ++i) {
        SpriteRenderer* s = AddSprite(stars, "Star" + std::to_string(i), "end_star_empty",
                                      {(i - 1) * 2.5f, i == 1 ? 0.35f : 0, -0.1f * i});
        s->transform()->localScale = {2.1f, 2.1f, 1};
        s->transform()->localEulerAngles = {0, 0, (i - 1) * -12.0f};
    }
    // Centred on the star row but two units nearer, so the sparks fly in front of the stars. Both
    // bursts hang below one object, which lets them be moved together to the star being earned.
    GameObject* burst = Child(go, "StarBurst", {0, 1.05f, -3});
    AddBurst(burst, "Sparks", Color::FromBytes(255, 235, 120), 0.35f);
    AddBurst(burst, "Glints", Color::white(), 0.2f);
    w->fullStar = "end_star_full";
    w->emptyStar = "end_star_empty";
    AddText(go, "TextScore", "", {0, -1.25f, -1}, 0.65f, kInk, kTitleFont);
    w->powerupIcon = AddSprite(go, "PowerupIcon", "", {0, -2.2f, -1});
    w->powerupRewarded = AddText(go, "PowerupRewarded", "", {0, -3.0f, -1}, 0.45f);
    GameObject* dust = AddSprite(go, "EarnDust", "end_fairy_dust", {-4.6f, -4.2f, -1})->gameObject();
    w->earnDust = dust;
    // The amount is a child of the dust picture, so moving or hiding earnDust takes its text
    // along.
    w->earnDustText = AddText(dust, "EarnDustText", "", {0.9f, 0, -0.1f}, 0.45f);
    w->facebookButton = AddTextButton(go, "FacebookButton", "blue_button", "Share", {-2.6f, -4.15f, -1});
    w->continueButton = AddTextButton(go, "ContinueButton", "green_button", "Continue", {0, -4.15f, -1});
    w->closeButton = AddCloseButton(go, PanelSize::Large);

    // The fairy-dust tutorial, in front of the rest, which fades out behind it.
    GameObject* tut = Child(go, "FairyDustTutorialParent", {0, 0, -3});
    w->fairyDustTutorialParent = tut;
    // The dimming stays while the rest of the window fades out behind the tutorial.
    w->dimMask->transform()->SetParent(tut->transform(), false);
    // The tutorial's parent is at z -3, so a local z of 8 puts the mask at 5, behind the window's
    // parts at -1 as well as the tutorial's own. Because the mask now hangs here, switching off
    // the whole parent would take the dimming with it.
    w->dimMask->transform()->localPosition = {0, 0, 8};
    w->fairyDustBubbles = AddSprite(tut, "Bubbles", "end_bubble", {1.5f, 0.7f, 0})->gameObject();
    w->fairyDustTutorial = AddSprite(tut, "Picture", "end_dust_pin", {-3.4f, 0.2f, -0.1f})->gameObject();
    // On the bubble's round body, a little right of its middle (the tail takes its left).
    w->fairyDustText = AddText(tut, "FairyDustText", "", {1.7f, 1.35f, -0.2f}, 0.42f);
    w->oKButton = AddTextButton(tut, "OkButton", "golden_button_smaller", "OK", {1.5f, -0.7f, -0.3f});
    return go;
}

// --- level failed ---

GameObject* BuildLevelFailed() {
    GameObject* go;
    auto* w = LevelEndRoot<LevelFailed>(go);
    AddPanel(go, PanelSize::Medium);
    // LevelFailed may later lower fontSize alone, to 92. Since characterSize was fitted to 100
    // here, that draws the title 8 percent smaller.
    w->levelTitle = RibbonTitle(go, PanelSize::Medium, "TextLevelName", 100);
    AddSprite(go, "BrokenHeart", "end_heart_broken", {0, 1.35f, -1});
    w->lifeLost = AddText(go, "LifeLost", "", {0, -0.55f, -1}, 0.6f, kInk, kTitleFont);
    w->retryButton = AddTextButton(go, "RetryButton", "golden_button", "Retry", {0, -2.85f, -1});
    w->closeButton = AddCloseButton(go, PanelSize::Medium);
    return go;
}

// Builds the badge in its neutral form; the dialog chooses the picture, number and button label
// once it knows what ended the level.
GameObject* BuildLevelFailedAnniversary() {
    GameObject* go;
    auto* w = LevelEndRoot<LevelFailedAnniversary>(go);
    AddPanel(go, PanelSize::Medium);
    w->failText = RibbonTitle(go, PanelSize::Medium, "FailText", 40);
    w->questionText = AddText(go, "QuestionText", "", {0, 1.85f, -1}, 0.45f);
    AddBadge(go, {0, -0.45f, -1}, w->powerButtonSprite, w->powerButtonText);
    w->yesButton = AddTextButton(go, "YesButton", "green_button", "", {0, -2.9f, -1});
    // Kept in xButton and not in closeButton, because the dialog binds its own handler for giving
    // up.
    w->xButton = AddCornerX(go, PanelSize::Medium);
    // Sprite names, not extra objects: the dialog swaps them on the one badge picture according to
    // the power-up's type and whether it must be bought.
    w->addMovesSprite = "end_add_moves";
    w->addTimeSprite = "end_add_time";
    w->fairyDustSprite = "end_fairy_dust";
    return go;
}

// --- continue offer ---

GameObject* BuildUsePowerup() {
    GameObject* go;
    auto* w = LevelEndRoot<UsePowerup>(go);
    AddPanel(go, PanelSize::Large);
    w->failText = RibbonTitle(go, PanelSize::Large, "FailText", 40);
    AddText(go, "TextTargetScore", "", {0, 2.95f, -1}, 0.46f, kInk, kTitleFont);
    AddBadge(go, {0, 0.85f, -1}, w->powerButtonSprite, w->powerButtonText);
    AddText(go, "ContinueText", "", {0, -1.3f, -1}, 0.45f);
    w->playVideoButton = AddTextButton(go, "PlayVideoButton", "golden_button", "", {0, -1.7f, -1});
    // A child of the video button, so it moves and hides with it. Its offset of -1.1 counts from
    // the button's centre, which puts it at -2.8 in the window.
    AddText(w->playVideoButton->gameObject(), "Text1", "", {0, -1.1f, -0.1f}, 0.4f);
    w->noButton = AddTextButton(go, "NoButton", "blue_button", "", {-2.7f, -4.0f, -1});
    w->yesButton = AddTextButton(go, "YesButton", "green_button", "", {2.7f, -4.0f, -1});
    w->xButton = AddCornerX(go, PanelSize::Large);
    w->addMovesSprite = "end_add_moves";
    w->addTimeSprite = "end_add_time";
    w->fairyDustSprite = "end_fairy_dust";
    return go;
}

GameObject* BuildUsePowerUpTutorial() {
    GameObject* go;
    auto* w = LevelEndRoot<UsePowerUpTutorial>(go);
    AddPanel(go, PanelSize::Large);
    w->failText = RibbonTitle(go, PanelSize::Large, "FailText", 40);
    AddSprite(go, "Heroine", "end_companion_heroine", {-3.5f, 0.4f, -1})->transform()->localScale = {1.3f, 1.3f, 1};
    AddSprite(go, "WorryBubble", "end_bubble_small", {-3.3f, 2.75f, -0.9f});
    w->warryText = AddText(go, "WarryText", "", {-3.3f, 2.8f, -1}, 0.45f);
    GameObject* power = Child(go, "PowerButton", {2.2f, 1.6f, -1});
    // The power-up's picture is drawn by the button object itself, at local z 0, so the plate goes
    // 0.1 behind it.
    AddSprite(power, "Plate", "end_badge_plate", {0, 0, 0.1f});
    power->AddComponent<SpriteRenderer>("end_add_moves");
    power->AddComponent<CircleCollider2D>()->radius = 1.2f;
    w->powerButton = power->AddComponent<UITextButton>();
    // Comes after the plate is attached, so that it gets the layer too.
    OnUiLayer(power);
    w->powerText = AddText(go, "PowerText", "", {2.2f, -0.45f, -1}, 0.45f);
    w->tryText = AddText(go, "TryText", "", {0, -2.35f, -1}, 0.55f, Color::FromBytes(60, 140, 40), kTitleFont);
    w->okButton = AddTextButton(go, "OkButton", "green_button", "", {0, -4.1f, -1});
    w->xButton = AddCornerX(go, PanelSize::Large);
    // Its X closes like the back key: the opener's close action.
    w->closeButton = w->xButton;
    w->addMovesSprite = "end_add_moves";
    w->addTimeSprite = "end_add_time";
    return go;
}

// --- the prince's ending ---

GameObject* BuildPrinceHearts() {
    // A steady stream: 18 hearts a second living 1.6 seconds each keep about 29 in the air at
    // once.
    GameObject* root = GameObject::Create("PrinceHearts");
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->sprite = "end_heart";
    ps->startSize = 0.6f;
    ps->startSpeed = 1.6f;
    ps->startLifetime = 1.6f;
    ps->emissionRate = 18;
    ps->gravityModifier = -0.15f;   // they float up
    ps->shapeRadius = 0.8f;
    ps->sizeOverLifetimeEnd = 0.4f;
    return root;
}

// Reuses the dialogs' burst and overrides what differs. Both parts start by themselves, so
// creating the object is enough to set it off. The sparks' rate of 160 over 0.25 seconds gives
// about 40, against about 15 hearts.
GameObject* BuildPrinceExplosion() {
    GameObject* root = GameObject::Create("PrinceExplosion");
    ParticleSystem* sparks = AddBurst(root, "Sparks", Color::FromBytes(255, 150, 190), 0.5f);
    sparks->playOnAwake = true;
    sparks->emissionRate = 160;
    sparks->startSpeed = 6;
    ParticleSystem* hearts = AddBurst(root, "Hearts", Color::white(), 0.45f);
    hearts->sprite = "end_heart";
    hearts->playOnAwake = true;
    return root;
}

bool g_levelEndTemplatesRegistered = false;

}  // namespace

namespace LevelEndTemplates {

}  // namespace LevelEndTemplates

// Hands over the builder functions, not finished objects, and must run before the first lookup of
// these paths. The flag makes later calls return at once, so callers need not know whether another
// has been here. The dialog paths get the shared kDialogs prefix, while the prince's constants are
// already full paths.
void RegisterLevelEndTemplates() {
    if (g_levelEndTemplatesRegistered) return;
    g_levelEndTemplatesRegistered = true;
    Templates::Register(kDialogs + "LevelPlay", LevelEndTemplates::BuildLevelPlay);
    Templates::Register(kDialogs + "LevelComplete", BuildLevelComplete);
    Templates::Register(kDialogs + "LevelFailed", BuildLevelFailed);
    Templates::Register(kDialogs + "LevelFailedAnniversary", BuildLevelFailedAnniversary);
    Templates::Register(kDialogs + "UsePowerup", BuildUsePowerup);
    Templates::Register(kDialogs + "UsePowerUpTutorial", BuildUsePowerUpTutorial);
    Templates::Register(LevelEndTemplates::kPrinceHearts, BuildPrinceHearts);
    Templates::Register(LevelEndTemplates::kPrinceExplosion, BuildPrinceExplosion);
}
