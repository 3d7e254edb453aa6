/*
 * Changes an object's own fields and leaves effects on the rest of the world, such as activation,
 * destruction and persistence, to Engine's static methods.
 */
#include "engine/GameObject.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

GameObject* GameObject::Create(const std::string& name, Transform* parent) { return Engine::NewObject(name, parent); }

GameObject* GameObject::Find(const std::string& name) {
    for (auto& g : Engine::AllObjects())
        if (!g->IsDestroyPending() && g->activeInHierarchy() && g->name == name) return g.get();
    return nullptr;
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Engine::RefreshActivation(this);
}

// Climbs to the root and reads its flag, so a child answers for its whole tree.
bool GameObject::IsPersistent() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->persistent_;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Owner and list entry are set before Engine is told, so by then the component can reach its
    // object and be found by look-ups.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    Engine::OnComponentAttached(this, raw);
    return raw;
}

GameObject* GameObject::FindChild(const std::string& path) const {
    Transform* t = transform_->Find(path);
    return t ? t->gameObject() : nullptr;
}

void Destroy(Object* obj, float delay) {
    if (obj) Engine::RequestDestroy(obj, delay);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (obj) Engine::MarkPersistent(obj);
}
