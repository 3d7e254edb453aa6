/*
 * Runs the object world: Boot resets the shared state and installs a backend, Step carries out one
 * frame in a fixed order, and Run repeats it until a quit or a frame limit. RefreshBehaviour turns
 * attachment, enabling and activation into the matching callbacks, with flags on each behaviour
 * recording what has already been told. Destruction has two stages: a request marks objects at
 * once, and they are freed near the end of the frame. A requested scene load follows that, when
 * the frame's callbacks are done.
 */
#include "engine/Engine.h"
#include <algorithm>
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/render/ArtIndex.h"
#include "engine/render/SpriteLooks.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/UrlOpener.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace {
bool g_quitRequested = false;
int g_nextHookId = 1;
struct FrameHook { int id; FramePhase phase; std::function<void()> fn; };
// A function-local static exists as soon as it is first used, so hooks can be added during static
// initialization.
std::vector<FrameHook>& Hooks() { static std::vector<FrameHook> h; return h; }
std::vector<std::string> g_openedUrls;

void RunHooks(FramePhase phase) {
    for (auto& h : Hooks())
        if (h.phase == phase) h.fn();
}

// Behaviours of one frame phase, taken before the phase runs: objects made during the
// phase wait for the next frame, and nothing is freed before the end of the frame.
template <class F>
void ForEachLive(const std::vector<Behaviour*>& all, F&& fn) {
    std::vector<Behaviour*> snapshot = all;
    for (Behaviour* b : snapshot) fn(b);
}
}  // namespace

// --- Behaviour --------------------------------------------------------------

void Behaviour::SetEnabled(bool value) {
    // Setting the same value again brings no callback.
    if (enabled_ == value) return;
    enabled_ = value;
    Engine::RefreshBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine, const std::string& name) {
    return RoutineScheduler::Start(this, std::move(routine), name);
}
// StopFor takes a pointer to the name; null, as in StopAllRoutines, stops every routine of this
// behaviour.
void Behaviour::StopRoutine(const std::string& name) { RoutineScheduler::StopFor(this, &name); }
void Behaviour::StopAllRoutines() { RoutineScheduler::StopFor(this, nullptr); }
bool Behaviour::IsRoutineRunning(const std::string& name) const { return RoutineScheduler::IsRunning(this, name); }

// The function is taken by value so that it lives in the coroutine's frame through the wait; a
// reference could dangle by then.
static Routine InvokeAfter(std::function<void()> fn, double delay) {
    co_await Seconds(delay);
    fn();
}
void Behaviour::Invoke(std::function<void()> fn, float delay, const std::string& name) {
    StartRoutine(InvokeAfter(std::move(fn), delay), name);
}

// --- Application --------------------------------------------------------------

void Application::Quit() { g_quitRequested = true; }
bool Application::QuitRequested() { return g_quitRequested; }

bool Application::OpenURL(const std::string& url) {
    if (url.empty()) return false;
    // Recorded before the backend is looked at, so OpenedUrls also lists addresses that were only
    // logged.
    g_openedUrls.push_back(url);
    Backend* b = Engine::GetBackend();
    if (!b || std::string(b->Name()) == "headless") {
        Debug::Log("OpenURL (headless, not opened): " + url);
        return true;
    }
    return UrlOpener::Open(url);
}

const std::vector<std::string>& Application::OpenedUrls() { return g_openedUrls; }

// --- Engine -------------------------------------------------------------------

int Engine::AddFrameHook(FramePhase phase, std::function<void()> fn) {
    // Ids count up from 1 and are not reset by Boot, which leaves the registered hooks in place
    // too.
    int id = g_nextHookId++;
    Hooks().push_back({id, phase, std::move(fn)});
    return id;
}

void Engine::AddResetHook(std::function<void()> hook) { resetHooks_.push_back(std::move(hook)); }

