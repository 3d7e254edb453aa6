// The endless screen's own runs of the normal map's sequences: the chapter wipes (reached
// only through the second-saga switch), the slipper burst, the hidden-level check and
// reveal, the chapter-reward window and the small map helpers.
#include <charconv>
#include <optional>
#include <vector>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/fx/myTween.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/LevelManager.h"
#include "app/startup/MainController.h"
#include "effects/RotateMe.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenService.h"
#include "saga/AnniversarySagaScreen.h"
#include "saga/EndlessSagaScreen.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/MapWipe.h"
#include "saga/SagaMap.h"
#include "saga/SagaMenu.h"
#include "saga/SagaTemplates.h"
#include "store/PlayerProfile.h"
#include "store/RewardManager.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/dialogs/CouragePinRewards.h"
#include "ui/dialogs/TheBallCongrats.h"

namespace {
// The whole string has to be one integer that fits an int. "12" gives 12 and "-3" gives -3, while
// "12a", " 12", "+5" and an empty string give no value, so callers can tell a bad setting from a
// real 0.
std::optional<int> EndlessParseConfigInt(const std::string& v) {
    int parsed = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), parsed);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    return parsed;
}

void EndlessBurstSfx(const AudioClipPtr& clip) {
    if (clip && AudioManager::HasInstance())
        if (AudioManager* a = AudioManager::Instance()) a->PlaySfx(clip, false, 1);
}

// What the burst holds. However the sequence ends, the map screens are handed back and the
// slipper and flash destroyed.
struct EndlessBurstHold {
    Ref<SagaScreenBase> screen, anniversary;
    Ref<GameObject> slipper, flash;
    bool released = false;

    // The sequence releases the screens early and the destructor calls this again. Without the
    // released flag that second call could clear the marks of a newer burst begun in between.
    void Release() {
        if (released) return;
        released = true;
        if (SagaScreenBase* s = screen.get()) s->isDoingShoeAnimation = false;
        if (SagaScreenBase* a = anniversary.get()) a->isDoingShoeAnimation = false;
    }
    static void Drop(Ref<GameObject>& obj) {
        if (GameObject* go = obj.get()) {
            go->SetActive(false);
            Destroy(go);
        }
        // Emptying the reference makes a second Drop harmless, which the destructor relies on
        // after the sequence has dropped an object itself.
        obj.reset();
    }
    ~EndlessBurstHold() {
        Release();
        Drop(slipper);
        Drop(flash);
    }
};
}  // namespace

AnniversarySagaScreen* EndlessSagaScreen::Anniversary() {
    if (!anniversarySagaScreen) anniversarySagaScreen = AnniversarySagaScreen::InScene();
    return anniversarySagaScreen.get();
}

// ---------------------------------------------------------------- small helpers

void EndlessSagaScreen::HideTSYArrow() {
    if (SagaMap* map = sagaMap.get())
        if (GameObject* arrow = map->TSYArrow.get()) arrow->SetActive(false);
}

void EndlessSagaScreen::UpdateMapAvatars() {
    // While the map is loading or an unlock animation is pending the flag stays set, so a later
    // call still does the update. Once done it is cleared, giving one update per load of the
    // leader boards.
    if (!GlobalVars::leader_boards_loaded || isLoading || GlobalVars::unlockNextLevelAnim) return;
    if (Levels* l = levels.get())
        if (LevelList* list = l->GetLevelList()) list->UpdateMapAvatars();
    GlobalVars::leader_boards_loaded = false;
}

void EndlessSagaScreen::ShowRewardWindow() {
    // isLoading stays true until AfterRewardPopup decides what follows. When the window cannot
    // open, that method is called directly; otherwise nothing would continue the sequence and the
    // map would stay marked as loading.
    isLoading = true;
    Ref<EndlessSagaScreen> self(this);
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->ShowWindow<CouragePinRewards>([self] { if (self) self->AfterRewardPopup(); })) AfterRewardPopup();
}

