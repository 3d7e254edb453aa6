/*
 * Runs the title scene: Awake dresses and hides the logos and gems, Start loads the player data
 * and launches the logo sequence, at once or when a loading overlay has gone. The sequence is a
 * set of routines started together, each waiting out its own delay, so the timing constants keep
 * them in step rather than calls between them. The wand routine also starts the shine over the
 * logos. Screen rotation is off from the start of the sequence until the wand routine ends.
 */
#include "app/startup/Intro.h"
#include "app/audio/AudioManager.h"
#include "app/config/HollidaysManager.h"
#include "app/input/UIInputManager.h"
#include "app/overlay/CloudSpawn.h"
#include "app/player/CloudManager.h"
#include "app/player/UserData.h"
#include "app/screen/ScreenSizeListener.h"
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tint.h"
#include "engine/tween/TweenService.h"
#include "store/RewardManager.h"
#include "ui/UIManager.h"
#include "ui/menus/MainMenu.h"
#include "ui/windows/UIWindow.h"

namespace {
constexpr int kFrameRateCap = 30;
constexpr Color kFadedOut(1, 1, 1, 0);

void SetSprite(GameObject* go, const std::string& sprite) {
    if (!go) return;
    if (auto* sr = go->GetComponent<SpriteRenderer>()) sr->sprite = sprite;
}

void SetTreeAlpha(GameObject* go, float alpha) {
    if (!go) return;
    for (const Tint::Part& p : Tint::Collect(go, true)) Tint::SetAlpha(p.component, alpha);
}

void SetTreeColor(GameObject* go, const Color& c) {
    if (!go) return;
    for (const Tint::Part& p : Tint::Collect(go, true)) Tint::Set(p.component, c);
}

// The logo's own sprite goes to transparent white; words and details on it keep their
// colours and only lose their alpha.
void HideLogo(GameObject* go) {
    if (!go) return;
    SetTreeAlpha(go, 0);
    if (auto* sr = go->GetComponent<SpriteRenderer>()) sr->color = kFadedOut;
}

// A missing wand, child or component comes back as null, so callers need a single test.
ParticleSystem* SparksOf(GameObject* wand) {
    if (!wand) return nullptr;
    Transform* t = wand->transform()->Find("SparksTime");
    return t ? t->gameObject()->GetComponent<ParticleSystem>() : nullptr;
}

GameObject* StickOf(GameObject* wand) {
    if (!wand) return nullptr;
    Transform* t = wand->transform()->Find("Stick");
    return t ? t->gameObject() : nullptr;
}
}  // namespace

void Intro::Awake() {
    Application::targetFrameRate = kFrameRateCap;
    // Comes before the sprites are set, because the controller brings up the texts and the title
    // sprites are read from Locale.
    MainController::Instance();
    SetSprite(logoImage.get(), Locale::titleSprite);
    SetSprite(shineLogoImage.get(), Locale::titleSprite);
    SetSprite(smallLogoImage.get(), Locale::shortTitleSprite);
    SetSprite(shineSmallLogoImage.get(), Locale::shortTitleSprite);
    HideLogo(logoImage.get());
    HideLogo(vessarLogoImage.get());
    HideLogo(smallLogoImage.get());
    for (auto* list : {&gems, &butterflies})
        for (Ref<GameObject>& g : *list)
            if (g) {
                // Full white first, so that a butterfly's later fade starts opaque; GemSequence
                // switches the objects on.
                SetTreeColor(g.get(), Color::white());
                g->SetActive(false);
            }
    UIManager::Instance();
    ScreenSizeListener::Instance();
}

void Intro::ReadPlayerData() {
    TweenService::Init(800);
    RewardManager::Instance()->AppendRewardsFromConfig();
    HollidaysManager::Instance()->LoadHollidays();
    // The backup is read only when the main save fails to load. The cloud sync follows, once the
    // local load has been tried.
    if (!UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE)) UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE_BACKUP);
    CloudManager::Instance()->SyncCloudData();
}

