#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include "LaunchFixture.h"
#include "app/player/SaveFailureNotice.h"
#include "app/player/UserData.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Storage.h"
#include "engine/render/TextMesh.h"
#include "ui/dialogs/MessageBoxOK.h"

// A data folder that cannot be made (a file stands in its way): every save fails, the player
// is told once, and each later save tries again.
TEST_F(LaunchFixture, AFailedSaveIsShownOnceAndLaterSavesKeepTrying) {
    std::ofstream(dataDir / "blocked") << "a file, not a folder";
    const std::string folder = (dataDir / "blocked" / "glimrise").string();
    Storage::SetDataFolder(folder);
    RunToTitleMenu();
    UserData::Instance()->SaveToDisk();
    EXPECT_TRUE(Debug::Contains("could not be written"));
    ASSERT_TRUE(RunUntil([] { return window<MessageBoxOK>() != nullptr; }, 120));
    MessageBoxOK* box = window<MessageBoxOK>();
    std::string shown = box->messageText->text;
    std::erase(shown, '\n');
    EXPECT_NE(shown.find(folder), std::string::npos) << shown;
    EXPECT_EQ(shown.find("SAVE_FAILED_MESSAGE"), std::string::npos) << "the text table has the key";
    box->OnDefaultButtonPressed();
    ASSERT_TRUE(RunUntil([] { return window<MessageBoxOK>() == nullptr; }, 120));

    // Later failures are logged and retried, but not shown again in this run.
    Debug::ClearLines();
    UserData::Instance()->SaveToDisk();
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(Debug::Contains("cannot create"));
    RunSeconds(2);
    EXPECT_EQ(window<MessageBoxOK>(), nullptr);

    // Once the folder can be written the next save lands.
    std::filesystem::remove(dataDir / "blocked");
    Storage::SetDataFolder(folder);
    UserData::Instance()->SaveToDisk();
    EXPECT_TRUE(Storage::Exists(UserData::LOCAL_SAVE_FILE));
}
