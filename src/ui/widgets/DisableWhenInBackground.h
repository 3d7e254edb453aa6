#pragma once
#include "engine/Component.h"

// Freezes the scroll view of its object while a dialog is open over it; the map's button
// bar alone does not count.
class DisableWhenInBackground : public Behaviour {
public:
    void Update() override;
};
