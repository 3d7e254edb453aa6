/*
 * Checks the cloud, store and Windows bindings when no platform hooks are attached, and the merge
 * of a remote save into the local one. The fixture writes a save with a known currency value and
 * keeps its bytes, so a test can show that a call left the file untouched. Routines run on a
 * throwaway host object or on the manager itself, and frames are stepped by hand before results
 * are read. The merge test builds its own two saves instead.
 */
#include <gtest/gtest.h>
#include "app/audio/AudioManager.h"
#include "app/player/CloudManager.h"
#include "app/player/SkyDriveUtility.h"
#include "app/player/StorageUtility.h"
#include "app/player/StoreBinding.h"
#include "app/player/UserManagerCloud.h"
#include "app/player/WinNativeWrapper.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "player/PlayerFixture.h"

namespace {
// A scene object to host the binding's routines.
class Host : public Behaviour {};
}  // namespace

class CloudBindings : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartFresh();
        User()->fairyDust = 31;
        User()->Save();
        // Read back only after Save, so these bytes already hold the 31 and any later difference
        // comes from the code under test.
        saved = ReadSave();
    }
    std::vector<uint8_t> saved;
};

TEST_F(CloudBindings, SyncAtStartUpChangesNothing) {
    CloudManager* cloud = CloudManager::Instance();
    ASSERT_NE(cloud, nullptr);
    cloud->SyncCloudData();
    cloud->DownloadCloudData();
    cloud->UploadCloudData();
    // Gives a routine started by the three calls time to finish before the checks that none is
    // still running.
    RunFrames(3);
    EXPECT_FALSE(cloud->IsRoutineRunning("DownloadFromCloud"));
    EXPECT_FALSE(cloud->IsRoutineRunning("SaveInCloud"));
    EXPECT_EQ(User()->fairyDust, 31);
    EXPECT_EQ(ReadSave(), saved);
    EXPECT_FALSE(Storage::Exists(CloudManager::FILE_NAME_CLOUD));
    // A second manager in a scene removes itself.
    GameObject* extra = GameObject::Create("another cloud");
    extra->AddComponent<CloudManager>();
    RunFrames(1);
    // The instance must still be the first manager, so the newcomer may not take its place before
    // it goes.
    EXPECT_EQ(CloudManager::instance.get(), cloud);
    EXPECT_EQ(Engine::FindObjectsOfType<CloudManager>().size(), 1u);
}

TEST_F(CloudBindings, MissingHooksAreReportedNotFailed) {
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    UserCloudUploadedDelegateEventArgs uploaded;
    UserCloudDownloadDelegateEventArgs downloaded;
    // The callbacks write to locals by reference, so the routines have to end before this test
    // returns.
    host->StartRoutine(SkyDriveUtility::SaveInCloud([&](const UserCloudUploadedDelegateEventArgs& a) { uploaded = a; }));
    host->StartRoutine(
        SkyDriveUtility::DownloadFromCloud([&](const UserCloudDownloadDelegateEventArgs& a) { downloaded = a; }));
    RunFrames(1);
    EXPECT_FALSE(uploaded.Result);
    EXPECT_EQ(uploaded.Error, "null handler");
    EXPECT_EQ(uploaded.Message, "SaveFileToSkyDrive implementation missing");
    EXPECT_FALSE(downloaded.Result);
    EXPECT_EQ(downloaded.Message, "DownloadFromCloud implementation missing");
    // A missing hook must still count as finished, or code waiting on this flag would wait on.
    EXPECT_TRUE(SkyDriveUtility::FinishedProcessing());

    int saves = 0;
    SkyDriveUtility::SaveFileToSkyDrive = [&] { ++saves; };
    host->StartRoutine(SkyDriveUtility::SaveInCloud([&](const UserCloudUploadedDelegateEventArgs& a) { uploaded = a; }));
    // No frame runs between start and reset, so the hook has to be called inside StartRoutine
    // itself. Clearing it matters because it is static and captures the local counter, which dies
    // with this test.
    SkyDriveUtility::SaveFileToSkyDrive = nullptr;
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(uploaded.Result);
    EXPECT_EQ(uploaded.Message, "User data saved to SkyDrive");

    EXPECT_FALSE(StoreBinding::canMakePayments());
    Debug::ClearLines();
    StoreBinding::requestProductData();
    EXPECT_TRUE(Debug::Contains("[StoreBinding.requestProductData] callback NULL, doing nothing"));
    EXPECT_EQ(WinNativeWrapper::GetLanguage(), "en_US");
    EXPECT_EQ(StoreProduct("id", "T", "D", "1.99", "EUR").ToString(),
              "[StoreProduct[: productId: id, title: T, price: 1.99, description: D]");
    EXPECT_THROW(StorageUtility::GetFileMode(static_cast<StorageUtility::FileOperationMode>(7)), std::invalid_argument);
}

