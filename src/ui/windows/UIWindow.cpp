/*
 * Takes a window from creation to the end of its fade-out. Awake shows it and starts the fade-in,
 * Start fits it and listens for size changes, and Update counts the time shown and handles the
 * back key. Closing goes through StartClosing to BeginFadeOut, whose finished colour tween calls
 * Close. The last fitted screen size is shared by the scaling methods: it skips needless fits and,
 * at -1, marks the first one.
 */
#include "ui/windows/UIWindow.h"
#include "app/config/HollidaysManager.h"
#include "app/screen/ScreenSizeListener.h"
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "ui/UIManager.h"
#include "ui/UITree.h"

void UIWindow::Awake() {
    Show();
    SetHollyDayFluff();
    if (transitionInTime <= 0) transitionInTime = 0.1f;
    TweenService::Alpha(gameObject(), 0, 1, transitionInTime);
}

void UIWindow::Start() {
    if (autoLocalized) InitLocalizedStrings();
    if (ScreenSizeListener* l = ScreenSizeListener::Instance())
        screenListenerId_ = l->OnScreenSizeChanged.Add([this](int w, int h) { OnScreenSizeChanged(w, h); });
    ScaleToScreen();
    // The time starts here, so HasFinishedShowing() does not count the time before Start.
    transitionInTimer = 0;
}

void UIWindow::Update() {
    // With a transitionInTime of 0.1 the window counts as shown after 0.5 seconds and the timer
    // stops at about 2.
    if (transitionInTimer < 20 * transitionInTime) transitionInTimer += Time::deltaTime;
    if (onTop && Input::GetKeyDown(KeyCode::Escape)) {
        UIManager* m = UIManager::Instance();
        // Without a manager the window handles the key itself; otherwise the manager decides.
        if (!m || m->TakeBackKey(this)) OnBackButton();
    }
}

void UIWindow::OnDestroy() {
    // The callback holds a pointer to this window, so it must not outlive it.
    if (screenListenerId_ && ScreenSizeListener::HasInstance())
        ScreenSizeListener::Instance()->OnScreenSizeChanged.Remove(screenListenerId_);
    screenListenerId_ = 0;
}

void UIWindow::InitLocalizedStrings() {
    // A label's current text is its lookup key, so a second call would look up the text already
    // replaced.
    for (TextMesh* t : gameObject()->GetComponentsInChildren<TextMesh>(false)) t->text = Locale::GetString(t->text, false);
}

void UIWindow::OnScreenSizeChanged(int, int) { ScaleToScreen(); }

float UIWindow::VisibleHeight() {
    Camera* cam = Camera::main();
    return 2 * (cam ? cam->orthographicSize : 5.0f);
}

float UIWindow::VisibleWidth() {
    int h = Screen::height();
    // Camera size 5 at 1920x1080 gives a height of 10 and a width of about 17.78. A screen height
    // of 0 is treated as square.
    return h > 0 ? VisibleHeight() * Screen::width() / static_cast<float>(h) : VisibleHeight();
}

void UIWindow::FitToScreen(float refLandscapeW, float refLandscapeH, float refPortraitW, float refPortraitH) {
    const int W = Screen::width(), H = Screen::height();
    const bool firstFit = oldScreenWidth == -1 && oldScreenHeight == -1;
    const bool landscape = W > H;   // a square screen takes the portrait sizes
    const float refW = landscape ? refLandscapeW : refPortraitW;
    const float refH = landscape ? refLandscapeH : refPortraitH;
    // The smaller ratio fits both sides: 17.78 / 18.432 is 0.96 and 10 / 13.824 is 0.72, so 0.72
    // is used.
    const float s = std::min(VisibleWidth() / refW, VisibleHeight() / refH);
    transform()->localScale = {s, s, 1};
    // Holds the final scale even while the window is still growing, as closing shrinks relative to
    // it.
    x_scale = y_scale = s;
    if (firstFit && scale) {
        transform()->localScale = {s / 10, s / 10, 1};
        TweenService::Scale(gameObject(), {s, s, 1}, transitionInTime);
    }
}

void UIWindow::ScaleToScreen() {
    const int W = Screen::width(), H = Screen::height();
    if (W == oldScreenWidth && H == oldScreenHeight) return;
    FitToScreen(referenceWidth, referenceHeight, referenceHeight, referenceWidth);
    // Stored after FitToScreen, which recognises the first fit by the -1 values.
    oldScreenWidth = W;
    oldScreenHeight = H;
}

void UIWindow::OnBackButton() { StartClosing(); }

void UIWindow::StartClosing() {
    if (closing_ || IsClosed()) return;
    BeginFadeOut();
}

void UIWindow::BeginFadeOut() {
    // Set first, so that further close requests during the fade are ignored.
    closing_ = true;
    // The multiplier stretches the fade alone: with a time of 0.3 and a multiplier of 2, Close()
    // comes at 0.6 while the shrink and particles end at 0.3.
    TweenService::ColorTo(gameObject(), transparency, transitionOutTime * transitionOutTimeMultiplier)
        .SetEase(transitionOutType)
        .OnComplete([this] { Close(); });
    if (ParticleSystem* ps = particles.get()) {
        ps->emissionEnabled = false;
        ps->Stop();
        // Detached, so that the particles neither shrink with the window nor go away with its
        // object; they get their own delayed destruction.
        ps->transform()->SetParent(nullptr, true);
        // Makes the live particles run out when their object is destroyed.
        for (auto& p : ps->GetParticles()) p.remainingLifetime = transitionOutTime;
        Destroy(ps->gameObject(), transitionOutTime);
        particles.reset();
    }
    if (scale) TweenService::Scale(gameObject(), {x_scale / 10, y_scale / 10, 1}, transitionOutTime);
    if (UIManager* m = UIManager::Instance()) m->OnWindowClosing(this);
}

void UIWindow::StartClosing(ActionList::Fn action) {
    // Guards the action as well: a second request must not replace the one a running close will
    // invoke.
    if (closing_ || IsClosed()) return;
    OnWindowClosed.Set(std::move(action));
    // The virtual call lets a derived window add its own closing steps.
    StartClosing();
}

void UIWindow::SetHollyDayFluff() {
    const HollidaysManager::Holliday* h = HollidaysManager::Instance()->GetFirstActiveHollyday();
    // Without an active holiday the template stays as it is.
    if (!h) return;
    ForEachInTree(gameObject(), [&](GameObject* g) {
        // An empty decorator name is ruled out so that it cannot match an unnamed object.
        if (!h->window_decorator_name.empty() && g->name == h->window_decorator_name) g->SetActive(true);
        if (h->disable_window_evolution && g->name == "Evolution") g->SetActive(false);
    });
}
