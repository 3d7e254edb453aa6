// Level loading against a plain XML parse of the same file; a save against a plain write of
// the same bytes. Each reports its ratio to the baseline measured in the same run.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <pugixml.hpp>
#include "BenchGame.h"
#include "app/player/UserData.h"
#include "app/startup/LevelManager.h"
#include "engine/Resources.h"
#include "engine/Storage.h"

namespace {

using Clock = std::chrono::steady_clock;

// Mean seconds of fn over n runs.
template <class Fn>
double Mean(int n, Fn&& fn) {
    // One clock reading spans all n calls, so the first, cold call and the loop's own cost count
    // in the mean. n must be above zero.
    auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) fn();
    return BenchGame::Seconds(Clock::now() - t0) / n;
}

void BM_LevelLoad(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    BenchGame::Boot();
    const std::string file =
        Resources::ContentRoot() + "/" + LevelManager::LevelPath(LevelManager::LevelTypes::Normal, level) + ".xml";
    // A fresh document each run makes allocating and freeing the tree part of the baseline. These
    // parses also leave the file in the system's cache before the loads are timed.
    const double baseline = Mean(50, [&] {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_file(file.c_str()));
    });
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        bool ok = LevelManager::SetCurrentLevel(level, LevelManager::LevelTypes::Normal);
        total += BenchGame::Seconds(Clock::now() - t0);
        ++n;
        // The failed load is already counted, so n is at least 1 here; SkipWithError does not
        // leave the loop by itself.
        if (!ok) {
            state.SkipWithError("level did not load");
            break;
        }
    }
    state.counters["xml_parse_us"] = baseline * 1e6;
    // Mean load over mean parse: 600 us against 200 us gives 3.
    state.counters["vs_xml_parse"] = n ? (total / n) / baseline : 0;
    Engine::Shutdown();
}
// With no fixed iteration count the library may call the function several times with growing
// counts, each booting and measuring the baseline again.
BENCHMARK(BM_LevelLoad)->Arg(1)->Arg(120)->Arg(700)->Unit(benchmark::kMicrosecond);

// A player well into the saga: stars on many levels, so the save holds real data.
void FillProgress(UserData* ud) {
    ud->lastLevelUnlocked_Base = 300;
    // Stars cycle 1, 2, 3 over indices 0 to 298.
    for (int i = 0; i < 299; ++i) ud->SetLevelStars(i, 1 + i % 3);
}

void BM_Save(benchmark::State& state) {
    BenchGame::Boot();
    UserData* ud = UserData::Instance();
    FillProgress(ud);
    // Saved once untimed, so both baselines write the bytes of the filled progress.
    ud->Save();
    auto bytes = Storage::ReadAll(UserData::LOCAL_SAVE_FILE);
    if (!bytes || bytes->empty()) {
        state.SkipWithError("the save wrote nothing");
        Engine::Shutdown();
        return;
    }
    const double atomic = Mean(50, [&] { Storage::WriteAllAtomic("bench-copy.dat", *bytes); });
    const std::string plainPath = Storage::PathOf("bench-plain.dat");
    // fclose hands the data to the system without forcing it to disk.
    const double plain = Mean(50, [&] {
        if (FILE* f = std::fopen(plainPath.c_str(), "wb")) {
            std::fwrite(bytes->data(), 1, bytes->size(), f);
            std::fclose(f);
        }
    });
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ud->Save();
        total += BenchGame::Seconds(Clock::now() - t0);
        ++n;
    }
    const double mean = n ? total / n : 0;
    state.counters["save_bytes"] = static_cast<double>(bytes->size());
    state.counters["vs_write_atomic"] = mean / atomic;
    state.counters["vs_fwrite"] = mean / plain;
    // The data folder outlives this benchmark, so the copies are removed here.
    Storage::Delete("bench-copy.dat");
    Storage::Delete("bench-plain.dat");
    Engine::Shutdown();
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
