#include "saga/SagaScreen.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/MainController.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaMap.h"
#include "ui/UIManager.h"

void SagaScreen::Start() {
    levelType = LevelManager::LevelTypes::Normal;
    const std::string last = PlayerPrefs::GetString(LAST_SAGA_TYPE, "");
    SetEnableSaga(last.empty() || last == "SagaScreen" || last == "EndlessSagaScreen");
    SagaScreenBase::Start();
}

void SagaScreen::OnDestroy() {
    SagaScreenBase::OnDestroy();
    if (SagaMap* map = sagaMap.get()) GlobalVars::mapZoom = map->zoomLevel;
}

void SagaScreen::StageFromChapter() {
    Levels* l = levels.get();
    UserData::Instance()->LEVELS_STAGE =
        l && l->ActiveChapterNo > 10 ? UserData::LevelStage::Ball : UserData::LevelStage::Normal;
}

void SagaScreen::SetEnableSaga(bool enabled) {
    // Handing the display to the anniversary map goes through its wipe, when that map exists.
    if (enabled) StageFromChapter();
}

void SagaScreen::EndSagaTransition(bool enableSaga) {
    SagaScreenBase::EndSagaTransition(enableSaga);
    SagaScreenBase::SetEnableSaga(enableSaga);
}

void SagaScreen::SagaScreenPostStart() {
    SagaScreenBase::SagaScreenPostStart();
    UserData* ud = UserData::Instance();
    const UserData::LevelStage noted = ud->LEVELS_STAGE;
    ud->LEVELS_STAGE = UserData::LevelStage::Normal;

    if (ud->lastLevelUnlocked() == 0) {
        // A new player starts on level 1 with the first chapter's opening.
        ud->lastLevelUnlocked(1);
        ud->Save(false);
        GlobalVars::unlockNextLevelAnim = true;
        PlayerPrefs::SetInt(LAST_CHAPTER, 0);
        PlayerPrefs::SetInt(LAST_LEVEL, 1);
    }
    GlobalVars::newUnlockedLevel = false;
    Levels* l = levels.get();
    if (l) l->SelectActiveChapter(-1);
    if (GlobalVars::force_ball_anim) GlobalVars::unlockNextLevelAnim = false;
    should_show_anim = GlobalVars::unlockNextLevelAnim;

    StageFromChapter();
    LevelList* list = l ? l->GetLevelList() : nullptr;
    if (list) {
        list->PopulateLevelList(sagaEnabled);
        list->UpdateLevelListVisuals();
        CenterOnLastLevel();
        if (sagaEnabled) list->UnlockLevel();
    }
    CheckHiddenLevels();
    if (list && sagaEnabled) list->StartSagaChapterAnimation();
    SetChapterButtons();

    Ref<SagaScreen> self(this);
    MainController::RemoveLoadingOverlay([self] {
        if (!self) return;
        // The popups of the map start come with the button bar; until then the map is free.
        self->allowDailySpin = true;
        self->isLoading = false;
    }, 0);

    if (sagaEnabled) PlayerPrefs::SetInt("LastNormalSaga", static_cast<int>(ud->LEVELS_STAGE));
    ud->LEVELS_STAGE = noted;
}

void SagaScreen::StartLevel(int levelNum) {
    SagaScreenBase::StartLevel(levelNum);
    tsy_tutorial = false;
    if (Levels* l = levels.get()) PlayerPrefs::SetInt(LAST_CHAPTER, l->ActiveChapterNo);
    PlayerPrefs::SetInt(LAST_LEVEL, levelNum);
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllWindows();
    if (SagaMap* map = sagaMap.get()) GlobalVars::mapZoom = map->zoomLevel;
    MainController::StartSceneTransition(GlobalVars::GAME_SCENE);
}

void SagaScreen::CheckHiddenLevels() {
    if (IsCheckingHiddenLevels()) return;
    StartRoutine(_CheckHiddenLevels(), "CheckHiddenLevels");
}

Routine SagaScreen::_CheckHiddenLevels() {
    // The reveal of hidden levels is built with the hidden-level work; the check holds its
    // place so that at most one runs at a time.
    mustShowPumpkinExplosion = false;
    co_await NextFrame();
}
