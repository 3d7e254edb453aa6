/*
 * Event handlers that switch particle systems on and off, and two that spawn copies of a template:
 * one copy is destroyed after a fixed life, the other goes back to a pool. Missing systems and
 * empty template paths are skipped quietly.
 */
#include "effects/ParticleSwitches.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/pool/GameObjectPool.h"
#include "engine/render/ParticleSystem.h"

void StartStopParticles::StartEmission() {
    for (auto& ref : particles) {
        ParticleSystem* ps = ref.get();
        if (!ps || ps->isPlaying()) continue;
        ps->emissionEnabled = true;
        ps->Play();
    }
}

void StartStopParticles::StopEmission() {
    for (auto& ref : particles)
        if (ParticleSystem* ps = ref.get()) ps->emissionEnabled = false;
}

void LineDestroyTrail::StopAll() {
    for (auto& ref : particles)
        if (ParticleSystem* ps = ref.get()) ps->emissionEnabled = false;
}

GameObject* SpawnExplosion::InstantiateExplosion() {
    if (explosion.empty()) return nullptr;
    GameObject* copy = Instantiate(explosion, transform()->position() + Vector3(0, 2, -2), Vector3::zero());
    if (copy) Destroy(copy, kLifetime);
    return copy;
}

// Defined here because the header only declares GameObjectPool, and unique_ptr needs the full type
// to delete it.
SimpleDelayedPooling::~SimpleDelayedPooling() = default;

GameObject* SimpleDelayedPooling::SpawnPrefab() {
    if (Prefab.empty()) return nullptr;
    // The pool is made on first use and replaced when Prefab has changed since, as a pool serves
    // one template.
    if (!pool_ || poolPath_ != Prefab) {
        pool_ = std::make_unique<GameObjectPool>(Prefab);
        poolPath_ = Prefab;
    }
    const Vector2 c = Random::insideUnitCircle();
    // A random point of (0.5, 0) puts the copy at (3, 0, 0).
    GameObject* copy = pool_->Spawn({6 * c.x, 6 * c.y, 0}, Vector3::zero());
    if (!copy) return nullptr;
    Ref<GameObject> taken(copy);
    GameObjectPool* pool = pool_.get();
    // The delayed call may outlive both objects, so it holds Refs it can test. Comparing pool
    // addresses also skips the return when a change of Prefab has replaced the pool meanwhile.
    Ref<SimpleDelayedPooling> self(this);
    Invoke([self, pool, taken] {
        // The pool goes with this behaviour; a copy given back late has nowhere to go.
        if (self && self->pool_.get() == pool && taken) pool->Despawn(taken.get());
    }, DespawnDelay);
    return copy;
}

void TSYFXSpawn::ActivateWandExplosion() {
    ParticleSystem* ps = wandExplode.get();
    if (!ps) return;
    // Activated before Play, so the system is started on an active object.
    ps->gameObject()->SetActive(true);
    ps->Play();
}

void TSYFXSpawn::DeactivateWandExplosion() {
    ParticleSystem* ps = wandExplode.get();
    if (!ps) return;
    ps->gameObject()->SetActive(false);
    ps->Stop();
}

void ActivateFX::ActivatingFX() {
    // Each system is handled separately, so one missing reference does not hold back the other.
    for (ParticleSystem* ps : {dustFX.get(), dustMagic.get()}) {
        if (!ps) continue;
        ps->gameObject()->SetActive(true);
        ps->Play();
    }
}
