#include <sys/types.h>
#include <unistd.h>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>
#include "common/GameHarness.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/UrlOpener.h"

namespace {

// The process state letter from /proc ('Z' for a zombie); 0 once the process is gone.
char ProcessState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return 0;
    size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : 0;
}

class UrlOpenerTest : public GameHarness {
protected:
    void TearDown() override {
        UrlOpener::SetProgram("xdg-open");
        GameHarness::TearDown();
    }
    // Frames until every child is collected; the children end on their own clock, so the
    // bound is real time.
    bool StepUntilCollected() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!UrlOpener::PendingChildren().empty() && std::chrono::steady_clock::now() < deadline) Engine::Step();
        return UrlOpener::PendingChildren().empty();
    }
};

TEST_F(UrlOpenerTest, EndedOpenersAreCollectedByTheFrameLoop) {
    UrlOpener::SetProgram("true");
    // Each open also collects the earlier children that have ended by then.
    std::vector<pid_t> started;
    for (const char* url : {"https://example.org/help", "https://example.org/terms", "https://example.org/privacy"}) {
        ASSERT_TRUE(UrlOpener::Open(url));
        ASSERT_FALSE(UrlOpener::PendingChildren().empty());
        started.push_back(UrlOpener::PendingChildren().back());
    }
    ASSERT_TRUE(StepUntilCollected());
    for (pid_t pid : started) {
        EXPECT_NE(ProcessState(pid), 'Z') << "child " << pid << " left as a zombie";
        EXPECT_EQ(ProcessState(pid), 0) << "child " << pid << " still listed";
    }
}

TEST_F(UrlOpenerTest, AMissingOpenerIsLoggedAndLeavesNothingBehind) {
    UrlOpener::SetProgram("glimrise-no-such-opener");
    Debug::ClearLines();
    EXPECT_FALSE(UrlOpener::Open("https://example.org/help"));
    EXPECT_TRUE(Debug::Contains("Cannot open the address"));
    EXPECT_TRUE(UrlOpener::PendingChildren().empty());
    EXPECT_FALSE(UrlOpener::Open("")) << "an empty address starts nothing";
}

}  // namespace