TEST_F(CloudBindings, WindowsToggleFlipsSoundWithoutSaving) {
    AudioManager* audio = AudioManager::Instance();
    const bool before = audio->sfxEnabled;
    WinNativeWrapper::ToggleSfx();
    EXPECT_EQ(audio->sfxEnabled, !before);
    EXPECT_EQ(ReadSave(), saved);
    // The next save carries the switch.
    User()->Save();
    // The stored switch is the flipped one: sound on before means off now, so 0 is expected.
    EXPECT_EQ(I32At(ReadSave(), 8672), before ? 0 : 1);
}

TEST_F(CloudBindings, SceneCopiesOfTheBindingsRemoveThemselves) {
    GameObject::Create("cloud user")->AddComponent<UserManagerCloud>();
    GameObject::Create("windows")->AddComponent<WinNativeWrapper>();
    RunFrames(1);
    EXPECT_TRUE(Engine::FindObjectsOfType<UserManagerCloud>().empty());
    EXPECT_TRUE(Engine::FindObjectsOfType<WinNativeWrapper>().empty());
    // The components are gone by now; what they set up is static and outlives them.
    EXPECT_TRUE(WinNativeWrapper::bInitCalled);
    EXPECT_EQ(UserManagerCloud::DataPath, Storage::DataFolder() + "/");
}

TEST_F(CloudBindings, MergingARemoteCopyKeepsTheBestOfBoth) {
    // The remote copy: another device further on in places.
    User()->levelScore[3] = 500;
    User()->levelStars[3] = 1;
    User()->lastLevelUnlocked_Base = 20;
    User()->lastLevelUnlocked_Ball = 0;
    User()->store_tutorial2 = true;
    User()->fairyDust = 1000;
    Rewards()->Rewards[4].Unlocked = true;
    User()->Save();
    // The remote copy is simply this save's bytes under the cloud name, so it must be taken before
    // the relaunch and the fresh start below.
    Storage::WriteAllAtomic(UserManagerCloud::FILE_NAME_CLOUD, ReadSave());

    Relaunch();
    StartFresh();
    User()->levelScore[3] = 900;
    User()->lastLevelUnlocked_Base = 15;
    User()->lastLevelUnlocked_Ball = 0;
    User()->fairyDust = 7;
    Rewards()->Rewards[0].Unlocked = true;
    UserManagerCloud::Instance()->MergeSaves(false);

    // Scores keep the higher side, 900 over 500, while the unlocked level comes from the remote,
    // 20 over 15. The star was set only remotely, and each reward on one side only, yet all
    // survive.
    EXPECT_EQ(User()->levelScore[3], 900);
    EXPECT_EQ(User()->levelStars[3], 1);
    EXPECT_EQ(User()->lastLevelUnlocked_Base, 20);
    EXPECT_TRUE(User()->store_tutorial2);
    EXPECT_EQ(User()->fairyDust, 7);   // currency stays local
    EXPECT_TRUE(Rewards()->Rewards[0].Unlocked);
    EXPECT_TRUE(Rewards()->Rewards[4].Unlocked);
    // A merge uses up the cloud file and writes the result to the local save, where offset 8 now
    // holds the merged level 20.
    EXPECT_FALSE(Storage::Exists(UserManagerCloud::FILE_NAME_CLOUD));
    EXPECT_EQ(I32At(ReadSave(), 8), 20);
}
