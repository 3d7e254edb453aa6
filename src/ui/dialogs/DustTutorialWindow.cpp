/*
 * Builds the fairy-dust tutorial window in code, registers it as a template and opens it through
 * UIManager. The box's state machine drops in and bounces by itself, then stays in the bounce loop
 * until kTapToSkip is set on the animator from outside. Start fills in the texts and slows the
 * animation, and ScaleToScreen refits the window whenever the screen size has changed. The tap
 * prompt is built hidden and shares its place with the first message.
 */
#include "ui/dialogs/DustTutorialWindow.h"
#include <algorithm>
#include <memory>
#include <string>
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "engine/tween/TweenService.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/templates/WindowLook.h"

using namespace WindowLook;

namespace {
// The box drops in, settles into a bounce and opens once the tap prompt was answered.
std::shared_ptr<AnimatorController> BoxController() {
    // Track paths such as "DustBox/Sparkle" are relative to the object that carries the animator,
    // so the names must match the children built under "Cinematic". Keys are pairs of time and
    // value.
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter(DustTutorialWindow::kTapToSkip, AnimParamType::Bool, 0);
    // Grows from 0.1 past full size to 1.15 at 0.8 s and settles at 1. It ends at scale 1 and
    // height 0, exactly where the bounce begins, so the change of state shows no jump.
    c->AddState("DustBoxIn", 1.2f, false)
        .Track(AnimProperty::ScaleXY, {{0, 0.1f}, {0.8f, 1.15f}, {1.2f, 1}}, "DustBox")
        .Track(AnimProperty::PositionY, {{0, 3}, {0.8f, 0}, {1.2f, 0}}, "DustBox")
        .Track(AnimProperty::Alpha, {{0, 0}, {1.2f, 0}}, "DustBox/Sparkle");
    // First and last keys are equal, which keeps the loop seamless. The flat alpha track holds the
    // sparkle invisible during the bounce.
    c->AddState(DustTutorialWindow::kBounceState, 0.8f, true)
        .Track(AnimProperty::ScaleXY, {{0, 1}, {0.4f, 1.08f}, {0.8f, 1}}, "DustBox")
        .Track(AnimProperty::PositionY, {{0, 0}, {0.4f, 0.15f}, {0.8f, 0}}, "DustBox")
        .Track(AnimProperty::Alpha, {{0, 0}, {0.8f, 0}}, "DustBox/Sparkle");
    // The sparkle peaks at 0.3 s, together with the box's largest size, and has faded out again at
    // the end.
    c->AddState("DustBoxOpen", 0.6f, false)
        .Track(AnimProperty::ScaleXY, {{0, 1}, {0.3f, 1.3f}, {0.6f, 0.9f}}, "DustBox")
        .Track(AnimProperty::Alpha, {{0, 0}, {0.3f, 1}, {0.6f, 0}}, "DustBox/Sparkle");
    c->SetDefaultState("DustBoxIn");
    c->AddTransition("DustBoxIn", DustTutorialWindow::kBounceState).ExitTime(1);
    // The opening can be reached from the bounce alone, so a flag set during the drop-in takes
    // effect once the drop-in has finished.
    c->AddTransition(DustTutorialWindow::kBounceState, "DustBoxOpen").When(DustTutorialWindow::kTapToSkip);
    return c;
}

// The parent passed in is expected to carry the Canvas. The text starts without content and is
// written in Start.
UIText* AddUIText(GameObject* canvas, const char* name, Vector3 at, float size) {
    GameObject* t = Child(canvas, name, at);
    t->AddComponent<UIRect>()->size = {10.0f, 2.4f};
    auto* text = t->AddComponent<UIText>();
    text->font = kBodyFont;
    text->fontSize = size;
    text->color = kInk;
    return text;
}

GameObject* BuildDustTutorialWindow() {
    GameObject* go = GameObject::Create("DustTutorialWindow");
    auto* w = go->AddComponent<DustTutorialWindow>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->autoLocalized = false;
    // The store below owns the backdrop.
    w->open_overlay = false;
    w->close_overlay = false;

    GameObject* cinematic = Child(go, "Cinematic", {0, 1.2f, -0.5f});
    // The store's chest of dust bags; its sparkle shows only as it opens.
    GameObject* box = Child(cinematic, "DustBox", {0, 0, 0});
    AddSprite(box, "Box", "store_dust_5", {0, 0, 0})->transform()->localScale = {1.3f, 1.3f, 1};
    AddSprite(box, "Sparkle", "ui_star", {0, 1.1f, -0.2f})->transform()->localScale = {1.6f, 1.6f, 1};
    // The animator has to sit on this object: CinematicAnimator looks for it here, and the track
    // paths start from here.
    auto* animator = cinematic->AddComponent<Animator>();
    animator->controller = BoxController();
    w->cinematic = cinematic;

    GameObject* blurr = Child(go, "Blurr", {0, 1.2f, -0.4f});
    SpriteRenderer* glow = AddSprite(blurr, "Glow", "ui_star", {0, 0, 0});
    glow->color = Color(1, 1, 1, 0.6f);
    glow->transform()->localScale = {2.2f, 2.2f, 1};
    w->blurr = blurr;

    // Builds one message frame with a world-space canvas for its text and returns both objects, so
    // the caller can keep the frame and write on the canvas.
    auto messageBox = [&](const char* name, Vector3 at) {
        GameObject* b = Child(go, name, at);
        AddSprite(b, "Background", "ui_inset_medium", {0, 0, 0})->transform()->localScale = {0.9f, 0.35f, 1};
        GameObject* canvasGo = Child(b, "Canvas", {0, 0, -0.5f});
        canvasGo->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
        return std::make_pair(b, canvasGo);
    };
    auto [box1, canvas1] = messageBox("MessageBox", {0, -2.4f, -1});
    w->message_box = box1;
    w->message = AddUIText(canvas1, "Message", {0, 0, 0}, 0.5f);
    auto [box2, canvas2] = messageBox("MessageBoxTap", {0, -2.4f, -1});
    w->message_box_tap = box2;
    w->message_tap = AddUIText(canvas2, "MessageTap", {0, 0, 0}, 0.55f);
    // Both frames stand at the same position, so the two are meant to be shown in turn; the tap
    // prompt waits inactive.
    box2->SetActive(false);
    // Corner pieces of the message frame.
    const Vector3 corners[] = {{-3.6f, -1.7f, -1.1f}, {3.6f, -1.7f, -1.1f}, {-3.6f, -3.1f, -1.1f}, {3.6f, -3.1f, -1.1f}};
    // Pointers to the window's four fields let the loop fill them by index: i = 0 creates
    // "MessageBgd1" and stores it in message_bgd1.
    Ref<GameObject>* bgd[] = {&w->message_bgd1, &w->message_bgd2, &w->message_bgd3, &w->message_bgd4};
    for (int i = 0; i < 4; ++i) {
        SpriteRenderer* s = AddSprite(go, "MessageBgd" + std::to_string(i + 1), "ui_star", corners[i]);
        s->transform()->localScale = {0.4f, 0.4f, 1};
        *bgd[i] = s->gameObject();
    }
    return go;
}
}  // namespace

