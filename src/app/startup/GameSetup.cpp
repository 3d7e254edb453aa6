/*
 * Turns launch options into a running game: content is registered, the engine boots with a window
 * or headless, the first scene loads and the loop runs. RunGame fixes that order and returns the
 * exit code: 0 for a normal end, 1 when the window or the screenshot fails, 2 for an unknown
 * scene. A scene other than the title gets its controller and player data here, before it loads.
 */
#include "app/startup/GameSetup.h"
#include "app/startup/MainController.h"
#include "effects/DebugOverlays.h"
#include "ui/developer/DeveloperTemplates.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/Intro.h"
#include "play/PlayContent.h"
#include "board/templates/BoardContent.h"
#include "board/kinds/KindTemplates.h"
#include "board/look/HudTemplates.h"
#include "app/startup/LaunchContent.h"
#include "app/startup/PlayReport.h"
#include "app/audio/AudioList.h"
#include "app/demo/DemoScene.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Storage.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/Graphics.h"
#include "saga/SagaContent.h"
#include "saga/SagaMenuTemplate.h"
#include "store/StoreContent.h"
#include "store/MainComponent.h"
#include "store/SpinWheelTemplate.h"
#include "ui/WindowTemplates.h"
#include "ui/dialogs/LevelEndTemplates.h"

namespace {
// Stays set for the rest of the process, so a second RunGame does not register the content again.
bool g_gameSetupRegistered = false;
}

void RegisterGameContent() {
    if (g_gameSetupRegistered) return;
    g_gameSetupRegistered = true;
    RegisterLaunchContent();
    RegisterDemoScene();
    RegisterAudioContent();
    RegisterBoardContent();
    RegisterKindTemplates();
    RegisterHudContent();
    RegisterWindowTemplates();
    RegisterLevelEndTemplates();
    RegisterSagaContent();
    RegisterStoreContent();
    RegisterPlayContent();   // last: the real level scene replaces the stand-in
    RegisterMapReturnContent();
    RegisterSpinWheelContent();
    RegisterLegacyWheelScene();
}

void LoadFirstScene(const std::string& scene) {
    // The title scene brings up the controller (texts, configuration, loading overlay) and
    // reads the save; a scene started directly needs both before its builders run.
    if (scene != "intro") {
        MainController::Instance();
        Intro::ReadPlayerData();
    }
    SceneManager::LoadScene(scene);
}

int RunGame(const LaunchOptions& options) {
    RegisterGameContent();
    EngineOptions eo;
    eo.contentRoot = options.contentRoot;
    eo.dataFolder = options.dataFolder.empty() ? Storage::DefaultDataFolder("glimrise") : options.dataFolder;
    if (!options.headless) {
        std::string error;
        SdlWindowOptions wo;
        wo.title = "Glimrise";
        // Made before the engine boots, so a failure here can return without a shutdown.
        eo.backend = CreateSdlBackend(wo, &error);
        if (!eo.backend) {
            Debug::LogError("Cannot open a window (" + error + "); run with --headless");
            return 1;
        }
    }
    Engine::Boot(std::move(eo));
    GlobalVars::developerMode = options.developer;
    if (options.developer) RegisterDeveloperTemplates();
    DebugOverlays::Create(options.overlays);
    // This can be asked only after the registrations above. The engine is already up, so this exit
    // has to shut it down, unlike the window failure.
    if (!SceneManager::Exists(options.scene)) {
        Debug::LogError("Unknown scene: " + options.scene);
        Engine::Shutdown();
        return 2;
    }
    if (options.report) PlayReport::Create();
    LoadFirstScene(options.scene);
    Engine::Run(options.frames);
    // A failed screenshot changes only the exit code; the shutdown still runs.
    int rc = 0;
    // The picture of the last frame, before the scene is torn down.
    if (!options.screenshot.empty() && !Graphics::SaveScreenshot(options.screenshot)) rc = 1;
    Engine::Shutdown();
    return rc;
}