void Engine::Boot(EngineOptions options) {
    // Booting a running engine ends the old run first, with its quit and destroy callbacks.
    if (running_) Shutdown();
    Time::deltaTime = Time::unscaledDeltaTime = Time::smoothDeltaTime = 0;
    Time::time = Time::unscaledTime = Time::timeSinceLevelLoad = Time::realtimeSinceStartup = Time::levelLoadTime = 0;
    Time::frameCount = 0;
    Time::timeScale = 1;
    Application::targetFrameRate = 30;
    Application::isFocused = true;
    g_quitRequested = false;
    g_openedUrls.clear();
    fixedAccumulator_ = 0;
    pendingScene_.reset();
    if (!options.contentRoot.empty()) Resources::SetContentRoot(options.contentRoot);
    // The look files, read again at every boot: a look changes without a rebuild. The art
    // files are read when their sprites are first drawn.
    SpriteLooks::LoadAll();
    ArtIndex::Reset();
    if (!options.dataFolder.empty()) Storage::SetDataFolder(options.dataFolder);
    PlayerPrefs::Reset();
    PlayerPrefs::Load();
    // Without a seed, Boot leaves the random generator's state as it was.
    if (options.seed) Random::InitState(*options.seed);
    if (options.fakeClock) Clock::UseFake(*options.fakeClock);
    else Clock::UseReal();
    // The engine takes ownership of the given backend; without one it runs headless.
    backend_ = options.backend ? std::move(options.backend) : std::make_unique<HeadlessBackend>();
    SceneManager::ResetListeners();
    SceneManager::active_.clear();
    running_ = true;
    Application::isPlaying = true;
    // Reset hooks come last, when the backend is in place and the engine counts as running.
    for (auto& h : resetHooks_) h();
}

void Engine::Shutdown() {
    if (!running_) return;
    ForEachLive(behaviours_, [](Behaviour* b) {
        if (b->enabledNotified_ && !b->IsDestroyPending()) b->OnApplicationQuit();
    });
    // Scene objects first, then the persistent managers.
    for (int pass = 0; pass < 2; ++pass) {
        // Weak references are needed because the callbacks of one root may destroy another; those
        // are then skipped.
        std::vector<Ref<GameObject>> roots;
        for (auto& g : objects_)
            if (g && !g->transform_->parent_ && (pass == 1 || !g->persistent_)) roots.emplace_back(g.get());
        for (auto& r : roots)
            if (r) DestroyNow(r.get());
    }
    // Destroy callbacks may create new objects, so up to eight more rounds take those down before
    // the lists are simply cleared.
    for (int guard = 0; guard < 8 && !objects_.empty(); ++guard) {
        std::vector<Ref<GameObject>> roots;
        for (auto& g : objects_)
            if (g && !g->transform_->parent_) roots.emplace_back(g.get());
        for (auto& r : roots)
            if (r) DestroyNow(r.get());
    }
    RoutineScheduler::Clear();
    UrlOpener::ReapChildren();
    objects_.clear();
    // The revision only moves on, even across runs, so a value remembered from before the shutdown
    // doesn't match again.
    ++sceneRevision_;
    behaviours_.clear();
    pendingStart_.clear();
    pendingAwake_.clear();
    pendingDestroy_.clear();
    delayedDestroys_.clear();
    buildDepth_ = 0;
    // Released after the object callbacks, which can therefore still reach it.
    backend_.reset();
    running_ = false;
    Application::isPlaying = false;
}

bool Engine::IsRunning() { return running_; }
Backend* Engine::GetBackend() { return backend_.get(); }
const std::vector<std::unique_ptr<GameObject>>& Engine::AllObjects() { return objects_; }

