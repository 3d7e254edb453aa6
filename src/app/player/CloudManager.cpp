#include "app/player/CloudManager.h"

void CloudManager::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void CloudManager::SyncCloudData() {
    // The upload would follow a download; with no cloud behind it the download ends at once.
    std::function<void()> upload = [this] { StartRoutine(SaveInCloud(), "SaveInCloud"); };
    StartRoutine(DownloadFromCloud(std::move(upload)), "DownloadFromCloud");
}

void CloudManager::DownloadCloudData() { StartRoutine(DownloadFromCloud(nullptr), "DownloadFromCloud"); }

void CloudManager::UploadCloudData() { StartRoutine(SaveInCloud(), "SaveInCloud"); }

Routine CloudManager::DownloadFromCloud(std::function<void()> then) { co_return; }

Routine CloudManager::SaveInCloud() { co_return; }
