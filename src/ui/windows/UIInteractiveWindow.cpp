/*
 * Runs a window's buttons from pointer down to close. Update hands the frame's events to
 * RouteButtons, which remembers the held button in currentDownButton and fires it on release over
 * the same button. The close and default buttons lead to StartClosing, which releases the backdrop
 * and starts the fade, and Close then runs the stored action and destroys the object. The scaling
 * methods fit the window to the screen and then stretch the dim mask over the view.
 */
#include "ui/windows/UIInteractiveWindow.h"
#include "app/fx/myTween.h"
#include "app/input/UIInputManager.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenService.h"
#include "ui/PauseBackdrop.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/widgets/UIScrollView.h"

void UIInteractiveWindow::Start() {
    // Fits the window first: the slide below takes the fitted scale as its target, so a scale of
    // 0.5 starts at 0.15.
    UIWindow::Start();
    if (UIButton* b = closeButton.get()) b->OnPress.Add([this] { StartClosing(); });
    if (UIButton* b = defaultButton.get()) b->OnPress.Add([this] { OnDefaultButtonPressed(); });
    currentDownButton.reset();
    if (use_pause_overlay) {
        // Ownership is taken only when this window raises the backdrop. One opened over a visible
        // backdrop leaves it up on closing, unless force_close_overlay is set.
        if (open_overlay && !PauseBackdrop::visible() && PauseBackdrop::Available()) {
            PauseBackdrop::StartPauseTransitionIn(nullptr, transform());
            pause_overlay = true;
        }
        // A window that grows in from a tenth (`scale`) already has its scale tween; a
        // second one from 0.3 would leave it stuck small.
        if (open_overlay && slide && !(scale && TweenService::IsTweening(gameObject()))) {
            Vector3 target = transform()->localScale;
            transform()->localScale = target * 0.3f;
            TweenService::Scale(gameObject(), target, transitionInTime).SetEase(Ease::OutElastic);
        }
    }
}

void UIInteractiveWindow::Update() {
    UIWindow::Update();
    UpdateFadeInObjects();
    if (onTop) RouteButtons();
}

// Down, drag and up are handled in that order, so a press and release within one frame still
// counts as a press.
void UIInteractiveWindow::RouteButtons() {
    if (UIInputEvent* e = UIInputManager::GetDownEvent()) {
        if (UIButton* b = GetPressedButton(e)) {
            if (UIManager* m = UIManager::Instance()) m->SetLastButtonPressed(b->gameObject()->name);
            b->OnDown();
            if (!currentDownButton) {
                currentDownButton = b;
            } else if (currentDownButton.get() != b) {
                // Its up was missed (another window was on top): let it go.
                currentDownButton->OnCancel();
                currentDownButton = b;
            }
        }
    }
    if (UIInputEvent* e = UIInputManager::GetDragEvent()) {
        UIButton* b = GetPressedButton(e);
        // Sliding off the held button cancels it for good; sliding back does not hold it again.
        if (currentDownButton && currentDownButton.get() != b) {
            currentDownButton->OnCancel();
            currentDownButton.reset();
        }
    }
    if (UIInputEvent* e = UIInputManager::GetUpEvent()) {
        UIButton* b = GetPressedButton(e);
        if (UIButton* held = currentDownButton.get()) {
            // Cleared before the handler runs, so if that leads to Close(), the button is not
            // cancelled as well.
            currentDownButton.reset();
            if (held == b)
                b->OnPressed();
            else
                held->OnCancel();
        }
    }
}

UIButton* UIInteractiveWindow::GetPressedButton(UIInputEvent* event) {
    if (!event) return nullptr;
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Vector3 world = cam->ScreenToWorldPoint(event->position);
    Vector2 point{world.x, world.y};
    // A ray of zero length tests just the point under the pointer.
    RaycastHit2D hit = Physics2D::Raycast(point, Vector2{0, 0}, 0);
    if (!hit) return nullptr;
    UIButton* b = hit.gameObject()->GetComponent<UIButton>();
    // Buttons of other windows are rejected before the event is consumed, so it stays available to
    // them.
    if (!b || !b->transform()->IsChildOf(transform())) return nullptr;
    if (UIScrollView* container = b->scrollableContainer.get()) {
        // A button scrolled out of its list's visible box does not count.
        if (auto* box = container->GetComponent<BoxCollider2D>(); box && !box->OverlapPoint(point)) return nullptr;
    }
    UIInputManager::ConsumeEvent(event);
    return b;
}

void UIInteractiveWindow::OnDefaultButtonPressed() {
    // Checked before the action is replaced, or a late press would change what a running close
    // does.
    if (closing_ || IsClosed()) return;
    OnWindowClosed.Set(OnDefaultButton);
    // Has to be set before StartClosing, which reads it through ReleasesBackdrop().
    close_overlay = close_overlay_on_default;
    StartClosing();
}

