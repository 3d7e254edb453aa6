#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Object.h"

class GameObjectPool;
class ParticleSystem;

// Small effect switches bound to animation and scene events of their object templates.

// Starts and stops a list of particle systems; stopping lets live particles play out.
class StartStopParticles : public Behaviour {
public:
    std::vector<Ref<ParticleSystem>> particles;

    StartStopParticles() = default;
    StartStopParticles(const StartStopParticles&) = default;
    COMPONENT_CLONE(StartStopParticles)

    // Every listed system that is not playing: emission on, then play.
    void StartEmission();
    // Every listed system: emission off.
    void StopEmission();
};

// Ends the emission of a line destroyer's trails.
class LineDestroyTrail : public Behaviour {
public:
    std::vector<Ref<ParticleSystem>> particles;

    LineDestroyTrail() = default;
    LineDestroyTrail(const LineDestroyTrail&) = default;
    COMPONENT_CLONE(LineDestroyTrail)

    void StopAll();
};

// Drops a copy of an explosion template a little above and in front of its object.
class SpawnExplosion : public Behaviour {
public:
    static constexpr float kLifetime = 2;
    std::string explosion;   // template path

    SpawnExplosion() = default;
    SpawnExplosion(const SpawnExplosion&) = default;
    COMPONENT_CLONE(SpawnExplosion)

    // The copy, at the object's world position plus (0, 2, -2), destroyed 2 s later.
    GameObject* InstantiateExplosion();
};

// Takes a pooled copy of a template at a random spot near the world origin and gives it
// back after a delay.
class SimpleDelayedPooling : public Behaviour {
public:
    std::string Prefab;      // template path
    float DespawnDelay = 1;

    SimpleDelayedPooling() = default;
    SimpleDelayedPooling(const SimpleDelayedPooling& other)
        : Behaviour(other), Prefab(other.Prefab), DespawnDelay(other.DespawnDelay) {}
    ~SimpleDelayedPooling() override;
    COMPONENT_CLONE(SimpleDelayedPooling)

    // The copy, at 6 x a random point of the unit circle (z 0), without a parent.
    GameObject* SpawnPrefab();
    GameObjectPool* pool() const { return pool_.get(); }

private:
    std::unique_ptr<GameObjectPool> pool_;
    std::string poolPath_;
};

// The companion's wand burst.
class TSYFXSpawn : public Behaviour {
public:
    Ref<ParticleSystem> wandExplode;

    TSYFXSpawn() = default;
    TSYFXSpawn(const TSYFXSpawn&) = default;
    COMPONENT_CLONE(TSYFXSpawn)

    void ActivateWandExplosion();
    void DeactivateWandExplosion();
};

// Fairy dust and its magic, switched on together.
class ActivateFX : public Behaviour {
public:
    Ref<ParticleSystem> dustFX, dustMagic;

    ActivateFX() = default;
    ActivateFX(const ActivateFX&) = default;
    COMPONENT_CLONE(ActivateFX)

    void ActivatingFX();
};
