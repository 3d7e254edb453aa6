#pragma once
#include "engine/Object.h"
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;
class UITextButton;

// The lost level: Retry restarts it, the close button leaves for the map (the opener's close
// action). Every way out keeps the pause overlay up for the scene change that follows.
class LevelFailed : public UIInteractiveWindow {
public:
    Ref<UITextButton> retryButton;
    Ref<TextMesh> levelTitle;
    Ref<TextMesh> lifeLost;

    void Start() override;

    void RetryLevel();
    void ReturnToSagaScreen();
};
