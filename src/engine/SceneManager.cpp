/*
 * Keeps scene and template builders by name, and makes object trees by running a builder or by
 * copying an existing tree. LoadScene only passes a request to Engine; Apply later makes the name
 * active, runs the builder and then tells the listeners. Building, cloning and placing happen
 * inside an Engine::BuildScope, so a new tree is complete before the outermost scope closes.
 */
#include "engine/SceneManager.h"
#include <algorithm>
#include "engine/Debug.h"
#include "engine/Engine.h"

void SceneManager::Register(const std::string& name, Builder builder) { scenes_[name] = std::move(builder); }
bool SceneManager::Exists(const std::string& name) { return scenes_.count(name) > 0; }
void SceneManager::LoadScene(const std::string& name) { Engine::RequestSceneLoad(name); }
const std::string& SceneManager::ActiveSceneName() { return active_; }

int SceneManager::AddSceneLoaded(std::function<void(const std::string&)> listener) {
    // Ids keep rising even after ResetListeners, so an old id cannot remove a newer listener.
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& p) { return p.first == id; }),
                     listeners_.end());
}

void SceneManager::ResetListeners() { listeners_.clear(); }

void SceneManager::Apply(const std::string& name) {
    // Set before the builder runs, so code in the builder already sees the new name.
    active_ = name;
    {
        Engine::BuildScope scope;
        // The name must be registered by now: an unknown one yields an empty std::function, and
        // calling that throws.
        scenes_[name]();
    }
    // A copy, so listeners may add or remove others during the calls; one removed midway is still
    // called this time.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners) fn(name);
}

void Templates::Register(const std::string& path, Builder builder) { templates_[path] = std::move(builder); }
bool Templates::Exists(const std::string& path) { return templates_.count(path) > 0; }

std::vector<std::string> Templates::ListFolder(const std::string& folder) {
    // The added slash keeps "Board" from matching "BoardObjects/x". An empty folder matches every
    // path, and paths in deeper folders match too.
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<std::string> out;
    for (auto& [path, b] : templates_)
        if (path.rfind(prefix, 0) == 0) out.push_back(path);
    return out;
}

GameObject* Templates::Build(const std::string& path) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        Debug::LogWarning("Template not found: " + path);
        return nullptr;
    }
    Engine::BuildScope scope;
    return it->second();
}

namespace {
GameObject* CloneTree(const GameObject* src, Transform* parent) {
    GameObject* g = GameObject::Create(src->name, parent);
    g->layer = src->layer;
    g->tag = src->tag;
    Transform* st = src->transform();
    g->transform()->localPosition = st->localPosition;
    g->transform()->localEulerAngles = st->localEulerAngles;
    g->transform()->localScale = st->localScale;
    for (auto& c : src->Components()) {
        // The new object already has its own transform, whose local values were copied above;
        // attaching a second one would be wrong.
        if (dynamic_cast<Transform*>(c.get())) continue;
        const Component& component = *c;
        if (auto copy = c->Clone()) g->AttachComponent(std::move(copy));
        else Debug::LogWarning(std::string("Component cannot be copied: ") + typeid(component).name() + " on " + src->name);
    }
    for (Transform* child : st->children()) CloneTree(child->gameObject(), g->transform());
    // Applied last, once the components and children are in place.
    g->SetActive(src->activeSelf());
    return g;
}

void Place(GameObject* g, const Vector3& position, const Vector3& euler) {
    g->transform()->SetPosition(position);
    g->transform()->SetEulerAngles(euler);
}
}  // namespace

GameObject* Instantiate(const std::string& templatePath, Transform* parent) {
    Engine::BuildScope scope;
    GameObject* g = Templates::Build(templatePath);
    if (g && parent) g->transform()->SetParent(parent, false);
    return g;
}

GameObject* Instantiate(const std::string& templatePath, const Vector3& position, const Vector3& euler, Transform* parent) {
    // This scope encloses the one in the inner Instantiate, so the object is placed before the
    // outermost scope closes.
    Engine::BuildScope scope;
    GameObject* g = Instantiate(templatePath, parent);
    if (g) Place(g, position, euler);
    return g;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    Engine::BuildScope scope;
    GameObject* g = CloneTree(original, parent);
    // Only the root is renamed: "Crate" becomes "Crate(Clone)", and its children keep their names.
    g->name = original->name + "(Clone)";
    return g;
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Vector3& euler, Transform* parent) {
    Engine::BuildScope scope;
    GameObject* g = Instantiate(original, parent);
    if (g) Place(g, position, euler);
    return g;
}