void DustTutorialWindow::Start() {
    UIInteractiveWindow::Start();
    // The 60 is text only and has no link to an amount granted elsewhere. Wrapping happens while
    // the text still holds "%1"; "60" is just as long, so the line lengths stay the same.
    if (UIText* t = message.get()) t->text = Locale::ReplaceAll(Locale::GetWrappedString("JUST_EARNED_FAIRY_DUST", 36), "%1", "60");
    if (UIText* t = message_tap.get()) t->text = Locale::GetWrappedString("TAP_CONTINUE", 36);
    // At this speed the 1.2 s drop-in lasts 2 s and one 0.8 s bounce about 1.33 s.
    if (Animator* a = CinematicAnimator()) a->speed = 0.6f;
    if (GameObject* b = message_box_tap.get()) b->SetActive(false);
}

Animator* DustTutorialWindow::CinematicAnimator() const {
    GameObject* c = cinematic.get();
    return c ? c->GetComponent<Animator>() : nullptr;
}

// The template above assigns no defaultButton, so the back key has no effect until one has been
// set.
void DustTutorialWindow::OnBackButton() {
    UIButton* b = defaultButton.get();
    if (b && b->gameObject()->activeInHierarchy()) OnDefaultButtonPressed();
}

void DustTutorialWindow::ScaleToScreen() {
    const int W = Screen::width(), H = Screen::height();
    if (W == oldScreenWidth && H == oldScreenHeight) return;
    // Both sizes at -1 mean that the window has not been fitted yet.
    const bool firstFit = oldScreenWidth == -1 && oldScreenHeight == -1;
    const bool grow = scale;
    // Turned off while FitToScreen runs and restored right after, because the test for the opening
    // animation below still needs the original value.
    scale = false;
    FitToScreen(referenceWidth, referenceHeight, referenceHeight, referenceWidth);
    scale = grow;
    // The box is drawn in depth: the fit holds on all three axes.
    const float s = x_scale;
    transform()->localScale = {s, s, s};
    // Only the first fit is animated: with x_scale at 0.8 the window starts at 0.08 and grows to
    // 0.8 within transitionInTime. Later size changes apply the new scale at once.
    if (firstFit && scale) {
        transform()->localScale = {s / 10, s / 10, s / 10};
        TweenService::Scale(gameObject(), {s, s, s}, transitionInTime);
    }
    oldScreenWidth = W;
    oldScreenHeight = H;
}

void DustTutorialWindow::RegisterTemplate() {
    Templates::Register(std::string(UIManager::kTemplateFolder) + "/DustTutorialWindow", BuildDustTutorialWindow);
}

DustTutorialWindow* UIManager::ShowDustTutorialWindow(Fn closeAction, Fn defaultAction) {
    return ShowInteractiveWindow<DustTutorialWindow>(std::move(closeAction), std::move(defaultAction));
}
