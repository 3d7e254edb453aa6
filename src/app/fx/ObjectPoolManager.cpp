/*
 * Keeps one pool per id in a map and routes Spawn and Destroy to it. CreatePool has to come first
 * for an id: until then Spawn returns null and Destroy does nothing. The map owns the pools, so
 * the raw pointers handed out last until their pool is replaced, removed or cleared.
 */
#include "app/fx/ObjectPoolManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

ObjectPoolManager* ObjectPoolManager::Instance() {
    static ObjectPoolManager* instance = [] {
        auto* m = new ObjectPoolManager();
        // A new boot has no scene objects left: the pools' copies are gone with it.
        Engine::AddResetHook([m] { m->pools.clear(); });
        return m;
    }();
    return instance;
}

Transform* ObjectPoolManager::RootFor(PoolId id, Transform* root) {
    // A root given by the caller is used as it is; a new scene object is made for null.
    if (root) return root;
    return GameObject::Create("ObjectPool_" + PoolIdName(id))->transform();
}

ObjectPool* ObjectPoolManager::CreatePool(PoolId id, const std::string& templatePath, Transform* root, int capacity) {
    // The old pool goes before the new one is built, so pointers to it or its copies must not be
    // used after this call.
    RemovePool(id);
    auto pool = std::make_unique<ObjectPool>(templatePath, RootFor(id, root), capacity);
    ObjectPool* raw = pool.get();
    pools[id] = std::move(pool);
    return raw;
}

ObjectPool* ObjectPoolManager::CreatePool(PoolId id, const std::string& templatePath, int capacity) {
    return CreatePool(id, templatePath, nullptr, capacity);
}

ObjectPool* ObjectPoolManager::CreatePool(PoolId id, const GameObject* original, Transform* root, int capacity) {
    RemovePool(id);
    auto pool = std::make_unique<ObjectPool>(original, RootFor(id, root), capacity);
    ObjectPool* raw = pool.get();
    pools[id] = std::move(pool);
    return raw;
}

ObjectPool* ObjectPoolManager::CreatePool(PoolId id, const GameObject* original, int capacity) {
    return CreatePool(id, original, nullptr, capacity);
}

GameObject* ObjectPoolManager::Spawn(PoolId id, const Vector3& position, const Vector3& rotation, bool create_new_one) {
    ObjectPool* pool = GetPool(id);
    return pool ? pool->Spawn(position, rotation, create_new_one) : nullptr;
}

void ObjectPoolManager::Destroy(PoolId id, GameObject* obj) {
    if (ObjectPool* pool = GetPool(id)) pool->Destroy(obj);
}

void ObjectPoolManager::RemovePool(PoolId id) {
    auto it = pools.find(id);
    if (it == pools.end()) return;
    // Clear destroys the copies, those still in use included, before the pool itself goes.
    it->second->Clear();
    pools.erase(it);
}

ObjectPool* ObjectPoolManager::GetPool(PoolId id) {
    auto it = pools.find(id);
    return it == pools.end() ? nullptr : it->second.get();
}

void ObjectPoolManager::Clear() {
    for (auto& [id, pool] : pools) pool->Clear();
    pools.clear();
}
