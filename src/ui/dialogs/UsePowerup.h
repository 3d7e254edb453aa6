#pragma once
#include <string>
#include "engine/Object.h"
#include "ui/dialogs/UsePowerupStore.h"
#include "ui/windows/UIInteractiveWindow.h"

class GameObject;
class LevelData;
class Powerup;
class SpriteRenderer;
class TextMesh;
class UITextButton;

// The continue offer of a level lost on its moves or time: use an owned extra-moves (or
// extra-time) power-up, buy one with fairy dust, or give up, which opens the level-failed
// dialog. Every road closes with an action of its own; a continue runs the opener's default
// action as its last step.
class UsePowerup : public UIInteractiveWindow {
public:
    static constexpr int STATE_BUY = 0;
    static constexpr int STATE_USE = 1;

    Ref<UITextButton> yesButton;
    Ref<UITextButton> noButton;
    Ref<TextMesh> powerButtonText;
    Ref<SpriteRenderer> powerButtonSprite;
    Ref<UITextButton> xButton;
    Ref<UITextButton> playVideoButton;   // stays hidden
    Ref<TextMesh> failText;
    std::string addMovesSprite, addTimeSprite, fairyDustSprite;
    Powerup* usablePowerup = nullptr;     // the inventory's record; lives for the whole run
    UsePowerupStore::Product product = UsePowerupStore::Product::movesSmall;
    int state = -1;
    int dust_needed = 0;
    bool store_opened = false;
    Ref<GameObject> dustCounter;
    // Built on entering the use state; shown by a template child "ContinueText" if any.
    std::string continueText;

    void Start() override;
    void Update() override;
    void OnBackButton() override;

    void OnBackButtonPressed() { onNoButton(); }
    void SetState(int new_state);
    void onYesButton();
    void onNoButton();

    // The line naming the goal that was missed.
    static std::string GoalLine(const LevelData* level);
    // What a purchase in the offer grants: extra time on a time level, else extra moves.
    static UsePowerupStore::Product ProductFor(const LevelData* level);

private:
    void EnterState();
    void ShowBadge(const Powerup* p);
    bool CanBuyWithDust() const;
    void Buy();
    void CloseWithContinue();
};
