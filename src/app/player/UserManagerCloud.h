#pragma once
#include <functional>
#include <string>
#include "app/startup/Singleton.h"

// The cloud side of the player data. Nothing fills it; an object that a scene carries makes the
// player data and removes itself.
class UserManagerCloud : public Singleton<UserManagerCloud> {
public:
    static inline const std::string FILE_NAME_CLOUD = "savegame";
    static inline std::string DataPath;
    static inline bool DisableCloud = false;
    static inline bool dontReload = false;

    void Awake() override;

    void LoadUserFromCloud(std::function<void()> action);
    void SaveUserInCloud(std::function<void()> action);
    // Folds a downloaded copy ("savegame" in the data folder) into the player data.
    void MergeSaves(bool bSaveInCloud);
};
