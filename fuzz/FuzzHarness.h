#pragma once
// Shared by the fuzz harnesses: boots the headless engine once per process with the shipped
// content and a data folder of its own (on a memory file system where there is one, since
// saves flush to disk), quiet logs, a fake clock and a fixed seed.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "app/startup/GameSetup.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

inline std::string FuzzDataFolder() {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    return (base / ("glimrise-fuzz-" + std::to_string(::getpid()))).string();
}

inline void FuzzBoot() {
    static bool booted = false;
    if (booted) return;
    booted = true;
    Debug::SetQuiet(true);
    RegisterGameContent();
    EngineOptions o;
    o.contentRoot = GLIMRISE_CONTENT_DIR;
    o.dataFolder = FuzzDataFolder();
    o.seed = 1234;
    o.fakeClock = DateTime::FromParts(2026, 3, 10, 12, 0, 0);
    Engine::Boot(std::move(o));
    // The engine goes down before the statics it logs to and plays through.
    std::atexit([] {
        Engine::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(FuzzDataFolder(), ec);
    });
}

inline std::string FuzzText(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Debug keeps every line for tests to read; a fuzz run would grow it without end.
inline void FuzzForgetLogs() { Debug::ClearLines(); }
