#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

class SagaMap;
class Levels;

// The wipe between two map pictures: the old picture, copied onto the map's overlay images,
// is wiped away over about a second while the map underneath already shows the new one.
// One wipe at a time: a second one is refused while another runs.
class MapWipe {
public:
    static constexpr float kTimestep = 0.033333335f;

    // Takes the wipe for `owner`; false while another live owner holds it.
    static bool Begin(Behaviour* owner);
    static void End(Behaviour* owner);
    static bool Running();

    // The overlays take the pictures now shown (sprites and dim).
    static void Arm(SagaMap* map);
    // Rotation locked, overlays drawn over the map.
    static void Place(SagaMap* map);
    // forward: the old picture leaves upwards (a later chapter), else downwards.
    static void Direction(SagaMap* map, bool forward);
    // Dims the backgrounds while the chapter shown is not reached yet.
    static void LockedLook(SagaMap* map, Levels* levels);
    static void HideExtra(Levels* levels);
    static void SetTime(SagaMap* map, float time);
    static void Unplace(SagaMap* map);

private:
    static inline Ref<Behaviour> owner_;
};

// On the overlays' common parent: draws the overlays only on the part of the map the wipe
// has not reached yet, following the overlay material's "_time" (0 to 2).
class WipeOverlay : public Behaviour {
public:
    WipeOverlay() = default;
    WipeOverlay(const WipeOverlay&) = default;
    COMPONENT_CLONE(WipeOverlay)

    void LateUpdate() override;
};