void Engine::Step() {
    if (!running_) return;
    double real = backend_->WaitForNextFrame(Application::targetFrameRate);
    Time::frameCount++;
    // A long stall is capped here, so one slow frame can't make objects jump by its full length;
    // unscaledTime below still adds the real duration.
    Time::unscaledDeltaTime = static_cast<float>(std::min(real, static_cast<double>(Time::maximumDeltaTime)));
    // A time scale of 0 gives a delta of 0, which stops scaled time while frames go on.
    Time::deltaTime = Time::unscaledDeltaTime * Time::timeScale;
    // A running average: after 0.030, a frame of 0.050 gives 0.024 + 0.010 = 0.034. The first
    // frame has no past and is taken as it is.
    Time::smoothDeltaTime = Time::frameCount == 1 ? Time::deltaTime : Time::smoothDeltaTime * 0.8f + Time::deltaTime * 0.2f;
    Time::time += Time::deltaTime;
    Time::unscaledTime += real;
    Time::realtimeSinceStartup = backend_->RealTime();
    Time::timeSinceLevelLoad = Time::time - Time::levelLoadTime;

    backend_->PumpEvents();                                   // 1
    RunHooks(FramePhase::AfterEvents);
    // Before the updates, so a behaviour gets Start ahead of its first FixedUpdate or Update.
    ProcessStarts();                                          // 2
    ProcessFixedUpdates(Time::deltaTime);                     // 3
    ForEachLive(behaviours_, [](Behaviour* b) {               // 4
        if (b->started_ && b->enabledNotified_ && !b->IsDestroyPending()) b->Update();
    });
    // Routines go on after Update has run and before LateUpdate, so LateUpdate sees what both have
    // changed.
    RoutineScheduler::StepFrame();                            // 5
    RunHooks(FramePhase::AfterRoutines);
    ForEachLive(behaviours_, [](Behaviour* b) {               // 6
        if (b->started_ && b->enabledNotified_ && !b->IsDestroyPending()) b->LateUpdate();
    });
    RunHooks(FramePhase::AfterLateUpdate);
    backend_->Render();                                       // 7
    RoutineScheduler::StepEndOfFrame();                       // 8
    RunHooks(FramePhase::EndOfFrame);
    UrlOpener::ReapChildren();
    ProcessDestroys();                                        // 9
    if (pendingScene_) ApplySceneLoad();                      // 10
}

int Engine::Run(int maxFrames) {
    int frames = 0;
    // Quitting is checked between frames, so the frame that asked for it is completed. A limit of
    // 0 or less means no limit.
    while (running_ && !g_quitRequested && !backend_->QuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        Step();
        ++frames;
    }
    return frames;
}

void Engine::SendApplicationPause(bool paused) {
    // Set before the callbacks so that they read the new focus state.
    Application::isFocused = !paused;
    ForEachLive(behaviours_, [paused](Behaviour* b) {
        if (b->enabledNotified_ && !b->IsDestroyPending()) b->OnApplicationPause(paused);
    });
}

// Scopes can nest; only the end of the outermost one wakes the behaviours, when the whole tree has
// been put together.
Engine::BuildScope::BuildScope() { ++buildDepth_; }
Engine::BuildScope::~BuildScope() {
    if (--buildDepth_ == 0) FlushPendingAwake();
}

GameObject* Engine::NewObject(const std::string& name, Transform* parent) {
    std::unique_ptr<GameObject> go(new GameObject());
    go->name = name;
    auto t = std::make_unique<Transform>();
    t->gameObject_ = go.get();
    go->transform_ = t.get();
    // Added directly to the list, so the transform is the object's first component; the object
    // owns it and transform_ is just a shortcut.
    go->components_.push_back(std::move(t));
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    ++sceneRevision_;
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        raw->layer = parent->gameObject()->layer;
    }
    // A new child of an inactive parent starts inactive; a root starts active.
    raw->activeInHierarchy_ = !parent || parent->gameObject()->activeInHierarchy_;
    return raw;
}

void Engine::OnComponentAttached(GameObject* go, Component* c) {
    ++sceneRevision_;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    behaviours_.push_back(b);
    // During a build Awake is put off, so that it doesn't run on a half-built object.
    if (buildDepth_ > 0) pendingAwake_.push_back(b);
    else RefreshBehaviour(b);
}

void Engine::FlushPendingAwake() {
    // The list is emptied before the loop because an Awake may run a build of its own, which fills
    // and flushes it again.
    std::vector<Ref<Behaviour>> list = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& r : list)
        if (Behaviour* b = r.get()) RefreshBehaviour(b);
}

// Brings the callbacks in line with the current state and may be called at any time: when nothing
// has changed, it runs none. Awake needs only an active object, so a disabled behaviour gets it
// too, while OnEnable needs both.
void Engine::RefreshBehaviour(Behaviour* b) {
    GameObject* go = b->gameObject();
    if (!go) return;
    if (buildDepth_ > 0 && !b->awoken_) return;   // woken when the build ends
    if (b->IsDestroyPending()) return;
    if (go->activeInHierarchy_ && !b->awoken_) {
        // Each flag is set before its callback; a callback that changes the state and comes back
        // here then won't be run twice.
        b->awoken_ = true;
        b->Awake();
        if (b->IsDestroyPending()) return;
    }
    // Worked out after Awake, which may itself have disabled the behaviour or its object.
    bool want = b->awoken_ && b->enabled_ && go->activeInHierarchy_;
    if (want && !b->enabledNotified_) {
        b->enabledNotified_ = true;
        b->OnEnable();
        // Start happens once in a lifetime, so later enabling doesn't queue it again.
        if (!b->started_ && !b->startQueued_) {
            b->startQueued_ = true;
            pendingStart_.push_back(b);
        }
    } else if (!want && b->enabledNotified_) {
        b->enabledNotified_ = false;
        b->OnDisable();
    }
    // Deactivating the object ends its routines; disabling only the behaviour lets them run on.
    if (!go->activeInHierarchy_) RoutineScheduler::StopFor(b, nullptr);
}

