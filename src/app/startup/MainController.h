#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class CloudSpawn;

// The persistent controller: configuration table, loading overlay and scene changes.
class MainController : public Behaviour {
public:
    // The one controller, made (with its overlay and configuration) on first request.
    static MainController* Instance();
    static bool HasInstance() { return static_cast<bool>(instance); }

    // The only way to change scene: the overlay fades in, then the scene loads.
    static void StartSceneTransition(const std::string& sceneName);
    // Fades the overlay out (after `time` seconds unless 0) and then runs the action.
    static void RemoveLoadingOverlay(std::function<void()> action, float time);
    // The board calls it when its scene starts; nothing to do.
    static void Init() {}
    // The overlay, or none before the controller exists.
    static CloudSpawn* LoadingOverlay();

    // The stored value ("" when the key is absent or has no value).
    static std::string GetConfigValue(const std::string& key);
    // Replaces the value of an existing key in memory; unknown keys are ignored.
    static void SetConfigValue(const std::string& key, const std::string& value);
    // Reads "Settings/config": android, then general, then extradata (inner XML), later wins.
    static void LoadConfigFile();
    // Same, from XML text (tests, tools).
    static void LoadConfigText(const std::string& xml);
    static bool HasConfigKey(const std::string& key);

    static inline std::map<std::string, std::optional<std::string>> configValues;
    static inline Ref<MainController> instance;

    Ref<CloudSpawn> loadingOverlay;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    Routine RemoveOverlayAfter(std::function<void()> action, float time);
    int sceneLoadedId_ = 0;
};
