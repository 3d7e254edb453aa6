#pragma once
#include <array>
#include "engine/Component.h"
#include "engine/Math.h"

class Camera;

// The projection of a camera as the scene behaviours read and write it. The standard one
// follows from the camera's own settings (orthographic size or field of view, aspect, clip
// planes); a matrix set here also gives the camera the zoom it encodes, so drawing follows
// the blend, while an off-centre part is kept for whoever reads the matrix.
class CameraProjection : public Behaviour {
public:
    Matrix4x4 projectionMatrix;
    bool custom = false;

    // The platform's standard projection of the camera.
    static Matrix4x4 Standard(const Camera& camera);
    // The camera's present projection (its custom one, else the standard one).
    static Matrix4x4 Get(Camera* camera);
    static void Set(Camera* camera, const Matrix4x4& projection);
    // Back to the standard projection.
    static void Reset(Camera* camera);
};
