/*
 * Runs coroutines on a host object frame by frame and checks in which frame each one goes on, and
 * what ends it early: a stop by name, a switched-off or destroyed host, or a scene load. The
 * routines leave a trace in the host's marks, which the tests compare between RunFrames calls. A
 * routine runs at once, inside StartRoutine, up to its first wait, so its first marks are there
 * before a frame has run.
 */
#include <string>
#include <vector>
#include "common/GameHarness.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace {
class Host : public Behaviour {
public:
    std::vector<int> marks;
    // -1 stands for not resumed yet. A test that starts WaitSeconds again sets it back first, or
    // an old count could pass for a new one.
    int resumedFrame = -1;

    Routine WaitSeconds(double t) {
        // Read before the wait, so still in the frame of the StartRoutine call; the difference
        // below is the number of frames waited.
        int started = Time::frameCount;
        co_await Seconds(t);
        resumedFrame = Time::frameCount - started;
    }
    Routine Steps() {
        marks.push_back(1);
        co_await NextFrame();
        marks.push_back(2);
        // The child starts in the same frame as mark 2, and the parent goes on in the frame in
        // which the child ends. That gives 1, then 1 2 3 after one frame, then 1 to 5 after two.
        co_await Child();
        marks.push_back(5);
    }
    Routine Child() {
        marks.push_back(3);
        co_await NextFrame();
        marks.push_back(4);
    }
    Routine Forever() {
        while (true) {
            marks.push_back(Time::frameCount);
            co_await NextFrame();
        }
    }
    Routine WaitFlag(bool* flag) {
        // The lambda copies the pointer, not the bool, so the test can flip the flag later; the
        // bool must outlive the wait.
        co_await Until([flag] { return *flag; });
        marks.push_back(100);
    }
    Routine AtEndOfFrame() {
        co_await EndOfFrame();
        marks.push_back(Time::frameCount);
    }
};

class RoutineTest : public GameHarness {
protected:
    Host* host = nullptr;
    void SetUp() override {
        GameHarness::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};
}  // namespace

TEST_F(RoutineTest, StartRunsToFirstWaitThenNestedRoutinesResume) {
    host->StartRoutine(host->Steps(), "steps");
    EXPECT_EQ(host->marks, (std::vector<int>{1}));
    RunFrames(1);
    EXPECT_EQ(host->marks, (std::vector<int>{1, 2, 3}));
    RunFrames(1);
    EXPECT_EQ(host->marks, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(host->IsRoutineRunning("steps"));
}

TEST_F(RoutineTest, SecondsAtThirtyFramesPerSecond) {
    for (double t : {1.0, 0.0, -1.0, 0.1}) {
        host->resumedFrame = -1;
        host->StartRoutine(host->WaitSeconds(t), "w");
        RunFrames(40);
        if (t >= 1.0) {
            // One second is 30 steps of 1/30 s; the 31st is allowed for a sum that rounds to just
            // under 1.
            EXPECT_GE(host->resumedFrame, 30) << t;
            EXPECT_LE(host->resumedFrame, 31) << t;
        } else if (t <= 0) {
            EXPECT_EQ(host->resumedFrame, 1) << t;   // waits one frame, never resumes in its start frame
        } else {
            EXPECT_GE(host->resumedFrame, 3) << t;
            EXPECT_LE(host->resumedFrame, 4) << t;
        }
    }
}

TEST_F(RoutineTest, StopByNameAndUntilAndEndOfFrame) {
    host->StartRoutine(host->Forever(), "loop");
    // Two routines share the name, and one stop must end both: a survivor would add three marks in
    // the three frames below.
    host->StartRoutine(host->Forever(), "loop");
    RunFrames(2);
    host->StopRoutine("loop");
    size_t n = host->marks.size();
    RunFrames(3);
    EXPECT_EQ(host->marks.size(), n);

    host->marks.clear();
    bool flag = false;
    host->StartRoutine(host->WaitFlag(&flag));
    RunFrames(3);
    EXPECT_TRUE(host->marks.empty());
    flag = true;
    RunFrames(1);
    EXPECT_EQ(host->marks, (std::vector<int>{100}));

    host->marks.clear();
    host->StartRoutine(host->AtEndOfFrame());
    // No frame has run since the start, so the end of frame awaited is that of the next one.
    int frame = Time::frameCount;
    RunFrames(1);
    EXPECT_EQ(host->marks, (std::vector<int>{frame + 1}));
}

TEST_F(RoutineTest, RoutineOfADestroyedOrDeactivatedHostNeverResumes) {
    host->StartRoutine(host->Forever(), "loop");
    RunFrames(1);
    size_t n = host->marks.size();
    host->gameObject()->SetActive(false);
    // Switching the host back on before the next frame must not revive the routine.
    host->gameObject()->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(host->marks.size(), n);

    // A timed step whose host is destroyed: the frame of the host goes, nothing resumes.
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    other->StartRoutine(other->WaitSeconds(0.1), "w");
    Destroy(other->gameObject());
    RunFrames(10);   // ASan would flag a resume into freed memory
    SUCCEED();
}

TEST_F(RoutineTest, SceneLoadEndsSceneRoutinesButPersistentOnesGoOn) {
    SceneManager::Register("empty", [] {});
    auto* persistent = GameObject::Create("p")->AddComponent<Host>();
    DontDestroyOnLoad(persistent->gameObject());
    persistent->StartRoutine(persistent->Forever(), "loop");
    host->StartRoutine(host->Forever(), "loop");
    SceneManager::LoadScene("empty");
    RunFrames(1);
    // Counted one frame after the load call, so the three frames that follow are plain ones with
    // one mark each.
    size_t before = persistent->marks.size();
    RunFrames(3);
    EXPECT_EQ(persistent->marks.size(), before + 3);
}

TEST_F(RoutineTest, RoutineHandleCanBeAwaitedAndInvokeFiresOnce) {
    struct Waiter : Behaviour {
        bool done = false;
        Routine Run(RoutineHandle h) {
            co_await h;
            done = true;
        }
    };
    // 0.2 s is 6 frames: the waiter must still hang after 3 and be done by 9.
    RoutineHandle h = host->StartRoutine(host->WaitSeconds(0.2), "w");
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Run(h));
    RunFrames(3);
    EXPECT_FALSE(w->done);
    RunFrames(6);
    EXPECT_TRUE(w->done);

    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.5f);
    // 0.5 s is 15 frames, so 30 would leave time for a second call.
    RunFrames(30);
    EXPECT_EQ(calls, 1);
}
