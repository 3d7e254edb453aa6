/*
 * Answers point and ray queries by testing the registered colliders one after another, with no
 * spatial index. Both list queries filter by IsQueryable and layer before the shape test, collect
 * hits with their depth, sort them and strip the depth again. The single-result queries run the
 * full list query and take its first entry, so they cost as much.
 */
#include "engine/physics/Physics2D.h"
#include <algorithm>
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace {
float DepthOf(const Collider2D* c) { return c->transform() ? c->transform()->position().z : 0.0f; }

bool FrontFirst(const Collider2D* a, float za, const Collider2D* b, float zb) {
    // The serial settles equal depths; std::sort is not stable, so without it their order could
    // vary.
    if (za != zb) return za < zb;
    return a->serial() < b->serial();
}
}  // namespace

Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    struct Hit { Collider2D* c; float z; };
    std::vector<Hit> hits;
    for (Collider2D* c : Collider2D::All())
        if (c->IsQueryable() && LayerMask::Contains(layerMask, c->layer()) && c->OverlapPoint(point))
            hits.push_back({c, DepthOf(c)});
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return FrontFirst(a.c, a.z, b.c, b.z); });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.c);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto hits = OverlapPointAll(point, layerMask);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    // Makes distances count in world units: direction (0, 5) with distance 2 reaches 2 units, not
    // 10.
    Vector2 dir = direction.normalized();
    if (distance < 0) distance = 0;
    struct Hit { RaycastHit2D hit; float z; };
    std::vector<Hit> hits;
    for (Collider2D* c : Collider2D::All()) {
        if (!c->IsQueryable() || !LayerMask::Contains(layerMask, c->layer())) continue;
        auto d = c->IntersectRay(origin, dir, distance);
        if (!d) continue;
        hits.push_back({{c, origin + dir * *d, *d}, DepthOf(c)});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // Distance outranks depth here: a hit at distance 1 with z 5 comes before one at distance
        // 2 with z 0. Depth decides only between equal distances, such as several colliders around
        // the origin at 0.
        if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
        return FrontFirst(a.hit.collider, a.z, b.hit.collider, b.z);
    });
    std::vector<RaycastHit2D> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.hit);
    return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}
