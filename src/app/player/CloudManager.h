#pragma once
#include <functional>
#include <string>
#include "app/startup/Singleton.h"
#include "engine/Routine.h"

// A cloud copy of the save file. No platform fills its hooks, so every call ends at once and
// changes nothing; start-up only relies on SyncCloudData returning straight away.
class CloudManager : public Singleton<CloudManager> {
public:
    static inline const std::string FILE_NAME_LOCAL = "user.dat";
    static inline const std::string FILE_NAME_CLOUD = "savegame";
    static inline std::string DataPath;
    static inline bool DisableICloud = false;
    static inline Ref<CloudManager> instance;

    void Awake() override;

    void SyncCloudData();
    void DownloadCloudData();
    void UploadCloudData();

private:
    Routine DownloadFromCloud(std::function<void()> then);
    Routine SaveInCloud();
};
