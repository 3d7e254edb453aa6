/*
 * Checks when a component's lifecycle calls run and when destroyed objects are really freed. A
 * recording component appends its calls to one shared list; the tests step the game by whole
 * frames and then compare that list, or handles to the objects, with the expected outcome. Further
 * tests cover scene loading, lookups, transforms, fixed steps and copying. Destruction and scene
 * changes take effect at the end of a frame, so a check made before RunFrames still sees the old
 * objects.
 */
#include <string>
#include <vector>
#include "common/GameHarness.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace {
std::vector<std::string> g_events;

class Recorder : public Behaviour {
public:
    std::string tag = "r";
    int updates = 0;
    bool destroySelfInUpdate = false;
    void Awake() override { g_events.push_back(tag + ":Awake"); }
    void OnEnable() override { g_events.push_back(tag + ":OnEnable"); }
    // The update count is part of the entry, so "r:Start:0" proves that Start came before the
    // first Update; after one update it would read "r:Start:1".
    void Start() override { g_events.push_back(tag + ":Start:" + std::to_string(updates)); }
    void Update() override {
        ++updates;
        if (destroySelfInUpdate) Destroy(gameObject());
    }
    void OnDisable() override { g_events.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_events.push_back(tag + ":OnDestroy"); }
};

class LifetimeTest : public GameHarness {
protected:
    void SetUp() override {
        // The list is global and outlives a test, so entries left from an earlier one would break
        // the exact comparisons below.
        g_events.clear();
        GameHarness::SetUp();
    }
};
}  // namespace

TEST_F(LifetimeTest, AwakeAndEnableRunInsideAddComponentStartOnceBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    RunFrames(3);
    EXPECT_EQ(r->updates, 3);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "r:Start:0"), 1);
}

// The object is switched off before the component is added, so even Awake has to wait. Activation
// then runs the whole chain in order, and the two idle frames leave the update count at 0.
TEST_F(LifetimeTest, InactiveObjectGetsNoStepsUntilActivated) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    RunFrames(2);
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(r->updates, 0);
    go->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start:0"}));
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifetimeTest, BuildScopeDefersAwakeUntilFieldsAreSet) {
    Templates::Register("Test/Recorder", [] {
        GameObject* go = GameObject::Create("tpl");
        auto* r = go->AddComponent<Recorder>();
        g_events.push_back("built");
        // The tag changes after AddComponent, so Awake can only log "t" if it waits for the
        // builder to return. An Awake run inside AddComponent would have logged "r:Awake" ahead of
        // "built".
        r->tag = "t";
        return go;
    });
    GameObject* g = Instantiate("Test/Recorder");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g_events, (std::vector<std::string>{"built", "t:Awake", "t:OnEnable"}));
}

TEST_F(LifetimeTest, HandlesReadNoneOnlyAfterTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Ref<Recorder> comp(go->AddComponent<Recorder>());
    Destroy(go);
    Destroy(go);  // twice is harmless
    // Destroy only marks the object: the handles stay true and the raw pointer may still be read
    // until the frame ends. After RunFrames, go must not be touched, so the later checks use the
    // handles alone.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(comp);
    EXPECT_TRUE(go->IsDestroyPending());
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "r:OnDestroy"), 1);
}

TEST_F(LifetimeTest, ObjectDestroyingItselfInUpdate) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    r->destroySelfInUpdate = true;
    // The frame frees r, so the outcome is read through this handle and not through the raw
    // pointer.
    Ref<Recorder> ref(r);
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_events.back(), "r:OnDestroy");
    RunFrames(2);   // no dangling update
}

TEST_F(LifetimeTest, ParentDestroyedWithChildren) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    GameObject* grandchild = GameObject::Create("g", child->transform());
    grandchild->AddComponent<Recorder>()->tag = "g";
    Ref<GameObject> c(child), g(grandchild);
    // The path is relative to the object it is called on and names one child per step, so "c/g"
    // goes down two levels.
    EXPECT_EQ(parent->FindChild("c/g"), grandchild);
    Destroy(parent);
    RunFrames(1);
    EXPECT_FALSE(c);
    EXPECT_FALSE(g);
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "g:OnDestroy"), g_events.end());
}

