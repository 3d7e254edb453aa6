#pragma once
#include <array>
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

// The marker on the last tile of the chain being drawn, announcing what releasing the chain
// will make: arrows for a line destroyer, a circle for the full one, a heart for the prince
// reaching the heroine, a coat of arms for that power-up. The level controller places and
// scales it; this only shows the chosen marker and makes it pulse.
class SelectionHint : public Behaviour {
public:
    // Names of the marker children on the template.
    static constexpr const char* kArrowNames[4] = {"ArrowLeft", "ArrowRight", "ArrowDown", "ArrowUp"};
    static constexpr const char* kCircleName = "Circle";
    static constexpr const char* kHeartName = "Heart";
    static constexpr const char* kCoatName = "CoatOfArms";

    bool horizontal = false, vertical = false, circle = false, heart = false, coat = false;
    // Left, right, down, up.
    std::array<Ref<GameObject>, 4> arrowMarkers;
    Ref<GameObject> circleMarkers, heartMarkers, coatOfArmsMarkers;
    float t = 0;

    SelectionHint() = default;
    COMPONENT_CLONE(SelectionHint)

    void Awake() override;   // finds the marker children by name (copies find their own)
    void Start() override;   // all markers off before the first frame
    void Update() override;  // the pulse

    void SetDisabled();
    void SetLine(bool v, bool h);
    void SetCircle();
    void SetHeart();
    void SetCoatOfArms();
    // Each marker's renderer on or off from the five flags.
    void InitVisuals();
    bool AnyShown() const { return horizontal || vertical || circle || heart || coat; }

private:
    void SetFlags(bool h, bool v, bool c, bool he, bool co);
};