void Engine::RefreshActivation(GameObject* go) {
    ++sceneRevision_;
    Transform* p = go->transform_->parent_;
    bool parentActive = !p || p->gameObject()->activeInHierarchy_;
    struct Rec {
        static void Run(GameObject* g, bool parentActive) {
            // A child switched off by itself stays inactive when its parent comes back.
            g->activeInHierarchy_ = g->activeSelf_ && parentActive;
            // Components and children are walked through copies, since the callbacks may add to or
            // change the real lists.
            std::vector<Behaviour*> bs;
            for (auto& c : g->components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) bs.push_back(b);
            for (Behaviour* b : bs) Engine::RefreshBehaviour(b);
            auto children = g->transform_->children_;
            for (Transform* c : children) Run(c->gameObject(), g->activeInHierarchy_);
        }
    };
    Rec::Run(go, parentActive);
}

void Engine::ProcessStarts() {
    // Starts queued by a Start callback go into the emptied list and wait for the next frame.
    std::vector<Ref<Behaviour>> list = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : list) {
        Behaviour* b = r.get();
        if (!b) continue;
        // Cleared before the checks below, so a behaviour skipped for being disabled can be queued
        // again.
        b->startQueued_ = false;
        if (b->started_ || b->IsDestroyPending()) continue;
        if (!b->enabledNotified_) continue;   // queued again on its next OnEnable
        b->started_ = true;
        b->Start();
    }
}

void Engine::ProcessFixedUpdates(double dt) {
    fixedAccumulator_ += dt;
    int steps = 0;
    // Leftover time carries over: with a step of 0.02, a frame of 0.05 runs two steps and keeps
    // 0.01. The small tolerance lets a step run that rounding left just short.
    while (fixedAccumulator_ >= Time::fixedDeltaTime - 1e-7 && steps < 20) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
        ForEachLive(behaviours_, [](Behaviour* b) {
            if (b->started_ && b->enabledNotified_ && !b->IsDestroyPending()) b->FixedUpdate();
        });
    }
    // At the limit of 20 steps the backlog is dropped; otherwise slow frames would bring more
    // steps and become slower still.
    if (steps == 20) fixedAccumulator_ = 0;
}

// The marks silence the whole subtree at once, as the frame loops skip pending behaviours, while
// the memory stays valid until it is freed.
void Engine::MarkTree(GameObject* go) {
    ++sceneRevision_;
    go->destroyPending_ = true;
    for (auto& c : go->components_) c->destroyPending_ = true;
    for (Transform* child : go->transform_->children_) MarkTree(child->gameObject());
}

void Engine::RequestDestroy(Object* obj, float delay) {
    // Null and repeated requests are ignored, so an object isn't queued twice.
    if (!obj || obj->destroyPending_) return;
    if (delay > 0) {
        // Not marked yet, so the object goes on working until its time comes. The deadline is in
        // scaled game time and stands still while the time scale is 0.
        delayedDestroys_.push_back({obj->Anchor(), obj, Time::time + delay});
        return;
    }
    if (dynamic_cast<Transform*>(obj)) {
        Debug::LogError("Destroying a Transform alone is not allowed; destroy its game object");
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) MarkTree(go);
    else obj->destroyPending_ = true;
    ++sceneRevision_;
    // The anchor is kept beside the raw pointer to show later whether the object still exists,
    // without touching the object itself.
    pendingDestroy_.emplace_back(obj->Anchor(), obj);
}

void Engine::MarkPersistent(GameObject* go) {
    Transform* t = go->transform_;
    while (t->parent_) t = t->parent_;
    // The root carries the flag for its whole tree, since scene loading looks at roots alone.
    t->gameObject()->persistent_ = true;
}

// A later request in the same frame replaces the earlier one.
void Engine::RequestSceneLoad(const std::string& name) { pendingScene_ = name; }

