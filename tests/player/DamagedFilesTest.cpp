#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <gtest/gtest.h>
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "player/PlayerFixture.h"

namespace fs = std::filesystem;

namespace {
class DamagedFiles : public PlayerFixture {
protected:
    std::vector<fs::path> Named(const std::string& prefix) const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dataDir))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        return out;
    }
    static std::vector<uint8_t> Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Touch(const std::string& name, const std::string& text = "x") const { std::ofstream(dataDir / name) << text; }
};
}  // namespace

// The player's only copy of their progress survives a read that fails: it is kept aside
// before the first write, a few copies at most.
TEST_F(DamagedFiles, ASaveThatFailsItsChecksumIsKeptAsideBeforeTheFirstWrite) {
    StartFresh();
    User()->fairyDust = 321;
    User()->SaveToDisk();
    std::vector<uint8_t> damaged = ReadSave();
    damaged[20] ^= 0x40;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        WriteSave(damaged);
        Relaunch();
        ASSERT_FALSE(User()->Load(UserData::LOCAL_SAVE_FILE));
        EXPECT_EQ(ReadSave(), damaged) << "reading never touches the file";
        Debug::ClearLines();
        User()->SaveToDisk();
        EXPECT_TRUE(Debug::Contains("was kept as"));
        const auto kept = Named("userdata.dat.damaged-");
        ASSERT_EQ(kept.size(), std::min(round + 1, 3)) << kept.back();
        for (const auto& k : kept) EXPECT_EQ(Bytes(k), damaged);
        Relaunch();
        EXPECT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE)) << "the new file is whole";
        User()->SaveToDisk();
        EXPECT_EQ(Named("userdata.dat.damaged-").size(), kept.size()) << "a good file is written over";
    }
}

// The checksum leaves out the version field, so a newer file whose version byte was damaged
// into an older one passes it. Whatever the older reader makes of it, nothing saved is lost:
// a misread layout is refused, a layout that only drops the newer fields reads them right, and
// either way the file is kept aside before the first write; mending its version gives
// everything back.
TEST_F(DamagedFiles, ANewerSaveWhoseVersionReadsOlderLosesNothing) {
    StartFresh();
    User()->fairyDust = 1234;
    User()->lastLevelUnlocked_Base = 45;
    User()->levelScore[3] = 900;
    User()->powerups = {1, 2, 3, 4, 5, 6, 7, 8, 3, 3, 3, 3};
    User()->levelEndlessSagaScore[5] = 777;
    User()->SaveToDisk();
    const std::vector<uint8_t> saved = ReadSave();
    const bool sfx = I32At(saved, 8672) != 0, music = I32At(saved, 8676) != 0;
    struct Case {
        int32_t version;
        bool read;   // false: refused as damaged, default data
    };
    for (Case c : {Case{0, true}, Case{11, true}, Case{12, false}, Case{13, false}, Case{14, true}, Case{15, true}}) {
        SCOPED_TRACE(c.version);
        for (const auto& k : Named("userdata.dat.damaged-")) fs::remove(k);
        std::vector<uint8_t> misread = saved;
        PutI32(misread, 0, c.version);
        WriteSave(misread);
        Relaunch();
        Debug::ClearLines();
        ASSERT_EQ(User()->Load(UserData::LOCAL_SAVE_FILE), c.read);
        if (c.read) {
            EXPECT_EQ(User()->fairyDust, 1234);
            EXPECT_EQ(User()->lastLevelUnlocked_Base, 45);
            EXPECT_EQ(User()->levelScore[3], 900);
            EXPECT_EQ(User()->powerups, (std::array<int32_t, 12>{1, 2, 3, 4, 5, 6, 7, 8, 3, 3, 3, 3}));
            EXPECT_EQ(User()->storedSfxEnabled, sfx);
            EXPECT_EQ(User()->storedMusicEnabled, music);
            EXPECT_TRUE(Debug::Contains("bytes after its last field"));
        } else {
            EXPECT_EQ(User()->fairyDust, 0);
            EXPECT_EQ(User()->levelScore[3], 0);
            EXPECT_TRUE(Debug::Contains("default data"));
        }
        EXPECT_EQ(ReadSave(), misread) << "reading never touches the file";
        User()->SaveToDisk();
        EXPECT_TRUE(Debug::Contains("was kept as"));
        EXPECT_EQ(I32At(ReadSave(), 0), 16);
        auto kept = Named("userdata.dat.damaged-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(Bytes(kept[0]), misread);
        User()->SaveToDisk();
        EXPECT_EQ(Named("userdata.dat.damaged-").size(), 1u) << "the file written since is not kept again";

        std::vector<uint8_t> mended = Bytes(kept[0]);
        PutI32(mended, 0, 16);
        WriteSave(mended);
        Relaunch();
        ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
        EXPECT_EQ(User()->fairyDust, 1234);
        EXPECT_EQ(User()->levelScore[3], 900);
        EXPECT_EQ(User()->levelEndlessSagaScore[5], 777);
    }
}

TEST_F(DamagedFiles, DamagedPreferencesAreKeptAsideBeforeTheFirstWrite) {
    for (const std::string text : {"{\"LastChapterPlayed\": 3", "[1, 2]", "\xff\xfe"}) {
        SCOPED_TRACE(text);
        for (const auto& k : Named("prefs.json.damaged-")) fs::remove(k);
        Touch("prefs.json", text);
        PlayerPrefs::Load();
        EXPECT_EQ(PlayerPrefs::GetInt("LastChapterPlayed", -1), -1);
        EXPECT_TRUE(PlayerPrefs::Save());
        const auto kept = Named("prefs.json.damaged-");
        ASSERT_EQ(kept.size(), 1u);
        const auto bytes = Bytes(kept[0]);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
        PlayerPrefs::SetInt("LastLevelPlayed", 4);
        PlayerPrefs::Load();
        EXPECT_EQ(PlayerPrefs::GetInt("LastLevelPlayed"), 4);
        EXPECT_EQ(Named("prefs.json.damaged-").size(), 1u);
    }
}

// A write killed halfway leaves its temporary file; opening the data folder clears those whose
// writer is gone and nothing else.
TEST_F(DamagedFiles, StaleTempFilesAreRemovedWhenTheDataFolderOpens) {
    const std::string self = std::to_string(::getpid());
    const char* gone[] = {".userdata.dat.tmp-999999999-3", ".prefs.json.tmp-999999998-0"};
    for (const char* name : gone) Touch(name);
    Touch(".userdata.dat.tmp-" + self + "-12");
    const char* kept[] = {".userdata.dat.tmp-1-0", "userdata.dat.tmp-999999999-3", ".notes.tmp-x-1", "keep.txt"};
    for (const char* name : kept) Touch(name);
    Relaunch();
    for (const char* name : gone) EXPECT_FALSE(fs::exists(dataDir / name)) << name;
    EXPECT_FALSE(fs::exists(dataDir / (".userdata.dat.tmp-" + self + "-12")));
    for (const char* name : kept) EXPECT_TRUE(fs::exists(dataDir / name)) << name;
}
