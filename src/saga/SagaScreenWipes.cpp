#include "app/fx/myTween.h"
#include "app/player/UserData.h"
#include "engine/Time.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/MapWipe.h"
#include "saga/SagaMap.h"
#include "saga/SagaMenu.h"
#include "saga/SagaScreen.h"
#include "store/RewardManager.h"
#include "ui/UIManager.h"
#include "ui/dialogs/TheBallCongrats.h"

Routine SagaScreen::ChapterWipe(int chapter, bool prev, bool jump, float delay, bool noWaits, bool show_ball) {
    if (delay > 0) co_await Seconds(delay);
    Ref<Levels> l = levels;
    Ref<SagaMap> map = sagaMap;
    if (!l) {
        isLoading = false;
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
        Ref<SagaScreen> self(this);
        list->OnNextLevelTransition = [self] { if (self) self->OnNextLevelTransition(); };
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

Routine SagaScreen::BallCongrats() {
    co_await Seconds(1.5);
    UIManager* ui = UIManager::Instance();
    Ref<SagaScreen> self(this);
    constexpr int kFirst = UserData::BALL_FIRST_LEVEL;
    // The map is held only while the notice is really up.
    if (ui && ui->ShowWindow<TheBallCongrats>([self] {
            if (!self) return;
            self->isLoading = false;
            self->OpenLevelPrompt(kFirst, self->levelType);
        }))
        isLoading = true;
}

void SagaScreen::EndChapterChange() {
    Levels* l = levels.get();
    SagaScreenBase::SetEnableSaga(sagaEnabled);
    SagaMenu* bar = Menu();
    // The bar fades back in first: the strip is still switched off from the hide, so its fade
    // runs; a refresh before it would switch the strip on at once, at the hide's alpha 0.
    if (bar) bar->ShowButtons(false, false);
    SetChapterButtons();
    ManageChapterButtons();
    if (bar) {
        bar->RefreshChapterStrip();
        bar->ScrollChapterButtonIntoPosition();
        bar->SwitchDailySpinButton(-1);
    }
    if (LevelList* list = l ? l->GetLevelList() : nullptr) list->UpdateMapAvatars();
    ShowTSYArrow();
    isLoading = false;
    const int chapter = l ? l->ActiveChapterNo : 0;
    RescalechapterButtons(chapter);
    RewardManager* rewards = RewardManager::Instance();
    if (rewards && rewards->RewardCheck(chapter + 1, UserData::Instance()->LEVELS_STAGE == UserData::LevelStage::Ball)) {
        should_show_anim = false;
        ShowRewardWindow();
    }
    if (bar) bar->EnableButtons(true, 0);
}
