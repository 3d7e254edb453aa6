/*
 * Drives a particle system by hand: its own emission is switched off, and trackers hold each
 * particle's remaining life and offset, from which a place on the waypoint route is worked out in
 * the late step and handed over with SetParticles. Setup builds the route cache, the trackers and
 * the output buffer together and has to run before Step. Route queries read cached world positions
 * and running distances, so moving a child alone has no effect until the next Setup.
 */
#include "effects/ParticlePathFlow.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

// Copies the system's settings as they are now, so a later change to them reaches only particles
// revived after it. The random offset is fixed here for the particle's whole life, which keeps it
// on one line beside the route.
void PathParticleTracker::Revive(const ParticleSystem& system) {
    distance = Random::Range(0.0f, 1.0f);
    rotation = Random::Range(0.0f, 360.0f);
    particle = ParticleSystem::Particle{};
    particle.startLifetime = system.startLifetime;
    particle.remainingLifetime = system.startLifetime;
    particle.startColor = system.startColor;
    particle.startSize = system.startSize;
    particle.rotation = 0;
    particle.sizeEnd = system.sizeOverLifetimeEnd;
    particle.alphaEnd = system.alphaOverLifetimeEnd;
}

void ParticlePathFlow::OnEnable() { Setup(); }

// Recorded so that the first Step does not take the unset values for a move or a resize and run
// Setup again.
void ParticlePathFlow::Start() {
    initialScale = transform()->lossyScale();
    initialPosition = transform()->position();
}

// Rebuilds everything from the current children, renaming them "point 0", "point 1" and so on in
// child order. Particles in flight are dropped.
void ParticlePathFlow::Setup() {
    Waypoints.clear();
    int k = 0;
    for (Transform* c : transform()->children()) {
        c->gameObject()->name = "point " + std::to_string(k++);
        Waypoints.emplace_back(c);
    }
    points_num = static_cast<int>(Waypoints.size());
    points_positions.clear();
    points_distances.clear();
    TotalDistance = 0;
    // With a single waypoint the total stays 0, which makes Step return before it asks for a
    // route.
    if (points_num > 1) CachePositionsAndDistances();
    particle_system = Ref<ParticleSystem>(GetComponent<ParticleSystem>());
    size_t slots = 0;
    if (ParticleSystem* ps = particle_system.get()) {
        ps->emissionEnabled = false;
        ps->simulationSpace = ParticleSystem::SimulationSpace::World;
        ps->Clear();
        slots = static_cast<size_t>(std::max(ps->maxParticles, 0));
    }
    particle_trackerArray.assign(slots, PathParticleTracker{});
    // Zero remaining life marks a slot as dead, which is what RenewOneDeadParticle searches for.
    for (auto& t : particle_trackerArray) t.particle.remainingLifetime = 0;
    particle_array.assign(slots, ParticleSystem::Particle{});
    particle_count = 0;
    // The first particle waits one full interval: 0.04 s at a rate of 25.
    emissionRateTracker = emissionRate > 0 ? 1 / emissionRate : 0;
}

void ParticlePathFlow::CachePositionsAndDistances() {
    points_positions.resize(Waypoints.size());
    points_distances.assign(Waypoints.size(), 0);
    for (size_t k = 0; k < Waypoints.size(); ++k) {
        Transform* t = Waypoints[k].get();
        // A waypoint that is gone counts as the world origin, so the indexes of the two arrays
        // still match Waypoints.
        points_positions[k] = t ? t->position() : Vector3(0, 0, 0);
        // Distances are running sums along straight segments: segments of length 3 and 4 give 0,
        // 3, 7.
        if (k > 0) points_distances[k] = points_distances[k - 1] + (points_positions[k] - points_positions[k - 1]).magnitude();
    }
    TotalDistance = points_distances.empty() ? 0 : points_distances.back();
}

// Revives the first dead slot. When all slots are alive nothing happens, so the system's
// maxParticles caps the stream.
void ParticlePathFlow::RenewOneDeadParticle() {
    ParticleSystem* ps = particle_system.get();
    if (!ps) return;
    for (auto& t : particle_trackerArray)
        if (!t.Alive()) {
            t.Revive(*ps);
            return;
        }
}

void ParticlePathFlow::LateUpdate() { Step(Time::deltaTime); }

