// The drawing cost of a real window: each scene's CPU per frame in an X window (a private
// Xvfb), against a trivial SDL2 program that clears and presents the same window at 30 fps
// with the renderer set up as the game sets it up, for SDL's accelerated renderer, its
// software one and the game's own choice.
//
//   window_bench                    every scene with each renderer (forced accelerated, forced
//                                   software, the game's own choice), one line per pair
//   window_bench --scenes title,store --renderers software,default
//   window_bench --child SCENE      (internal) one scene in this process's own window
//
// Each child runs its scene for a warm-up, then measures its own CPU time (every thread,
// getrusage) and the wall time over a fixed number of frames and logs them as a report line.
#include <SDL.h>
#include <sys/resource.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>
#include "RealWindow.h"
#include "app/player/UserData.h"
#include "app/startup/GameSetup.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/LevelManager.h"
#include "app/startup/MainController.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/Camera.h"
#include "play/AutoPlayer.h"
#include "board/objects/BaseTile.h"
#include "saga/SagaScreen.h"
#include "store/StoreMenu.h"
#include "store/WheelSpin.h"
#include "ui/UIManager.h"
#include "ui/windows/UIWindowBase.h"

namespace {
constexpr int kWarmupFrames = 150;
constexpr int kMeasuredFrames = 120;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

std::string WindowRendererName() {
    for (Uint32 id = 1; id < 16; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id))
            if (SDL_Renderer* r = SDL_GetRenderer(w)) {
                SDL_RendererInfo info;
                if (SDL_GetRendererInfo(r, &info) == 0) return info.name;
            }
    return "none";
}

void PrintMeasurement(double cpu, double wall, int frames, const std::string& renderer) {
    std::printf("[Report] bench_cpu_ms=%.3f bench_wall_s=%.3f bench_frames=%d bench_renderer=%s\n", cpu * 1000, wall,
                frames, renderer.c_str());
    std::fflush(stdout);
}

// The floor: clear and present at 30 fps, sleeping out the rest of each frame, in the window
// the game opens with the renderer set up as the game sets it up.
int RunFloor() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    // The same window the game opens (its shrink-to-desktop rule).
    int w = 720, h = 1280;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        float k = std::min({1.0f, usable.w * 0.95f / w, usable.h * 0.9f / h});
        w = static_cast<int>(w * k);
        h = static_cast<int>(h * k);
    }
    SDL_Window* win = SDL_CreateWindow("Glimrise", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* ren = win ? CreateSdlWindowRenderer(win) : nullptr;
    if (!ren) return 1;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double cpu0 = 0, wall0 = 0;
    for (int frame = 0; frame < kWarmupFrames + kMeasuredFrames; ++frame) {
        if (frame == kWarmupFrames) {
            cpu0 = CpuSeconds();
            wall0 = static_cast<double>(SDL_GetPerformanceCounter()) / freq;
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
        SDL_RenderPresent(ren);
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last) / freq;
        if (elapsed < 1.0 / 30) SDL_Delay(static_cast<Uint32>((1.0 / 30 - elapsed) * 1000));
        last = SDL_GetPerformanceCounter();
    }
    PrintMeasurement(CpuSeconds() - cpu0, static_cast<double>(SDL_GetPerformanceCounter()) / freq - wall0,
                     kMeasuredFrames, WindowRendererName());
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}

// A player past the opening gifts and the wheel's activation level, so the map comes up idle.
void SkipMapOpening() {
    for (const std::string* k : {&SagaScreen::FREE_POWERUPS_GIVEN, &SagaScreen::FREE_ALOT_DUST_GIVEN,
                                 &SagaScreen::FREE_THIRD_PANEL_GIVEN, &SagaScreen::FREE_FOURTH_PANEL_GIVEN})
        PlayerPrefs::SetInt(*k, 1);
    UserData* ud = UserData::Instance();
    ud->lastLevelUnlocked_Base = 15;
    ud->store_tutorial1 = true;
    ud->tsy_tutorial = true;
    PlayerPrefs::SetInt("LastChapterUnlocked", 0);
    PlayerPrefs::SetInt("LastChapterPlayed", 0);
}

Vector2 TileOnScreen(const BaseTile* t) {
    const Camera* cam = Camera::main();
    Vector3 s = cam ? cam->WorldToScreenPoint(t->transform()->position()) : Vector3{};
    return {s.x, s.y};
}

// Frames before the measurement, then the input of each measured frame.
struct SceneScript {
    std::function<void()> open;
    std::function<void(int)> beforeMeasuredFrame;
    bool mapAlone = false;   // nothing but the map's own bar may be open when measuring
    std::function<bool()> shows;   // what must be on screen when measuring (none: anything)
};

