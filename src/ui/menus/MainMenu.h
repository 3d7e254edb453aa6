#pragma once
#include "engine/Routine.h"
#include "ui/windows/UIInteractiveWindow.h"

class UITextButton;

// The title menu: Play leaves for the map, Options opens the title options, and the back
// key asks whether to quit. It stays open until the scene changes.
class MainMenu : public UIInteractiveWindow {
public:
    Ref<UITextButton> buttonPlay;
    Ref<UITextButton> buttonOptions;
    Ref<UITextButton> buttonMoreVessar;
    Ref<UITextButton> buttonTestRestoreProgress;

    void Start() override;
    void OnBackButton() override;

    void onButtonPlay();
    void onButtonOptions();
    // Opens the restore-identifier pad (developer runs only).
    void onButtonTestRestoreProgress();
    void onButtonVessar() {}
    void onButtonFacebook() {}
    Routine WaitAndLoadNextScene(float time);

    bool sceneChangeStarted() const { return sceneChangeStarted_; }

private:
    bool sceneChangeStarted_ = false;
};
