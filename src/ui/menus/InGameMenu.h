#pragma once
#include <functional>
#include "ui/menus/BaseOptionsMenu.h"

class TextMesh;

// The pause menu of a level: Continue, Retry and Exit beside the sound and music toggles.
class InGameMenu : public BaseOptionsMenu {
public:
    Ref<UITextButton> buttonExitGame;
    Ref<UITextButton> buttonContinue;
    Ref<UITextButton> buttonRetryLevel;
    Ref<TextMesh> title;   // may be absent

    // Opens the menu after `delay` seconds (0: the next frame), with `action` as its close
    // action; the wait runs on the window manager, so it survives a scene change.
    static void ShowInGameMenu(float delay, std::function<void()> action);

    void Start() override;

    void Continue();
    void RetryLevel();
    void ExitToMainMenu();
    void ReturnToSagaScreen();
};
