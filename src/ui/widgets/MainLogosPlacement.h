#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Places the title logos by the screen's shape: centred, and lower the narrower a portrait
// screen is. The object's Anchor does the placing.
class MainLogosPlacement : public Behaviour {
public:
    Vector2 initialOffset;   // the anchor's offset when the widget starts

    void Start() override;
    void Update() override;
};