void Intro::Start() {
    // Read anew on every visit of the title scene.
    ReadPlayerData();
    if (wand) wand->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SetMusic("game_music");
        audio->PlayMusic();
    }
    CloudSpawn* overlay = MainController::LoadingOverlay();
    if (!overlay || !overlay->isOverlayVisible) {
        StartIntroSequence();
    } else {
        // Back from another scene: the logos start once the overlay has gone.
        Ref<Intro> self(this);
        // The Ref is tested when the callback runs, since this object may be gone by the time the
        // overlay is.
        MainController::RemoveLoadingOverlay([self] {
            if (self) self->StartIntroSequence();
        }, 1);
    }
    // The trail stays transparent: WandMove uses only its position, as the target of the swing.
    SetTreeAlpha(wandTrail.get(), 0);
    if (shineLogoImage) shineLogoImage->SetActive(false);
    if (shineSmallLogoImage) shineSmallLogoImage->SetActive(false);
}

// The back key pressed while the logos play, before the title menu is up, is kept and given
// to the menu once it is there, as if pressed then.
void Intro::Update() {
    UIManager* ui = UIManager::Instance();
    auto* top = ui ? dynamic_cast<UIWindow*>(ui->GetCurrentWindow()) : nullptr;
    if (!top || !top->onTop) {
        if (Input::GetKeyDown(KeyCode::Escape)) backKeyHeld_ = true;
        return;
    }
    if (!backKeyHeld_) return;
    // Cleared before the key is offered, so one press is delivered at most once even if the menu
    // may not take it.
    backKeyHeld_ = false;
    if (ui->TakeBackKey(top)) top->OnBackButton();
}

void Intro::LateUpdate() {
    if (UIInputManager* input = UIInputManager::Instance()) input->UpdateInput();
    if (AudioManager* audio = AudioManager::Instance()) audio->CheckUserMusic();
}

void Intro::StartIntroSequence() {
    sequenceStarted_ = true;
    // The screen keeps its orientation while the logos play.
    UIInputManager::DisableScreenRotation(true);
    StartRoutine(FadeInLogos(), "FadeInLogos");
    StartRoutine(GemSequence(kGemWaitTime, kGemTime), "GemSequence");
    StartRoutine(SmallLogo(kSmallLogoTime), "SmallLogo");
    StartRoutine(WandMove(kWandStart, kWandForwardTime, kWandFadeTime, kWandStopTime), "WandMove");
    StartRoutine(ShowMainMenu(kMenuTime), "ShowMainMenu");
}

Routine Intro::FadeInLogos() {
    co_await NextFrame();
    if (vessarLogoImage) TweenService::Alpha(vessarLogoImage.get(), 1, kLogoFadeTime);
    if (logoImage) TweenService::Alpha(logoImage.get(), 1, kLogoFadeTime);
}

// An index past the end of a list or an empty reference is skipped, so a scene with fewer gems
// still plays.
void Intro::ActivateGem(int index) {
    if (index < static_cast<int>(gems.size()) && gems[index]) gems[index]->SetActive(true);
    if (index < static_cast<int>(butterflies.size()) && butterflies[index]) butterflies[index]->SetActive(true);
}

void Intro::FadeOutButterfly(int index, float time) {
    if (index < static_cast<int>(butterflies.size()) && butterflies[index])
        TweenService::ColorTo(butterflies[index].get(), kFadedOut, time);
}

// With the constants passed in, the pairs appear at 0.48, 0.84 and 1.20 s: each step waits 0.12 s,
// starts the butterflies' fade, then waits 0.24 s. The -1 stands for the partner the middle gem
// lacks, and no wait follows the last step.
Routine Intro::GemSequence(float waitTime, float gemTime) {
    // Pairs from the outside in, the middle gem alone last.
    static const int kPairs[3][2] = {{0, 4}, {1, 3}, {2, -1}};
    co_await Seconds(waitTime);
    for (int k = 0; k < 3; ++k) {
        for (int index : kPairs[k])
            if (index >= 0) ActivateGem(index);
        co_await Seconds(gemTime * 0.5f);
        for (int index : kPairs[k])
            if (index >= 0) FadeOutButterfly(index, gemTime);
        if (k < 2) co_await Seconds(gemTime);
    }
}

