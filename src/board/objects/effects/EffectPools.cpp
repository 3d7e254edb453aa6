/*
 * Hands out and takes back effect objects by pool id. Spawn makes a missing pool from a fallback
 * template before drawing from it, and Return sends a copy back to its pool or destroys it when
 * the pool doesn't list it. SpawnTimed bypasses the pools and schedules the object's destruction
 * as it is made.
 */
#include "board/objects/effects/EffectPools.h"
#include "app/fx/ObjectPoolManager.h"
#include "board/controller/BaseBoard.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace {
// The template and root a pool is made with when the scene gave it none.
const char* FallbackTemplate(PoolId id) {
    switch (id) {
        case PoolId::LineDestroyerEffect: return EffectPools::kLineDestroyerTrail;
        case PoolId::ColorBombArrow: return EffectPools::kColorBombArrow;
        case PoolId::TemporarySubstitutionEffect: return EffectPools::kTemporarySubstitution;
        case PoolId::Butterfly: return EffectPools::kButterfly;
        default: return nullptr;
    }
}

bool InBoardSpace(PoolId id) { return id == PoolId::LineDestroyerEffect || id == PoolId::TemporarySubstitutionEffect; }

ObjectPool* PoolFor(PoolId id, BaseBoard* board) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (!pools) return nullptr;
    if (ObjectPool* p = pools->GetPool(id)) return p;
    const char* path = FallbackTemplate(id);
    if (!path || !Templates::Exists(path)) return nullptr;
    // Sweep trails are moved in local coordinates, so their copies belong under the tile
    // container; without a board the pool is made with no root.
    Transform* root = board && InBoardSpace(id) ? board->tileContainer.get() : nullptr;
    return root ? pools->CreatePool(id, path, root, 16) : pools->CreatePool(id, path, 16);
}
}  // namespace

namespace EffectPools {

GameObject* Spawn(PoolId id, const Vector3& position, const Vector3& rotation, BaseBoard* board) {
    // Called for its side effect: the pool must exist before the manager is asked to spawn, and a
    // non-null result also proves the manager is there.
    if (!PoolFor(id, board)) return nullptr;
    return ObjectPoolManager::Instance()->Spawn(id, position, rotation, true);
}

bool IsPooled(PoolId id, const GameObject* obj) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    ObjectPool* pool = pools && obj ? pools->GetPool(id) : nullptr;
    if (!pool) return false;
    // Searches the copies the pool lists one by one, so the cost grows with the pool.
    for (GameObject* copy : pool->allObjects())
        if (copy == obj) return true;
    return false;
}

void Return(PoolId id, GameObject* obj) {
    if (!obj) return;
    if (IsPooled(id, obj)) ObjectPoolManager::Instance()->Destroy(id, obj);
    else Destroy(obj);
}

GameObject* SpawnTimed(const std::string& path, const Vector3& position, float life) {
    if (path.empty() || !Templates::Exists(path)) return nullptr;
    GameObject* go = Instantiate(path, position, Vector3(0, 0, 0));
    if (go) Destroy(go, life);
    return go;
}

}  // namespace EffectPools
