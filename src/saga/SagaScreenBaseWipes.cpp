// The chapter wipes of the map screens, the second-saga switch that starts them, and what
// the end of a chapter change shows (the bar, the reward window, the second saga's notice).
#include <algorithm>
#include "app/fx/myTween.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/MapWipe.h"
#include "saga/SagaMap.h"
#include "saga/SagaMenu.h"
#include "saga/SagaScreenBase.h"
#include "store/RewardManager.h"
#include "ui/UIManager.h"
#include "ui/dialogs/CouragePinRewards.h"
#include "ui/dialogs/TheBallCongrats.h"

void SagaScreenBase::ChapterTransition(int chapter, float delay, bool noWaits, bool show_ball) {
    StartChapterWipe(chapter, false, true, delay, noWaits, show_ball);
}

void SagaScreenBase::ChapterTransition(bool prev) {
    Levels* l = levels.get();
    StartChapterWipe(l ? l->ActiveChapterNo + (prev ? -1 : 1) : -1, prev, false, 0, false, false);
}

void SagaScreenBase::StartChapterWipe(int chapter, bool prev, bool jump, float delay, bool noWaits, bool show_ball) {
    Levels* l = levels.get();
    if (!l || chapter < 0 || chapter >= static_cast<int>(l->ChapterList.size()) || !MapWipe::Begin(this)) {
        // Refused (no such chapter on this map, or another wipe runs): the map stays usable.
        if (!MapWipe::Running() || !IsRoutineRunning("MapWipe")) isLoading = false;
        return;
    }
    StartRoutine(ChapterWipe(chapter, prev, jump, delay, noWaits, show_ball), "MapWipe");
}

Routine SagaScreenBase::ChapterWipe(int chapter, bool prev, bool jump, float delay, bool noWaits, bool show_ball) {
    if (delay > 0) co_await Seconds(delay);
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
    const double hiddenAt = Time::time;
    MapWipe::Arm(map.get());
    co_await Seconds(0.5);
    if (!l) co_return;

    MapWipe::Place(map.get());
    const int before = l->ActiveChapterNo;
    if (jump) l->JumpToChapter(chapter);
    else if (prev) l->onPrevButton();
    else l->onNextButton();
    MapWipe::Direction(map.get(), jump ? chapter > before : !prev);
    MapWipe::LockedLook(map.get(), l.get());

    if (LevelList* list = l->GetLevelList()) {
        list->PopulateLevelList(sagaEnabled);
        list->UpdateLevelListVisuals();
        ListenForNextLevel();
    }
    CheckHiddenLevels();
    if (map) map->Zoom(map->zoomMin);
    CenterOnLastLevel();
    if (SagaMenu* bar = Menu()) bar->HideButtons();

    float time = 0;
    MapWipe::SetTime(map.get(), 0);
    MapWipe::HideExtra(l.get());
    while (time < 1) {
        MapWipe::HideExtra(l.get());
        time += MapWipe::kTimestep;
        MapWipe::SetTime(map.get(), 2 * time);
        if (!(jump && noWaits)) co_await Seconds(MapWipe::kTimestep);
        if (!l) co_return;
    }
    MapWipe::Unplace(map.get());
    // The bar's hide switches its buttons off a fade's length after it began, and a show asked
    // for before then finds them still on and does nothing. A wipe without waits is over
    // sooner, so it holds its end until the hide is done.
    if (Time::time - hiddenAt < myTween::kFadeTime) {
        co_await Until([hiddenAt] { return Time::time - hiddenAt >= myTween::kFadeTime; });
        co_await NextFrame();
        if (!l) co_return;
    }
    EndChapterChange();
    MapWipe::End(this);
    if (show_ball) StartRoutine(BallCongrats(), "BallCongrats");
}

Routine SagaScreenBase::BallCongrats() {
    co_await Seconds(1.5);
    UIManager* ui = UIManager::Instance();
    Ref<SagaScreenBase> self(this);
    constexpr int kFirst = UserData::BALL_FIRST_LEVEL;
    // The map is held only while the notice is really up.
    if (ui && ui->ShowWindow<TheBallCongrats>([self] {
            if (!self) return;
            self->isLoading = false;
            self->OpenLevelPrompt(kFirst, self->levelType);
        }))
        isLoading = true;
}

