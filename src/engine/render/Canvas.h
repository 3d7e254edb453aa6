#pragma once
#include <string>
#include "engine/Component.h"
#include "engine/Object.h"

class Camera;

// Root of flat interface elements. An overlay canvas draws its elements on top of every
// camera, their positions read as screen pixels (origin bottom left). A canvas with a
// camera draws its elements in that camera's world, sorted with the world's renderers by
// the canvas's sorting layer and order; elements of one canvas draw in hierarchy order.
class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;         // none with a camera mode: the main camera
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    float scaleFactor = 1;           // overlay: pixels per canvas unit

    Canvas() = default;
    COMPONENT_CLONE(Canvas)

    // The camera it draws through; none for an overlay.
    Camera* TargetCamera() const;
    bool IsOverlay() const { return renderMode == RenderMode::ScreenSpaceOverlay; }
};
