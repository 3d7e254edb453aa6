/*
 * Works out, stores and hands back camera projections. Get prefers the stored matrix while custom
 * is set, and Set adds the storing component on first use. Reset only clears the flag, so a zoom
 * that Set wrote into the camera stays and shapes the next standard matrix.
 */
#include "app/screen/CameraProjection.h"
#include <cmath>
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"

Matrix4x4 CameraProjection::Standard(const Camera& cam) {
    Matrix4x4 p;
    float n = cam.nearClipPlane, f = cam.farClipPlane;
    float aspect = cam.aspect() > 0 ? cam.aspect() : 1;
    if (cam.orthographic) {
        float size = cam.orthographicSize != 0 ? cam.orthographicSize : 1;
        // The size is half the visible height: size 5 with aspect 1.6 shows 8 units to either
        // side, a factor of 1/8.
        p(0, 0) = 1 / (size * aspect);
        p(1, 1) = 1 / size;
        p(2, 2) = -2 / (f - n);
        p(2, 3) = -(f + n) / (f - n);
        p(3, 3) = 1;
    } else {
        float cot = 1 / std::tan(cam.fieldOfView * Mathf::Deg2Rad / 2);
        p(0, 0) = cot / aspect;
        p(1, 1) = cot;
        p(2, 2) = -(f + n) / (f - n);
        p(2, 3) = -2 * f * n / (f - n);
        p(3, 2) = -1;
    }
    return p;
}

Matrix4x4 CameraProjection::Get(Camera* cam) {
    if (!cam) return {};
    if (auto* own = cam->GetComponent<CameraProjection>(); own && own->custom) return own->projectionMatrix;
    return Standard(*cam);
}

void CameraProjection::Set(Camera* cam, const Matrix4x4& p) {
    if (!cam) return;
    auto* own = cam->GetComponent<CameraProjection>();
    if (!own) own = cam->gameObject()->AddComponent<CameraProjection>();
    own->projectionMatrix = p;
    own->custom = true;
    // The zoom the matrix carries, in the camera's own terms.
    if (cam->orthographic) {
        if (p(1, 1) > 1e-6f) cam->orthographicSize = 1 / p(1, 1);
    } else if (p(1, 1) > 1e-6f) {
        // Reverses the cotangent in Standard: a term of 1 gives 2 * atan(1), or 90 degrees. Terms
        // at or near zero, or negative, leave the camera's zoom as it was.
        cam->fieldOfView = 2 * std::atan(1 / p(1, 1)) * Mathf::Rad2Deg;
    }
}

void CameraProjection::Reset(Camera* cam) {
    if (!cam) return;
    if (auto* own = cam->GetComponent<CameraProjection>()) own->custom = false;
}