int RunScene(const std::string& name, const std::string& content, const std::string& data) {
    RegisterGameContent();
    EngineOptions eo;
    eo.contentRoot = content;
    eo.dataFolder = data;
    SdlWindowOptions wo;
    wo.title = "Glimrise";
    std::string error;
    eo.backend = CreateSdlBackend(wo, &error);
    if (!eo.backend) {
        std::fprintf(stderr, "window_bench: %s\n", error.c_str());
        return 1;
    }
    Engine::Boot(std::move(eo));
    MainController::Instance();
    UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE);

    auto openMap = [] {
        SkipMapOpening();
        SceneManager::LoadScene(GlobalVars::SAGA_SCENE);
    };
    // The map by itself: today's wheel already spun, so it does not open over the map.
    auto openIdleMap = [openMap] {
        UserData::Instance()->lastLoginPerDay = Clock::Now().ticks;
        UserData::Instance()->continousDaysLoggedIn = 1;
        openMap();
    };
    auto openBoard = [] {
        LevelManager::SetCurrentLevel(1, LevelManager::LevelTypes::Normal);
        SceneManager::LoadScene("mixedScene");
    };
    std::vector<BaseTile*> chain;
    SceneScript s;
    if (name == "title") {
        s.open = [] { SceneManager::LoadScene(GlobalVars::INTRO_SCENE); };
    } else if (name == "map_rest") {
        s.open = openIdleMap;
        s.mapAlone = true;
    } else if (name == "map_panning") {
        s.open = openIdleMap;
        s.mapAlone = true;
        // A slow drag up and down the map, a few pixels a frame, never let go.
        s.beforeMeasuredFrame = [](int f) {
            const float cx = Screen::width() * 0.5f, cy = Screen::height() * 0.5f;
            const int phase = f % 60;
            const float y = cy + (phase < 30 ? phase : 60 - phase) * 8.0f - 120;
            if (f == 0) ScriptedPointer::Press({cx, y});
            else ScriptedPointer::MoveTo({cx, y});
        };
    } else if (name == "board_rest") {
        s.open = openBoard;
    } else if (name == "board_chain") {
        s.open = openBoard;
        // Press on the first tile of the longest chain and move along it, back and forth over
        // its first three tiles, never letting go.
        s.beforeMeasuredFrame = [&chain](int f) {
            if (f == 0) {
                ConnectGame* game = AutoPlayer::Game();
                AutoPlayer bot(1);
                if (game) chain = bot.LongestChain(game, 2000);
                if (chain.size() > 3) chain.resize(3);
                if (!chain.empty()) ScriptedPointer::Press(TileOnScreen(chain[0]));
                return;
            }
            if (chain.size() < 3) return;
            const int step = (f / 10) % 4;   // 0 1 2 1 ...
            const int at = step == 3 ? 1 : step;
            ScriptedPointer::MoveTo(TileOnScreen(chain[static_cast<size_t>(at)]));
        };
    } else if (name == "store") {
        // Over the map by itself: else the day's wheel opens over the store and is measured instead.
        s.open = [openIdleMap] {
            openIdleMap();
            Engine::Step();
            UIManager::Instance()->ShowStoreMenu(nullptr, StoreMenu::TAB_BUNDLES, false, 0, false, false);
        };
        s.shows = [] {
            const StoreMenu* store = Engine::FindObjectOfType<StoreMenu>();
            return store && store->gameObject()->activeInHierarchy() && !Engine::FindObjectOfType<WheelSpin>();
        };
    } else if (name == "wheel_spinning") {
        s.open = [openMap] {
            openMap();
            Engine::Step();
            // The map may open the day's wheel by itself; else it is opened as from its button.
            for (int f = 0; f < 60 && !Engine::FindObjectOfType<WheelSpin>(); ++f) Engine::Step();
            if (!Engine::FindObjectOfType<WheelSpin>()) UIManager::Instance()->ShowDailySpin(2, nullptr, nullptr);
        };
        // Kept turning at a steady speed: a spin that never comes to rest.
        s.beforeMeasuredFrame = [](int) {
            if (WheelSpin* w = Engine::FindObjectOfType<WheelSpin>()) {
                w->isSpinning = true;
                w->setSpinningSpeed(600);
            }
        };
    } else {
        std::fprintf(stderr, "window_bench: unknown scene %s\n", name.c_str());
        Engine::Shutdown();
        return 2;
    }

    s.open();
    Engine::Run(kWarmupFrames);
    if (s.mapAlone) {
        // A window over the map (the day's wheel, a gift) would be measured in its place.
        const UIWindowBase* top = UIManager::Instance()->GetCurrentWindow();
        if (top && top->ClassName() != "SagaMenu") {
            std::fprintf(stderr, "window_bench: %s is covered by %s\n", name.c_str(), top->ClassName().c_str());
            Engine::Shutdown();
            return 3;
        }
    }
    if (s.shows && !s.shows()) {
        std::fprintf(stderr, "window_bench: %s is not what the window shows\n", name.c_str());
        Engine::Shutdown();
        return 3;
    }
    const double cpu0 = CpuSeconds();
    const double wall0 = Time::realtimeSinceStartup;
    for (int f = 0; f < kMeasuredFrames && Engine::IsRunning(); ++f) {
        if (s.beforeMeasuredFrame) s.beforeMeasuredFrame(f);
        ScriptedPointer::NextFrame();
        Engine::Step();
    }
    PrintMeasurement(CpuSeconds() - cpu0, Time::realtimeSinceStartup - wall0, kMeasuredFrames, WindowRendererName());
    Engine::Shutdown();
    return 0;
}

