// The window manager's openers of the level-flow dialogs.
#include "ui/UIManager.h"
#include "ui/dialogs/LevelComplete.h"
#include "ui/dialogs/LevelPlay.h"

// ShowInteractiveWindow takes the close action first and the play action second, so the two change
// places here; the unnamed int is ignored.
LevelPlay* UIManager::ShowLevelPrompt(Fn playAction, Fn closeAction, int) {
    return ShowInteractiveWindow<LevelPlay>(std::move(closeAction), std::move(playAction));
}

LevelComplete* UIManager::ShowLevelCompleteDialog(Fn closeAction) { return ShowWindow<LevelComplete>(std::move(closeAction)); }
