#pragma once
#include <string>
#include <vector>
#include "ui/windows/UIInteractiveWindow.h"

class LevelIcon;

// A small chooser of the event's levels: it resumes at the level last started while an
// event run is under way, and its button starts that level.
class AnniversaryMenu : public UIInteractiveWindow {
public:
    static inline const std::string CURRENT_LEVEL = "CurrentAnniversaryLevelPlayed";
    static inline const std::string ANNIVERSARY_STARTED = "AnniversaryStarted";

    std::vector<Ref<LevelIcon>> levelIcons;
    Ref<GameObject> levelObjective;
    bool isLoading = false;
    int currentLevel = 0;

    void Start() override;
    void Update() override;
    void OnDefaultButtonPressed() override;
    void StartClosing() override;
    using UIInteractiveWindow::StartClosing;
    void StartLevel(int levelNum);
};

// The event's notice: a plain window.
class AnniversaryPopUp : public UIInteractiveWindow {};

// A question window that does nothing by itself: no buttons, no fit, no backdrop, no input.
class AnniversaryFailQuestion : public UIInteractiveWindow {
public:
    void Start() override {}
    void Update() override {}
};

// The templates of the five event windows ("UIPrefabs/Dialogs/...").
void RegisterAnniversaryTemplates();
