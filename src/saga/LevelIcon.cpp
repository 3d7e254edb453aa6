/*
 * Drives the look and press response of one level on the map. Each Update compares the icon with
 * the shared UserData and picks a state: a hidden level shows either a countdown or nothing, while
 * other levels show their face or a padlock. The padlock and the pumpkin are instantiated on
 * demand and dropped when their state ends. When the countdown runs out it changes the
 * configuration and calls the SagaScreen; a changed first hidden level is then noticed in Update.
 * Presses run separately, with OnDown altering the look and Release undoing it.
 */
#include "saga/LevelIcon.h"
#include <charconv>
#include <cmath>
#include <cstdio>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/player/UserData.h"
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "store/PlayerProfile.h"
#include "saga/SagaScreen.h"

namespace {
constexpr float kShownAlpha = 0.85f;
constexpr float kLockedAlpha = 0.45f;

// A template missing from the content is reported once, not every frame by every icon.
GameObject* InstantiateOptional(const char* path, Transform* parent) {
    if (!Templates::Exists(path)) {
        static bool reported[2] = {false, false};
        // Slot 0 belongs to the padlock and slot 1 to any other path; the flags are static and so
        // shared by all icons.
        bool& once = reported[std::string(path) == LevelIcon::kPadlockTemplate ? 0 : 1];
        if (!once) Debug::LogWarning(std::string("[LevelIcon] template missing: ") + path);
        once = true;
        return nullptr;
    }
    GameObject* g = Instantiate(path, parent);
    if (!g) return nullptr;
    // Clears whatever pose the template was saved with, so the instance sits exactly on its
    // parent.
    g->transform()->localPosition = Vector3::zero();
    g->transform()->localScale = Vector3::one();
    g->transform()->localEulerAngles = Vector3::zero();
    return g;
}

TextMesh* TextAt(GameObject* root, const std::string& path) {
    GameObject* g = root ? root->FindChild(path) : nullptr;
    return g ? g->GetComponent<TextMesh>() : nullptr;
}

void SetActiveAt(GameObject* root, const std::string& path, bool active) {
    if (GameObject* g = root ? root->FindChild(path) : nullptr) g->SetActive(active);
}

// Pads but never cuts: 7 gives "07" and 123 gives "123".
std::string TwoDigits(long long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}
}  // namespace

// References to child objects are not copied, since they point into the source icon; the copy
// finds or creates its own.
LevelIcon::LevelIcon(const LevelIcon& other)
    : Behaviour(other), isLocked(other.isLocked), numStars(other.numStars), levelNum(other.levelNum),
      fairyLevel(other.fairyLevel), oldColor(other.oldColor), fileExists(other.fileExists),
      currentFirstHiddenLevel(other.currentFirstHiddenLevel), dueDate(other.dueDate), isVisible(other.isVisible) {}

void LevelIcon::Awake() {
    if (GameObject* t = gameObject()->FindChild("levelText")) levelText = t->GetComponent<TextMesh>();
    if (GameObject* s = gameObject()->FindChild("stars")) starSpriteRenderer = s->GetComponent<SpriteRenderer>();
    // Takes the present value as the baseline, so that the first Update does not mistake it for a
    // change.
    currentFirstHiddenLevel = UserData::Instance()->firstHiddenLevel;
}

SpriteRenderer* LevelIcon::Face() const { return gameObject()->GetComponent<SpriteRenderer>(); }

bool LevelIcon::HasActivePadlock() const { return padlock && padlock->activeSelf(); }

// Computed from the player's progress and separate from the field isLocked: this one governs
// presses and the caption's alpha, while the field governs the padlock.
bool LevelIcon::IsLocked() const { return UserData::Instance()->lastLevelUnlocked() < levelNum; }

void LevelIcon::UpdateVisuals() {
    // Once the last unlocked level reaches MAX_LEVELS the caption keeps its present text.
    if (UserData::Instance()->lastLevelUnlocked() < UserData::MAX_LEVELS) SetLevelText(std::to_string(levelNum));
}

void LevelIcon::SetLevelText(const std::string& text) {
    std::string shown = text;
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Only text that is a number from end to end is normalized. "12" qualifies, while "12a", or
    // digits too large for an int, are shown as given.
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty())
        shown = std::to_string(UserData::NormalizeLevelNumber(n));
    TextMesh* caption = levelText.get();
    if (!caption) return;
    caption->text = shown;
    caption->color = Color(0, 0, 0, IsLocked() ? kLockedAlpha : kShownAlpha);
    caption->font = "DejaVuSans-BoldOblique";
    Transform* t = caption->transform();
    t->localScale = {0.9f, 0.9f, 0.9f};
    // Captions of one or two characters sit slightly further left than longer ones.
    t->localPosition = {shown.size() < 3 ? -0.09f : -0.07f, 0.2f, -0.15f};
}

void LevelIcon::SetStarSprite(const std::string& sprite) {
    // Looks the renderer up again if it is not set, so a sprite can be assigned before Awake has
    // run.
    if (!starSpriteRenderer)
        if (GameObject* s = gameObject()->FindChild("stars")) starSpriteRenderer = s->GetComponent<SpriteRenderer>();
    if (SpriteRenderer* r = starSpriteRenderer.get()) r->sprite = sprite;
}

