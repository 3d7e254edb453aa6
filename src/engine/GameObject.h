/*
 * Ties components to a node of the scene tree and answers typed look-ups over them. The object
 * owns its components, while the tree itself lives in Transform, so searches up or down step from
 * transform to transform and back to each one's object. Look-ups test runtime types in attach
 * order and hand out borrowed pointers. Component's own look-ups forward here.
 */
#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

// A named object in the scene hierarchy carrying components. Owned by the engine; create
// with GameObject::Create and remove with Destroy.
class GameObject : public Object {
public:
    std::string name;
    int layer = 0;
    std::string tag;

    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // First active object with this name; none when absent.
    static GameObject* Find(const std::string& name);

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    // Reads a stored flag rather than walking the parents; SetActive changes activeSelf_ and then
    // asks Engine to refresh the activation.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool IsPersistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move, which leaves c empty; the object keeps ownership and the caller
        // only borrows the pointer.
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> c);
    // This is the live list, so attaching a component while iterating over it can invalidate the
    // iterators.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Is-a look-ups.
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Exact-class look-up.
    template <class T> T* GetComponentExact() const {
        for (auto& c : components_) {
            // typeid on a reference to a polymorphic object gives its runtime class, so a class
            // derived from T does not match, and equality makes the static_cast valid.
            const Component& component = *c;
            if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
        }
        return nullptr;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole subtree, not just for itself.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        // Depth first: one child's entire subtree is searched before the next sibling.
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        // Starts with this object and climbs to the root; active state is not checked, so inactive
        // holders are found too.
        for (const GameObject* g = this; g; g = g->transform_->parent() ? g->transform_->parent()->gameObject() : nullptr)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    // Child by path, inactive included.
    GameObject* FindChild(const std::string& path) const;

    ~GameObject() override;

private:
    friend class Engine;
    friend class Transform;
    GameObject() = default;
    // Appends to one shared list through the recursion, parents before their children.
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::vector<std::unique_ptr<Component>> components_;
    // Not owned here; the tree look-ups use it without a null check, so it must be set before they
    // run.
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
};

// Defined here because the bodies need the complete GameObject. AttachComponent sets gameObject_
// only after construction, so these do not work inside a component's constructor.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const { return gameObject_->GetComponentsInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

// Destruction takes effect at the end of the frame (after a delay in game seconds when given).
void Destroy(Object* obj, float delay = 0);
// Keeps the object's whole tree through scene loads.
void DontDestroyOnLoad(GameObject* obj);
