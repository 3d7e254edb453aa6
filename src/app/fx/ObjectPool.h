#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/Math.h"
#include "engine/pool/GameObjectPool.h"

class GameObject;
class Transform;

// One pool: copies of a template under a root, the copy given back last taken first.
class ObjectPool {
public:
    // The template is a resource path ("BoardObjects/FloatingText") or a live object.
    ObjectPool(const std::string& templatePath, Transform* root, int capacity);
    ObjectPool(const GameObject* original, Transform* root, int capacity);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A copy placed at the world position and rotation and switched on; with none ready,
    // a new one when create_new_one, else none.
    GameObject* Spawn(const Vector3& position, const Vector3& rotation, bool create_new_one);
    // Switches the copy off and makes it ready again; a copy that is already back, or one
    // from elsewhere, is left alone.
    void Destroy(GameObject* obj);
    // Destroys every copy the pool made, once each, taken ones included.
    void Clear();

    Transform* root() const { return pool_.root(); }
    std::vector<GameObject*> allObjects() const { return pool_.AllObjects(); }
    int availableCount() const { return pool_.availableCount(); }

private:
    GameObjectPool pool_;
};
