/*
 * Fades one overlay in and out for two uses that share its objects: the loading screen over a
 * scene change and the dim backdrop behind a modal window. The four transition calls set the state
 * flags, start a fade where one is needed and queue CallActionDelayed, which settles the final
 * look and then runs the caller's action. isOverlayVisible marks the first use, visible and pause
 * the second. The loading screen is drawn by the overlay's own camera, while the backdrop is
 * ranked by its z.
 */
#include "app/overlay/CloudSpawn.h"
#include <algorithm>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/config/HollidaysManager.h"
#include "app/fx/FloatingText.h"
#include "app/fx/ObjectPoolManager.h"
#include "app/screen/ScreenSizeListener.h"
#include "app/text/Locale.h"
#include "effects/BranchGrow.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tint.h"
#include "engine/tween/TweenService.h"
#include "ui/UIManager.h"
#include "ui/windows/UIWindowBase.h"

namespace {
// As a backdrop the scene's camera draws the overlay behind the windows (which start at
// z -20) and in front of the scene.
constexpr float kBackdropZ = -15;

// Each search starts again at the front, so "Loading..." without "..." becomes "Loading". The text
// to remove must not be empty: it would be found at 0 each time and the loop would not end.
std::string RemoveAll(std::string s, const std::string& what) {
    for (size_t at; (at = s.find(what)) != std::string::npos;) s.erase(at, what.size());
    return s;
}

void SetLayerTree(GameObject* go, int layer) {
    if (!go || layer < 0) return;
    go->layer = layer;
    for (Transform* c : go->transform()->children()) SetLayerTree(c->gameObject(), layer);
}

void SetPowersCameraDepth(float depth) {
    if (GameObject* go = GameObject::Find("PowersCamera"))
        if (Camera* cam = go->GetComponent<Camera>()) cam->depth = depth;
}
}  // namespace

void CloudSpawn::Awake() {
    if (GameObject* lt = loadingText.get()) {
        lt->SetActive(true);
        if (Caption()) {
            PlaceCaption(CaptionBase() + "...");
            anim_stage = 0;
            anim_time = 0;
        }
    }
    if (GameObject* bg = background.get()) bg->SetActive(true);
    visible = false;
    pause = false;
    DontDestroyOnLoad(gameObject());
    SetOpacityNow(0);
    PlaceInFront(false);
    if (GameObject* hb = hintBox.get()) hb->SetActive(false);
    if (ScreenSizeListener* listener = ScreenSizeListener::Instance())
        screenListenerId_ = listener->OnScreenSizeChangedSecondary.Add([this](int, int) {
            // The remembered size is cleared first, because ScaleToScreen returns early when size
            // and camera look unchanged.
            oldScreenWidth = -1;
            oldScreenHeight = -1;
            ScaleToScreen();
        });
    ScaleToScreen();
}

void CloudSpawn::OnDestroy() {
    // The callback holds a pointer to this object, so it must be removed before the object goes.
    // Id 0 stands for no registration.
    if (ScreenSizeListener::HasInstance() && screenListenerId_)
        ScreenSizeListener::Instance()->OnScreenSizeChangedSecondary.Remove(screenListenerId_);
    screenListenerId_ = 0;
}

// Matches objects by name: the holiday's decoration is switched on and, if the holiday asks for
// it, "Evolution" is switched off.
void CloudSpawn::Start() {
    const HollidaysManager::Holliday* h = HollidaysManager::Instance()->GetFirstActiveHollyday();
    GameObject* lt = loadingText.get();
    if (!h || !lt) return;
    struct Walk {
        static void Run(GameObject* g, const HollidaysManager::Holliday& h) {
            if (!h.window_decorator_name.empty() && g->name == h.window_decorator_name) g->SetActive(true);
            if (h.disable_window_evolution && g->name == "Evolution") g->SetActive(false);
            for (Transform* c : g->transform()->children()) Run(c->gameObject(), h);
        }
    };
    Walk::Run(lt, *h);
}

