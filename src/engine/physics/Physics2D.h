#pragma once
#include <limits>
#include <vector>
#include "engine/Math.h"
#include "engine/physics/LayerMask.h"

class Collider2D;
class Transform;
class GameObject;

// What a ray cast found; reads as false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
    GameObject* gameObject() const;
};

// Point and ray queries over the 2D colliders. Front-most means smaller world z first
// (nearer the camera); equal depths keep creation order.
class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Every collider at the point, front-most first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = LayerMask::kAllLayers);
    // The front-most collider at the point; none when nothing is there.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = LayerMask::kAllLayers);

    // Colliders along the ray from origin, nearest first (colliders containing the origin at
    // distance 0, front-most first). A zero direction is a query at the origin itself.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                int layerMask = LayerMask::kDefaultRaycastLayers);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = LayerMask::kDefaultRaycastLayers);
};
