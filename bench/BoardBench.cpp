// The frame step of a busy board, and the board scene's memory.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include "BenchGame.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "play/AutoPlayer.h"
#include "play/ConnectGame.h"

namespace {

constexpr double kFrameBudget = 1.0 / 30.0;   // 33 ms at 30 fps

// CPU seconds this thread has used: unlike the wall clock, not stretched by other work on a
// loaded machine.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A committed level on the real level scene, the bot drawing its longest chain whenever the
// board takes input: most frames run a turn's cascades, specials and refills.
void BM_BusyBoardFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    BenchGame::Boot();
    if (!BenchGame::OpenLevel(level)) {
        state.SkipWithError("level missing");
        return;
    }
    AutoPlayer bot(3);
    AutoPlayer::WaitForTurn(1800);
    double worst = 0, worstCpu = 0, total = 0;
    int64_t frames = 0, turnFrames = 0;
    for (auto _ : state) {
        ConnectGame* g = AutoPlayer::Game();
        if (g && AutoPlayer::Playable(g) && !g->selectionMode && !ScriptedPointer::HasPending()) {
            state.PauseTiming();
            AutoPlayer::QueueChain(bot.LongestChain(g));
            state.ResumeTiming();
        } else if (!g || g->endSequenceRunning) {
            // The level is over (or ending): lay it again.
            state.PauseTiming();
            BenchGame::OpenLevel(level);
            AutoPlayer::WaitForTurn(1800);
            state.ResumeTiming();
            continue;
        }
        // Frames of a turn (not the idle board or a chain being drawn).
        const bool busy = g && !AutoPlayer::Playable(g) && !g->selectionMode;
        auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadSeconds();
        Engine::Step();
        const double cpu = ThreadSeconds() - c0;
        double s = BenchGame::Seconds(std::chrono::steady_clock::now() - t0);
        total += s;
        // The first frame after the level's opening is left out of the worst frame.
        if (frames > 0) {
            worst = std::max(worst, s);
            worstCpu = std::max(worstCpu, cpu);
        }
        ++frames;
        if (busy) ++turnFrames;
    }
    if (frames > 0) {
        state.counters["share_of_33ms"] = (total / static_cast<double>(frames)) / kFrameBudget;
        state.counters["worst_share_of_33ms"] = worst / kFrameBudget;
        state.counters["worst_cpu_share_of_33ms"] = worstCpu / kFrameBudget;
        state.counters["busy_frames"] = static_cast<double>(turnFrames) / static_cast<double>(frames);
    }
    Engine::Shutdown();
}
BENCHMARK(BM_BusyBoardFrame)->Arg(5)->Arg(60)->Arg(333)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The board scene's objects and the heap it adds to the booted game (the resident size is
// also shown, but freed pages of earlier runs hide most of it).
void BM_BoardSceneMemory(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double objects = 0, components = 0, heapDelta = 0, heapBase = 0, rssDelta = 0;
    for (auto _ : state) {
        BenchGame::Boot();
        Engine::Step();
        const size_t heapBefore = BenchGame::HeapBytes();
        const long rssBefore = BenchGame::ResidentBytes();
        auto count = [] {
            size_t n = 0;
            for (const auto& go : Engine::AllObjects()) n += go->Components().size();
            return n;
        };
        const size_t objectsBefore = Engine::AllObjects().size(), componentsBefore = count();
        if (!BenchGame::OpenLevel(level)) {
            state.SkipWithError("level missing");
            break;
        }
        AutoPlayer::WaitForTurn(1800);
        objects = static_cast<double>(Engine::AllObjects().size()) - static_cast<double>(objectsBefore);
        components = static_cast<double>(count()) - static_cast<double>(componentsBefore);
        heapBase = static_cast<double>(heapBefore);
        heapDelta = static_cast<double>(BenchGame::HeapBytes()) - static_cast<double>(heapBefore);
        rssDelta = static_cast<double>(BenchGame::ResidentBytes() - rssBefore);
        Engine::Shutdown();
    }
    state.counters["objects"] = objects;
    state.counters["components"] = components;
    state.counters["heap_delta_MiB"] = heapDelta / (1024.0 * 1024.0);
    state.counters["rss_delta_MiB"] = rssDelta / (1024.0 * 1024.0);
    // What the board adds against what the booted game already holds.
    state.counters["heap_delta_vs_boot"] = heapBase > 0 ? heapDelta / heapBase : 0;
}
BENCHMARK(BM_BoardSceneMemory)->Arg(5)->Arg(333)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