void LevelIcon::Update() {
    UserData* ud = UserData::Instance();
    isVisible = true;
    // Runs before the hidden check and covers hidden levels too; ShowOriginalElements then
    // switches the new padlock off together with the rest of the icon.
    CreatePadlockIfLocked();

    // The boundary of hidden levels has moved, so the pumpkin leaves with its effects. This has to
    // come before the silent removal further down, which would otherwise take the pumpkin away at
    // once. If the level is still hidden, the elements restored here are hidden again below.
    if (ud->firstHiddenLevel != currentFirstHiddenLevel) {
        currentFirstHiddenLevel = ud->firstHiddenLevel;
        DestroyPumpkin(false);
        ShowOriginalElements(true);
    }

    if (ud->IsLevelHidden(levelNum)) {
        ShowOriginalElements(false);
        // Only the level the player has reached, and only if it is the first hidden one, carries
        // the countdown; other hidden levels disappear completely.
        if (levelNum == ud->lastLevelUnlocked() && ud->IsFirstLevelHidden(levelNum)) {
            CreatePumpkin();
            UpdateTimeCounterText();
            return;
        }
        isVisible = false;
        ShowPumpkin(false);
        return;
    }

    // The level is no longer hidden but a pumpkin is left over without a boundary change in this
    // pass, so it goes without effects.
    if (pumpkinObject) {
        DestroyPumpkin(true);
        ShowOriginalElements(true);
    }
    if (!isLocked && padlock) {
        DestroyPadlock();
        if (SpriteRenderer* face = Face()) face->SetEnabled(true);
    }
    SpriteRenderer* face = Face();
    // ShowOriginalElements(true) enables the face even when there is a padlock, so the face is
    // switched off again here.
    if (padlock && face && face->enabled()) face->SetEnabled(false);
}

void LevelIcon::CreatePadlockIfLocked() {
    if (!(isLocked || UserData::Instance()->IsLevelHidden(levelNum)) || padlock) return;
    GameObject* p = InstantiateOptional(kPadlockTemplate, transform());
    // Without a template the face stays visible, and the next Update tries again.
    if (!p) return;
    padlock = p;
    p->SetActive(true);
    EnableClingAnim(false);
    if (SpriteRenderer* face = Face()) face->SetEnabled(false);
}

void LevelIcon::DestroyPadlock() {
    if (GameObject* p = padlock.get()) {
        p->SetActive(false);
        Destroy(p);
    }
    // Clearing the reference lets CreatePadlockIfLocked make a new padlock should the level lock
    // again.
    padlock.reset();
}

void LevelIcon::EnableClingAnim(bool enable) {
    GameObject* p = padlock.get();
    if (!p) return;
    Animator* anim = p->GetComponent<Animator>();
    if (anim && anim->controller) anim->SetBool("StartClinging", enable);
}

void LevelIcon::ShowOriginalElements(bool show) {
    if (SpriteRenderer* face = Face()) face->SetEnabled(show);
    if (TextMesh* caption = levelText.get()) caption->gameObject()->SetActive(show);
    if (GameObject* p = padlock.get()) p->SetActive(show);
    if (SpriteRenderer* stars = starSpriteRenderer.get()) stars->SetEnabled(show);
}

void LevelIcon::ShowPumpkin(bool show) {
    if (GameObject* b = pumpkinObject.get()) b->SetActive(show);
}

void LevelIcon::CreatePumpkin() {
    if (pumpkinObject) return;
    GameObject* b = InstantiateOptional(kComingSoonTemplate, transform());
    if (!b) return;
    pumpkinObject = b;
    dueDate = PlayerProfile::LevelUnlockMoment();
}

void LevelIcon::DestroyPumpkin(bool no_effects) {
    GameObject* b = pumpkinObject.get();
    if (!b) return;
    // The reference is cleared first, so the icon counts the pumpkin as gone while the effects
    // still play on the object. The fades end after 0.3 + 0.4 = 0.7 seconds, and the object is
    // kept for 1.8 seconds, which leaves the fireworks time to run.
    pumpkinObject.reset();
    if (no_effects) {
        b->SetActive(false);
        Destroy(b);
        return;
    }
    if (GameObject* fw = b->FindChild("Fireworks"))
        if (auto* ps = fw->GetComponent<ParticleSystem>()) ps->Play();
    if (GameObject* sprite = b->FindChild("Sprite")) TweenService::Alpha(sprite, 0, 0.4f).SetDelay(0.3f);
    if (GameObject* glow = b->FindChild("Sprite/Glow")) TweenService::Scale(glow, Vector3::one() * 0.001f, 0.1f);
    if (GameObject* text = b->FindChild("Text")) TweenService::Alpha(text, 0, 0.4f).SetDelay(0.3f);
    if (GameObject* soon = b->FindChild("Sprite/SoonEffect"))
        if (auto* ps = soon->GetComponent<ParticleSystem>()) ps->Stop();
    Destroy(b, 1.8f);
    if (TextMesh* caption = levelText.get()) caption->text = std::to_string(UserData::NormalizeLevelNumber(levelNum));
}

