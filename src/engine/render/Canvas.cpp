/*
 * Picks the canvas's camera: null for overlays, else its own or main.
 */
#include "engine/render/Canvas.h"
#include "engine/render/Camera.h"

Camera* Canvas::TargetCamera() const {
    if (IsOverlay()) return nullptr;
    if (Camera* c = worldCamera.get()) return c;
    return Camera::main();
}
