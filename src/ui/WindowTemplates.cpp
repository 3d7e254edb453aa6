/*
 * Builds the windows, banners and button highlights in code and registers the builders under path
 * names. A window builder makes a root object with the window's component, hangs the panel, texts
 * and buttons below it, and stores references to the parts the component works with. Many texts
 * start empty, since the openers fill them once a window has been created. Depth orders the parts:
 * a lower z lies nearer the camera, so panels sit behind texts and buttons. Registration runs
 * once, guarded by a flag, and also brings in the gallery scenes.
 */
#include "ui/WindowTemplates.h"
#include <string>
#include "effects/AnimateUV.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "ui/UIManager.h"
#include "ui/WindowsDemo.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/ClocksToMOves.h"
#include "ui/dialogs/ComingSoonLevels.h"
#include "ui/dialogs/ConfirmMessage.h"
#include "ui/dialogs/EnableNotifications.h"
#include "ui/dialogs/MessageBoxOK.h"
#include "ui/messages/BannerFit.h"
#include "ui/messages/UIGlimriseMessage.h"
#include "ui/messages/UIScrollableText.h"
#include "ui/messages/UITimedMessage.h"
#include "ui/messages/UIWinMessage.h"
#include "ui/templates/HolidayDecorations.h"
#include "ui/templates/WindowLook.h"

using namespace WindowLook;