void LevelIcon::UpdateTimeCounterText() {
    GameObject* b = pumpkinObject.get();
    if (!b) return;
    if (TextMesh* t = TextAt(b, "Text/Remaining")) t->text = Locale::GetString("LEVELS_REMAINING");
    TimeSpan r = PlayerProfile::TimeTillLevelsUnlock();
    double days = r.TotalDays();
    // Part days round up: 1.2 days left gives 2 and shows the day counter, while half a day gives
    // 1 and shows the clock. A negative or non-finite value becomes 0, which also keeps the cast
    // within its domain.
    long long d = (days > 0 && std::isfinite(days)) ? static_cast<long long>(std::ceil(days)) : 0;
    if (d >= 2) {
        SetActiveAt(b, "Text/HoursCounter", false);
        SetActiveAt(b, "Text/Days", true);
        if (TextMesh* t = TextAt(b, "Text/Days/DaysString/Text")) t->text = Locale::GetString("DAYS");
        if (TextMesh* t = TextAt(b, "Text/Days/DaysCounter/Text")) t->text = std::to_string(d);
        return;
    }
    SetActiveAt(b, "Text/HoursCounter", true);
    SetActiveAt(b, "Text/Days", false);
    TextMesh* counter = TextAt(b, "Text/HoursCounter/Text");
    // Exactly zero is not yet past and takes the normal path, which also reads 00:00:00. The
    // setting is written before CheckHiddenLevels is called, so the check can see the new value.
    if (r.ticks < 0) {
        if (counter) counter->text = "00:00:00";
        MainController::SetConfigValue("FirstHiddenLevel", "0");
        // A screen above this icon is preferred; the wider search runs only if there is none.
        SagaScreen* screen = gameObject()->GetComponentInParent<SagaScreen>();
        if (!screen) screen = Engine::FindObjectOfType<SagaScreen>();
        if (screen) screen->CheckHiddenLevels();
        return;
    }
    // Whole hours, so a remainder of exactly one day reads 24:00:00 rather than 00:00:00.
    long long secs = r.ticks / TimeSpan::TicksPerSecond;
    // With 5025 seconds left, 5025 / 3600 is 1, 83 % 60 is 23 and 5025 % 60 is 45, giving
    // 01:23:45.
    if (counter) counter->text = TwoDigits(secs / 3600) + ":" + TwoDigits((secs / 60) % 60) + ":" + TwoDigits(secs % 60);
}

void LevelIcon::OnDown() {
    // A second press before the release is ignored; it would enlarge the icon twice and overwrite
    // oldColor with white.
    if (IsLocked() || down) return;
    down = true;
    const bool padlocked = HasActivePadlock();
    if (!padlocked) {
        // Height follows width and depth is set to 1, so the icon is expected to have a uniform
        // scale.
        float x = transform()->localScale.x;
        transform()->localScale = {x + 0.1f, x + 0.1f, 1};
    }
    SpriteRenderer* face = Face();
    if (face && face->enabled()) face->color = Color(0.5f, 0.5f, 0.5f, 1);
    if (TextMesh* caption = levelText.get()) {
        // Kept for Release, because the caption's alpha depends on the lock state at the time it
        // was set.
        oldColor = caption->color;
        caption->color = Color::white();
    }
    if (padlocked) {
        EnableClingAnim(true);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(AudioManager::SoundList->panel_out_sfx, false, 1);
    }
}

// Undoes OnDown by the same steps: a scale of 1 that grew to 1.1 goes back to 1. Without a
// preceding press only the cling animation is stopped, so a stray call cannot shrink the icon.
void LevelIcon::Release() {
    if (IsLocked()) return;
    const bool padlocked = HasActivePadlock();
    if (padlocked) EnableClingAnim(false);
    if (!down) return;
    down = false;
    if (!padlocked) {
        float x = transform()->localScale.x;
        transform()->localScale = {x - 0.1f, x - 0.1f, 1};
    }
    SpriteRenderer* face = Face();
    if (face && face->enabled()) face->color = Color::white();
    if (TextMesh* caption = levelText.get()) caption->color = oldColor;
}

// A cancelled and a completed press restore the look alike; neither starts the level here.
void LevelIcon::OnCancel() { Release(); }
void LevelIcon::OnPressed() { Release(); }

void LevelIcon::OnFadeTo(float target, float duration) {
    GameObject* b = pumpkinObject.get();
    // Reacts only to a fade to zero, and only while a pumpkin exists; the glow shrinks over the
    // same duration as the fade.
    if (target != 0 || !b) return;
    if (GameObject* glow = b->FindChild("Sprite/Glow")) TweenService::Scale(glow, Vector3::one() * 0.001f, duration);
    if (GameObject* soon = b->FindChild("Sprite/SoonEffect"))
        if (auto* ps = soon->GetComponent<ParticleSystem>()) ps->Stop();
}
