// Drawing one frame of the title, the map and the board (a chain being drawn) with SDL's
// software renderer into an off-screen picture: the share of the 33 ms frame, the overdraw
// (pixels blended over the screen's pixels) and the scene's first frame (every picture made
// anew). Then the start-up: a boot to the title menu, open and drawn once.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <SDL_image.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include <functional>
#include "BenchGame.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/render/Graphics.h"
#include "play/AutoPlayer.h"
#include "play/ConnectGame.h"
#include "saga/SagaScreen.h"
#include "ui/UIManager.h"
#include "ui/windows/UIWindow.h"

namespace {

constexpr double kDrawnFrameBudget = 1.0 / 30.0;

bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Engine::Step();
    }
    return done();
}

bool TopShown(const std::string& name) {
    auto* w = dynamic_cast<UIWindow*>(UIManager::HasInstance() ? UIManager::Instance()->GetCurrentWindow() : nullptr);
    return w && w->ClassName() == name && w->HasFinishedShowing();
}

// The scene brought to the frame a player sees; false when it never gets there.
bool Reach(int scene) {
    BenchGame::Boot();
    switch (scene) {
    case 0:   // the title menu, open
        SceneManager::LoadScene("intro");
        return StepUntil([] { return TopShown("MainMenu"); }, 900);
    case 1: {   // the map at rest
        SceneManager::LoadScene("saga");
        bool ok = StepUntil(
            [] {
                auto* s = Engine::FindObjectOfType<SagaScreen>();
                return s && !s->isLoading;
            },
            900);
        for (int i = 0; i < 15; ++i) Engine::Step();
        return ok;
    }
    default: {   // the board with a chain half drawn
        if (!BenchGame::OpenLevel(5) || !AutoPlayer::WaitForTurn(1800)) return false;
        AutoPlayer bot(3);
        ConnectGame* g = AutoPlayer::Game();
        if (!AutoPlayer::QueueChain(bot.LongestChain(g))) return false;
        return StepUntil([g] { return g->selectionMode && g->selectedTiles.size() >= 3; }, 60);
    }
    }
}

void BM_DrawnFrame(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    const std::string label = scene == 0 ? "title" : scene == 1 ? "map" : "board-chain";
    state.SetLabel(label);
    if (!Reach(scene)) {
        state.SkipWithError("scene not reached");
        Engine::Shutdown();
        return;
    }
    const int w = Screen::width(), h = Screen::height();
    const DrawList list = Graphics::LastDrawList();
    ScriptedPointer::Clear();
    Engine::Shutdown();

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no software renderer");
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    double total = 0, blended = 0;
    int64_t frames = 0;
    {
        SdlPainter painter(renderer);
        // The first two paints make the textures (a sprite steady at one size gets its own);
        // frames after them reuse them.
        const auto first0 = std::chrono::steady_clock::now();
        painter.Paint(list, w, h);
        SDL_RenderPresent(renderer);
        state.counters["first_frame_ms"] = 1000 * BenchGame::Seconds(std::chrono::steady_clock::now() - first0);
        // GLIMRISE_BENCH_SHOTS=DIR keeps the first and a steady frame as PNGs to compare.
        const char* shots = std::getenv("GLIMRISE_BENCH_SHOTS");
        const std::string name = shots ? std::string(shots) + "/" + label : "";
        if (shots) IMG_SavePNG(surface, (name + "-first.png").c_str());
        painter.Paint(list, w, h);
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            painter.Paint(list, w, h);
            SDL_RenderPresent(renderer);
            total += BenchGame::Seconds(std::chrono::steady_clock::now() - t0);
            ++frames;
        }
        blended = painter.BlendedPixels();
        if (shots) IMG_SavePNG(surface, (name + "-steady.png").c_str());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    state.counters["share_of_33ms"] = frames ? total / static_cast<double>(frames) / kDrawnFrameBudget : 0;
    state.counters["overdraw"] = blended / (static_cast<double>(w) * h);
    state.counters["draw_items"] = static_cast<double>(list.size());
}
BENCHMARK(BM_DrawnFrame)->Arg(0)->Arg(1)->Arg(2)->Iterations(60)->Unit(benchmark::kMillisecond);

// From a cold boot to the title menu open and its first frame drawn, as a player starts the game.
void BM_StartupToTitle(benchmark::State& state) {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!Reach(0)) {
            state.SkipWithError("title not reached");
            break;
        }
        const int w = Screen::width(), h = Screen::height();
        if (!renderer) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
            if (!renderer) {
                state.SkipWithError("no software renderer");
                break;
            }
        }
        {
            SdlPainter painter(renderer);
            painter.Paint(Graphics::LastDrawList(), w, h);
            SDL_RenderPresent(renderer);
        }
        state.SetIterationTime(BenchGame::Seconds(std::chrono::steady_clock::now() - t0));
        ScriptedPointer::Clear();
        Engine::Shutdown();
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}
BENCHMARK(BM_StartupToTitle)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