void UIInteractiveWindow::StartClosing() {
    if (closing_ || IsClosed()) return;
    if (ReleasesBackdrop()) {
        if (PauseBackdrop::pause()) PauseBackdrop::StartPauseTransitionOut(nullptr);
        // With ownership given up, Close() runs its action without waiting for the backdrop,
        // unless force_close_overlay is set.
        pause_overlay = false;
    }
    BeginFadeOut();
}

void UIInteractiveWindow::Close() {
    if (!BeginClose()) return;
    if (UIButton* held = currentDownButton.get()) {
        held->OnCancel();
        currentDownButton.reset();
    }
    if (UIManager* m = UIManager::Instance()) m->OnWindowClosed(this);
    // Copied, since the callback below may run after this window is destroyed.
    ActionList action = OnWindowClosed;
    if (ReleasesBackdrop() && PauseBackdrop::pause()) {
        // The action waits for the backdrop's fade-out, after the window is gone.
        PauseBackdrop::StartPauseTransitionOut([action] { action.Invoke(); });
    } else {
        action.Invoke();
    }
    pause_overlay = false;
    Destroy(gameObject());
}

void UIInteractiveWindow::ScaleToScreenSmallerWhenWide() {
    const int W = Screen::width(), H = Screen::height();
    // Compared before the fit, which overwrites the old size.
    const bool changed = W != oldScreenWidth || H != oldScreenHeight;
    const bool firstFit = oldScreenWidth == -1 && oldScreenHeight == -1;
    // Named with its class to bypass virtual dispatch; an override that calls this method would
    // otherwise recurse.
    UIInteractiveWindow::ScaleToScreen();
    if (!changed || W <= H) return;
    // The stored scales shrink too, because the closing tween is worked out from them.
    x_scale *= 0.85f;
    y_scale *= 0.85f;
    transform()->localScale = transform()->localScale * 0.85f;
    // A window that grows in must grow to the smaller size (the later tween wins).
    if (firstFit && scale) TweenService::Scale(gameObject(), {x_scale, y_scale, 1}, transitionInTime);
    // The dim sits under the window: fitted before the shrink it would leave a band undimmed.
    ScaleDimMask();
}

void UIInteractiveWindow::ScaleToScreen() {
    const int W = Screen::width(), H = Screen::height();
    if (W == oldScreenWidth && H == oldScreenHeight) return;
    // Smaller reference sizes give a larger window: with particles it is 1/0.9, about 1.11 times,
    // as large in landscape and 1/0.8 = 1.25 times in portrait.
    if (particles)
        FitToScreen(referenceWidth * 0.9f, referenceHeight * 0.9f, referenceHeight * 0.8f, referenceWidth * 0.8f);
    else
        FitToScreen(referenceWidth, referenceHeight, referenceHeight, referenceWidth);
    ScaleDimMask();
    oldScreenWidth = W;
    oldScreenHeight = H;
}

void UIInteractiveWindow::ForceScale() {
    // Gets past the unchanged-size check in ScaleToScreen.
    oldScreenWidth = oldScreenHeight = -1;
    ScaleToScreen();
}

void UIInteractiveWindow::ScaleDimMask() {
    GameObject* mask = dimMask.get();
    if (!mask) return;
    Transform* t = mask->transform();
    // Measured at local scale 1, so that the result does not build on the previous fit.
    t->localScale = {1, 1, 1};
    t->SetPosition({0, 0, t->position().z});
    const bool wasInactive = !mask->activeSelf();
    if (wasInactive) mask->SetActive(true);
    if (Renderer* r = mask->GetComponent<Renderer>()) {
        Vector3 ex = r->bounds().extents;
        // A mask with extent 2 is 4 wide, so a view 20 wide needs a scale of 5. A zero extent
        // would divide by zero, so the scale stays 1.
        if (ex.x > 0 && ex.y > 0) t->localScale = {VisibleWidth() / (2 * ex.x), VisibleHeight() / (2 * ex.y), 1};
    }
    if (wasInactive) mask->SetActive(false);
}

void UIInteractiveWindow::UpdateFadeInObjects() {
    // An empty list does not set the flag, so objects added later still get their reveal.
    if (fadeInObjectsInited || fadeInObjects.empty()) return;
    fadeInObjectsInited = true;
    myTween* fx = myTween::Instance();
    if (!fx) return;
    for (auto& o : fadeInObjects)
        if (o) fx->SpriteAlphaFade(o.get(), 0, 0, 0);
    // Counts all entries, even empty or inactive ones, whereas k advances only for objects really
    // revealed.
    const bool few = fadeInObjects.size() < 2;
    int k = 0;
    for (auto& o : fadeInObjects) {
        if (!o || !o->activeInHierarchy()) continue;
        if (few)
            fx->SpriteAlphaFade(o.get(), 1, 0.5f, 0.15f);
        else if (k == 0)
            fx->SpriteAlphaFade(o.get(), 1, 0, 0);
        else
            fx->SpriteAlphaFade(o.get(), 1, 0.5f, (k - 1) * 0.1f);
        ++k;
    }
}
