#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "play/Powerup.h"

class UIPowerup;

// The fly-out beside the picked power-up's button that offers the level's other selectable
// power-ups: it fills itself with one button per alternative, flies them into place and
// shrinks them away when it closes. Busy while filling or hiding.
class PowerupContextMenu : public Behaviour {
public:
    static constexpr const char* kTemplate = "Powerups/PowerupContextMenu";

    float scaling = 0.7f;
    bool disableInput = false;
    // The hide has begun (the menu is busy for good).
    bool hiding = false;

    PowerupContextMenu() = default;
    COMPONENT_CLONE(PowerupContextMenu)

    void Populate(Powerup::Types initial);
    bool PrepareToHide();
    void DisablePopulate(UIPowerup* button, bool value);
    void DeleteChildren();
    Routine AutoDestroy();

    // Where entry i of n flies to, in the menu's own units before scaling.
    static Vector3 EntryPlace(int i, int n);
};