TEST_F(LifetimeTest, DelayedDestroyWaitsItsGameTime) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    // A frame lasts 1/30 s: 14 frames make about 0.47 s, short of the 0.5 s delay, and 16 make
    // about 0.53 s, just past it. Frame 15 falls right on the limit and is left unchecked, as
    // rounding could tip it either way.
    RunFrames(14);
    EXPECT_TRUE(ref);
    RunFrames(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifetimeTest, SceneLoadKeepsPersistentObjectsOnly) {
    SceneManager::Register("test_scene", [] { GameObject::Create("scene_obj"); });
    GameObject* keep = GameObject::Create("keep");
    DontDestroyOnLoad(keep);
    Ref<GameObject> k(keep), lose(GameObject::Create("lose"));
    std::string loaded;
    SceneManager::AddSceneLoaded([&](const std::string& n) { loaded = n; });
    // The load is only requested here. The old scene's objects, the scene builder and the loaded
    // callback are all dealt with during the next RunFrames.
    SceneManager::LoadScene("test_scene");
    EXPECT_TRUE(lose);   // applied at the end of the frame
    RunFrames(1);
    EXPECT_TRUE(k);
    EXPECT_FALSE(lose);
    EXPECT_EQ(loaded, "test_scene");
    EXPECT_NE(GameObject::Find("scene_obj"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "test_scene");
}

TEST_F(LifetimeTest, LookUpsByNamePathAndType) {
    GameObject* root = GameObject::Create("rama");
    GameObject* center = GameObject::Create("BoardCenter", root->transform());
    center->SetActive(false);
    center->AddComponent<Recorder>();
    EXPECT_EQ(root->transform()->Find("BoardCenter"), center->transform());
    EXPECT_EQ(GameObject::Find("BoardCenter"), nullptr);  // inactive objects are not found by name
    // The component search skips inactive children unless it is passed true, and the search by
    // type across the engine skips them as well.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(root->GetComponentExact<Behaviour>(), nullptr);
    EXPECT_TRUE(Engine::FindObjectsOfType<Recorder>().empty());
    center->SetActive(true);
    EXPECT_EQ(Engine::FindObjectsOfType<Recorder>().size(), 1u);
    // The upward search begins at the object itself, so center finds its own transform and not
    // root's.
    EXPECT_EQ(center->GetComponentInParent<Transform>(), center->transform());
}

TEST_F(LifetimeTest, WorldTransformsCompose) {
    GameObject* p = GameObject::Create("p");
    p->transform()->localPosition = {10, 0, 0};
    p->transform()->localScale = {2, 2, 1};
    p->transform()->localEulerAngles = {0, 0, 90};
    GameObject* c = GameObject::Create("c", p->transform());
    c->transform()->localPosition = {1, 0, 0};
    // Scale comes first, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and moves to (10, 2).
    Vector3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // Passing true keeps the world placement, so the values once supplied by the parent, y = 2 and
    // scale 2, move into the child's local ones.
    c->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(c->transform()->localPosition.y, 2, 1e-4);
    EXPECT_NEAR(c->transform()->localScale.x, 2, 1e-4);
}

TEST_F(LifetimeTest, FixedUpdateRunsEveryFiftiethOfASecond) {
    struct Fixed : Behaviour {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto* f = GameObject::Create("f")->AddComponent<Fixed>();
    RunFrames(31);  // Start on the first frame, then 30 frames = 1 s
    // One second holds 50 steps of 1/50 s; the margin of 2 allows for how those steps fall against
    // the 1/30 s frames.
    EXPECT_NEAR(f->n, 50, 2);
}

TEST_F(LifetimeTest, InstantiateLiveObjectCopiesCopyableComponents) {
    struct Value : Behaviour {
        int v = 0;
        COMPONENT_CLONE(Value)
    };
    GameObject* src = GameObject::Create("src");
    // The value differs from the default 0, so finding 7 on the copy shows that the field was
    // copied and not merely constructed anew.
    src->AddComponent<Value>()->v = 7;
    GameObject::Create("kid", src->transform());
    GameObject* copy = Instantiate(src);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Value>()->v, 7);
    EXPECT_NE(copy->FindChild("kid"), nullptr);
    EXPECT_EQ(copy->name, "src(Clone)");
}

TEST_F(LifetimeTest, DestroyedBeforeItsStartRunsNoStart) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    Destroy(r->gameObject());
    RunFrames(1);   // freed at the end of this frame, before the next frame's starts
    RunFrames(1);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "r:Start:0"), 0);
}

TEST_F(LifetimeTest, DestroyCalledFromATeardownOnObjectsItAlsoFrees) {
    struct Owner : Behaviour {
        Ref<GameObject> other;
        void OnDestroy() override {
            if (other) Destroy(other.get());
        }
    };
    SceneManager::Register("next", [] {});
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* child = GameObject::Create("child", a->transform());
    // The teardowns form a chain: a's OnDestroy destroys b, and b's destroys a child of a. The
    // scene load frees all three anyway, so whichever goes first, a Destroy call may meet an
    // object that is already being freed.
    a->AddComponent<Owner>()->other = b;
    b->AddComponent<Owner>()->other = child;
    SceneManager::LoadScene("next");
    RunFrames(2);   // ASan flags a read of a freed object here
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}
