#pragma once
#include <map>
#include <memory>
#include <string>
#include "app/fx/ObjectPool.h"
#include "app/fx/PoolId.h"

// The pools of the board scene by id; a plain object made on first request that lives for
// the whole run (its pools do not: the board clears them when its scene ends).
class ObjectPoolManager {
public:
    static ObjectPoolManager* Instance();

    // Replaces any pool of that id (its copies destroyed). Without a root a new scene object
    // "ObjectPool_<id name>" holds the copies.
    ObjectPool* CreatePool(PoolId id, const std::string& templatePath, Transform* root, int capacity);
    ObjectPool* CreatePool(PoolId id, const std::string& templatePath, int capacity);
    ObjectPool* CreatePool(PoolId id, const GameObject* original, Transform* root, int capacity);
    ObjectPool* CreatePool(PoolId id, const GameObject* original, int capacity);

    GameObject* Spawn(PoolId id, const Vector3& position, const Vector3& rotation, bool create_new_one);
    void Destroy(PoolId id, GameObject* obj);
    void RemovePool(PoolId id);
    ObjectPool* GetPool(PoolId id);
    void Clear();

private:
    Transform* RootFor(PoolId id, Transform* root);
    std::map<PoolId, std::unique_ptr<ObjectPool>> pools;
};
