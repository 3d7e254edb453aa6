#pragma once
#include "engine/physics/Collider2D.h"

// A circle of `radius` around `offset`; the radius grows with the larger of the object's
// x and y scale, so the shape stays round.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    CircleCollider2D() = default;
    COMPONENT_CLONE(CircleCollider2D)

    float WorldRadius() const;
    Bounds bounds() const override;
    bool OverlapPoint(Vector2 worldPoint) const override;
    std::optional<float> IntersectRay(Vector2 origin, Vector2 direction, float maxDistance) const override;
};