struct Measured {
    double msPerFrame = 0, fps = 0;
    std::string renderer;
    bool ok = false;
};

Measured RunChild(const std::string& self, const std::string& display, const std::string& scene,
                  const std::string& content) {
    Measured m;
    char pattern[] = "/tmp/glimrise-window-bench-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder) return m;
    {
        GameWindow child;
        std::string error;
        if (!child.Launch(display, {self, "--child", scene, "--content", content, "--data-dir", folder}, &error)) {
            std::fprintf(stderr, "window_bench: %s\n", error.c_str());
        } else {
            Report r = child.WaitFor([](const Report& r) { return !r.Get("bench_cpu_ms").empty(); }, 180);
            if (r.line.empty()) {
                std::fprintf(stderr, "window_bench: %s gave no measurement\n%s", scene.c_str(), child.LogTail().c_str());
            } else {
                const int frames = r.Int("bench_frames", 1);
                m.msPerFrame = std::atof(r.Get("bench_cpu_ms").c_str()) / frames;
                const double wall = std::atof(r.Get("bench_wall_s").c_str());
                m.fps = wall > 0 ? frames / wall : 0;
                m.renderer = r.Get("bench_renderer");
                m.ok = true;
            }
            child.WaitExit(30);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return m;
}

// Names from a comma-separated list, or all of them when the list is empty.
std::vector<std::string> PickNames(const std::vector<std::string>& all, const std::string& list) {
    if (list.empty()) return all;
    std::vector<std::string> out;
    for (const std::string& n : all)
        if (("," + list + ",").find("," + n + ",") != std::string::npos) out.push_back(n);
    return out;
}

int RunAll(const std::string& self, const std::string& content, const std::string& sceneList,
           const std::string& rendererList) {
    XServer server;
    std::string error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "window_bench: %s\n", error.c_str());
        return 1;
    }
    const std::vector<std::string> scenes =
        PickNames({"title", "map_rest", "map_panning", "board_rest", "board_chain", "store", "wheel_spinning"}, sceneList);
    int failures = 0;
    // "default" is what the game picks by itself. Each scene is given against the floor of the
    // same choice, which the floor sets up through the game's own renderer setup.
    for (const std::string& renderer : PickNames({"accelerated", "software", "default"}, rendererList)) {
        if (renderer == "default") unsetenv("GLIMRISE_RENDERER");
        else setenv("GLIMRISE_RENDERER", renderer.c_str(), 1);
        const Measured floor = RunChild(self, server.DisplayName(), "floor", content);
        if (!floor.ok || floor.msPerFrame <= 0) {
            ++failures;
            std::printf("window_floor_%s_ms=failed\n", renderer.c_str());
            continue;
        }
        std::printf("window_floor_%s_ms=%.3f renderer=%s fps=%.1f\n", renderer.c_str(), floor.msPerFrame,
                    floor.renderer.c_str(), floor.fps);
        // The game's own choice is the plain name; a forced renderer is named in it.
        const std::string tag = renderer == "default" ? "" : "_" + renderer;
        for (const std::string& scene : scenes) {
            const Measured m = RunChild(self, server.DisplayName(), scene, content);
            if (!m.ok) {
                ++failures;
                std::printf("window_%s%s_vs_floor=failed\n", scene.c_str(), tag.c_str());
                continue;
            }
            std::printf("window_%s%s_vs_floor=%.2f renderer=%s fps=%.1f ms_per_frame=%.3f", scene.c_str(), tag.c_str(),
                        m.msPerFrame / floor.msPerFrame, m.renderer.c_str(), m.fps, m.msPerFrame);
            // A ratio against a floor drawn by another renderer would mean nothing.
            if (m.renderer != floor.renderer) std::printf(" floor_renderer=%s", floor.renderer.c_str());
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    return failures == 0 ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    std::string content = GLIMRISE_CONTENT_DIR, data, child, sceneList, rendererList;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--child" && i + 1 < argc) child = argv[++i];
        else if (a == "--content" && i + 1 < argc) content = argv[++i];
        else if (a == "--data-dir" && i + 1 < argc) data = argv[++i];
        else if (a == "--scenes" && i + 1 < argc) sceneList = argv[++i];
        else if (a == "--renderers" && i + 1 < argc) rendererList = argv[++i];
    }
    if (child == "floor") return RunFloor();
    if (!child.empty()) return RunScene(child, content, data);
    return RunAll(std::filesystem::canonical("/proc/self/exe").string(), content, sceneList, rendererList);
}
