/*
 * Answers the queries with a true circle in world space, its centre and radius derived from the
 * transform.
 */
#include "engine/physics/CircleCollider2D.h"
#include <cmath>
#include "engine/GameObject.h"

float CircleCollider2D::WorldRadius() const {
    Transform* t = transform();
    if (!t) return radius;
    Vector3 s = t->lossyScale();
    // The larger absolute scale wins, so uneven or mirrored scaling still gives a circle: radius
    // 0.5 at scale (2, -3) becomes 1.5.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

Bounds CircleCollider2D::bounds() const {
    Transform* t = transform();
    Vector3 c = t ? t->TransformPoint(Vector3(offset)) : Vector3(offset);
    float r = WorldRadius();
    return {c, {r, r, 0}};
}

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
    float r = WorldRadius();
    if (r <= 0) return false;
    // Squared lengths avoid a root; the small relative slack accepts points on the rim despite
    // rounding.
    return (worldPoint - WorldCenter()).sqrMagnitude() <= r * r * (1 + 1e-5f);
}

std::optional<float> CircleCollider2D::IntersectRay(Vector2 origin, Vector2 direction, float maxDistance) const {
    float r = WorldRadius();
    if (r <= 0) return std::nullopt;
    if (OverlapPoint(origin)) return 0.0f;
    if (direction.sqrMagnitude() == 0) return std::nullopt;
    // Nearest root of |origin + t*direction - centre| = r, direction being unit length.
    Vector2 m = origin - WorldCenter();
    float b = Vector2::Dot(m, direction);
    float c = m.sqrMagnitude() - r * r;
    if (b > 0) return std::nullopt;  // outside and pointing away
    float disc = b * b - c;
    // A negative value means the line passes the circle without touching it.
    if (disc < 0) return std::nullopt;
    // The smaller root is the entry point: 3 units from the centre, aimed at it, with radius 1, b
    // = -3, c = 8 and disc = 1, giving t = 2.
    float t = -b - std::sqrt(disc);
    if (t > maxDistance) return std::nullopt;
    return std::max(t, 0.0f);
}
