#include "saga/EndlessSagaScreen.h"
#include "app/overlay/CloudSpawn.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "saga/AnniversarySagaScreen.h"
#include "saga/EndlessSagaMap.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaMenu.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/buttons/UITextButton.h"

namespace {
using Stage = UserData::LevelStage;
}  // namespace

void EndlessSagaScreen::Start() {
    levelType = LevelManager::LevelTypes::EndlessSaga;
    UserData::Instance()->LEVELS_STAGE = Stage::EndlessSaga;
    if (Levels* l = levels.get()) l->SelectActiveChapter(-1);
    allowDailySpin = true;
    SagaScreenBase::Start();
    if (EndlessSagaMap* map = endlessSagaMap.get()) builtMarkers_ = map->Build(_backgroundRoot.get(), _levelsRoot.get());
}

void EndlessSagaScreen::SagaScreenPostStart() {
    SagaScreenBase::SagaScreenPostStart();
    isLoading = false;
    UserData* ud = UserData::Instance();
    PlayerPrefs::SetInt("LastNormalSaga", static_cast<int>(ud->LEVELS_STAGE));
    if (ud->lastLevelUnlocked() == 0) {
        ud->LEVELS_STAGE = Stage::EndlessSaga;
        ud->lastLevelUnlocked(1);
        ud->Save(false);
        GlobalVars::unlockNextLevelAnim = true;
        PlayerPrefs::SetInt(ENDLESS_LAST_LEVEL, 1);
    }
    ShowSagaMenu();
    Levels* l = levels.get();
    if (l) l->SelectActiveChapter(-1);
    LevelList* list = l ? l->GetLevelList() : nullptr;
    if (list) {
        list->PopulateLevelList(sagaEnabled);
        list->UpdateLevelListVisuals();
    }
    CenterOnLastLevel();
    if (sagaEnabled && list) list->UnlockLevel();
    MainController::RemoveLoadingOverlay([] {}, 0);
}

SagaMenu* EndlessSagaScreen::Menu() const { return dynamic_cast<SagaMenu*>(menu.get()); }

void EndlessSagaScreen::ShowSagaMenu() {
    // The bar is the same window the normal map shows.
    UIManager* ui = UIManager::Instance();
    SagaMenu* bar = Menu();
    if (!bar) bar = ui ? ui->ShowWindow<SagaMenu>(nullptr) : nullptr;
    Ref<EndlessSagaScreen> self(this);
    if (bar) {
        if (AnniversarySagaScreen* other = AnniversarySagaScreen::InScene()) other->SetupAnniversaryButton(bar);
        menu = bar;
        bar->main_screen = this;
        auto bind = [&](UIButton* b, std::function<void(EndlessSagaScreen*)> fn) {
            if (b) b->OnPress.Add([self, fn] { if (self) fn(self.get()); });
        };
        bind(bar->buttonOptions.get(), [](EndlessSagaScreen* s) { s->ShowOptionsMenu(); });
        bind(bar->buttonCourage.get(), [](EndlessSagaScreen* s) { s->ShowRewardsInfo(); });
        bind(bar->buttonLives.get(), [](EndlessSagaScreen* s) { s->ShowLivesShopWindow(); });
        bind(bar->buttonDailySpin.get(), [](EndlessSagaScreen* s) { s->ShowDailySpinWindow2(); });
        bind(bar->buttonFairyDust.get(), [](EndlessSagaScreen* s) { s->ShowFairyDustWindow(); });
        buttonDust = bar->buttonFairyDust;
        bind(bar->buttonPromo.get(), [](EndlessSagaScreen* s) { s->ShowPromoShopWindowButton(); });
        bind(bar->buttonDynamicSale.get(), [](EndlessSagaScreen* s) { s->ShowDynamicSale(); });
        bind(bar->theBallButton.get(), [](EndlessSagaScreen* s) { s->SwitchSaga(); });
        bind(bar->endlessSagaButton.get(), [](EndlessSagaScreen* s) { s->SwitchEndlessSaga(); });
        bind(bar->anniversaryButton.get(), [](EndlessSagaScreen* s) { s->SwitchAnniversarySaga(); });
        bar->SwitchDailySpinButton(-1);
        bar->UpdateBallEndLessAnniversaryButtons();
    }
    if (Levels* l = levels.get())
        if (LevelList* list = l->GetLevelList())
            list->OnNextLevelTransition = [self] { if (self) self->OnNextLevelTransition(); };
}