void ParticlePathFlow::Step(float dt) {
    Vector3 scale = transform()->lossyScale(), position = transform()->position();
    // The limit is on the squared length, so a change of about 0.00001 is enough. The cached
    // positions are in world space and go stale when the object moves or is resized.
    if ((scale - initialScale).sqrMagnitude() >= 1e-10f) {
        Setup();
        initialScale = scale;
    }
    if ((position - initialPosition).sqrMagnitude() >= 1e-10f) {
        Setup();
        initialPosition = position;
    }
    // Fewer than two waypoints, or all of them in one place, make no route to flow along.
    if (transform()->childCount() <= 1 || TotalDistance <= 0) return;
    ParticleSystem* ps = particle_system.get();
    if (!ps) return;

    if (emissionRate > 0) {
        if (emissionRateTracker <= 0) {
            // Adding the interval instead of resetting keeps the time left over. One step revives
            // one particle at most; after a long frame the tracker stays negative and the
            // following steps catch up.
            emissionRateTracker += 1 / emissionRate;
            RenewOneDeadParticle();
        }
        emissionRateTracker -= dt;
    }
    for (auto& t : particle_trackerArray)
        if (t.Alive()) t.particle.remainingLifetime = std::max(0.0f, t.particle.remainingLifetime - dt);

    particle_count = 0;
    for (auto& t : particle_trackerArray) {
        if (!t.Alive()) continue;
        float life = t.particle.startLifetime > 0 ? t.particle.startLifetime : 1;
        // Share of life used is share of route covered: with a lifetime of 5 and 4 left, p is 0.2,
        // a fifth of the way along.
        float p = 1 - t.particle.remainingLifetime / life;
        RoutePoint rp = GetRoutePoint(TotalDistance * p);
        // For a route in the xy plane the swapped vector is perpendicular to the direction, and
        // turning it about the direction spreads particles around the route. A zero direction
        // gives a zero side, leaving the particle on the route itself.
        Vector3 side = Rotate_Direction(Vector3(rp.direction.y, -rp.direction.x, rp.direction.z), rp.direction, t.rotation);
        t.particle.position = rp.position + side * (pathWidth * t.distance);
        t.particle.velocity = rp.direction;
        // Live particles are packed at the front of the buffer, so its first particle_count
        // entries are the ones to hand over.
        particle_array[static_cast<size_t>(particle_count++)] = t.particle;
    }
    ps->SetParticles(std::vector<ParticleSystem::Particle>(particle_array.begin(), particle_array.begin() + particle_count));
}

// Clamps the distance to the route, then walks the running distances to the segment holding it.
// With distances 0, 3, 7 and dist 5, c ends at 2 and t is (5 - 3) / 4 = 0.5. The segment found is
// also left in the member indexes.
Vector3 ParticlePathFlow::GetRoutePosition(float dist) {
    if (points_positions.empty()) return transform()->position();
    float d = std::clamp(dist, 0.0f, TotalDistance);
    if (d <= 0) return points_positions.front();
    if (d >= TotalDistance) return points_positions.back();
    int c = 1;
    while (c < points_num - 1 && points_distances[static_cast<size_t>(c)] < d) ++c;
    p1n = c - 1;
    p2n = c;
    float span = points_distances[static_cast<size_t>(c)] - points_distances[static_cast<size_t>(c - 1)];
    // Two waypoints in the same place give a span of 0, which must not be divided by.
    float t = span > 0 ? std::clamp((d - points_distances[static_cast<size_t>(c - 1)]) / span, 0.0f, 1.0f) : 0;
    i = t;
    const Vector3& a = points_positions[static_cast<size_t>(c - 1)];
    const Vector3& b = points_positions[static_cast<size_t>(c)];
    if (!smoothRoute) return a + (b - a) * t;
    // The curve needs a neighbour on each side; at the ends the index is clamped, so on the first
    // segment P0 equals P1.
    p0n = std::clamp(c - 2, 0, points_num - 1);
    p3n = std::clamp(c + 1, 0, points_num - 1);
    P0 = points_positions[static_cast<size_t>(p0n)];
    P1 = a;
    P2 = b;
    P3 = points_positions[static_cast<size_t>(p3n)];
    return CatmullRom(P0, P1, P2, P3, t);
}

// Takes the direction from a second point 0.1 further on. At the end of the route both points
// clamp to the last waypoint, and the direction is zero.
RoutePoint ParticlePathFlow::GetRoutePoint(float dist) {
    RoutePoint r;
    r.position = GetRoutePosition(dist);
    Vector3 ahead = GetRoutePosition(dist + 0.1f) - r.position;
    r.direction = ahead.magnitude() > 0.00001f ? ahead.normalized() : Vector3(0, 0, 0);
    return r;
}

// The curve passes through p1 at i = 0 and p2 at i = 1; p0 and p3 only shape the tangents there.
Vector3 ParticlePathFlow::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float i) {
    return (p1 * 2 + (p2 - p0) * i + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * (i * i) + (p0 * -1 + p1 * 3 - p2 * 3 + p3) * (i * i * i)) * 0.5f;
}

// Rodrigues' rotation of dir about a unit axis.
Vector3 ParticlePathFlow::Rotate_Direction(const Vector3& dir, const Vector3& axis, float angle) {
    Vector3 k = axis.normalized();
    // A zero axis defines no rotation, so the vector comes back unchanged.
    if (k.sqrMagnitude() < 1e-12f) return dir;
    float a = angle * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    Vector3 cross(k.y * dir.z - k.z * dir.y, k.z * dir.x - k.x * dir.z, k.x * dir.y - k.y * dir.x);
    return dir * c + cross * s + k * (Vector3::Dot(k, dir) * (1 - c));
}
