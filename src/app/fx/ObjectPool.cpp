/*
 * Passes each call straight on to the engine's GameObjectPool, whose Despawn is called Destroy
 * here, so the bookkeeping of copies is kept there and not in this class.
 */
#include "app/fx/ObjectPool.h"

ObjectPool::ObjectPool(const std::string& templatePath, Transform* root, int capacity)
    : pool_(templatePath, root, capacity) {}

ObjectPool::ObjectPool(const GameObject* original, Transform* root, int capacity) : pool_(original, root, capacity) {}

GameObject* ObjectPool::Spawn(const Vector3& position, const Vector3& rotation, bool create_new_one) {
    return pool_.Spawn(position, rotation, create_new_one);
}

void ObjectPool::Destroy(GameObject* obj) { pool_.Despawn(obj); }

void ObjectPool::Clear() { pool_.Clear(); }
