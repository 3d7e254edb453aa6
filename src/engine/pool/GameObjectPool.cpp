/*
 * Hands out copies of a template or object and takes them back for reuse. all_ remembers the
 * copies made until Clear, while available_ is the stack of ready ones: Prewarm and Despawn push,
 * Spawn pops. Copies are held through Ref, which can read as null once something else has
 * destroyed them, so code walking either list allows for that. A copy goes through MakeCopy, Spawn
 * and Despawn, then Spawn again.
 */
#include "engine/pool/GameObjectPool.h"
#include <algorithm>
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

GameObjectPool::GameObjectPool(std::string templatePath, Transform* root, int capacity)
    : path_(std::move(templatePath)), fromTemplate_(true), root_(root) {
    Prewarm(capacity);
}

GameObjectPool::GameObjectPool(const GameObject* original, Transform* root, int capacity)
    : original_(const_cast<GameObject*>(original)), fromTemplate_(false), root_(root) {
    Prewarm(capacity);
}

GameObject* GameObjectPool::MakeCopy() {
    GameObject* copy = nullptr;
    if (fromTemplate_) {
        copy = Instantiate(path_, root_.get());
    } else if (GameObject* o = original_.get()) {
        copy = Instantiate(o, root_.get());
    }
    if (!copy) {
        Debug::LogWarning("Object pool: cannot make a copy of " + (fromTemplate_ ? path_ : std::string("a destroyed object")));
        return nullptr;
    }
    copy->SetActive(false);
    all_.emplace_back(copy);
    return copy;
}

void GameObjectPool::Prewarm(int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* copy = MakeCopy();
        // Stops at the first failure, so a template that cannot be copied logs one warning rather
        // than `count` of them.
        if (!copy) return;
        available_.emplace_back(copy);
    }
}

GameObject* GameObjectPool::Spawn(const Vector3& position, const Vector3& eulerAngles, bool grow) {
    GameObject* obj = nullptr;
    // Dead or dying copies are dropped for good on the way: with A at the bottom and a destroyed B
    // on top, B is popped and A is taken.
    while (!available_.empty() && !obj) {
        obj = available_.back().get();
        available_.pop_back();
        if (obj && obj->IsDestroyPending()) obj = nullptr;
    }
    if (!obj) {
        if (!grow) return nullptr;
        obj = MakeCopy();
        if (!obj) return nullptr;
    }
    // Placed before being switched on, so whatever runs on activation sees the new position and
    // rotation.
    obj->transform()->SetPosition(position);
    obj->transform()->SetEulerAngles(eulerAngles);
    obj->SetActive(true);
    return obj;
}

bool GameObjectPool::Despawn(GameObject* obj) {
    if (!obj || obj->IsDestroyPending()) return false;
    if (!Owns(obj)) {
        Debug::LogWarning("Object pool: " + obj->name + " was not made by this pool; not taken back");
        return false;
    }
    // Pushing it twice would hand one object to two takers.
    if (IsAvailable(obj)) return false;
    obj->SetActive(false);
    available_.emplace_back(obj);
    return true;
}

void GameObjectPool::Clear() {
    std::vector<GameObject*> doomed;
    for (auto& r : all_)
        if (GameObject* g = r.get()) doomed.push_back(g);
    // Ready copies are in all_ too and so are gathered twice; sorting by address puts the repeats
    // side by side for unique, leaving one Destroy for each.
    for (auto& r : available_)
        if (GameObject* g = r.get()) doomed.push_back(g);
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    for (GameObject* g : doomed) Destroy(g);
    all_.clear();
    available_.clear();
}

bool GameObjectPool::Owns(const GameObject* obj) const {
    return obj && std::any_of(all_.begin(), all_.end(), [obj](const Ref<GameObject>& r) { return r.get() == obj; });
}

bool GameObjectPool::IsAvailable(const GameObject* obj) const {
    return obj && std::any_of(available_.begin(), available_.end(), [obj](const Ref<GameObject>& r) { return r.get() == obj; });
}

int GameObjectPool::availableCount() const {
    // Copies about to be destroyed are left out, as Spawn would skip them; totalCount still
    // includes them while their Ref holds.
    return static_cast<int>(std::count_if(available_.begin(), available_.end(),
                                          [](const Ref<GameObject>& r) { return r && !r->IsDestroyPending(); }));
}

int GameObjectPool::totalCount() const {
    return static_cast<int>(std::count_if(all_.begin(), all_.end(), [](const Ref<GameObject>& r) { return static_cast<bool>(r); }));
}

std::vector<GameObject*> GameObjectPool::AllObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : all_)
        if (GameObject* g = r.get()) out.push_back(g);
    return out;
}