void Engine::ProcessDestroys() {
    if (!delayedDestroys_.empty()) {
        auto list = std::move(delayedDestroys_);
        delayedDestroys_.clear();
        for (auto& d : list) {
            if (!d.anchor->target) continue;
            // A due object joins the pending list and is freed by the loop below in this same
            // call.
            if (Time::time >= d.at) RequestDestroy(d.obj, 0);
            else delayedDestroys_.push_back(d);
        }
    }
    // Callbacks may request further destruction, so the rounds go on until none is left; after 64
    // the rest waits for the next call.
    for (int guard = 0; guard < 64 && !pendingDestroy_.empty(); ++guard) {
        auto list = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& [anchor, o] : list) {
            // It may already have gone along with its parent or its object.
            if (!anchor->target) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
            else DestroyComponentNow(static_cast<Component*>(o));
        }
    }
}

void Engine::DestroyNow(GameObject* root) {
    MarkTree(root);
    std::vector<GameObject*> tree;
    struct Collect {
        static void Run(GameObject* g, std::vector<GameObject*>& out) {
            out.push_back(g);
            for (Transform* c : g->transform_->children_) Run(c->gameObject(), out);
        }
    };
    Collect::Run(root, tree);
    std::vector<Ref<Behaviour>> bs;
    for (GameObject* g : tree)
        for (auto& c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) bs.emplace_back(b);
    // All OnDisable calls in the tree come before the first OnDestroy, so no object is torn down
    // while another still counts as enabled.
    for (auto& r : bs)
        if (Behaviour* b = r.get(); b && b->enabledNotified_) { b->enabledNotified_ = false; b->OnDisable(); }
    for (auto& r : bs)
        if (Behaviour* b = r.get(); b && b->awoken_) { b->awoken_ = false; b->OnDestroy(); }
    // Stopped after the callbacks, which catches routines they have started.
    for (auto& r : bs)
        if (Behaviour* b = r.get()) RoutineScheduler::StopFor(b, nullptr);
    // Callbacks may have added children; they go too.
    tree.clear();
    Collect::Run(root, tree);
    if (Transform* p = root->transform_->parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), root->transform_), sib.end());
    }
    for (GameObject* g : tree) {
        for (auto& c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
                // Entries are emptied in place while the components still exist, so the list holds
                // no pointer to freed memory; the gaps are closed once at the end.
                if (it != behaviours_.end()) *it = nullptr;
            }
    }
    for (GameObject* g : tree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [g](auto& u) { return u.get() == g; });
        if (it != objects_.end()) it->reset();
    }
    CompactRegistries();
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // Guards against a callback that destroys this component or its object; nothing of either
        // may be touched after that.
        Ref<Behaviour> r(b);
        if (b->enabledNotified_) { b->enabledNotified_ = false; b->OnDisable(); }
        if (r && b->awoken_) { b->awoken_ = false; b->OnDestroy(); }
        if (!r) return;
        RoutineScheduler::StopFor(b, nullptr);
        auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
        if (it != behaviours_.end()) *it = nullptr;
    }
    auto& comps = go->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& u) { return u.get() == c; });
    // Erasing the owning pointer frees the component, so this comes after its last use.
    if (it != comps.end()) comps.erase(it);
    CompactRegistries();
}

void Engine::CompactRegistries() {
    ++sceneRevision_;
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
}

void Engine::ApplySceneLoad() {
    std::string name = *pendingScene_;
    // Cleared first, so a load requested by a callback during this one is kept for the next frame.
    pendingScene_.reset();
    // An unknown name leaves the current scene as it is.
    if (!SceneManager::Exists(name)) {
        Debug::LogError("Scene '" + name + "' is not registered");
        return;
    }
    std::vector<Ref<GameObject>> roots;
    for (auto& g : objects_)
        if (g && !g->transform_->parent_ && !g->persistent_) roots.emplace_back(g.get());
    for (auto& r : roots)
        if (r) DestroyNow(r.get());
    // Carries out destruction requested by the old scene's callbacks before the new scene is
    // built.
    ProcessDestroys();
    // Set ahead of Apply, so the new scene's first callbacks already see its time start at zero.
    Time::levelLoadTime = Time::time;
    Time::timeSinceLevelLoad = 0;
    SceneManager::Apply(name);
}