void EndlessSagaScreen::StartLevel(int levelNum) {
    SagaScreenBase::StartLevel(levelNum);
    tsy_tutorial = false;
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllWindows();
    if (EndlessSagaMap* map = endlessSagaMap.get()) GlobalVars::mapZoom = map->zoomLevel;
    MainController::StartSceneTransition(GlobalVars::GAME_SCENE);
}

void EndlessSagaScreen::OnNextChapter() { Debug::LogWarning("[EndlessSagaScreen] the endless map has no chapters"); }
void EndlessSagaScreen::OnPrevChapter() { Debug::LogWarning("[EndlessSagaScreen] the endless map has no chapters"); }
void EndlessSagaScreen::OnChapter(int) { Debug::LogWarning("[EndlessSagaScreen] the endless map has no chapters"); }

void EndlessSagaScreen::OnNextLevelTransition() {
    UserData* ud = UserData::Instance();
    const int L = ud->lastLevelUnlocked();
    if (CloudSpawn* overlay = MainController::LoadingOverlay(); overlay && overlay->visible) return;
    LevelManager::SetCurrentLevel(L, LevelManager::LevelTypes::EndlessSaga);
    UIManager* ui = UIManager::Instance();
    const bool held = ui && ui->teaiInchisDinIcs;
    if (ui) ui->teaiInchisDinIcs = false;
    if (L <= ud->GetAvailableLevels() && !held && ud->GetLives() > 0)
        OpenLevelPrompt(L, LevelManager::LevelTypes::EndlessSaga);
    if (L > UserData::MAX_LEVELS && ui)
        ui->ShowTimedMessage(Locale::GetWrappedString("ENDING_MESSAGE", 32), 4, nullptr, "Default");
}

void EndlessSagaScreen::OnUnlockNext() {
    // Testers only, as on the normal map.
    if (!GlobalVars::developerMode) return;
    UserData* ud = UserData::Instance();
    if (ud->lastLevelUnlocked() >= UserData::MAX_LEVELS || GlobalVars::unlockNextLevelAnim) return;
    ud->lastLevelUnlocked(ud->lastLevelUnlocked() + 1);
    GlobalVars::unlockNextLevelAnim = true;
    if (Levels* l = levels.get())
        if (LevelList* list = l->GetLevelList()) {
            list->PopulateLevelList(true);
            list->UpdateLevelListVisuals();
            list->UnlockLevel();
        }
}

bool EndlessSagaScreen::SwitchAllowed() const {
    return t < 0 || static_cast<float>(Time::time) - t >= kSwitchGuard;
}

void EndlessSagaScreen::SwitchEndlessSaga() {
    if (!SwitchAllowed()) return;
    if (SagaMenu* bar = Menu()) {
        bar->HideButtons();
        bar->EnableButtons(false, 0);
    }
    UserData::Instance()->LEVELS_STAGE = Stage::Normal;
    MainController::StartSceneTransition(GlobalVars::SAGA_SCENE);
    t = static_cast<float>(Time::time);
}

void EndlessSagaScreen::SwitchSaga() {
    // The bar hides the second-saga switch on this map, and its chapter wipe needs the
    // normal map's objects: refused here.
    Debug::LogWarning("[EndlessSagaScreen] the second saga opens from the normal map");
}

void EndlessSagaScreen::SetEnableSaga(bool enabled) {
    // The map itself is shown or hidden at the end of the wipe (EndSagaTransition).
    if (enabled) {
        UserData::Instance()->LEVELS_STAGE = Stage::EndlessSaga;
        return;
    }
    if (AnniversarySagaScreen* other = AnniversarySagaScreen::InScene()) SagaTransition(this, other, 0, false, false);
}

void EndlessSagaScreen::EndSagaTransition(bool enableSaga) {
    SagaScreenBase::EndSagaTransition(enableSaga);
    SagaScreenBase::SetEnableSaga(enableSaga);
}
