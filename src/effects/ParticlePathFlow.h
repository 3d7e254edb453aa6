#pragma once
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/ParticleSystem.h"

class Transform;

// One particle slot of a path flow: the particle and where it stands off the route.
struct PathParticleTracker {
    ParticleSystem::Particle particle;
    float distance = 0;   // fraction of the tube's radius
    float rotation = 0;   // degrees about the route
    bool Alive() const { return particle.remainingLifetime > 0; }
    void Revive(const ParticleSystem& system);
};

struct RoutePoint {
    Vector3 position;
    Vector3 direction;
};

// A stream of particles flowing along the route of its object's children, each particle
// travelling the whole route in its lifetime, spread in a tube around it.
class ParticlePathFlow : public Behaviour {
public:
    float emissionRate = 25;
    float emissionRateTracker = 0;
    float pathWidth = 0.5f;
    bool smoothRoute = true;
    Ref<ParticleSystem> particle_system;
    std::vector<PathParticleTracker> particle_trackerArray;
    std::vector<ParticleSystem::Particle> particle_array;
    int particle_count = 0;
    std::vector<Ref<Transform>> Waypoints;
    int points_num = 0;
    std::vector<Vector3> points_positions;
    std::vector<float> points_distances;
    float TotalDistance = 0;
    int p0n = 0, p1n = 0, p2n = 0, p3n = 0;
    float i = 0;
    Vector3 P0, P1, P2, P3;
    Vector3 initialScale, initialPosition;
    float editorVisualisationSubsteps = 100;

    ParticlePathFlow() = default;
    ParticlePathFlow(const ParticlePathFlow&) = default;
    COMPONENT_CLONE(ParticlePathFlow)

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    Vector3 GetRoutePosition(float dist);
    RoutePoint GetRoutePoint(float dist);
    static Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float i);
    static Vector3 Rotate_Direction(const Vector3& dir, const Vector3& axis, float angle);
    void CachePositionsAndDistances();
    void RenewOneDeadParticle();
    // One late step of dt seconds (what LateUpdate runs with the frame time).
    void Step(float dt);

private:
    void Setup();
};
