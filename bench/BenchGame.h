#pragma once
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include "app/player/UserData.h"
#include "app/startup/GameSetup.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"

#ifndef GLIMRISE_CONTENT_DIR
#define GLIMRISE_CONTENT_DIR "content"
#endif

// What every benchmark needs: the game booted headless on a throw-away data folder, a fake
// clock and a fixed seed, the texts and an empty save loaded.
namespace BenchGame {

// Made on first use, removed when the run ends.
struct ScratchFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("glimrise-bench-" + std::to_string(::getpid()));
    ScratchFolder() { std::filesystem::create_directories(path); }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

inline std::string DataFolder() {
    static const ScratchFolder folder;
    return folder.path.string();
}

inline void Boot(uint32_t seed = 12345) {
    RegisterGameContent();
    EngineOptions o;
    // GLIMRISE_BENCH_CONTENT=DIR measures another content folder (art being tried, say).
    const char* content = std::getenv("GLIMRISE_BENCH_CONTENT");
    o.contentRoot = content && *content ? content : GLIMRISE_CONTENT_DIR;
    o.dataFolder = DataFolder();
    o.seed = seed;
    o.fakeClock = DateTime::FromParts(2026, 3, 10, 12, 0, 0);
    Engine::Boot(std::move(o));
    Debug::SetQuiet(true);
    Locale::LoadLocale("en_US");
    UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE);
}

// The level scene on a committed level, up to its first frame.
inline bool OpenLevel(int level) {
    if (!LevelManager::SetCurrentLevel(level, LevelManager::LevelTypes::Normal)) return false;
    SceneManager::LoadScene("mixedScene");
    Engine::Step();
    return true;
}

// Resident set size of the process in bytes (Linux).
inline long ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

// Bytes the allocator has handed out and not had back (glibc).
inline size_t HeapBytes() { return ::mallinfo2().uordblks; }

inline double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace BenchGame