Routine Intro::SmallLogo(float wait) {
    co_await Seconds(wait);
    if (smallLogoImage) TweenService::Alpha(smallLogoImage.get(), 1, kLogoFadeTime);
}

Routine Intro::WandMove(float startWait, float forwardTime, float fadeTime, float stopTime) {
    co_await Seconds(startWait);
    GameObject* w = wand.get();
    if (w) {
        // Emission is off before the wand is shown, so these sparks hold back until the swing has
        // begun.
        if (ParticleSystem* sparks = SparksOf(w)) sparks->emissionEnabled = false;
        w->SetActive(true);
        // From the scene's x of 6.2 the wand jumps to 5.45, then drifts to 5.15 while the stick
        // tilts back.
        w->transform()->localPosition += Vector3(-0.75f, 0, 0);
        TweenService::MoveLocalBy(w, Vector3(-0.3f, 0, 0), 0.6f);
        if (GameObject* stick = StickOf(w)) TweenService::RotateZ(stick, 50, 0.6f);
    }
    // As long as the two tweens above, so the swing starts where they end.
    co_await Seconds(0.6);
    // Fetched again after the wait, because the wand may have been destroyed meanwhile; the raw
    // pointer must not be kept across a co_await.
    w = wand.get();
    if (w) {
        if (ParticleSystem* ps = w->GetComponentInChildren<ParticleSystem>(false)) ps->Play();
        if (wandTrail) TweenService::Move(w, wandTrail->transform()->position(), forwardTime);
        if (GameObject* stick = StickOf(w)) TweenService::RotateZ(stick, -40, forwardTime);
    }
    if (shineLogoImage) shineLogoImage->SetActive(true);
    if (shineSmallLogoImage) shineSmallLogoImage->SetActive(true);
    // Not awaited: the shine runs for its own second beside the swing.
    StartRoutine(LogoShine(1, 20), "LogoShine");
    co_await Seconds(0.1);
    if (ParticleSystem* sparks = SparksOf(wand.get())) {
        sparks->emissionEnabled = true;
        sparks->Play();
    }
    // The waits since the swing began add up to forwardTime: 0.1 + (1.32 - 0.2) + 0.1 = 1.32 s.
    // The stick therefore starts to fade just as the wand arrives, about 4.08 s into the sequence.
    co_await Seconds(forwardTime - 0.2f);
    co_await Seconds(0.1);
    if (GameObject* stick = StickOf(wand.get())) TweenService::ColorTo(stick, kFadedOut, fadeTime);
    co_await Seconds(stopTime);
    // Undoes the lock taken in StartIntroSequence. If this routine ended early, rotation would
    // stay off.
    UIInputManager::EnableScreenRotation(true);
}

// Slides the shine texture diagonally in equal steps. For 1 s and 20 steps, each adds (-0.05,
// 0.05) and lasts 0.05 s, so the offset written goes from (0.55, -0.55) to (-0.4, 0.4). The step
// count must not be zero, as it divides both the time and the distance.
Routine Intro::LogoShine(float totalTime, int steps) {
    float stepTime = totalTime / static_cast<float>(steps);
    Vector2 offset(0.6f, -0.6f);
    Vector2 step = (Vector2(0, 1) - Vector2(1, 0)) / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        offset += step;
        for (GameObject* go : {shineLogoImage.get(), shineSmallLogoImage.get()})
            if (go)
                if (auto* sr = go->GetComponent<SpriteRenderer>())
                    if (Material* m = sr->material())
                        m->SetVector(SpriteRenderer::kShineTexture, Vector4(1, 1, offset.x, offset.y));
        co_await Seconds(stepTime);
    }
    // Hidden again at the end, leaving the plain logos.
    if (shineLogoImage) shineLogoImage->SetActive(false);
    if (shineSmallLogoImage) shineSmallLogoImage->SetActive(false);
}

// The menu opens at 3.48 s, while the wand is still swinging; it does not wait for WandMove to
// finish.
Routine Intro::ShowMainMenu(float wait) {
    co_await Seconds(wait);
    UIManager::Instance()->ShowWindow<MainMenu>(nullptr);
}
