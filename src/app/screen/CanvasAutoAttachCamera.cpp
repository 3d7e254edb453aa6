/*
 * Sets the canvas camera once, in Start, so a later change of main camera is not followed.
 */
#include "app/screen/CanvasAutoAttachCamera.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"

void CanvasAutoAttachCamera::Start() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->worldCamera = Camera::main();
}