namespace {


// Gives back two things: the new object through the reference and its window component as the
// result. T must be a component class whose plain name is the last part of the template's
// registered path.
template <class T>
T* Root(GameObject*& go) {
    // ClassNameOf strips any namespace, so the object is called "MessageBoxOK" for that class.
    go = GameObject::Create(ClassNameOf<T>());
    return go->AddComponent<T>();
}

// --- interactive windows ---

GameObject* BuildMessageBoxOK() {
    GameObject* go;
    auto* w = Root<MessageBoxOK>(go);
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->dimMask = AddDimMask(go);
    AddPanel(go, PanelSize::Small);
    // A plain heading rather than a ribbon: without a title the message takes its place.
    w->titleText = AddText(go, "Title", "", {0, 2.6f, -1}, kTitleEm, Color::FromBytes(150, 85, 25), kTitleFont);
    w->messageText = AddText(go, "Message", "", {0, 0.2f, -1});
    // The default and close buttons are separate fields, so a caller can switch off the cross and
    // leave OK as the one way out, as the gallery's first step does.
    w->defaultButton = AddTextButton(go, "OkButton", "golden_button", "OK", {0, -2.45f, -1});
    w->closeButton = AddCloseButton(go, PanelSize::Small);
    return go;
}

// One layout serves both ClocksToMOves and ConfirmMessage. T has to offer titleText, messageText
// and continueButton next to the common window fields, or the template does not compile.
template <class T>
GameObject* BuildContinueMessage() {
    GameObject* go;
    auto* w = Root<T>(go);
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->dimMask = AddDimMask(go);
    AddPanel(go, PanelSize::Medium);
    w->titleText = AddTitle(go, PanelSize::Medium, "");
    w->messageText = AddText(go, "Message", "", {0, 0.45f, -1});
    w->continueButton = AddTextButton(go, "ContinueButton", "green_button", "Continue", {0, -3.1f, -1});
    w->closeButton = AddCloseButton(go, PanelSize::Medium);
    return go;
}

// Differs from the other dialogs in its two titles, which are UIText on a canvas instead of
// TextMesh objects, so they need the canvas and a rect of their own.
GameObject* BuildComingSoonLevels() {
    GameObject* go;
    auto* w = Root<ComingSoonLevels>(go);
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->dimMask = AddDimMask(go);
    AddPanel(go, PanelSize::Medium);
    AddSprite(go, "Stars", "ui_star", {0, 4.1f, -0.5f})->transform()->localScale = {1.4f, 1.4f, 1};
    // The canvas carries the depth for both titles: they sit at z 0 inside it and so end up at -1,
    // in front of the panel and the star.
    GameObject* canvasGo = Child(go, "Canvas", {0, 0, -1});
    auto* canvas = canvasGo->AddComponent<Canvas>();
    // World space keeps the titles in the window's own units, so they move and scale with it like
    // the sprites around them.
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    auto uiText = [&](const char* name, Vector3 at, float size, Color color) {
        GameObject* t = Child(canvasGo, name, at);
        t->AddComponent<UIRect>()->size = {10.0f, 2.0f};
        auto* text = t->AddComponent<UIText>();
        text->font = kTitleFont;
        text->fontSize = size;
        text->color = color;
        return text;
    };
    w->TitleUp = uiText("TitleUp", {0, 1.7f, 0}, 0.6f, kInk);
    w->TitleDown = uiText("TitleDown", {0, -0.4f, 0}, 0.7f, Color::FromBytes(150, 95, 20));
    w->defaultButton = AddTextButton(go, "OkButton", "golden_button", "OK", {0, -3.1f, -1});
    w->closeButton = AddCloseButton(go, PanelSize::Medium);
    return go;
}

// The refusal takes the place of the corner cross: "Not now" is stored as the close button, so
// declining and closing are the same path. The two texts get no reference on the component.
GameObject* BuildEnableNotifications() {
    GameObject* go;
    auto* w = Root<EnableNotifications>(go);
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->dimMask = AddDimMask(go);
    AddPanel(go, PanelSize::Medium);
    AddSprite(go, "Heart", "ui_star", {0, 4.1f, -0.5f})->transform()->localScale = {1.4f, 1.4f, 1};
    AddText(go, "BuyMore", "", {0, 1.6f, -1}, kBodyEm, kInk, kTitleFont);
    AddText(go, "Enable", "", {0, -0.35f, -1}, 0.48f);
    w->defaultButton = AddTextButton(go, "AllowButton", "green_button", "Allow", {2.55f, -3.1f, -1});
    w->closeButton = AddTextButton(go, "DontButton", "blue_button", "Not now", {-2.55f, -3.1f, -1});
    return go;
}

// The text is drawn by a camera of its own, which sees just the text layer. That is how a long
// text can be cut off at the edges of the text area while the panel, bar and buttons stay with the
// ordinary camera.
GameObject* BuildScrollableText() {
    GameObject* go;
    auto* w = Root<UIScrollableText>(go);
    // No elastic slide-in: the text is placed in world units while the window settles.
    // No dim mask either: this window does not stretch one; the pause backdrop dims.
    w->slide = false;
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    const PanelSize size = PanelSize::Tall;
    AddPanel(go, size);
    AddTitle(go, size, "");
    // The text area: the scroll camera's viewport spans 1.42 times this sprite around the
    // window's centre, which is the inset.
    w->backSprite = AddSprite(go, "TextArea", "ui_text_area", {0, 0, -0.2f})->gameObject();
    // The number ties three things together: the container, the text and the scroll camera's mask.
    // If one of them used another layer, the text would not show in the scrolling view.
    const int textLayer = LayerMask::AddLayer(UIScrollableText::kTextLayer);
    GameObject* container = Child(go, "TextContainer", {-0.3f, 0, -1});   // held at the area's top
    container->layer = textLayer;
    TextMesh* t = AddText(container, "Text", "", {0, -0.15f, 0}, 0.45f);
    // Anchored at its top, the text grows downwards as lines are added, and its first line stays
    // where the container is.
    t->anchor = TextAnchor::UpperCenter;
    t->gameObject()->layer = textLayer;
    w->textContainer = container;
    GameObject* camGo = Child(go, "ScrollCamera", {0, 0, -60});
    auto* cam = camGo->AddComponent<Camera>();
    // Drawn after cameras of lower depth. Clearing depth alone keeps the picture they have drawn,
    // so the panel remains visible behind the text.
    cam->depth = 1;
    cam->clearFlags = CameraClearFlags::Depth;
    // The mask has one bit per layer: layer 8 gives 1 << 8 = 256. A negative number means there is
    // no layer, and since shifting by it is undefined, the mask becomes 0 and the camera draws
    // nothing.
    cam->cullingMask = textLayer >= 0 ? (1 << textLayer) : 0;
    w->scrollCamera = cam;
    // Just inside the panel's right edge: a panel 10 units wide would put the bar at 10 / 2 - 0.55
    // = 4.45. The bubble shares this x so that it runs along the bar.
    const float barX = PanelExtent(size).x / 2 - 0.55f;
    GameObject* bar = AddSprite(go, "ScrollBar", "ui_scroll_bar", {barX, 0, -0.8f})->gameObject();
    // The touch area is wider than the picture by 0.25 on either side, which makes a thin bar
    // easier to hit; its height is unchanged.
    bar->AddComponent<BoxCollider2D>()->size = SpriteLibrary::Size("ui_scroll_bar") + Vector2{0.5f, 0};
    w->scrollBar = bar;
    // Slightly nearer than the bar (-0.9 against -0.8), so the bubble is drawn over it.
    GameObject* bubble = AddSprite(go, "ScrollBubble", "ui_scroll_bubble", {barX, 2.6f, -0.9f})->gameObject();
    bubble->AddComponent<CircleCollider2D>()->radius = 0.45f;
    w->scrollBubble = bubble;
    w->defaultButton = AddTextButton(go, "OkButton", "golden_button", "OK", {0, -4.3f, -1});
    w->closeButton = AddCloseButton(go, size);
    return go;
}

// --- banners ---

template <class T>
T* BannerRoot(GameObject*& go, const char* back, Color ink, float em, const BannerFactors& fit) {
    // Shared frame of the three banners. From back to front: plate 0, frame -0.1, holiday
    // decorations -0.15, text -0.5; the gaps leave room for extras such as the win banner's stars
    // at -0.3. T must have evolution and messageText fields.
    auto* w = Root<T>(go);
    w->transitionInTime = 0.25f;
    w->transitionOutTime = 0.3f;
    // The plate's scale leaves room round the text: 12 % across, 30 % up and down, clear of the
    // plate's rim.
    AddSprite(go, "Back", back, {0, 0, 0})->transform()->localScale = {BannerPlateScale(fit, 1.12f),
                                                                        BannerPlateScale(fit, 1.3f), 1};
    w->evolution = AddSprite(go, "Evolution", "ui_banner_frame", {0, 0, -0.1f})->gameObject();
    // The decorations are given the sprite's natural size, not the scaled size of the plate above.
    HolidayDecorations::AddToPanel(go, SpriteLibrary::Size(back), -0.15f);
    w->messageText = AddText(go, "Message", "", {0, 0, -0.5f}, em, ink, kTitleFont);
    return w;
}

GameObject* BuildTimedMessage() {
    GameObject* go;
    auto* w = BannerRoot<UITimedMessage>(go, "ui_banner_back", Color::white(), kBodyEm, kTimedBannerFactors);
    // The time that stands when ShowTimedMessage is called with a duration of 0.
    w->duration = 2;
    return go;
}

GameObject* BuildRoundMessage() {
    GameObject* go;
    auto* w = BannerRoot<UIGlimriseMessage>(go, "ui_banner_round", Color::white(), 0.8f, kLevelEndBannerFactors);
    w->duration = 1.5f;
    return go;
}

GameObject* BuildWinMessage() {
    GameObject* go;
    auto* w = BannerRoot<UIWinMessage>(go, "ui_banner_win", Color::FromBytes(110, 55, 10), 0.8f, kLevelEndBannerFactors);
    w->duration = 2.5f;
    // Three stars in a shallow arch: "Star0" at x -1.6, y 1.9, "Star1" in the middle at 2.2,
    // "Star2" at x 1.6, y 1.9. The names count from 0 although i starts at -1.
    for (int i = -1; i <= 1; ++i) {
        SpriteRenderer* s = AddSprite(go, "Star" + std::to_string(i + 1), "ui_star", {i * 1.6f, i == 0 ? 2.2f : 1.9f, -0.3f});
        // Turns the left star by 12 degrees and the right one by -12; the middle one stays
        // upright.
        s->transform()->localEulerAngles = {0, 0, i * -12.0f};
    }
    // The step of 2 skips 0, so there are two emitters, one on either side.
    for (int side = -1; side <= 1; side += 2) {
        GameObject* p = Child(go, side < 0 ? "SparklesLeft" : "SparklesRight", {side * 3.5f, 0.5f, -0.6f});
        auto* ps = p->AddComponent<ParticleSystem>();
        ps->sprite = "ui_star";
        ps->startSize = 0.35f;
        ps->startSpeed = 2.5f;
        ps->startLifetime = 1.2f;
        // With a lifetime of 1.2 s this keeps about 14 * 1.2 = 17 sparkles alive on a side.
        // Raising either number raises the count.
        ps->emissionRate = 14;
        ps->gravityModifier = 0.6f;
        ps->direction = {0, 1};
        ps->spreadDegrees = 70;
        ps->sizeOverLifetimeEnd = 0.3f;
    }
    return go;
}

// --- highlights laid over golden and store buttons ---

GameObject* BuildHighlight(const char* name, const char* sprite, const char* sweep, Vector3 shineAt, Vector3 rootScale) {
    GameObject* root = GameObject::Create(name);
    root->transform()->localScale = rootScale;
    SpriteRenderer* sr = AddSprite(root, "Shine", sprite, shineAt);
    // Brightens: the stylised button tints it to a fifth of white.
    sr->sharedMaterial = Material::Create("button_shine");
    // Five times a fifth brings the shine back to full white: 5 * 0.2 = 1. A change to the
    // button's tint needs a matching change here.
    sr->sharedMaterial->SetColor("_Color", Color(5, 5, 5, 1));
    // A glint that sweeps across the face from right to left, then rests: the shine texture
    // starts off the right edge (offset -0.75) and the sweep carries it past the left one.
    SpriteRenderer* band = AddSprite(root, "Sweep", sweep, {0, 0, -0.05f});
    band->sharedMaterial = Material::Create("button_sweep");
    band->sharedMaterial->SetVector(SpriteRenderer::kShineTexture, Vector4(1, 1, -0.75f, 0));
    auto* uv = band->gameObject()->AddComponent<AnimateUV>();
    uv->u_speed = 0.9f;
    uv->u_pause = 2.5f;
    return root;
}

// Makes repeated registration harmless; it is never set back, so templates are registered once per
// process.
bool g_windowTemplatesRegistered = false;

}  // namespace

