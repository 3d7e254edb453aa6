#pragma once
#include "engine/Component.h"

// Scales its object so a 20.48 x 15.36 (portrait: 15.36 x 20.48) area fits what the main
// camera shows; checks the screen size each frame.
class ScaleToScreen : public Behaviour {
public:
    int oldScreenWidth = -1;
    int oldScreenHeight = -1;
    bool landscapeOnly = false;   // keep the landscape reference in portrait too

    ScaleToScreen() = default;
    COMPONENT_CLONE(ScaleToScreen)

    void Start() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();
};
