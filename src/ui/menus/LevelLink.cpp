/*
 * Passes menu requests to the level controller on the board, or starts a scene change when there
 * is none.
 */
#include "ui/menus/LevelLink.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/MainController.h"
#include "engine/GameObject.h"
#include "play/ConnectGame.h"

// The board is looked up anew on each call, so no pointer is kept across scene changes.
ConnectGame* LevelLink::Board() {
    GameObject* go = GameObject::Find("Board");
    return go ? go->GetComponent<ConnectGame>() : nullptr;
}

bool LevelLink::Moved() {
    ConnectGame* board = Board();
    return board && board->moved;
}

void LevelLink::Restart() {
    if (ConnectGame* board = Board()) board->RestartLevel();
    else MainController::StartSceneTransition(GlobalVars::GAME_SCENE);
}

void LevelLink::ReturnToSaga() {
    if (ConnectGame* board = Board()) board->ReturnToSagaScreen();
    else MainController::StartSceneTransition(GlobalVars::SAGA_SCENE);
}
