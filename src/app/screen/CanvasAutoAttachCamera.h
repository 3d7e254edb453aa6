#pragma once
#include "engine/Component.h"

// Gives its object's canvas the scene's main camera when the scene starts.
class CanvasAutoAttachCamera : public Behaviour {
public:
    CanvasAutoAttachCamera() = default;
    COMPONENT_CLONE(CanvasAutoAttachCamera)

    void Start() override;
};
