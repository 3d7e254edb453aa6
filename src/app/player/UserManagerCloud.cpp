/*
 * Folds a leftover save file into the player data and then deletes it, so a repeated call finds no
 * file and returns at once; the cloud load and save calls do nothing and never run their
 * callbacks.
 */
#include "app/player/UserManagerCloud.h"
#include "app/player/UserData.h"
#include "engine/Debug.h"
#include "engine/Storage.h"

void UserManagerCloud::Awake() {
    DontDestroyOnLoad(gameObject());
    DataPath = Storage::DataFolder() + "/";
    UserData::Init();
    Destroy(gameObject());
}

void UserManagerCloud::LoadUserFromCloud(std::function<void()>) {}

void UserManagerCloud::SaveUserInCloud(std::function<void()>) {}

void UserManagerCloud::MergeSaves(bool) {
    if (!Storage::Exists(FILE_NAME_CLOUD)) return;
    Debug::Log("- LoadUserFromCloud OK");
    UserData remote = UserData::LoadSavefile(FILE_NAME_CLOUD);
    UserData::Instance()->MergeWithRemoteData(remote);
    Storage::Delete(FILE_NAME_CLOUD);
    UserData::Instance()->Save();
}
