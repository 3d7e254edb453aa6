#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class Renderer;

// A shine that sweeps across a sprite again and again while it is on: tiles use it for the
// move hint and for previews, the mouse power-up buttons while pressed. It sits on an object
// with a sprite renderer whose material has a "_ShineTex" texture; it starts hidden. The
// sweep moves that texture's offset (the z, w of "_ShineTex_ST", its scale kept), which the
// sprite renderer draws as a band of light across the sprite.
class ShineMask : public Behaviour {
public:
    Vector2 offset{0, 0};
    float totalTime = 0.5f;   // one sweep
    int timeSteps = 10;       // steps per sweep
    float loopTime = 0.1f;    // start of one sweep to the start of the next
    bool started = false;

    ShineMask() = default;
    COMPONENT_CLONE(ShineMask)

    void Awake() override;
    void OnEnable() override;

    // Repeated starts or stops do nothing, so repeated previews do not restart the sweep.
    void StartShine();
    void StopShine();

private:
    Routine Sweep();
    void ShowRenderer(bool shown);
    void ApplyOffset();
};