void EndlessSagaScreen::AfterRewardPopup() {
    GlobalVars::unlockNextLevelAnim = should_show_anim;
    if (GlobalVars::unlockNextLevelAnim)
        if (Levels* l = levels.get())
            if (LevelList* list = l->GetLevelList()) list->TryUnlockAnims(false);
    // With no lives left and no unlock animation to play, the lives shop opens and isLoading is
    // not cleared here.
    if (UserData::Instance()->GetLives() <= 0 && !GlobalVars::unlockNextLevelAnim)
        ShowLivesShopWindow();
    else
        isLoading = false;
}

// ---------------------------------------------------------------- chapter wipes

void EndlessSagaScreen::ChapterTransition(int chapter, float delay, bool noWaits, bool show_ball) {
    StartChapterWipe(chapter, false, true, delay, noWaits, show_ball);
}

void EndlessSagaScreen::ChapterTransition(bool prev) {
    Levels* l = levels.get();
    // From chapter 3 this asks for 2 or 4. Without a Levels object it passes -1, which
    // StartChapterWipe refuses.
    StartChapterWipe(l ? l->ActiveChapterNo + (prev ? -1 : 1) : -1, prev, false, 0, false, false);
}

void EndlessSagaScreen::StartChapterWipe(int chapter, bool prev, bool jump, float delay, bool noWaits, bool show_ball) {
    Levels* l = levels.get();
    // MapWipe::Begin is tested last because it claims the wipe: a chapter out of range must not
    // leave it claimed. After a refusal isLoading is cleared unless this screen's own wipe is the
    // one running.
    if (!l || chapter < 0 || chapter >= static_cast<int>(l->ChapterList.size()) || !MapWipe::Begin(this)) {
        // Refused (no such chapter on this map, or another wipe runs): the map stays usable.
        if (!MapWipe::Running() || !IsRoutineRunning("MapWipe")) isLoading = false;
        return;
    }
    StartRoutine(ChapterWipe(chapter, prev, jump, delay, noWaits, show_ball), "MapWipe");
}

// A jump goes straight to the given chapter, while the other form steps one chapter through the
// previous or next handler. noWaits counts only together with jump: it drops the short first pause
// and the waits between sweep steps, but the half second after Arm remains.
Routine EndlessSagaScreen::ChapterWipe(int chapter, bool prev, bool jump, float delay, bool noWaits, bool show_ball) {
    if (delay > 0) co_await Seconds(delay);
    // Copies of the references are tested again after waits, because the scene's objects can be
    // destroyed while the routine sleeps.
    Ref<Levels> l = levels;
    Ref<SagaMap> map = sagaMap;
    if (!l) {
        isLoading = false;
        MapWipe::End(this);
        co_return;
    }
    HideTSYArrow();
    if (LevelList* list = l->GetLevelList()) list->FadeButtons();
    if (!(jump && noWaits)) co_await Seconds(0.01);
    if (SagaMenu* bar = Menu()) bar->HideButtons();
    MapWipe::Arm(map.get());
    co_await Seconds(0.5);
    if (!l) co_return;

    MapWipe::Place(map.get());
    // Read before the chapter changes, since a jump takes its direction from the comparison: from
    // 2 to 5 runs forward, from 5 to 2 backward.
    const int before = l->ActiveChapterNo;
    if (jump) l->JumpToChapter(chapter);
    else if (prev) l->onPrevButton();
    else l->onNextButton();
    MapWipe::Direction(map.get(), jump ? chapter > before : !prev);
    MapWipe::LockedLook(map.get(), l.get());
    // The list is fetched again because the active chapter has changed, and the callback has to be
    // set on the one now shown.
    if (LevelList* list = l->GetLevelList()) {
        list->PopulateLevelList(sagaEnabled);
        list->UpdateLevelListVisuals();
        Ref<EndlessSagaScreen> self(this);
        list->OnNextLevelTransition = [self] { if (self) self->OnNextLevelTransition(); };
    }
    CheckHiddenLevels();
    if (map) map->Zoom(map->zoomMin);
    CenterOnLastLevel();
    if (SagaMenu* bar = Menu()) bar->HideButtons();

    float time = 0;
    MapWipe::SetTime(map.get(), 0);
    MapWipe::HideExtra(l.get());
    // time runs to 1 in steps of kTimestep and the wipe is given twice that, so it sweeps from 0
    // to about 2. A step of 0.25 would send 0.5, 1, 1.5 and 2. With jump and noWaits the loop ends
    // without giving up the frame.
    while (time < 1) {
        MapWipe::HideExtra(l.get());
        time += MapWipe::kTimestep;
        MapWipe::SetTime(map.get(), 2 * time);
        if (!(jump && noWaits)) co_await Seconds(MapWipe::kTimestep);
        if (!l) co_return;
    }
    MapWipe::Unplace(map.get());
    EndChapterChange();
    MapWipe::End(this);
    if (show_ball) StartRoutine(BallCongrats(), "BallCongrats");
}