void SagaScreenBase::EndChapterChange() {
    Levels* l = levels.get();
    SagaScreenBase::SetEnableSaga(sagaEnabled);
    SagaMenu* bar = Menu();
    // The bar fades back in first: the strip is still switched off from the hide, so its fade
    // runs; a refresh before it would switch the strip on at once, at the hide's alpha 0.
    if (bar) bar->ShowButtons(false, false);
    RefreshChapterBar(bar);
    ManageChapterButtons();
    if (bar) bar->SwitchDailySpinButton(-1);
    if (LevelList* list = l ? l->GetLevelList() : nullptr) list->UpdateMapAvatars();
    ShowTSYArrow();
    isLoading = false;
    const int chapter = l ? l->ActiveChapterNo : 0;
    RewardManager* rewards = RewardManager::Instance();
    if (rewards && rewards->RewardCheck(chapter + 1, UserData::Instance()->LEVELS_STAGE == UserData::LevelStage::Ball)) {
        should_show_anim = false;
        ShowRewardWindow();
    }
    if (bar) bar->EnableButtons(true, 0);
}

void SagaScreenBase::ShowRewardWindow() {
    isLoading = true;
    Ref<SagaScreenBase> self(this);
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->ShowWindow<CouragePinRewards>([self] { if (self) self->AfterRewardPopup(); })) AfterRewardPopup();
}

void SagaScreenBase::AfterRewardPopup() {
    GlobalVars::unlockNextLevelAnim = should_show_anim;
    if (GlobalVars::unlockNextLevelAnim)
        if (Levels* l = levels.get())
            if (LevelList* list = l->GetLevelList()) list->TryUnlockAnims(false);
    if (UserData::Instance()->GetLives() <= 0 && !GlobalVars::unlockNextLevelAnim)
        ShowLivesShopWindow();
    else
        isLoading = false;
}

// ---------------------------------------------------------------- the second-saga switch

void SagaScreenBase::SwitchBothToAnniversary() {
    // The event screen is the one the burst holds.
    SwitchAnniversarySaga();
    if (SagaScreenBase* other = BurstPartner()) other->SwitchAnniversarySaga();
}

void SagaScreenBase::SwitchBetweenSagas() {
    using Stage = UserData::LevelStage;
    if (SagaMenu* bar = Menu()) bar->EnableButtons(false, 0);
    UserData* ud = UserData::Instance();
    const Stage S = ud->LEVELS_STAGE;
    ud->LEVELS_STAGE = S == Stage::Normal ? Stage::Ball : Stage::Normal;
    const bool entering = S == Stage::Normal;
    float wait = 0;
    if (entering) {
        SetShoeAnimationFlags(true);
        if (ud->lastLevelUnlocked_Ball <= 310) {
            // The second saga's counter stands at least at its first level after the switch.
            ud->lastLevelUnlocked_Ball = UserData::BALL_FIRST_LEVEL;
            ud->Save(false);
        }
        StartRoutine(ShoeGlowBurst(), "ShoeGlowBurst");
        // The map jumps under the burst's white flash.
        wait = 5.1f;
    }
    Levels* l = levels.get();
    int C = l ? l->GetLastUnlockedChapter() : 0;
    // Back from the second saga the map opens on the first chapter when the furthest level of
    // both sagas lies in the second saga.
    if (!entering && C > 10) C = 0;
    if (entering) C = std::max(C, 11);
    const bool show_ball = GlobalVars::ball_just_purchased || GlobalVars::force_ball_anim;
    GlobalVars::ball_just_purchased = false;
    isLoading = true;
    ChapterTransition(C, wait, wait > 1, show_ball);
    PlayerPrefs::SetInt(LAST_CHAPTER, C);
    PlayerPrefs::SetInt(LAST_NORMAL_SAGA, static_cast<int>(ud->LEVELS_STAGE));
}
