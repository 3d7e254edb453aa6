/*
 * Runs the endless map's screen from its start until the player leaves it. Start sets the stage
 * and has EndlessSagaMap lay out the map; SagaScreenPostStart sets up the bar, fills the level
 * list, centres the map and removes the loading overlay. StartLevel and SwitchEndlessSaga leave
 * for other scenes, while SwitchSaga deals with the anniversary map beside this one. The stage and
 * the unlocked level are shared through UserData.
 */
#include "saga/EndlessSagaScreen.h"
#include "app/overlay/CloudSpawn.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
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

namespace {
using Stage = UserData::LevelStage;
}  // namespace

void EndlessSagaScreen::Start() {
    levelType = LevelManager::LevelTypes::EndlessSaga;
    UserData::Instance()->LEVELS_STAGE = Stage::EndlessSaga;
    if (Levels* l = levels.get()) l->SelectActiveChapter(-1);
    allowDailySpin = true;
    SagaScreenBase::Start();
    // The count stays 0 when the data does not load; the screen carries on with whatever was
    // built.
    if (EndlessSagaMap* map = endlessSagaMap.get()) builtMarkers_ = map->Build(_backgroundRoot.get(), _levelsRoot.get());
}

void EndlessSagaScreen::SagaScreenPostStart() {
    SagaScreenBase::SagaScreenPostStart();
    isLoading = false;
    UserData* ud = UserData::Instance();
    PlayerPrefs::SetInt(LAST_NORMAL_SAGA, static_cast<int>(ud->LEVELS_STAGE));
    // A 0 means that no level has been opened yet: level 1 is unlocked and saved, and the flag
    // asks for the unlock animation, so this has to come before the list is filled and UnlockLevel
    // runs.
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

// Looked up on first use and again for as long as none is found. The result is null in a scene
// without the anniversary screen, so callers test it.
AnniversarySagaScreen* EndlessSagaScreen::Anniversary() {
    if (!anniversarySagaScreen) anniversarySagaScreen = AnniversarySagaScreen::InScene();
    return anniversarySagaScreen.get();
}

SagaScreenBase* EndlessSagaScreen::BurstPartner() { return Anniversary(); }

void EndlessSagaScreen::ShowSagaMenu() {
    // The scene's bar; a scene built without one gets the same window the normal map shows.
    UIManager* ui = UIManager::Instance();
    SagaMenu* bar = Menu();
    if (!bar) bar = Engine::FindObjectOfType<SagaMenu>();
    if (!bar) bar = ui ? ui->ShowWindow<SagaMenu>(nullptr) : nullptr;
    if (bar) {
        if (AnniversarySagaScreen* other = Anniversary()) other->SetupAnniversaryButton(bar);
        menu = bar;
        bar->main_screen = this;
        BindBarButtons(bar);
        bar->SwitchDailySpinButton(-1);
        bar->UpdateBallEndLessAnniversaryButtons();
    }
    ListenForNextLevel();
}

void EndlessSagaScreen::StartLevel(int levelNum) {
    SagaScreenBase::StartLevel(levelNum);
    tsy_tutorial = false;
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllWindows();
    // The map's Awake reads this back, so the zoom outlives the change of scene.
    if (EndlessSagaMap* map = endlessSagaMap.get()) GlobalVars::mapZoom = map->zoomLevel;
    MainController::StartSceneTransition(GlobalVars::GAME_SCENE);
}

// Not implemented on this map (it has no chapters): refused with an error line, nothing changes.
void EndlessSagaScreen::OnNextChapter() { Debug::LogError("[EndlessSagaScreen] OnNextChapter is not implemented: the endless map has no chapters"); }
void EndlessSagaScreen::OnPrevChapter() { Debug::LogError("[EndlessSagaScreen] OnPrevChapter is not implemented: the endless map has no chapters"); }
void EndlessSagaScreen::OnChapter(int) { Debug::LogError("[EndlessSagaScreen] OnChapter is not implemented: the endless map has no chapters"); }

void EndlessSagaScreen::OnNextLevelTransition() {
    UserData* ud = UserData::Instance();
    const int L = ud->lastLevelUnlocked();
    if (CloudSpawn* overlay = MainController::LoadingOverlay(); overlay && overlay->visible) return;
    // The current level is set even when no prompt follows, for instance with no lives left or
    // while a prompt is held back.
    LevelManager::SetCurrentLevel(L, LevelManager::LevelTypes::EndlessSaga);
    UIManager* ui = UIManager::Instance();
    // A held prompt stays held until a prompt really opens.
    if (ui && L <= ud->GetAvailableLevels() && !ui->teaiInchisDinIcs && ud->GetLives() > 0) {
        OpenLevelPrompt(L, LevelManager::LevelTypes::EndlessSaga);
    }
    if (L > UserData::MAX_LEVELS && ui)
        ui->ShowTimedMessage(Locale::GetWrappedString("ENDING_MESSAGE", 32), 4, nullptr, "Default");
}

// Not refreshing chapter buttons: this map has none.
void EndlessSagaScreen::OnUnlockNext() { OpenUnlockNextWindow(false); }

bool EndlessSagaScreen::SwitchAllowed() const {
    // A negative t means no switch yet and passes at once. After a switch accepted at 500 s the
    // next one passes from 700 s on.
    return t < 0 || static_cast<float>(Time::time) - t >= kSwitchGuard;
}

void EndlessSagaScreen::NoteSwitch() { t = static_cast<float>(Time::time); }

void EndlessSagaScreen::SwitchEndlessSaga() {
    if (!SwitchAllowed()) return;
    if (SagaMenu* bar = Menu()) {
        bar->HideButtons();
        bar->EnableButtons(false, 0);
    }
    UserData::Instance()->LEVELS_STAGE = Stage::Normal;
    MainController::StartSceneTransition(GlobalVars::SAGA_SCENE);
    NoteSwitch();
}

void EndlessSagaScreen::SwitchSaga() {
    if (!sagaEnabled || isDoingShoeAnimation) {
        // The event map is shown (or the burst holds both): both screens take the switch,
        // each under its own guard; the event screen's half runs the wipe back.
        SwitchBothToAnniversary();
        NoteSwitch();
        return;
    }
    // The guard is asked before the switch and the time noted after it, so a refused call does not
    // lengthen the wait.
    if (!SwitchAllowed()) return;
    SwitchBetweenSagas();
    NoteSwitch();
}

void EndlessSagaScreen::SetEnableSaga(bool enabled) {
    // The map itself is shown or hidden at the end of the wipe (EndSagaTransition).
    if (enabled) {
        UserData::Instance()->LEVELS_STAGE = Stage::EndlessSaga;
        return;
    }
    // Hiding starts the wipe towards the anniversary screen; with no such screen the call does
    // nothing and this map stays.
    if (AnniversarySagaScreen* other = Anniversary()) SagaTransition(this, other, 0, false, false);
}

void EndlessSagaScreen::EndSagaTransition(bool enableSaga) {
    SagaScreenBase::EndSagaTransition(enableSaga);
    // The base is named on purpose: this class's own SetEnableSaga(false) would start another
    // transition instead of hiding the map.
    SagaScreenBase::SetEnableSaga(enableSaga);
}
