#pragma once
#include <string>
#include "engine/Component.h"
#include "engine/Object.h"
#include "play/Powerup.h"

class BaseBoard;
class BaseTile;
class GameObject;
class SpriteRenderer;

// A power-up button of the heads-up bar: its icon states, its count label, how it is armed
// and how it reports its action's start and end to the level controller. The power-up kinds
// derive from it and override the virtual steps.
class UIPowerup : public Behaviour {
public:
    Ref<BaseBoard> gameLogic;
    std::string activeSprite;     // empty: keeps the current sprite
    std::string inactiveSprite;
    bool inputDone = false;
    bool down = false;
    Ref<SpriteRenderer> centralIcon;
    Ref<SpriteRenderer> closeIcon;
    bool disableInput = false;
    Powerup::Types powerupId = Powerup::Types::AddMoves;

    UIPowerup() = default;
    UIPowerup(const UIPowerup&) = default;
    COMPONENT_CLONE(UIPowerup)

    virtual void DarkenIcon(bool value);
    virtual void OnActivate() { inputDone = false; }
    virtual void UpdatePowerup() {}
    virtual bool ActivateIcon(bool activate);
    virtual void SwitchIcon();

    void Activate(BaseBoard* caller);
    void ActionStarted();
    void Finished(bool consume);
    void SetAmount(int value);
    void UpdateCount();
    void DisableInput(bool value) { disableInput = value; }
    bool IsInputDisabled() const { return disableInput; }

    // The count label's text for a count: "+" when none is left.
    static std::string AmountText(int value);

protected:
    GameObject* Child(const std::string& name) const;
    // The board tile the player tapped for this power-up, or none (the level controller's rule).
    BaseTile* TappedTile() const;
};