void EndlessSagaScreen::EndChapterChange() {
    Levels* l = levels.get();
    // The base version is called by name because this class's override would only record the stage
    // or start a saga transition.
    SagaScreenBase::SetEnableSaga(sagaEnabled);
    SagaMenu* bar = Menu();
    if (bar) bar->ShowButtons(false, false);
    ManageChapterButtons();
    if (bar) bar->SwitchDailySpinButton(-1);
    if (LevelList* list = l ? l->GetLevelList() : nullptr) list->UpdateMapAvatars();
    ShowTSYArrow();
    // This has to precede the reward check: ShowRewardWindow sets isLoading again, and clearing it
    // afterwards would free the map behind the window.
    isLoading = false;
    const int chapter = l ? l->ActiveChapterNo : 0;
    RewardManager* rewards = RewardManager::Instance();
    // Chapters count from 0 here and from 1 in the reward check, so active chapter 2 asks for
    // reward 3. Clearing should_show_anim keeps AfterRewardPopup from starting an unlock
    // animation.
    if (rewards && rewards->RewardCheck(chapter + 1, UserData::Instance()->LEVELS_STAGE == UserData::LevelStage::Ball)) {
        should_show_anim = false;
        ShowRewardWindow();
    }
    if (bar) bar->EnableButtons(true, 0);
}

Routine EndlessSagaScreen::BallCongrats() {
    co_await Seconds(1.5);
    UIManager* ui = UIManager::Instance();
    Ref<EndlessSagaScreen> self(this);
    constexpr int kFirst = UserData::BALL_FIRST_LEVEL;
    // isLoading is set only if the window opened, because its callback is what clears it before
    // opening the prompt for the first ball level.
    if (ui && ui->ShowWindow<TheBallCongrats>([self] {
            if (!self) return;
            self->isLoading = false;
            self->OpenLevelPrompt(kFirst, self->levelType);
        }))
        isLoading = true;
}

// ---------------------------------------------------------------- slipper burst

void EndlessSagaScreen::SetShoeAnimationFlags(bool on) {
    isDoingShoeAnimation = on;
    if (AnniversarySagaScreen* a = Anniversary()) a->isDoingShoeAnimation = on;
}