TextMesh* CloudSpawn::Caption() const {
    GameObject* lt = loadingText.get();
    return lt ? lt->GetComponentInChildren<TextMesh>(true) : nullptr;
}

std::string CloudSpawn::CaptionBase() const { return RemoveAll(Locale::GetString("LOADING", false), "..."); }

void CloudSpawn::SetCaption(const std::string& text) {
    if (TextMesh* tm = Caption()) tm->text = text;
}

void CloudSpawn::SetOpacityNow(float alpha) {
    for (const Tint::Part& p : Tint::Collect(gameObject(), true)) Tint::SetAlpha(p.component, alpha);
}

// The z is the same in both cases; what brings the overlay in front is its own camera being
// enabled.
void CloudSpawn::PlaceInFront(bool inFront) {
    Vector3 p = transform()->position();
    p.z = kBackdropZ;
    transform()->SetPosition(p);
    if (Camera* cam = overlayCamera.get()) cam->SetEnabled(inFront);
}

void CloudSpawn::Update() {
    GameObject* lt = loadingText.get();
    if (!lt || !lt->activeInHierarchy()) return;
    anim_time += Time::deltaTime;
    if (anim_time <= 0.1f) return;
    // Runs through 0, 1, 2, 3 and back to 0, one step each time more than 0.1 s has gathered.
    anim_stage = anim_stage + 1 > 3 ? 0 : anim_stage + 1;
    anim_time = 0;
    static const char* kSuffix[] = {".  ", ".. ", "...", " .."};
    PlaceCaption(CaptionBase() + kSuffix[anim_stage]);
}

void CloudSpawn::PlaceCaption(const std::string& text) {
    TextMesh* tm = Caption();
    if (!tm) return;
    // Measured with all three dots and kept in that place, so only the dots move.
    tm->text = CaptionBase() + "...";
    tm->anchor = TextAnchor::UpperLeft;
    Vector3 p = tm->transform()->position();
    // The left edge goes half the full width left of the overlay's centre: with the centre at 0
    // and a width of 4 it is at -2. The upper-left anchor keeps it there when the text changes.
    p.x = transform()->position().x - tm->bounds().size().x / 2;
    tm->transform()->SetPosition(p);
    tm->text = text;
}

void CloudSpawn::ReturnPooledTexts() {
    // Score texts go back to their pool when their rise completes; the cancel that follows
    // would drop that completion, so send the ones in flight home first.
    ObjectPool* pool = ObjectPoolManager::Instance()->GetPool(PoolId::FloatingText);
    if (!pool) return;
    std::vector<GameObject*> own = pool->allObjects();
    for (FloatingText* ft : Engine::FindObjectsOfType<FloatingText>())
        if (std::find(own.begin(), own.end(), ft->gameObject()) != own.end()) pool->Destroy(ft->gameObject());
}

void CloudSpawn::PlayPanelSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(AudioManager::SoundList->loading_panel_sfx, false, 1);
}

void CloudSpawn::StartTransitionIn(std::function<void()> action) {
    visible = false;
    pause = false;
    isOverlayVisible = true;
    PlaceInFront(true);
    PlayPanelSound();
    if (GameObject* lt = loadingText.get()) lt->SetActive(true);
    if (BranchGrow* b = branch1.get()) b->StartGrowthAnim();
    if (BranchGrow* b = branch2.get()) b->StartGrowthAnim();
    SetCaption(CaptionBase() + ".");
    anim_stage = 0;
    anim_time = 0;
    if (GameObject* bg = background.get()) bg->SetActive(true);
    TweenService::Alpha(gameObject(), 0, 1, transitionInTime);
    if (ParticleSystem* ps = particles.get()) {
        ps->gameObject()->SetActive(true);
        ps->emissionEnabled = true;
        ps->Play();
    }
    LowerBoardLayers();
    // The extra second holds the cover before the action. With a fade of 0.5 s the action runs
    // about 1.6 s after the call (0.5 + 1 + 0.1), or later if another delayed action is still
    // pending.
    StartRoutine(CallActionDelayed(std::move(action), TransitionType::In, transitionInTime + 1), "CallActionDelayed");
}

