#include "app/startup/GameSetup.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Storage.h"

namespace {
bool g_registered = false;
}

void RegisterGameContent() {
    if (g_registered) return;
    g_registered = true;
    // Scenes are filled in as the game grows; until then each is an empty scene.
    for (const char* name : {"intro", "saga", "mixedScene", "EndlessSaga"})
        if (!SceneManager::Exists(name)) SceneManager::Register(name, [] {});
}

int RunGame(const LaunchOptions& options) {
    RegisterGameContent();
    EngineOptions eo;
    eo.contentRoot = options.contentRoot;
    eo.dataFolder = options.dataFolder.empty() ? Storage::DefaultDataFolder("glimrise") : options.dataFolder;
    Engine::Boot(std::move(eo));
    if (!SceneManager::Exists(options.scene)) {
        Debug::LogError("Unknown scene: " + options.scene);
        Engine::Shutdown();
        return 2;
    }
    SceneManager::LoadScene(options.scene);
    Engine::Run(options.frames);
    Engine::Shutdown();
    return 0;
}
