/*
 * Plays a one-shot burst and then removes its own object. Awake looks up the particle children,
 * StartEffect emits from the chips of one colour plus the shared beams and flash, and a timed
 * routine ends the burst. Enabling and starting both restart that routine under one name, so a
 * single timer is pending at a time.
 */
#include "board/look/TileBreakColors.h"
#include "app/fx/ObjectPoolManager.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace {
constexpr const char* kReturn = "ReturnToPool";

// A missing root, child or particle system gives an empty reference, which StartEffect skips.
Ref<ParticleSystem> SystemNamed(GameObject* root, const char* name) {
    GameObject* go = root ? root->FindChild(name) : nullptr;
    return Ref<ParticleSystem>(go ? go->GetComponent<ParticleSystem>() : nullptr);
}
}  // namespace

void TileBreakColors::Awake() {
    GameObject* root = gameObject();
    psChipsOrange = SystemNamed(root, kChipsOrange);
    psChipsPurple = SystemNamed(root, kChipsPurple);
    psChipsRed = SystemNamed(root, kChipsRed);
    psChipsBlue = SystemNamed(root, kChipsBlue);
    psChipsGreen = SystemNamed(root, kChipsGreen);
    psChipsOrinth = SystemNamed(root, kChipsOrinth);
    psFlash = SystemNamed(root, kFlash);
    psBeams = SystemNamed(root, kBeams);
}

void TileBreakColors::OnEnable() {
    StopRoutine(kReturn);
    StartRoutine(ReturnToPool(), kReturn);
}

ParticleSystem* TileBreakColors::getParticleSystem(TileColors color) const {
    switch (color) {
        case TileColors::Orange: return psChipsOrange.get();
        case TileColors::Red: return psChipsRed.get();
        case TileColors::Purple: return psChipsPurple.get();
        case TileColors::Green: return psChipsGreen.get();
        case TileColors::Blue: return psChipsBlue.get();
        default: return psChipsOrinth.get();
    }
}

void TileBreakColors::StartEffect(TileColors color) {
    if (ParticleSystem* chips = getParticleSystem(color)) chips->Emit(chipsAmount);
    if (ParticleSystem* beams = psBeams.get()) beams->Emit(beamsAmount);
    if (ParticleSystem* flash = psFlash.get()) flash->Emit(1);
    // A burst restarted before it went back counts its time afresh.
    StopRoutine(kReturn);
    // Taken at 0 s and started at 0.2 s, the burst goes back at 0.8 s with the default duration,
    // not at 0.6 s.
    StartRoutine(ReturnToPool(), kReturn);
}

// The pool is looked up after the wait. Comparing this object with the pool's own list decides
// between handing it back and destroying it; without a pool it is destroyed.
Routine TileBreakColors::ReturnToPool() {
    co_await Seconds(effectDuration);
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    ObjectPool* pool = pools ? pools->GetPool(PoolId::NormalTileExplosion) : nullptr;
    bool pooled = false;
    if (pool)
        for (GameObject* copy : pool->allObjects()) pooled = pooled || copy == gameObject();
    // A burst made outside the pool would otherwise stay in the scene for good.
    if (pooled) pools->Destroy(PoolId::NormalTileExplosion, gameObject());
    else Destroy(gameObject());
}
