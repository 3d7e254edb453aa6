/*
 * Pins down the life of a singleton: Instance creates the object on first request or adopts one
 * already in the scene, keeps it across scene loads, and answers null once it has been destroyed.
 * Two small manager types are used, so that a test can show the state of one does not affect the
 * other.
 */
#include "app/startup/Singleton.h"
#include "common/GameHarness.h"
#include "engine/SceneManager.h"

namespace {
class TestManager : public Singleton<TestManager> {
public:
    TestManager* seenFromAwake = nullptr;
    // Asks for the instance while it is still being created; a second object would appear if the
    // singleton were not known by then.
    void Awake() override { seenFromAwake = Instance(); }
};
class OtherManager : public Singleton<OtherManager> {};

using SingletonTest = GameHarness;
}  // namespace

TEST_F(SingletonTest, CreatesOnePersistentNamedObjectThatSurvivesSceneLoads) {
    SceneManager::Register("s", [] {});
    TestManager* m = TestManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name, "(singleton) TestManager");
    EXPECT_EQ(TestManager::Instance(), m);
    // The request from inside the creation step found the manager being created.
    EXPECT_EQ(m->seenFromAwake, m);
    EXPECT_EQ(Engine::FindObjectsOfType<TestManager>().size(), 1u);
    SceneManager::LoadScene("s");
    RunFrames(1);
    EXPECT_TRUE(TestManager::HasInstance());
    EXPECT_EQ(TestManager::Instance(), m);
}

TEST_F(SingletonTest, AdoptsAnObjectPlacedByHand) {
    auto* placed = GameObject::Create("placed")->AddComponent<OtherManager>();
    EXPECT_EQ(OtherManager::Instance(), placed);
}

TEST_F(SingletonTest, AfterDestructionAnswersNoneWithTheWarningOtherTypesUnaffected) {
    TestManager* m = TestManager::Instance();
    Destroy(m->gameObject());
    RunFrames(1);
    EXPECT_FALSE(TestManager::HasInstance());
    Debug::ClearLines();
    EXPECT_EQ(TestManager::Instance(), nullptr);
    // Asked twice on purpose: each refused request logs its own warning, hence the count of 2.
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(std::count_if(Debug::Lines().begin(), Debug::Lines().end(), [](const std::string& l) {
                  return l == "[Singleton] Instance 'TestManager' already destroyed on application quit. Won't create "
                              "again - returning null.";
              }),
              2);
    EXPECT_NE(OtherManager::Instance(), nullptr);
}

TEST_F(SingletonTest, DestroyingAStrayDuplicateKeepsTheTypeUsable) {
    TestManager* m = TestManager::Instance();
    // Instance has already settled on m, so destroying this extra copy must not mark the whole
    // type as destroyed.
    auto* stray = GameObject::Create("stray")->AddComponent<TestManager>();
    Destroy(stray->gameObject());
    RunFrames(1);
    EXPECT_TRUE(TestManager::HasInstance());
    EXPECT_EQ(TestManager::Instance(), m);
}

TEST_F(SingletonTest, TwoPlacedObjectsLogTheErrorAndOneIsKept) {
    auto* a = GameObject::Create("a")->AddComponent<OtherManager>();
    auto* b = GameObject::Create("b")->AddComponent<OtherManager>();
    OtherManager* got = OtherManager::Instance();
    // Which of the two is kept is left open; the test requires only that it is one of them and
    // that the error is logged.
    EXPECT_TRUE(got == a || got == b);
    EXPECT_TRUE(Debug::Contains("[Singleton] Something went really wrong  - there should never be more than 1 singleton!"));
}
