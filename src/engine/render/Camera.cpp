/*
 * Converts between screen pixels, viewport fractions and world positions, and picks the cameras
 * that draw. The conversions start from pixelRect, and those to and from the world also scale by
 * PixelsPerUnit, so one direction undoes the other when both use the same distance. Viewport to
 * world and back goes through screen points.
 */
#include "engine/render/Camera.h"
#include <algorithm>
#include <cmath>
#include "engine/Engine.h"
#include "engine/Screen.h"

Camera* Camera::main() {
    Camera* fallback = nullptr;
    for (Camera* c : Engine::FindObjectsOfTypeKept<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject()->tag == "MainCamera") return c;
        if (!fallback) fallback = c;
    }
    // A scene whose camera is not tagged still gets one: the first enabled camera.
    return fallback;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Engine::FindObjectsOfTypeKept<Camera>())
        if (c->enabled()) out.push_back(c);
    // Cameras of equal depth must keep the order they were found in, hence the stable sort.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::PixelsPerUnit(float distance) const {
    Rect r = pixelRect();
    // A viewport 1000 pixels high with size 5 gives 1000 / (2 * 5) = 100 pixels per unit at every
    // distance.
    if (orthographic) return orthographicSize > 1e-6f ? r.height / (2 * orthographicSize) : 1.0f;
    // A distance of zero or less, at or behind the camera, counts as 0.0001, which keeps the scale
    // positive.
    float halfHeight = std::max(distance, 1e-4f) * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return halfHeight > 1e-6f ? r.height / (2 * halfHeight) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 c = transform()->position();
    Rect r = pixelRect();
    float d = world.z - c.z;
    float ppu = PixelsPerUnit(d);
    return {r.x + r.width * 0.5f + (world.x - c.x) * ppu, r.y + r.height * 0.5f + (world.y - c.y) * ppu, d};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    Vector3 c = transform()->position();
    Rect r = pixelRect();
    float ppu = PixelsPerUnit(screen.z);
    // screen.z must be the distance in front of the camera, as WorldToScreenPoint returns it; with
    // perspective it also sets the scale.
    return {c.x + (screen.x - r.x - r.width * 0.5f) / ppu, c.y + (screen.y - r.y - r.height * 0.5f) / ppu, c.z + screen.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const { return ScreenToWorldPoint(ViewportToScreenPoint(v)); }
Vector3 Camera::WorldToViewportPoint(const Vector3& w) const { return ScreenToViewportPoint(WorldToScreenPoint(w)); }

Matrix4x4 Camera::worldToCameraMatrix() const { return Matrix4x4::Translation(-transform()->position()); }
