#pragma once
#include <string>
#include "ui/windows/UIInteractiveWindow.h"

class Powerup;
class TextMesh;
class UITextButton;

// The notice, over the running level, of a level reward that has just fallen due: its picture
// and texts; the opener grants the reward when it closes (a fairy-dust reward is paid here, when
// it shows).
class UnlockPowerup : public UIInteractiveWindow {
public:
    Ref<UITextButton> continueButton;
    Ref<TextMesh> textTitle, textReward, textRewardTop, textRewardBot;
    std::string addMovesSprite, addTimeSprite, addButterflySprite, addMouseSprite, addWandsSprite, addSwordSprite,
        addArrowsSprite, addDustSprite, addCoatOfArmsSprite;
    Ref<TextMesh> count;
    Ref<GameObject> count_container;
    Powerup* usablePowerup = nullptr;

    void Start() override;

    // Registers the window's template.
    static void RegisterTemplate();
};
