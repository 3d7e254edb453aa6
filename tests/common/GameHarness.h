#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include "engine/Clock.h"

class SagaScreen;

// Boots the engine headless with a fresh temporary data folder, a fake clock and a seeded
// random source, and steps frames.
class GameHarness : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boots again (the data folder is kept): what a relaunch of the game sees.
    void Reboot();

    void RunFrames(int n);
    void RunSeconds(double seconds);
    // Steps until the condition holds; false when maxFrames pass first.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 3000);

    // On a level's board: records the level won with three stars and the next one unlocked, as
    // the level end does, and goes back to the map. The map's screen once it is up; null (with
    // the failure reported) when the map never comes back.
    SagaScreen* WinAndReturnToMap(int level = 1);

    std::filesystem::path dataDir;
    uint32_t seed = 12345;
    DateTime clockStart = DateTime::FromParts(2026, 3, 10, 12, 0, 0);
    std::string contentRoot = GLIMRISE_CONTENT_DIR;
};
