#pragma once
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Object.h"
#include "play/Powerup.h"

class Transform;
class UIPowerup;

// One power-up bar of the heads-up display: the buttons of the inventory's visible list in
// fixed slots ("PowerupMenuContainer/Powerup1" to "Powerup3"), found, swapped and refreshed
// here. The board look makes one bar per layout; both hold the same buttons.
class UIPowerupManager : public Behaviour {
public:
    static constexpr const char* kContainer = "PowerupMenuContainer";

    std::vector<Ref<UIPowerup>> uiPowerups;
    int powerupsNo = 3;

    UIPowerupManager() = default;
    COMPONENT_CLONE(UIPowerupManager)

    void Awake() override;

    void SetVisiblePowerups(const std::vector<Powerup*>& list);
    UIPowerup* GetUiPowerUp(Powerup::Types type) const;
    UIPowerup* GetUiPowerUp(int index) const;
    UIPowerup* SetUiPowerUp(const std::string& templatePath, int index);
    void ForceUiPowerUp(UIPowerup* p, int index);
    void UpdatePowerupCount();
    void SetMousePosition();

private:
    Transform* Slot(int index) const;
    // A button from the template under the slot, its count label set.
    UIPowerup* MakeButton(const std::string& templatePath, Transform* slot);
};
