#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class LineRenderer;
class ParticleSystem;
class TextMesh;
class UIText;

// Runs the demo: answers clicks with a burst, a sound and a hop of the marker, draws the
// current drag as a line, and rebuilds the pointer events in its late step like a scene
// controller.
class DemoController : public Behaviour {
public:
    Ref<GameObject> marker;
    Ref<ParticleSystem> burst;
    Ref<LineRenderer> trail;
    Ref<TextMesh> status;
    Ref<UIText> counter;
    int clicks = 0;

    DemoController() = default;
    DemoController(const DemoController&) = delete;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Bob();
};
