/*
 * Stands in for the end of a won level: it writes the player's progress first, then starts the
 * change to the map scene and steps frames until that scene is active.
 */
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/MainController.h"
#include "common/GameHarness.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "saga/SagaScreen.h"

SagaScreen* GameHarness::WinAndReturnToMap(int level) {
    UserData* ud = UserData::Instance();
    // Stars are indexed from zero, levels from one: winning level 1 fills entry 0 and unlocks
    // level 2.
    ud->SetLevelStars(level - 1, 3);
    ud->lastLevelUnlocked(level + 1);
    GlobalVars::unlockNextLevelAnim = true;
    MainController::StartSceneTransition("saga");
    if (!RunUntil([] { return SceneManager::ActiveSceneName() == "saga"; }, 300)) {
        ADD_FAILURE() << "the map never came back after the win of level " << level;
        return nullptr;
    }
    RunFrames(1);
    SagaScreen* s = Engine::FindObjectOfType<SagaScreen>();
    if (!s) ADD_FAILURE() << "the map scene has no map screen";
    return s;
}
