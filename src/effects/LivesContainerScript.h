#pragma once
#include "engine/Object.h"
#include "ui/buttons/UIButton.h"

class TextMesh;

// The lives button: a heart with the infinity sign. It reacts to touches only while lives
// are below the maximum, which the player data never reports, so it ignores them.
class LivesContainerScript : public UIButton {
public:
    Ref<TextMesh> livesText;
    Ref<TextMesh> timerText;

    void Start() override;
    void Update() override;
    void OnPressed() override;
    void OnDown() override;

    void UpdateLives();

private:
    static bool BelowMaximum();
};