// Grows a slipper out of the bar's button, spins it at the centre and ends in a flash. If no step
// exits early, the waits before the screens are handed back add up to 0.3 + 0.85 + 3.5 + 0.6 + 2 =
// 7.25 s, and the flash is dropped 4 s later.
Routine EndlessSagaScreen::ShoeGlowBurst() {
    // Being a local of the coroutine, hold is destroyed at each co_return below, so the early
    // exits need no cleanup of their own.
    EndlessBurstHold hold;
    hold.screen = Ref<SagaScreenBase>(this);
    hold.anniversary = Ref<SagaScreenBase>(Anniversary());
    SagaMenu* bar = Menu();
    UIButton* button = bar ? bar->theBallButton.get() : nullptr;
    if (!button) {
        Debug::LogWarning("ShoeGlowBurst: no second-saga button to rise from; the map is handed back at once");
        co_return;
    }
    hold.slipper = Ref<GameObject>(Instantiate(SagaTemplates::kSlipper));
    hold.flash = Ref<GameObject>(Instantiate(SagaTemplates::kWhiteFlash));
    if (!hold.slipper || !hold.flash) {
        Debug::LogWarning("ShoeGlowBurst: the slipper or flash template is missing; the map is handed back at once");
        co_return;
    }
    GameObject* slipper = hold.slipper.get();
    hold.flash->SetActive(false);
    slipper->SetActive(true);
    myTween* fx = myTween::Instance();
    if (fx) {
        fx->FadeEmissive(slipper, Vector3(0, 0, 0), 0, 0);
        fx->ActivateParticleSystemDirect(slipper, false);
    }
    std::vector<Ref<GameObject>> sparkles;
    for (ParticleSystem* ps : slipper->GetComponentsInChildren<ParticleSystem>(true)) {
        // The slipper's own particle system is passed over, since switching off its object would
        // hide the slipper itself. The others are kept as references for the tween callback, which
        // may run after some of them are gone.
        if (ps->gameObject() == slipper) continue;
        sparkles.emplace_back(ps->gameObject());
        ps->gameObject()->SetActive(false);
    }
    slipper->transform()->SetPosition(button->transform()->position() + Vector3(0, 0.2f, -10));
    slipper->transform()->localScale = {0.001f, 0.001f, 0.001f};
    Ref<RotateMe> spinner(slipper->GetComponentInChildren<RotateMe>(true));
    if (RotateMe* r = spinner.get()) {
        r->SetEnabled(false);
        r->interpolate = true;
    }
    co_await Seconds(0.3);

    // The raw pointer is fetched again after a wait, as the slipper may have been destroyed
    // meanwhile; an empty reference ends the sequence.
    if (!(slipper = hold.slipper.get())) co_return;
    EndlessBurstSfx(AudioManager::SoundList->slipper_appear);
    // The growth takes 0.75 s and the wait below 0.85 s, so it is over before the next scale tween
    // starts on the same object.
    TweenService::Scale(slipper, {0.65f, 0.65f, 0.65f}, 0.75f).SetEase(Ease::OutBack).OnComplete([sparkles] {
        for (const Ref<GameObject>& s : sparkles)
            if (GameObject* go = s.get()) go->SetActive(true);
    });
    if (fx) fx->ActivateParticleSystem(slipper, true, 0.2f, 0.5f);
    if (SagaMenu* b = Menu()) b->HideButtons();
    co_await Seconds(0.85);

    if (!(slipper = hold.slipper.get())) co_return;
    if (RotateMe* r = spinner.get()) {
        r->SetEnabled(true);
        r->RotationSpeed = -8;
    }
    EndlessBurstSfx(AudioManager::SoundList->slipper_spin);
    TweenService::Scale(slipper, {4, 4, 4}, 1.6f).SetEase(Ease::InOutBack);
    // z is kept so that the slipper stays at its depth while it moves to the centre. The move
    // takes 1.6 s of the 3.5 s wait, which leaves 1.9 s of slower spin.
    TweenService::Move(slipper, {0, 0, slipper->transform()->position().z}, 1.6f)
        .SetEase(Ease::InOutBack)
        .OnComplete([spinner] {
            if (RotateMe* r = spinner.get()) r->RotationSpeed = -3;
        });
    co_await Seconds(3.5);

    if (!(slipper = hold.slipper.get()) || !hold.flash) co_return;
    hold.flash->transform()->SetPosition({0, 0, -40});
    hold.flash->SetActive(true);
    if (RotateMe* r = spinner.get()) r->RotationSpeed = -8;
    EndlessBurstSfx(AudioManager::SoundList->slipper_objective);
    // The slipper is still growing when it is dropped 0.6 s later; the 0.25 s glow has finished by
    // then.
    TweenService::Scale(slipper, {15, 15, 15}, 0.8f).SetEase(Ease::OutBack);
    if (fx) fx->FadeEmissive(slipper, Vector3(1, 1, 1), 0.25f, 0);
    co_await Seconds(0.6);

    if ((slipper = hold.slipper.get()) && fx) fx->FadeEmissive(slipper, Vector3(0, 0, 0), 0, 0);
    EndlessBurstHold::Drop(hold.slipper);
    co_await Seconds(2);

    // This screen and the anniversary screen are handed back at the same point.
    hold.Release();
    co_await Seconds(4);

    EndlessBurstHold::Drop(hold.flash);
    co_await NextFrame();
}

// ---------------------------------------------------------------- hidden levels