void CloudSpawn::StartTransitionOut(std::function<void()> action) {
    visible = false;
    pause = false;
    PlayPanelSound();
    if (GameObject* lt = loadingText.get()) lt->SetActive(true);
    if (GameObject* bg = background.get()) bg->SetActive(true);
    ReturnPooledTexts();
    // This ends the running tweens, so the fade-out must be started after it or it would be
    // cancelled too.
    TweenService::CancelAll();
    TweenService::ColorTo(gameObject(), transparency, transitionOutTime).SetEase(transitionOutType);
    StartRoutine(RestoreBoardLayers(transitionInTime), "RestoreBoardLayers");
    if (ParticleSystem* ps = particles.get()) {
        ps->emissionEnabled = false;
        ps->Stop();
        // Particles still in the air get the length of the fade to live, so they go with it.
        for (ParticleSystem::Particle& p : ps->GetParticles()) p.remainingLifetime = transitionOutTime;
    }
    StartRoutine(CallActionDelayed(std::move(action), TransitionType::Out, transitionOutTime), "CallActionDelayed");
    isOverlayVisible = false;
}

// During a scene change the overlay keeps its place and camera. If the backdrop is already up it
// does not fade in again, but the action still runs after the delay.
void CloudSpawn::StartPauseTransitionIn(std::function<void()> action, Transform* behind) {
    pause = true;
    if (!isOverlayVisible) {
        PlaceInFront(false);
        // Right behind the top window, so the windows under it are dimmed with the scene.
        // The asker may no longer be the top window: another one opened in the same frame
        // sits above it and must not end up under the backdrop.
        if (!visible && UIManager::HasInstance())
            if (UIWindowBase* top = UIManager::Instance()->GetCurrentWindow()) behind = top->transform();
        if (!visible && behind) PlaceBehind(behind);
    }
    if (GameObject* lt = loadingText.get()) lt->SetActive(false);
    if (GameObject* bg = background.get()) bg->SetActive(true);
    if (!visible) {
        TweenService::Alpha(gameObject(), 0, 1, transitionInTime);
        LowerBoardLayers();
    }
    // Set after the tests above, which need to know whether the backdrop was up before this call.
    visible = true;
    StartRoutine(CallActionDelayed(std::move(action), TransitionType::In, transitionInTime), "CallActionDelayed");
}

void CloudSpawn::PlaceBehind(Transform* window) {
    Vector3 p = transform()->position();
    // A smaller z is nearer the camera. The backdrop goes 5 units behind the window, but no
    // farther back than kBackdropZ, so it stays in front of the scene: a window at -40 gives -35,
    // one at -10 gives -15.
    p.z = std::min(kBackdropZ, window->position().z + 5);
    transform()->SetPosition(p);
}

void CloudSpawn::KeepBehind(Transform* window) {
    if (window && visible && pause && !isOverlayVisible) PlaceBehind(window);
}

// With no backdrop up, the fade and the layer restore are skipped, yet the action still runs, so a
// caller can rely on it.
void CloudSpawn::StartPauseTransitionOut(std::function<void()> action) {
    pause = false;
    if (GameObject* lt = loadingText.get()) lt->SetActive(false);
    if (GameObject* bg = background.get()) bg->SetActive(true);
    if (visible) {
        TweenService::Alpha(gameObject(), 1, 0, transitionOutTime);
        StartRoutine(RestoreBoardLayers(transitionOutTime), "RestoreBoardLayers");
    }
    visible = false;
    StartRoutine(CallActionDelayed(std::move(action), TransitionType::Out, transitionOutTime), "CallActionDelayed");
}

