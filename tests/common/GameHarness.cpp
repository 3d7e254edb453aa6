/*
 * Gives a test its own engine run: set-up makes an empty data folder and boots on it, the stepping
 * helpers advance the engine frame by frame, and tear-down shuts the engine down before it deletes
 * the folder.
 */
#include "common/GameHarness.h"
#include <atomic>
#include <unistd.h>
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace {
std::atomic<int> g_counter{0};
}

void GameHarness::SetUp() {
    // The process id keeps parallel test processes apart, the counter the tests within one
    // process.
    auto base = std::filesystem::temp_directory_path() /
                ("glimrise-test-" + std::to_string(::getpid()) + "-" + std::to_string(g_counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    dataDir = base;
    Debug::SetQuiet(true);
    Debug::ClearLines();
    Reboot();
}

void GameHarness::Reboot() {
    EngineOptions o;
    o.contentRoot = contentRoot;
    o.dataFolder = dataDir.string();
    o.seed = seed;
    o.fakeClock = clockStart;
    Engine::Boot(std::move(o));
}

void GameHarness::TearDown() {
    Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void GameHarness::RunFrames(int n) {
    for (int i = 0; i < n; ++i) Engine::Step();
}

void GameHarness::RunSeconds(double seconds) {
    // Thirty frames make a second, rounded to the nearest: 0.25 s gives 7.5 + 0.5, so 8 frames.
    int frames = static_cast<int>(seconds * 30.0 + 0.5);
    RunFrames(frames);
}

bool GameHarness::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Engine::Step();
    }
    return condition();
}