void EndlessSagaScreen::CheckHiddenLevels() {
    // One check at a time: a second run would overwrite previousFirstHiddenLevel while the first
    // is in use.
    if (IsCheckingHiddenLevels()) return;
    StartRoutine(_CheckHiddenLevels(), "CheckHiddenLevels");
}

Routine EndlessSagaScreen::_CheckHiddenLevels() {
    mustShowPumpkinExplosion = false;
    // A negative remaining time means the unlock moment has passed, so the setting is forced to 0,
    // the value that allows the reveal.
    if (PlayerProfile::TimeTillLevelsUnlock().ticks < 0) MainController::SetConfigValue("FirstHiddenLevel", "0");
    const std::optional<int> v = EndlessParseConfigInt(MainController::GetConfigValue("FirstHiddenLevel"));
    if (!v) co_return;
    UserData* ud = UserData::Instance();
    // The reveal needs a setting of 0 while the player still has a hidden level stored. A setting
    // of 41 is just stored; a setting of 0 with 41 stored goes on to reveal from level 41.
    if (*v != 0 || ud->firstHiddenLevel < 1) {
        ud->SetFirstHiddenLevel(*v);
        co_return;
    }
    co_await Seconds(1.5);
    const int h = ud->firstHiddenLevel;
    // Kept because the stored value is set to 0 below, and UnhideLevels still needs to know where
    // the reveal starts.
    previousFirstHiddenLevel = h;
    Levels* l = levels.get();
    LevelList* list = l ? l->GetLevelList() : nullptr;
    if (!list) co_return;
    const int last = list->GetLastLevelIndex();
    if (h >= last) co_return;
    // One missing level file cancels the reveal before the stored value changes, so a later check
    // can try again.
    for (int n = h; n < last; ++n)
        if (!LevelManager::LevelExists(n)) {
            Debug::LogWarning("[EndlessSagaScreen] level " + std::to_string(n) + " has no file; the hidden levels stay hidden");
            co_return;
        }
    mustShowPumpkinExplosion = true;
    ud->SetFirstHiddenLevel(0);
    StartRoutine(UnhideLevels(), "UnhideLevels");
}

Routine EndlessSagaScreen::UnhideLevels() {
    Ref<LevelList> list = levels ? Ref<LevelList>(levels->GetLevelList()) : Ref<LevelList>();
    if (!list || list->IconCount() == 0) co_return;
    isLoading = true;
    list->PopulateLevelList(false);
    list->UpdateLevelListVisuals();
    const int h = previousFirstHiddenLevel;
    const int first = list->IconAt(0)->levelNum;
    const int last = list->GetLastLevelIndex();
    for (int j = h + 1; j <= last; ++j) {
        // Icons are found by their distance from the first level in the list: level 41 in a list
        // that starts at 21 has index 20.
        LevelIcon* icon = list->IconAt(j - first);
        if (!icon) break;
        // Alpha and scale are brought close to zero almost at once so that the loop below can
        // bring the icons back one by one. Level h is left out because it stays visible.
        TweenService::Alpha(icon->gameObject(), 0, 0.0001f);
        TweenService::Scale(icon->gameObject(), Vector3::one() * 0.00001f, 0.0001f);
    }
    UserData* ud = UserData::Instance();
    // One icon starts every 0.1 s while earlier ones are still fading in. With h = 41 and last =
    // 45 the five steps take 0.5 s. Level h gets no tween, but it can receive the current-level
    // sprite.
    for (int i = h; i <= last; ++i) {
        // Tested on each pass because the list may be destroyed during the wait; isLoading is
        // still cleared after the loop.
        if (!list) break;
        LevelIcon* icon = list->IconAt(i - first);
        if (!icon) break;
        if (icon->levelNum == ud->lastLevelUnlocked())
            if (SpriteRenderer* face = icon->Face()) face->sprite = list->currentlevelIcon;
        if (i > h) {
            TweenService::Alpha(icon->gameObject(), 1, 0.4f);
            TweenService::Scale(icon->gameObject(), Vector3::one(), 0.2f);
        }
        co_await Seconds(0.1);
    }
    isLoading = false;
}
