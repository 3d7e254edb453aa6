#pragma once
#include <string>
#include <vector>
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;
class Transform;

// Ready-made copies of a template (by resource path) or of a live object, taken and given
// back instead of being made and destroyed one by one. The copy given back last is taken
// first. Copies that something else destroyed are skipped.
class GameObjectPool {
public:
    GameObjectPool(std::string templatePath, Transform* root = nullptr, int capacity = 0);
    GameObjectPool(const GameObject* original, Transform* root = nullptr, int capacity = 0);
    GameObjectPool(const GameObjectPool&) = delete;
    GameObjectPool& operator=(const GameObjectPool&) = delete;

    // Makes `count` more copies, switched off, under the root.
    void Prewarm(int count);
    // Takes a copy, places it at the world position and rotation and switches it on. With
    // none ready: makes one when `grow`, else answers none.
    GameObject* Spawn(const Vector3& position, const Vector3& eulerAngles, bool grow = true);
    // Switches the copy off and makes it ready again; it keeps its parent and position.
    // Giving back a copy that is already ready, or one this pool did not make, does nothing
    // (false).
    bool Despawn(GameObject* obj);
    // Destroys every copy this pool made (each once, taken ones included) and forgets them.
    void Clear();

    bool Owns(const GameObject* obj) const;
    bool IsAvailable(const GameObject* obj) const;
    int availableCount() const;
    int totalCount() const;
    Transform* root() const { return root_.get(); }
    // Every live copy in the order made.
    std::vector<GameObject*> AllObjects() const;

private:
    GameObject* MakeCopy();

    std::string path_;
    Ref<GameObject> original_;
    bool fromTemplate_ = true;
    Ref<Transform> root_;
    std::vector<Ref<GameObject>> all_;
    std::vector<Ref<GameObject>> available_;
};