Routine CloudSpawn::CallActionDelayed(std::function<void()> action, TransitionType type, float time) {
    // One delayed action at a time: a second one waits for the first to have run.
    while (callActionDelayedStarted) co_await EndOfFrame();
    callActionDelayedStarted = true;
    co_await Seconds(time + 0.1);
    co_await EndOfFrame();
    if (type == TransitionType::Out) {
        SetOpacityNow(0);
        // A scene change that began during the wait needs the overlay's camera, so it is then left
        // on.
        if (!isOverlayVisible) PlaceInFront(false);
        if (GameObject* lt = loadingText.get()) lt->SetActive(false);
        if (GameObject* bg = background.get()) bg->SetActive(false);
        if (ParticleSystem* ps = particles.get()) ps->gameObject()->SetActive(true);
    } else {
        if (GameObject* bg = background.get()) bg->SetActive(true);
    }
    if (action) action();
    // Cleared after the action, so a transition started by the action cannot have its delayed step
    // overlap this one.
    callActionDelayedStarted = false;
}

// Camera depth sets the drawing order: at -1 PowersCamera draws before cameras of a higher depth,
// until RestoreBoardLayers sets it to 1. The list function is empty outside the board scene, so it
// is tested before the call.
void CloudSpawn::LowerBoardLayers() {
    SetPowersCameraDepth(-1);
    if (boardTutorialObjects)
        for (GameObject* go : boardTutorialObjects()) SetLayerTree(go, LayerMask::NameToLayer("Powers"));
}

Routine CloudSpawn::RestoreBoardLayers(float delay) {
    co_await Seconds(delay);
    SetPowersCameraDepth(1);
    if (boardTutorialObjects)
        for (GameObject* go : boardTutorialObjects()) SetLayerTree(go, LayerMask::NameToLayer("DimingMask"));
}

void CloudSpawn::ScaleToScreen() {
    Camera* cam = Camera::main();
    float ortho = cam ? cam->orthographicSize : 5.0f;
    int sw = Screen::width(), sh = Screen::height();
    if (sw <= 0 || sh <= 0) return;
    if (sw == oldScreenWidth && sh == oldScreenHeight && ortho == camera_size) return;
    float h = 2 * ortho;
    float w = h * static_cast<float>(sw) / static_cast<float>(sh);
    // The smaller ratio makes the whole reference area fit, and in portrait its two sides swap. At
    // 1920 x 1080 with a half height of 5 the view is 17.78 x 10, and min(0.965, 0.723) gives
    // 0.723. At 1080 x 1920 the view is 5.63 x 10, and min(0.407, 0.543) gives 0.407.
    float s = sw > sh ? std::min(w / kReferenceWidth, h / kReferenceHeight)
                      : std::min(w / kReferenceHeight, h / kReferenceWidth);
    transform()->localScale = Vector3(s, s, 1);
    if (Camera* own = overlayCamera.get()) own->orthographicSize = ortho;

    if (GameObject* bg = background.get()) {
        bool wasActive = bg->activeSelf();
        SpriteRenderer* sr = bg->GetComponentInChildren<SpriteRenderer>(false);
        // This lookup skips inactive objects, so a hidden background is switched on for it and
        // hidden again at the end.
        if (!sr) {
            bg->SetActive(true);
            sr = bg->GetComponentInChildren<SpriteRenderer>(false);
        }
        float ex = 5.5f, ey = 5.5f;
        if (sr) {
            Vector2 size = SpriteLibrary::Size(sr->sprite);
            ex = size.x / 2;
            ey = size.y / 2;
        }
        if (ex > 0 && ey > 0) {
            // The background must cover the view, so the larger ratio counts, and dividing by s
            // undoes the root's scale that it inherits. With half sizes of 5.5 in the 17.78 x 10
            // view, max(1.616, 0.909) / 0.723 is about 2.23.
            float k = std::max(w / (2 * ex), h / (2 * ey)) / s;
            bg->transform()->localScale = Vector3(k, k, k);
        }
        if (!wasActive) bg->SetActive(false);
    }
    oldScreenWidth = sw;
    oldScreenHeight = sh;
    camera_size = ortho;
}
