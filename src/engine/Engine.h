#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"

// Points of the frame where engine services (tweens, input, animators) run.
enum class FramePhase { AfterEvents, AfterRoutines, AfterLateUpdate, EndOfFrame };

struct EngineOptions {
    std::string contentRoot;           // empty: keep the current one
    std::string dataFolder;            // empty: keep the current one
    std::optional<uint32_t> seed;      // seeds Random when given
    std::optional<DateTime> fakeClock; // replaces the local clock when given
    std::unique_ptr<Backend> backend;  // none: the headless backend
};

// The world: every live object, the frame loop, scenes and templates.
class Engine {
public:
    static void Boot(EngineOptions options);
    // Runs OnApplicationQuit, then destroys every object, persistent ones included.
    static void Shutdown();
    static bool IsRunning();
    static Backend* GetBackend();

    // One frame, in the documented order.
    static void Step();
    // Steps until Application::Quit, the backend asks to quit, or maxFrames (0: no limit).
    static int Run(int maxFrames = 0);

    // Engine services hook into the frame; hooks stay registered across boots.
    static int AddFrameHook(FramePhase phase, std::function<void()> fn);
    // Game code with static state registers a reset that every Boot runs.
    static void AddResetHook(std::function<void()> hook);

    // Delivers the application's pause (background) state to every active behaviour.
    static void SendApplicationPause(bool paused);

    // Creation that defers Awake/OnEnable until the outermost scope ends, so a builder can
    // set fields before the components wake (templates and scenes are built this way).
    struct BuildScope {
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
    };

    // Look-ups.
    static const std::vector<std::unique_ptr<GameObject>>& AllObjects();
    template <class T> static T* FindObjectOfType(bool includeInactive = false) {
        for (auto& g : objects_)
            if (!g->IsDestroyPending() && (includeInactive || g->activeInHierarchy()))
                for (auto& c : g->Components())
                    if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (auto& g : objects_)
            if (!g->IsDestroyPending() && (includeInactive || g->activeInHierarchy()))
                for (auto& c : g->Components())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    // FindObjectsOfType (active objects only), kept from one call to the next until an object
    // or component is made, destroyed, or turned on or off: the lookups made every frame.
    template <class T> static const std::vector<T*>& FindObjectsOfTypeKept() {
        static std::vector<T*> kept;
        static uint64_t keptAt = ~uint64_t{0};
        if (keptAt != sceneRevision_) {
            kept = FindObjectsOfType<T>();
            keptAt = sceneRevision_;
        }
        return kept;
    }

    // Internal plumbing used by GameObject, Behaviour and the routine scheduler.
    static GameObject* NewObject(const std::string& name, Transform* parent);
    static void OnComponentAttached(GameObject* go, Component* c);
    static void RefreshActivation(GameObject* go);
    static void RefreshBehaviour(Behaviour* b);
    static void RequestDestroy(Object* obj, float delay);
    static void MarkPersistent(GameObject* go);
    static void RequestSceneLoad(const std::string& name);

private:
    friend class SceneManager;
    static void ProcessStarts();
    static void ProcessFixedUpdates(double dt);
    static void ProcessDestroys();
    static void DestroyNow(GameObject* root);
    static void DestroyComponentNow(Component* c);
    static void ApplySceneLoad();
    static void CompactRegistries();
    static void FlushPendingAwake();
    static void MarkTree(GameObject* go);

    static inline std::vector<std::unique_ptr<GameObject>> objects_;
    // Counts every change to which objects and components exist and are active.
    static inline uint64_t sceneRevision_ = 0;
    static inline std::vector<Behaviour*> behaviours_;
    // Weak: a behaviour may be destroyed before its Start or Awake comes round.
    static inline std::vector<Ref<Behaviour>> pendingStart_;
    static inline std::vector<Ref<Behaviour>> pendingAwake_;
    struct DelayedDestroy { std::shared_ptr<ObjectAnchor> anchor; Object* obj; double at; };
    static inline std::vector<DelayedDestroy> delayedDestroys_;
    // With their anchors: a queued object may be freed by a teardown before its turn.
    static inline std::vector<std::pair<std::shared_ptr<ObjectAnchor>, Object*>> pendingDestroy_;
    static inline int buildDepth_ = 0;
    static inline bool running_ = false;
    static inline bool needsCompaction_ = false;
    static inline double fixedAccumulator_ = 0;
    static inline std::optional<std::string> pendingScene_;
    static inline std::unique_ptr<Backend> backend_;
    static inline std::vector<std::function<void()>> resetHooks_;
};

// Creates a copy of a registered template (by resource path) or of a live object.
GameObject* Instantiate(const std::string& templatePath, Transform* parent = nullptr);
GameObject* Instantiate(const std::string& templatePath, const Vector3& position, const Vector3& euler, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Vector3& euler, Transform* parent = nullptr);
