#pragma once
#include <string>
#include "engine/Object.h"
#include "ui/dialogs/UsePowerupStore.h"
#include "ui/windows/UIInteractiveWindow.h"

class Powerup;
class SpriteRenderer;
class TextMesh;
class UITextButton;

// The last chance of a lost anniversary level: continue with the level's continue power-up
// (one owned, or one bought with fairy dust), or give up, which resets the anniversary
// progress and leaves for the map.
class LevelFailedAnniversary : public UIInteractiveWindow {
public:
    static constexpr int STATE_BUY = 0;
    static constexpr int STATE_USE = 1;

    Ref<UITextButton> yesButton;
    Ref<TextMesh> powerButtonText;
    Ref<SpriteRenderer> powerButtonSprite;
    Ref<UITextButton> xButton;
    Ref<TextMesh> questionText, failText;
    std::string addMovesSprite, addTimeSprite, fairyDustSprite;
    Powerup* usablePowerup = nullptr;   // the inventory's record; lives for the whole run
    UsePowerupStore::Product product = UsePowerupStore::Product::movesSmall;
    int state = -1;
    int dust_needed = 0;

    void Start() override;
    void Update() override;

    void onYesButton();
    void onNoButton();
    void DisplayPowerup();
    void EnterBuy();
    void EnterUse();
    void UpdateBuy();

private:
    void CloseWithContinue();
};
