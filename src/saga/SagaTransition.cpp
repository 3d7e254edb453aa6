/*
 * Hands the display from one saga screen to another with a map wipe. SagaTransition checks the
 * request and starts SagaWipe on the giving screen, which shows the next screen's pictures on its
 * own map, runs the wipe and restores the bar. The hand-over itself is a pair of EndSagaTransition
 * calls, false for the giving screen and then true for the next, made directly or by
 * SagaBallCongrats after its notice. Screens can vanish during a wait, so references are checked
 * again after it.
 */
#include "app/player/UserData.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/EndlessSagaScreen.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/MapWipe.h"
#include "saga/SagaMap.h"
#include "saga/SagaMenu.h"
#include "saga/SagaScreen.h"
#include "saga/SagaScreenBase.h"
#include "store/RewardManager.h"
#include "ui/UIManager.h"
#include "ui/dialogs/TheBallCongrats.h"

namespace {
// The bar of the scene, when it is open.
SagaMenu* SceneBar() {
    SagaMenu* bar = Engine::FindObjectOfType<SagaMenu>();
    // A bar that is closing counts as absent, so no caller starts a fade on it.
    return bar && !bar->IsClosing() ? bar : nullptr;
}

LevelList* ListOf(SagaScreenBase* s) {
    Levels* l = s ? s->levels.get() : nullptr;
    return l ? l->GetLevelList() : nullptr;
}
}  // namespace

void SagaScreenBase::SagaTransition(SagaScreenBase* currentSaga, SagaScreenBase* nextSaga, float, bool noWaits,
                                    bool show_ball) {
    SagaScreenBase* giving = currentSaga ? currentSaga : this;
    if (!nextSaga || nextSaga == giving) {
        Debug::LogWarning("[SagaScreenBase] a saga wipe needs another screen to hand the display to");
        return;
    }
    // With no bar open the display changes hands at once, without a wipe.
    if (!SceneBar()) {
        giving->EndSagaTransition(false);
        nextSaga->EndSagaTransition(true);
        return;
    }
    if (!MapWipe::Begin(giving)) {
        Debug::LogWarning("[SagaScreenBase] a saga wipe was refused: another wipe runs");
        return;
    }
    // Set only after Begin succeeds, because a refused wipe starts no routine that could clear it
    // again.
    giving->isLoading = true;
    giving->StartRoutine(giving->SagaWipe(nextSaga, noWaits, show_ball), "MapWipe");
}

Routine SagaScreenBase::SagaWipe(Ref<SagaScreenBase> next, bool noWaits, bool show_ball) {
    Ref<SagaMap> map = sagaMap;
    if (LevelList* list = ListOf(this)) list->FadeButtons();
    if (SagaMenu* bar = SceneBar()) bar->HideButtons();
    MapWipe::Arm(map.get());
    co_await Seconds(0.5);
    // The next screen went away during the wait, so the wipe is closed and this screen is freed to
    // go on alone.
    if (!next) {
        MapWipe::End(this);
        isLoading = false;
        co_return;
    }

    MapWipe::Place(map.get());
    Ref<Levels> nl = next->levels;
    SagaMap* nextMap = next->sagaMap.get();
    // The endless map is laid once from data; only a chapter map is rebuilt.
    if (nl && nextMap) nl->JumpToChapter(nl->ActiveChapterNo);
    if (map && nextMap) {
        // The wipe runs on this screen's map, so that map takes the next one's pictures until the
        // hand-over.
        if (SpriteRenderer* r = map->topImage.get()) r->sprite = nextMap->originalTopSprite;
        if (SpriteRenderer* r = map->bottomImage.get()) r->sprite = nextMap->originalBottomSprite;
    }
    const bool locked = nl && nl->ActiveChapterNo > nl->GetLastUnlockedChapter();
    MapWipe::Direction(map.get(), locked);
    MapWipe::LockedLook(map.get(), nl.get());
    if (LevelList* list = ListOf(next.get())) {
        list->PopulateLevelList(sagaEnabled);
        list->UpdateLevelListVisuals();
        Ref<SagaScreenBase> target = next;
        list->OnNextLevelTransition = [target] { if (target) target->OnNextLevelTransition(); };
    }
    CenterOnLastLevel();
    if (SagaMenu* bar = SceneBar()) bar->HideButtons();

    float time = 0;
    MapWipe::SetTime(map.get(), 0);
    MapWipe::HideExtra(nl.get());
    // The shader time runs at twice the loop's: a timestep of 0.25 would send 0.5, 1, 1.5 and 2.
    // With noWaits the whole loop finishes without yielding.
    while (time < 1) {
        MapWipe::HideExtra(nl.get());
        time += MapWipe::kTimestep;
        MapWipe::SetTime(map.get(), 2 * time);
        if (!noWaits) co_await Seconds(MapWipe::kTimestep);
        if (!next) break;
    }
    MapWipe::Unplace(map.get());
    if (!next) {
        MapWipe::End(this);
        isLoading = false;
        co_return;
    }

    SagaMenu* bar = SceneBar();
    const bool fromNormal = dynamic_cast<SagaScreen*>(this) != nullptr;
    if (bar) bar->ShowButtons(fromNormal, fromNormal);
    next->SetChapterButtons();
    if (bar) bar->ScrollChapterButtonIntoPosition();
    if (LevelList* list = ListOf(next.get())) list->UpdateMapAvatars();
    if (bar) bar->SwitchDailySpinButton(-1);
    ShowTSYArrow();
    isLoading = false;
    Levels* own = levels.get();
    const int chapter = own ? own->ActiveChapterNo : 0;
    RescalechapterButtons(chapter);
    // A SagaScreen on either side is preferred, then an EndlessSagaScreen, this screen before the
    // next. The rescale below then replaces the one just made for this screen's own chapter.
    SagaScreenBase* main = nullptr;
    if (dynamic_cast<SagaScreen*>(this)) main = this;
    else if (dynamic_cast<SagaScreen*>(next.get())) main = next.get();
    else if (dynamic_cast<EndlessSagaScreen*>(this)) main = this;
    else if (dynamic_cast<EndlessSagaScreen*>(next.get())) main = next.get();
    if (main && main->levels) RescalechapterButtons(main->levels->ActiveChapterNo);
    RewardManager* rewards = RewardManager::Instance();
    if (rewards && rewards->RewardCheck(chapter + 1, UserData::Instance()->LEVELS_STAGE == UserData::LevelStage::Ball))
        should_show_anim = false;
    if (bar) bar->EnableButtons(true, 0);
    MapWipe::End(this);

    if (!show_ball) {
        EndSagaTransition(false);
        next->EndSagaTransition(true);
        co_return;
    }
    StartRoutine(SagaBallCongrats(next), "SagaBallCongrats");
}

// The wipe has already cleared isLoading, so it is set again for the pause and the notice. The
// hand-over follows once the notice is opened; it does not wait for it to close.
Routine SagaScreenBase::SagaBallCongrats(Ref<SagaScreenBase> next) {
    isLoading = true;
    co_await Seconds(1.5);
    UIManager* ui = UIManager::Instance();
    Ref<SagaScreenBase> self(this);
    constexpr int kFirst = UserData::BALL_FIRST_LEVEL;
    if (!ui || !ui->ShowWindow<TheBallCongrats>([self] {
            if (!self) return;
            self->isLoading = false;
            self->OpenLevelPrompt(kFirst, self->levelType);
        }))
        isLoading = false;
    EndSagaTransition(false);
    if (next) next->EndSagaTransition(true);
}
