// The frame step of a busy board (with every family of special kinds, and with power-ups
// firing), and the board scene's memory.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <vector>
#include "BenchGame.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "play/AutoPlayer.h"
#include "play/ConnectGame.h"
#include "play/PowerupManager.h"
#include "play/UIPowerup.h"
#include "play/UIPowerupManager.h"
#include "board/level/Board.h"
#include "board/objects/BaseTile.h"
#include "engine/render/Camera.h"
#include "engine/Transform.h"

namespace {

constexpr double kFrameBudget = 1.0 / 30.0;   // 33 ms at 30 fps

// CPU seconds this thread has used: unlike the wall clock, not stretched by other work on a
// loaded machine.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What a board run asks before the bot's chain: true when it queued a move of its own.
using OwnMove = std::function<bool(ConnectGame*)>;
// Sampled now and then outside the timing (the kind objects on the board, say).
using Sample = std::function<void(ConnectGame*)>;

// A committed level on the real level scene, the bot drawing its longest chain whenever the
// board takes input (or `own` making its move instead): most frames run a turn's cascades,
// specials and refills. Reports the mean frame, the worst frame after the first, and the share
// of frames in a turn.
void RunBusyBoard(benchmark::State& state, int level, const OwnMove& own = nullptr, const Sample& sample = nullptr) {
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
        if (sample && g && frames % 30 == 0) {
            state.PauseTiming();
            sample(g);
            state.ResumeTiming();
        }
        if (g && AutoPlayer::Playable(g) && !g->selectionMode && !ScriptedPointer::HasPending()) {
            state.PauseTiming();
            if (!own || !own(g)) AutoPlayer::QueueChain(bot.LongestChain(g));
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

void BM_BusyBoardFrame(benchmark::State& state) { RunBusyBoard(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_BusyBoardFrame)->Arg(5)->Arg(60)->Arg(333)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// One committed level per family of special kinds, the first that lays it (or, for drop
// items, brings it in with the refill), so every kind acts in the turns measured.
struct KindLevel {
    const char* family;
    int level;
    std::vector<BoardObjectKind> kinds;
};
const std::vector<KindLevel>& KindLevels() {
    using K = BoardObjectKind;
    static const std::vector<KindLevel> levels = {
        {"link", 100, {K::LinkTile}},
        {"spider", 90, {K::SpiderTile}},
        {"stag", 130, {K::DeerTile}},
        {"coach", 150, {K::Coach}},
        {"dress", 160, {K::DressFragment}},
        {"prince", 212, {K::PrinceTile}},
        {"pumpkin", 132, {K::PumpkinTile}},
        {"wheel", 192, {K::WheelTile}},
        {"spreader", 162, {K::SpreaderTile, K::SpreadableSlot}},
        {"portal", 232, {K::PortalTileIn, K::PortalTileOut}},
        {"mirror", 140, {K::ReflectiveTileHorizontal, K::ReflectiveTileVertical}},
        {"blinking", 80, {K::BlinkingTile}},
        {"drop", 40, {K::GoalTile}},
    };
    return levels;
}

// Objects of the family's kinds in the scene now.
int KindObjects(const std::vector<BoardObjectKind>& kinds) {
    int n = 0;
    for (BoardObject* o : Engine::FindObjectsOfType<BoardObject>())
        if (std::find(kinds.begin(), kinds.end(), o->Kind()) != kinds.end()) ++n;
    return n;
}

void BM_KindBoardFrame(benchmark::State& state) {
    const KindLevel& k = KindLevels()[static_cast<size_t>(state.range(0))];
    state.SetLabel(std::string(k.family) + " (level " + std::to_string(k.level) + ")");
    int most = 0;
    RunBusyBoard(state, k.level, nullptr, [&](ConnectGame*) { most = std::max(most, KindObjects(k.kinds)); });
    // Zero would mean the level never put the family on the board: the figure says nothing then.
    state.counters["kind_objects_max"] = most;
}
BENCHMARK(BM_KindBoardFrame)->DenseRange(0, 12)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Power-ups firing between the chains: every other turn the next power-up of the bar is armed
// with a tap on its button and fired with a tap on a tile near the middle of the board.
void BM_PowerupBoardFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    int turn = 0, fired = 0;
    size_t next = 0;
    bool armed = false;
    auto tap = [](const Vector3& world) {
        Camera* cam = Camera::main();
        if (!cam) return false;
        Vector3 s = cam->WorldToScreenPoint(world);
        ScriptedPointer::Tap({s.x, s.y});
        return true;
    };
    RunBusyBoard(state, level, [&](ConnectGame* g) {
        if (armed) {
            armed = false;
            if (!g->currentPowerup) return false;
            BaseTile* target = nullptr;
            int best = 1 << 20;
            Board* b = g->board.get();
            b->RunOnAllTiles([&](BaseTile* t) {
                const int dr = t->GridPos.row - b->rows / 2, dc = t->GridPos.col - b->cols / 2;
                if (t->Kind() == BoardObjectKind::NormalTile && dr * dr + dc * dc < best) best = dr * dr + dc * dc, target = t;
            });
            if (target && tap(target->transform()->position())) ++fired;
            return target != nullptr;
        }
        if (++turn % 2 != 0) return false;
        UIPowerupManager* bar = g->CurrentPowerupBar();
        if (!bar || bar->uiPowerups.empty()) return false;
        for (size_t i = 0; i < bar->uiPowerups.size(); ++i) {
            UIPowerup* b = bar->uiPowerups[(next + i) % bar->uiPowerups.size()].get();
            if (!b || !b->gameObject()->activeInHierarchy() || b->powerupId == Powerup::Types::AddMoves ||
                b->powerupId == Powerup::Types::AddTime)
                continue;
            next += i + 1;
            PowerupManager::Instance()->AddPowerup(b->powerupId, 1);
            armed = tap(b->transform()->position());
            return armed;
        }
        return false;
    });
    state.counters["powerups_fired"] = fired;
}
BENCHMARK(BM_PowerupBoardFrame)->Arg(61)->Iterations(3000)->Unit(benchmark::kMicrosecond);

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
