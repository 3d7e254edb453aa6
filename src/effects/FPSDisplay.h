#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

class TextMesh;

// The average frame rate of the last half second, on its object's text, coloured by two
// warning thresholds. Survives scene changes once started.
class FPSDisplay : public Behaviour {
public:
    float updateInterval = 0.5f;
    float yellowWarning = 20;
    float redWarning = 15;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    Ref<TextMesh> fpsText;

    FPSDisplay() = default;
    COMPONENT_CLONE(FPSDisplay)

    void Start() override;
    void Update() override;
    // One frame of dt seconds at time scale s (what Update feeds it).
    void Step(float dt, float s);
};