void RegisterWindowTemplates() {
    if (g_windowTemplatesRegistered) return;
    g_windowTemplatesRegistered = true;
    // Reserves the text layer up front, before a window is built; BuildScrollableText asks for the
    // same name again to get its number.
    LayerMask::AddLayer(UIScrollableText::kTextLayer);

    // The last part of the path must equal the class name exactly, odd spelling included, because
    // windows are looked up by the name of their class. A renamed class needs its path changed
    // too.
    Templates::Register(kDialogs + "MessageBoxOK", BuildMessageBoxOK);
    Templates::Register(kDialogs + "ClocksToMOves", BuildContinueMessage<ClocksToMOves>);
    Templates::Register(kDialogs + "ConfirmMessage", BuildContinueMessage<ConfirmMessage>);
    Templates::Register(kDialogs + "ComingSoonLevels", BuildComingSoonLevels);
    Templates::Register(kDialogs + "EnableNotifications", BuildEnableNotifications);
    Templates::Register(kDialogs + "UIScrollableText", BuildScrollableText);
    Templates::Register(kDialogs + "UITimedMessage", BuildTimedMessage);
    Templates::Register(kDialogs + "UIGlimriseMessage", BuildRoundMessage);
    Templates::Register(kDialogs + "UIWinMessage", BuildWinMessage);

    Templates::Register("Prefabs/ButtonHighlight",
                        [] { return BuildHighlight("ButtonHighlight", "ui_button_shine", "ui_button_sweep", {0, 0.32f, 0}, {1, 1, 1}); });
    // The smaller button has sprites of its own, and its shine sits a little lower, at 0.27
    // instead of 0.32.
    Templates::Register("Prefabs/ButtonHighlightSmaller", [] {
        return BuildHighlight("ButtonHighlightSmaller", "ui_button_shine_small", "ui_button_sweep_small", {0, 0.27f, 0}, {1, 1, 1});
    });
    // Looks the same as "ButtonHighlight" today; the separate name lets store buttons be changed
    // on their own.
    Templates::Register("Prefabs/ButtonHighlightStore", [] {
        return BuildHighlight("ButtonHighlightStore", "ui_button_shine", "ui_button_sweep", {0, 0.32f, 0}, {1, 1, 1});
    });

    RegisterWindowsDemo();
}
