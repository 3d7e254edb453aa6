/*
 * Sets up and holds what must outlast a scene, above all the loading overlay, and reacts to pause
 * and quit. A scene change covers the screen with the overlay, which gets the load as its
 * callback, and the new scene later asks for the overlay's removal. Where no overlay could be
 * made, both steps run their work directly, so the game's flow does not depend on it.
 */
#include "app/startup/MainController.h"
#include "app/audio/AudioManager.h"
#include "app/input/UIInputManager.h"
#include "app/overlay/CloudSpawn.h"
#include "app/player/SaveFailureNotice.h"
#include "app/player/UserData.h"
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"

MainController* MainController::Instance() {
    if (!instance) {
        GameObject* go = GameObject::Create("Main Controller");
        // The creation steps run inside AddComponent; a request made from inside them (the
        // overlay asks for nothing of us, but be safe) finds the controller already recorded.
        instance = go->AddComponent<MainController>();
    }
    return instance.get();
}

CloudSpawn* MainController::LoadingOverlay() {
    return instance ? instance->loadingOverlay.get() : nullptr;
}

void MainController::Awake() {
    if (!instance) instance = this;
    DontDestroyOnLoad(gameObject());
    // Texts load before the overlay is made, so anything it looks up during its creation finds the
    // table filled.
    Locale::LoadLocale(Locale::DetectLocale());
    if (GameObject* overlay = Instantiate("Prefabs/LoadingOverlay", Vector3::zero(), Vector3::zero())) {
        loadingOverlay = overlay->GetComponent<CloudSpawn>();
        if (!loadingOverlay) Debug::LogError("Prefabs/LoadingOverlay has no CloudSpawn");
    } else {
        Debug::LogError("Cannot create the loading overlay from Prefabs/LoadingOverlay");
    }
    LoadConfigFile();
    PlayerPrefs::SetSaveFailedHandler([] { SaveFailureNotice::Report("prefs.json"); });
    // Each scene may bring a camera of another size; the overlay refits to it.
    Ref<MainController> self(this);
    // The id is kept for OnDestroy, and both references are tested on each call because controller
    // or overlay may be gone by then.
    sceneLoadedId_ = SceneManager::AddSceneLoaded([self](const std::string&) {
        if (self && self->loadingOverlay) self->loadingOverlay->ScaleToScreen();
    });
}

// Start runs once for an object and this one survives scene loads, so a scene change does not zero
// the value again.
void MainController::Start() { UserData::Instance()->SetWatchVideoForHeartPerSessionValue(0); }

void MainController::Update() { SaveFailureNotice::Step(); }

void MainController::OnDestroy() {
    if (sceneLoadedId_) SceneManager::RemoveSceneLoaded(sceneLoadedId_);
    sceneLoadedId_ = 0;
}

void MainController::StartSceneTransition(const std::string& sceneName) {
    MainController* mc = Instance();
    UIInputManager::EnableScreenRotation(true);
    CloudSpawn* overlay = mc->loadingOverlay.get();
    if (!overlay) {
        // Without an overlay the change still happens, only uncovered.
        SceneManager::LoadScene(sceneName);
        return;
    }
    // The name is captured by value because the load may run after this call has returned.
    overlay->StartTransitionIn([sceneName] { SceneManager::LoadScene(sceneName); });
    if (sceneName == "mixedScene") overlay->ShowHint(true);
}

void MainController::RemoveLoadingOverlay(std::function<void()> action, float time) {
    MainController* mc = Instance();
    // Exactly 0 acts within this call; other values wait in a routine on the controller, which
    // scene loads leave alive.
    if (time == 0) {
        if (CloudSpawn* overlay = mc->loadingOverlay.get()) overlay->StartTransitionOut(std::move(action));
        else if (action) action();
        return;
    }
    mc->StartRoutine(mc->RemoveOverlayAfter(std::move(action), time), "RemoveLoadingOverlay");
}

Routine MainController::RemoveOverlayAfter(std::function<void()> action, float time) {
    co_await Seconds(time);
    // The overlay is looked up after the wait, as it may have gone meanwhile; the action is passed
    // on or run either way.
    if (CloudSpawn* overlay = loadingOverlay.get()) overlay->StartTransitionOut(std::move(action));
    else if (action) action();
}

void MainController::OnApplicationPause(bool paused) {
    if (paused) {
        AudioManager::Instance()->StopMusic();
        Debug::Log("Application paused, scheduling notifications ...");
        return;
    }
    AudioManager* audio = AudioManager::Instance();
    // Music resumes only if the user is playing none of their own and music_paused is not set.
    if (!audio->IsUserMusicPlaying() && !audio->music_paused) audio->ResumeMusic();
}

void MainController::OnApplicationQuit() {
    PlayerPrefs::SetString("LastSagaType", "");
    Debug::Log("Application quit, scheduling notifications ...");
    UserData::Instance()->Save(false);
}
