// The level controller's life cycle: scene start, level start and intro, the first spawn,
// the per-frame step, pause and return from the background, restart and tear-down.
#include "play/ConnectGame.h"
#include <memory>
#include "app/audio/AudioManager.h"
#include "app/fx/ObjectPoolManager.h"
#include "app/input/UIInputEvent.h"
#include "app/input/UIInputManager.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/LevelManager.h"
#include "app/startup/MainController.h"
#include "board/level/LevelData.h"
#include "board/look/BoardVisuals.h"
#include "board/look/OrinthavelCharacter.h"
#include "board/look/SelectionHint.h"
#include "board/tutorial/TutorialMask.h"
#include "board/tutorial/TutorialPointer.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "play/PowerupManager.h"
#include "play/UIPowerup.h"
#include "ui/UIManager.h"
#include "ui/menus/InGameMenu.h"
#include "ui/windows/UIInteractiveWindow.h"

namespace {
constexpr const char* kInitialSpawn = "RunInitialSpawn";

// Every "\n\n" becomes "\n", in one pass from the left.
std::string CollapseBlankLines(const std::string& s) {
    // Each pair is consumed whole, so longer runs shrink without vanishing: three newlines become
    // two, and four also become two.
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\n' && i + 1 < s.size() && s[i + 1] == '\n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

Routine ForceScaleAtEndOfFrame() {
    co_await EndOfFrame();
    // The window is looked up after the wait, so one opened later in the same frame is the one
    // scaled.
    UIManager* ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
    if (auto* w = ui ? dynamic_cast<UIInteractiveWindow*>(ui->GetCurrentWindow()) : nullptr) w->ForceScale();
}
}  // namespace

// ---- scene start ----

void ConnectGame::Start() {
    GlobalVars::context = "map1_in_game";
    MainController::Instance();
    MainController::Init();
    if (TutorialMask* m = tutorialMask.get()) m->InActivate(0.75f);
    BaseBoard::Start();

    // Selection and power-up state is emptied before StartLevel, so no tile or effect held from
    // earlier counts as part of a chain in the new level.
    userInputBlocked = false;
    shuffling = false;
    bIsUsingPowerup = false;
    selectedTiles.clear();
    selectionSegments.clear();
    selectedLineDestroyers.clear();
    selectedSubstitutionEffects.clear();
    hintTiles.clear();
    if (!selectionHint) selectionHint = Ref<SelectionHint>(Engine::FindObjectOfType<SelectionHint>(true));

    StartLevel();
    for (auto& b : lifted_butterflies) b.reset();
    // The level-end music takes several frames' worth of synthesis: it is made here, while the
    // level loads, not in the frame the level ends.
    if (AudioManager* am = AudioManager::Instance()) {
        am->GetMusicByName("win_music");
        am->GetMusicByName("lose_music");
    }
}

bool ConnectGame::LoadLevel() {
    // The base's result is kept and returned last: the flags and power-up references below are
    // reset even when the load failed.
    bool laid = BaseBoard::LoadLevel();
    userInputBlocked = false;
    currentPowerup.reset();
    endSequenceRunning = false;
    touchedPowerup.reset();
    return laid;
}

void ConnectGame::StartLevel() {
    // A level that did not load is not started: the base has logged it and heads for the map.
    if (!LoadLevel()) return;
    scrolling = false;
    Ref<ConnectGame> self(this);
    // The callback holds a Ref rather than a bare this, so if the controller is gone by the time
    // the overlay is removed, the intro is skipped.
    MainController::RemoveLoadingOverlay([self] {
        if (ConnectGame* g = self.get()) g->LevelIntro();
    }, 0);
    spreaderDestroyedThisTurn = false;
    if (levelData) levelData->totalScore = 0;
    moved = false;
    drop_item_wait = Random::Range(1, 3);
}

void ConnectGame::LevelIntro() {
    // Until this is cleared, Update returns at its first line and a return from the background
    // opens no menu.
    isLoading = false;
    // A scrolling level pans over its board first; the pan shows the message and starts the spawn.
    if (levelData && levelData->scrolling) {
        StartRoutine(InitialScroll(), "InitialScroll");
        return;
    }
    ShowIntroMessage();
}

void ConnectGame::ShowIntroMessage() {
    Ref<ConnectGame> self(this);
    auto spawn = [self] {
        if (ConnectGame* g = self.get()) g->StartRoutine(g->RunInitialSpawn(), kInitialSpawn);
    };
    // A title "Lake\n" with the goal "Clear" joins to "Lake\n\nClear" and is shown as
    // "Lake\nClear". Without level data the text is empty.
    std::string text = levelData ? CollapseBlankLines(levelData->levelTitle + "\n" + levelData->levelGoal) : "";
    UIManager* ui = UIManager::Instance();
    // Without the message window the level still has to start.
    if (!ui || !ui->ShowTimedMessage(text, spawn, "Powers", -30, -1)) spawn();
}

Routine ConnectGame::RunInitialSpawn() {
    // Input stays blocked across both waits below, so no chain can start while tiles settle or are
    // reshuffled.
    userInputBlocked = true;
    if (Deed* deed = levelData ? levelData->CurrentDeed() : nullptr) deed->CheckDropItem(board.get());
    co_await WaitForStableBoard();
    co_await Reshuffle();
    // The tutorial starts only after the reshuffle, when the tiles it refers to are in their
    // places.
    ActivateTutorial();
    SetTutorialVisuals(true);
    if (OrinthavelCharacter* h = Heroine()) {
        h->ResetIdleTimer();
        h->PlayAnim("wave");
    }
    if (!tutorialActive) RestartHintTimer();
    userInputBlocked = false;
}

OrinthavelCharacter* ConnectGame::Heroine() const {
    // The scene search is a fallback whose result is not stored, so it runs again on each call
    // while the reference is empty. It can find nothing, so callers check for null.
    if (OrinthavelCharacter* h = orinthavelCharacter.get()) return h;
    return Engine::FindObjectOfType<OrinthavelCharacter>();
}

// ---- per frame ----

void ConnectGame::Update() {
    if (isLoading) return;
    if (BoardVisuals* v = boardVisuals.get()) v->UpdateScoreDisplay();
    // The score display above still refreshes under an open window or during the end sequence;
    // input, tutorial taps and the level clock below all stand still.
    if (HasActiveWindow() || endSequenceRunning) return;

    BaseBoard::Update();
    canSelect = false;

    UIInputEvent* down = UIInputManager::GetDownEvent();
    // This does not depend on tutorialActive, and it comes before the tap check, which therefore
    // reads the step already advanced from 3 to 4.
    if (levelData && LevelManager::currentLevelIndex == 6 && levelData->currentTutorialStep == 3 && down)
        ++levelData->currentTutorialStep;
    if (tutorialActive && down && levelData) {
        const TutorialStepData* step = levelData->CurrentTutorialData();
        if (step && step->skipByTap) {
            // Visuals go off before the counter moves and come back only if a step remains: with
            // three steps, a tap on step 2 makes the counter 3 and ends the tutorial.
            SetTutorialVisuals(false);
            ++levelData->currentTutorialStep;
            if (levelData->currentTutorialStep < levelData->NumTutorialSteps()) SetTutorialVisuals(true);
            else DeactivateTutorial();
        }
    }

    // One clock runs per frame: the time limit if the level has an active one, otherwise the count
    // of time spent in the level.
    if (!timerPaused && levelData) {
        if (levelData->loseConditionTime.Active()) levelData->loseConditionTime.Tick(Time::smoothDeltaTime);
        else levelData->timeInLevel += Time::smoothDeltaTime;
    }

    if (Input::GetKeyDown(KeyCode::Escape)) OnBackButtonPressed();

    // Read after the back button is handled, so a power-up dropped there is not updated in this
    // frame.
    UIPowerup* p = currentPowerup.get();
    const TutorialStepData* step = tutorialActive && levelData ? levelData->CurrentTutorialData() : nullptr;
    bool forcedChange = step && (step->forceChangePowerUp1 || step->forceChangePowerUp2);
    // A step that forces a power-up change bypasses the selected power-up's update; chain input
    // may then run, provided no context menu is open and no power-up is in use.
    if (p && !forcedChange) p->UpdatePowerup();
    else if (!powerupContextMenuRoot && !bIsUsingPowerup) UpdateUserInputConnect();
    UpdatePowerupButtons();
}

void ConnectGame::LateUpdate() {
    // Runs after Update, so whatever changes here is first seen by Update in the next frame.
    UIInputManager::UpdateInput();
    if (AudioManager* audio = AudioManager::Instance()) audio->CheckUserMusic();
}

// ---- pause and resume ----

void ConnectGame::OnApplicationPause(bool paused) {
    if (paused) {
        // A chain half drawn when the player leaves is not played.
        LeaveSelectionMode(true);
        return;
    }
    // The rest handles the return to the foreground. With the menu already up or the level still
    // loading there is nothing to suspend.
    if (menu_active || isLoading) return;
    // Only the icon and text are put away; currentPowerup is not reset here, because
    // OnPauseMenuClosed uses it to bring the power-up back.
    if (UIPowerup* p = currentPowerup.get(); p && !powerupContextMenuRoot) {
        p->ActivateIcon(false);
        ClosePowerUpText(p->gameObject());
    }
    if (powerupContextMenuRoot) ClosePowerupContextMenu(true);
    PauseTimer();
    // A window that is already open stays in front, and no pause menu is stacked on it.
    if (!HasActiveWindow()) {
        menu_active = true;
        Ref<ConnectGame> self(this);
        InGameMenu::ShowInGameMenu(0.25f, [self] {
            if (ConnectGame* g = self.get()) g->OnPauseMenuClosed();
        });
    }
    StartRoutine(ForceScaleAtEndOfFrame(), "ForceScale");
}

void ConnectGame::OnPauseMenuClosed() {
    if (UIPowerup* p = currentPowerup.get()) {
        p->ActivateIcon(true);
        p->Activate(this);
        if (hasContextMenu(p)) {
            ShowPowerupContextMenu(p);
        } else {
            // The dimming is given the power-up's parent object, or the power-up itself when it
            // has no parent.
            Transform* parent = p->transform()->parent();
            ShowPowerupDimming(parent ? parent->gameObject() : p->gameObject());
            ShowPowerupText(p, false);
        }
    }
    menu_active = false;
    CheckTutorial();
    // Cleared once more so that a request raised while UpdateTutorialStep ran is dropped.
    check_tutorial = false;
    ResumeTimer();
}

void ConnectGame::CheckTutorial() {
    if (!check_tutorial) return;
    // Cleared before the call, so the flag afterwards shows only requests made during the update.
    check_tutorial = false;
    UpdateTutorialStep();
}

// ---- restart, continue, leaving ----

void ConnectGame::RestartLevel() {
    if (GameObject* bubble = tutorialText.get()) Destroy(bubble);
    if (TutorialPointer* p = tutorialPointer.get()) Destroy(p->gameObject());
    PowerupManager* powerups = PowerupManager::Instance();
    // The selection is read before the reload and put back after it, so it survives the restart;
    // AddMoves is the one choice not carried over.
    Powerup::Types chosen = powerups->GetSelectedPowerup();
    LevelManager::ReloadCurrentLevel();
    // The pointer is taken again after the reload, so the visuals are set up with the reloaded
    // data and not the earlier level's.
    levelData = LevelManager::currentLevelData;
    if (chosen != Powerup::Types::AddMoves) powerups->SetSelectedPowerup(chosen);
    if (BoardVisuals* v = boardVisuals.get()) v->InitWithLevelData(levelData);
    if (OrinthavelCharacter* h = Heroine()) h->PlayAnim("disappointed_exit");
    MainController::StartSceneTransition(GlobalVars::GAME_SCENE);
}

void ConnectGame::UndoLevelFailed() {
    userInputBlocked = false;
    // Update returns early while this is set, so clearing it lets play go on after a continue.
    endSequenceRunning = false;
    if (OrinthavelCharacter* h = Heroine()) h->PlayAnim("disappointed_exit");
}

void ConnectGame::CheckAnniversaryProgress(bool levelWon) {
    UserData* ud = UserData::Instance();
    // Only a loss in the Anniversary stage resets the progress; a win, or a loss in another stage,
    // leaves it alone.
    if (ud && !levelWon && ud->LEVELS_STAGE == UserData::LevelStage::Anniversary) ud->ResetAnniversaryProgress();
}

// ---- tear-down ----

void ConnectGame::OnDestroy() {
    // The board goes down with its scene, which removes every piece and pooled copy itself; the
    // grid and the pools only let go here. Destroying them from inside the scene's teardown
    // would queue objects the teardown deletes before the queue is read.
    if (Board* b = board.get()) b->Init(0, 0);
    boardVisuals.reset();
    orinthavelCharacter.reset();
    tutorialText.reset();
    tutorialTextPrefab.clear();
    // The handler needs its own id to unregister, but the id exists only once AddSceneLoaded
    // returns, so both share it through the pointer. It removes itself on the first scene load,
    // clearing the pools once, and captures no this because the controller is gone by then.
    auto id = std::make_shared<int>(0);
    *id = SceneManager::AddSceneLoaded([id](const std::string&) {
        SceneManager::RemoveSceneLoaded(*id);
        if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->Clear();
    });
    BaseBoard::OnDestroy();
}
