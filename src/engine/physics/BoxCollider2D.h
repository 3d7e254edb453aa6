#pragma once
#include "engine/physics/Collider2D.h"

// A box of `size` around `offset` in the object's local space.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    BoxCollider2D() = default;
    COMPONENT_CLONE(BoxCollider2D)

    Bounds bounds() const override;
    bool OverlapPoint(Vector2 worldPoint) const override;
    std::optional<float> IntersectRay(Vector2 origin, Vector2 direction, float maxDistance) const override;
};
