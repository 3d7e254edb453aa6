/*
 * Answers bounds, point and ray queries for a box that its transform may rotate and scale. Bounds
 * map the box's corners out to world space, while the point and ray tests bring the query into
 * local space, where the box is axis-aligned.
 */
#include "engine/physics/BoxCollider2D.h"
#include <cmath>
#include "engine/GameObject.h"

namespace {
// A zero x or y scale cannot be inverted, so the local-space tests report no hit.
bool Degenerate(const Vector3& s) { return s.x == 0 || s.y == 0; }
}  // namespace

Bounds BoxCollider2D::bounds() const {
    Transform* t = transform();
    if (!t) return {Vector3(offset), Vector3(size.x / 2, size.y / 2, 0)};
    Vector2 h = size * 0.5f;
    Vector3 corners[4] = {t->TransformPoint({offset.x - h.x, offset.y - h.y, 0}),
                          t->TransformPoint({offset.x + h.x, offset.y - h.y, 0}),
                          t->TransformPoint({offset.x + h.x, offset.y + h.y, 0}),
                          t->TransformPoint({offset.x - h.x, offset.y + h.y, 0})};
    // Min and max over the corners enclose the rotated box: a unit square turned 45 degrees gets
    // half extents of about 0.71.
    Vector3 lo = corners[0], hi = corners[0];
    for (const auto& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    Transform* t = transform();
    if (!t || Degenerate(t->lossyScale())) return false;
    // Test in the object's own space so rotation and scale come for free; only x and y matter.
    Vector3 local = t->InverseTransformPoint(Vector3(worldPoint.x, worldPoint.y, t->position().z));
    const float eps = 1e-5f;
    return std::fabs(local.x - offset.x) <= size.x * 0.5f + eps && std::fabs(local.y - offset.y) <= size.y * 0.5f + eps;
}

std::optional<float> BoxCollider2D::IntersectRay(Vector2 origin, Vector2 direction, float maxDistance) const {
    Transform* t = transform();
    if (!t || Degenerate(t->lossyScale())) return std::nullopt;
    if (OverlapPoint(origin)) return 0.0f;
    if (direction.sqrMagnitude() == 0) return std::nullopt;
    // Slab test in local space; the local parameter along the ray equals the world distance
    // because the end point is mapped through the same transform.
    float z = t->position().z;
    Vector3 o = t->InverseTransformPoint({origin.x, origin.y, z});
    Vector3 e = t->InverseTransformPoint({origin.x + direction.x, origin.y + direction.y, z});
    // Left unnormalised on purpose: at scale 2 a unit world step is 0.5 here, which keeps t in
    // world units.
    Vector2 d{e.x - o.x, e.y - o.y};
    Vector2 lo = offset - size * 0.5f, hi = offset + size * 0.5f;
    // The range of t inside the slabs so far. For an untransformed unit box, origin (-3, 0) and
    // direction (1, 0), x gives 2.5 to 3.5: a maxDistance of 10 returns 2.5, and 2 misses.
    float tmin = 0, tmax = maxDistance;
    const float oc[2] = {o.x, o.y}, dc[2] = {d.x, d.y}, lc[2] = {lo.x, lo.y}, hc[2] = {hi.x, hi.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this slab never crosses its sides, so the origin alone decides and the
        // division is avoided.
        if (std::fabs(dc[axis]) < 1e-9f) {
            if (oc[axis] < lc[axis] || oc[axis] > hc[axis]) return std::nullopt;
            continue;
        }
        float t1 = (lc[axis] - oc[axis]) / dc[axis], t2 = (hc[axis] - oc[axis]) / dc[axis];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}
