/*
 * Rebuilds the projection from the camera's present settings each frame and replaces only the two
 * off-centre terms, so offsets never add up.
 */
#include "app/screen/CameraOffset.h"
#include "app/screen/CameraProjection.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"

void CameraOffset::Update() {
    Camera* cam = GetComponent<Camera>();
    if (!cam) return;
    CameraProjection::Reset(cam);
    Matrix4x4 p = CameraProjection::Standard(*cam);
    p(0, 2) = disp.x;
    p(1, 2) = disp.y;
    CameraProjection::Set(cam, p);
}
