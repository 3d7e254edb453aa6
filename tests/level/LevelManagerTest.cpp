/*
 * Runs LevelManager against real files in a temporary content folder. The fixture writes four
 * levels in three sets and sets contentRoot before the harness starts; the tests then select,
 * reload, override and probe levels by number. The manager's state is static, so the checks follow
 * it from one call to the next: the current level, its set, the character override and the
 * power-ups that loading has set up.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "app/player/UserData.h"
#include "app/startup/BuildSettings.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/LevelManager.h"
#include "board/level/LevelData.h"
#include "common/GameHarness.h"
#include "level/LevelFixture.h"
#include "play/PowerupManager.h"

namespace {

namespace fs = std::filesystem;

// A content folder of its own holding a few fixture levels.
class LevelManagerTest : public GameHarness {
protected:
    void SetUp() override {
        // The process id and the test name keep runs that happen side by side out of each other's
        // folder.
        contentDir = fs::temp_directory_path() / ("glimrise-levels-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(contentDir);
        LevelXml forced = LevelXml::Basic();
        forced.Prop("ForcePowerup", "Teddy");
        Write("Levels/normal/Level07.xml", forced);
        LevelXml prince = LevelXml::Basic();
        prince.Prop("CharacterIndex", "PrinceArlo").Prop("TargetColors", "Red,9");
        Write("Levels/normal/Level311.xml", prince);
        Write("Levels/anniversary/Level05.xml", LevelXml::Basic());
        Write("Levels/EndlessSaga/Level123.xml", LevelXml::Basic());
        contentRoot = contentDir.string();
        GameHarness::SetUp();
    }
    void TearDown() override {
        GameHarness::TearDown();
        fs::remove_all(contentDir);
    }
    void Write(const std::string& rel, const LevelXml& x) {
        fs::create_directories((contentDir / rel).parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a level is loaded. It does not create folders, hence the line above.
        std::ofstream(contentDir / rel) << x.Text();
    }
    fs::path contentDir;
};

TEST_F(LevelManagerTest, PathsCarryAtLeastTwoDigits) {
    using T = LevelManager::LevelTypes;
    // Numbers are padded to two digits and longer ones stay as they are: 1 gives 01, 123 gives
    // 123.
    EXPECT_EQ(LevelManager::LevelPath(T::Normal, 1), "Levels/normal/Level01");
    EXPECT_EQ(LevelManager::LevelPath(T::Normal, 9), "Levels/normal/Level09");
    EXPECT_EQ(LevelManager::LevelPath(T::TSY, 10), "Levels/tsy/Level10");
    EXPECT_EQ(LevelManager::LevelPath(T::EndlessSaga, 123), "Levels/EndlessSaga/Level123");
    EXPECT_EQ(LevelManager::LevelPath(T::Anniversary, 5), "Levels/anniversary/Level05");
    EXPECT_FALSE(LevelManager::CurrentLevelIsTSY());
    EXPECT_EQ(BuildSettings::ApplicationId, "vessar.orinthavelglimrise.");
}

TEST_F(LevelManagerTest, SelectingALevelRecordsItsSetAndLoadsIt) {
    using T = LevelManager::LevelTypes;
    EXPECT_EQ(LevelManager::currentLevelIndex, -1);
    EXPECT_EQ(LevelManager::GetCurrentLevel(), nullptr);
    ASSERT_TRUE(LevelManager::SetCurrentLevel(123, T::EndlessSaga));
    EXPECT_TRUE(UserData::Instance()->lastLevelType);
    EXPECT_EQ(LevelManager::GetCurrentLevel()->filePath, "Levels/EndlessSaga/Level123");
    ASSERT_TRUE(LevelManager::SetCurrentLevel(5, T::Anniversary));
    EXPECT_FALSE(UserData::Instance()->lastLevelType);
    EXPECT_EQ(LevelManager::levelType, T::Anniversary);
    EXPECT_EQ(LevelManager::CurrentLevelIndex(), 5);
    EXPECT_EQ(LevelManager::GetCurrentLevel()->filePath, "Levels/anniversary/Level05");

    // A level that does not load is reported, and still replaces the old one.
    LevelData* before = LevelManager::GetCurrentLevel();
    EXPECT_FALSE(LevelManager::SetCurrentLevel(6, T::Anniversary));
    ASSERT_NE(LevelManager::GetCurrentLevel(), nullptr);
    EXPECT_NE(LevelManager::GetCurrentLevel(), before);
    // The levels written here all have a TargetScore, so a missing score condition shows an empty
    // level and not the data of level 5.
    EXPECT_FALSE(LevelManager::GetCurrentLevel()->winConditionScore);
}

TEST_F(LevelManagerTest, OverrideLastsUntilTheNextSelection) {
    using T = LevelManager::LevelTypes;
    ASSERT_TRUE(LevelManager::SetCurrentLevel(311, T::Normal));
    EXPECT_EQ(LevelManager::GetCurrentLevel()->characterIndex, "PrinceArlo");
    ASSERT_TRUE(LevelManager::OverrideCharacter("Multiple"));
    EXPECT_EQ(LevelManager::GetCurrentLevel()->characterIndex, "Multiple");
    // Eight is the size of the list for Multiple, so the override reached the power-ups too and
    // not just the name.
    EXPECT_EQ(PowerupManager::Instance()->GetSelectablePowerups().size(), 8u);
    ASSERT_TRUE(LevelManager::ReloadCurrentLevel());   // a restart keeps it
    EXPECT_EQ(LevelManager::GetCurrentLevel()->characterIndex, "Multiple");
    // Selecting clears the override even when the level is the one already current.
    ASSERT_TRUE(LevelManager::SetCurrentLevel(311, T::Normal));
    EXPECT_EQ(LevelManager::getCharacterOverride(), "");
    EXPECT_EQ(LevelManager::GetCurrentLevel()->characterIndex, "PrinceArlo");
}

TEST_F(LevelManagerTest, LevelExistsProbesTheNormalSetOnly) {
    using T = LevelManager::LevelTypes;
    ASSERT_TRUE(LevelManager::SetCurrentLevel(7, T::Normal));
    PowerupManager* pm = PowerupManager::Instance();
    ASSERT_EQ(pm->GetSelectedPowerup(), Powerup::Types::Teddy);
    ASSERT_TRUE(LevelManager::SetCurrentLevel(123, T::EndlessSaga));
    ASSERT_TRUE(LevelManager::SetCurrentLevel(7, T::Normal));
    // Holding a share keeps this object alive, so an equal pointer at the end means the same level
    // and not a new one at the old address.
    std::shared_ptr<LevelData> playing = LevelManager::currentLevelData;

    EXPECT_TRUE(LevelManager::LevelExists(311));   // the prince level: would offer other power-ups
    EXPECT_FALSE(LevelManager::LevelExists(123));  // only in the endless set
    EXPECT_FALSE(LevelManager::LevelExists(5));
    EXPECT_EQ(pm->GetSelectedPowerup(), Powerup::Types::Teddy);
    // Level 7 names no character and offers 4; setting up level 311 would have left the 3 places
    // of PrinceArlo.
    EXPECT_EQ(pm->GetSelectablePowerups().size(), 4u);
    EXPECT_EQ(LevelManager::currentLevelData, playing);
}

TEST_F(LevelManagerTest, GlobalValuesStartFreshOnEveryBoot) {
    // These differ from the start values, so the checks after Reboot() can tell a reset from a
    // value that was never touched.
    GlobalVars::unlockNextLevelAnim = true;
    GlobalVars::mapZoom = 2.5f;
    LevelManager::characterOverride = "x";
    Reboot();
    EXPECT_FALSE(GlobalVars::unlockNextLevelAnim);
    EXPECT_FLOAT_EQ(GlobalVars::mapZoom, 1.0f);
    EXPECT_EQ(LevelManager::characterOverride, "");
    EXPECT_EQ(LevelManager::currentLevelIndex, -1);
    EXPECT_EQ(GlobalVars::fpsLimit, 30);
    EXPECT_EQ(GlobalVars::maxLives, 555u);
    EXPECT_EQ(GlobalVars::liveReplenishTimeSeconds, 1500);
    EXPECT_EQ(GlobalVars::GAME_SCENE, "mixedScene");
}

}  // namespace
