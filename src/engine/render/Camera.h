#pragma once
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// Looks along +z from its object's position; rotation is ignored (the world is flat and
// the game never turns its cameras). Screen points are pixels, origin bottom left, y up;
// their z is the distance in front of the camera.
class Camera : public Behaviour {
public:
    bool orthographic = true;
    float orthographicSize = 5;     // half the visible height in world units
    float fieldOfView = 60;         // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;                // lower depths draw first
    int cullingMask = ~0;           // object layers this camera draws
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Rect rect{0, 0, 1, 1};          // viewport, fractions of the screen

    Camera() = default;
    COMPONENT_CLONE(Camera)

    // The enabled camera of the object tagged "MainCamera" (the first one made); a scene
    // without that tag gets its first enabled camera; none without cameras.
    static Camera* main();
    // Every enabled camera on an active object, by depth (then creation order).
    static std::vector<Camera*> allCameras();

    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    float aspect() const;
    // Screen pixels per world unit at a distance in front of the camera.
    float PixelsPerUnit(float distance) const;

    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // World to the camera's own space (origin at the camera, looking along +z, unturned).
    Matrix4x4 worldToCameraMatrix() const;
    // Whether the object's layer is drawn by this camera.
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }
};
