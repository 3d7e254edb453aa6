/*
 * Checks file storage, and the preferences kept on top of it, against a real folder on disk. The
 * fixture points Storage at a folder inside a fresh scratch folder, where PlayerPrefs keeps
 * prefs.json. PlayerPrefs also holds its values in memory: Reset drops those and leaves the file,
 * so Reset followed by Load or a getter plays the part of a restart. Folder, preferences and log
 * are shared by the whole process, so the fixture clears them before a test and puts the old
 * folder back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Storage.h"
#include "ScratchFolder.h"

namespace fs = std::filesystem;

namespace {
// Lists all that lies below dir, folders included, as relative paths. The iterator promises no
// order, so the names are sorted; tests compare whole lists and count on "prefs.json" coming
// before longer names that start with it.
std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.push_back(fs::relative(e.path(), dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is empty when no scratch folder could be made. Going on would turn "data" into
        // a relative path and write into the working folder.
        ASSERT_FALSE(scratch.Path().empty());
        previousFolder = Storage::DataFolder();
        Storage::SetDataFolder((scratch.Path() / "data").string());
        // Comes after the folder change, so values read from the previous folder are gone and the
        // next read uses the new one.
        PlayerPrefs::Reset();
        Debug::ClearLines();
    }
    void TearDown() override {
        PlayerPrefs::Reset();
        Storage::SetDataFolder(previousFolder);
    }
    fs::path Data() const { return scratch.Path() / "data"; }

    // Destroyed with the fixture object, after TearDown, so Storage has already let go of the
    // folder when it is removed.
    ScratchFolder scratch;
    std::string previousFolder;
};
}  // namespace

TEST_F(StorageTest, AtomicWriteRoundTripsAndLeavesNoTempFile) {
    // The folder exists before the first write: setting it was enough to create it.
    EXPECT_TRUE(fs::is_directory(Data()));
    // Zero bytes, 0xFF and a newline would show a path that treats the data as a C string or as
    // text.
    std::vector<uint8_t> bytes = {0, 1, 2, 0xFF, 0, 'x', '\n'};
    ASSERT_TRUE(Storage::WriteAllAtomic("userdata.dat", bytes));
    EXPECT_TRUE(Storage::Exists("userdata.dat"));
    EXPECT_EQ(Storage::ReadAll("userdata.dat"), bytes);

    // A shorter rewrite replaces the whole file, not just its start.
    ASSERT_TRUE(Storage::WriteAllAtomic("userdata.dat", std::string("ab")));
    EXPECT_EQ(Storage::ReadAll("userdata.dat"), (std::vector<uint8_t>{'a', 'b'}));
    ASSERT_TRUE(Storage::WriteAllAtomic("empty.dat", std::vector<uint8_t>{}));
    // An empty file reads as an empty vector, which differs from the nullopt of a missing file.
    EXPECT_EQ(Storage::ReadAll("empty.dat"), std::vector<uint8_t>{});

    // A temp file left under another name would appear in this list.
    EXPECT_EQ(FilesIn(Data()), (std::vector<std::string>{"empty.dat", "userdata.dat"}));
    EXPECT_EQ(Storage::PathOf("userdata.dat"), (Data() / "userdata.dat").string());
}

TEST_F(StorageTest, DeleteAndMissingFiles) {
    EXPECT_FALSE(Storage::Exists("none.dat"));
    EXPECT_EQ(Storage::ReadAll("none.dat"), std::nullopt);
    EXPECT_FALSE(Storage::Delete("none.dat"));

    ASSERT_TRUE(Storage::WriteAllAtomic("a.dat", std::string("1")));
    EXPECT_TRUE(Storage::Delete("a.dat"));
    EXPECT_FALSE(Storage::Exists("a.dat"));
    // A missing file is an ordinary answer here: the calls above return false or nullopt without
    // logging.
    EXPECT_FALSE(Debug::Contains("Storage:"));
}

TEST_F(StorageTest, FailedWriteKeepsOldFileAndCleansUp) {
    // A folder where the file should go makes the final rename fail.
    fs::create_directories(Data() / "blocked.dat");
    EXPECT_FALSE(Storage::WriteAllAtomic("blocked.dat", std::string("new")));
    EXPECT_TRUE(Debug::Contains("cannot replace"));
    // The blocking folder is untouched and the new content, written before the rename, is not left
    // lying beside it.
    EXPECT_EQ(FilesIn(Data()), std::vector<std::string>{"blocked.dat"});
}

TEST_F(StorageTest, RefusesNamesOutsideTheDataFolder) {
    // The second name begins like a plain subfolder, but its two steps up end one level above the
    // data folder, so a look at the first characters alone would not catch it. An empty name
    // stands for no file.
    for (const char* name : {"../escape.dat", "sub/../../escape.dat", "/tmp/escape.dat", ""}) {
        SCOPED_TRACE(name);
        Debug::ClearLines();
        EXPECT_FALSE(Storage::WriteAllAtomic(name, std::string("x")));
        EXPECT_TRUE(Debug::Contains("refused file name"));
        EXPECT_FALSE(Storage::Exists(name));
        EXPECT_FALSE(Storage::Delete(name));
    }
    // The data folder's parent is the scratch folder, so this is where both relative names would
    // have landed.
    EXPECT_FALSE(fs::exists(scratch.Path() / "escape.dat"));
    // A plain subfolder is fine and is made on demand.
    EXPECT_TRUE(Storage::WriteAllAtomic("cloud/backup.dat", std::string("x")));
    EXPECT_TRUE(Storage::Exists("cloud/backup.dat"));
}

TEST_F(StorageTest, NoDataFolderMeansNoWrites) {
    Storage::SetDataFolder("");
    EXPECT_FALSE(Storage::WriteAllAtomic("a.dat", std::string("x")));
    EXPECT_TRUE(Debug::Contains("no data folder"));
    // Without a folder the bare name would resolve against the working folder, so that is where a
    // stray file would be.
    EXPECT_FALSE(fs::exists("a.dat"));
}

TEST(StorageDefaultFolder, FollowsXdgThenHome) {
    // Copies the value, because a later setenv may invalidate the pointer from getenv. nullopt
    // keeps "not set" apart from "set to an empty string".
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) ::setenv(name, v->c_str(), 1); else ::unsetenv(name);
    };
    // Taken before the first change. The checks that follow are EXPECT_EQ, which go on after a
    // failure, so the restoring at the end is still reached.
    auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");

    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(Storage::DefaultDataFolder("glimrise"), "/data/xdg/glimrise");
    ::setenv("XDG_DATA_HOME", "relative/xdg", 1);  // ignored, as the XDG rules say
    EXPECT_EQ(Storage::DefaultDataFolder("glimrise"), "/home/player/.local/share/glimrise");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Storage::DefaultDataFolder("glimrise"), "/home/player/.local/share/glimrise");

    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

TEST_F(StorageTest, PrefsPersistAcrossReload) {
    PlayerPrefs::SetString("name", "Ada \"the\" player");
    PlayerPrefs::SetInt("level", 42);
    // Both ends of the int range must come back exactly, which a detour through float would not
    // manage.
    PlayerPrefs::SetInt("low", INT_MIN);
    PlayerPrefs::SetInt("high", INT_MAX);
    // 0.1f has no short exact form, yet it is compared for equality below, so the file needs
    // enough digits to give back the same float.
    PlayerPrefs::SetFloat("volume", 0.1f);
    // A whole number must still come back as a float and not turn into an int on the way through
    // the file.
    PlayerPrefs::SetFloat("whole", 2.0f);
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    // The setters have written the file by themselves; no save call came before this.
    EXPECT_TRUE(fs::exists(Data() / "prefs.json"));

    PlayerPrefs::Reset();
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada \"the\" player");
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 42);
    EXPECT_EQ(PlayerPrefs::GetInt("low"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("high"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 2.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));

    // Another type, or no key, answers the default.
    EXPECT_EQ(PlayerPrefs::GetInt("name", 7), 7);
    // Types are not converted, not even int to float: "level" holds 42, but the answer is the
    // default 1.5.
    EXPECT_EQ(PlayerPrefs::GetFloat("level", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("whole", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("level", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(FilesIn(Data()), std::vector<std::string>{"prefs.json"});

    PlayerPrefs::DeleteAll();
    // With memory dropped, a key that DeleteAll had left in the file would turn up again in
    // HasKey.
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

TEST_F(StorageTest, SetAfterResetKeepsKeysOnDisk) {
    // Writing before an explicit Load must not replace the file with just the new key.
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Reset();
    // Memory is empty at this point, so the set has to read the file first; otherwise it would
    // write "b" alone and lose "a".
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::Reset();
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
}

TEST_F(StorageTest, DamagedPrefsFileIsLoggedAndEmpty) {
    // A file cut short, plain text, JSON that is not an object, and an empty file all count as
    // damaged.
    for (const char* text : {"{\"a\": 1", "not json at all", "[1, 2, 3]", "\"just a string\"", ""}) {
        SCOPED_TRACE(text);
        scratch.Put("data/prefs.json", text);
        PlayerPrefs::Reset();
        Debug::ClearLines();
        PlayerPrefs::Load();
        EXPECT_TRUE(Debug::Contains("prefs.json is damaged"));
        // The first text held "a": 1 before it broke off, so this also shows that no half-read
        // value is kept.
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_EQ(PlayerPrefs::GetInt("a", 5), 5);
    }
    // The next change writes a sound file again.
    PlayerPrefs::SetInt("a", 3);
    PlayerPrefs::Reset();
    Debug::ClearLines();
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
    EXPECT_FALSE(Debug::Contains("damaged"));
}

// A file the game could not have written: refused before the parser can recurse or the
// writer can grow it, kept aside as it is, and replaced by a small compact file.
TEST_F(StorageTest, PrefsNestedDeepOrFollowedByBytesAreRefusedAndKeptAside) {
    // A depth of 2 gives {"LastLevelPlayed": [[]]}: balanced and valid JSON, so only the nesting
    // can be the reason to refuse it.
    const auto nested = [](size_t depth) {
        return "{\"LastLevelPlayed\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    // The second text has a zero byte inside, so its length is passed along: 22 bytes of JSON,
    // numbered 0 to 21, then the zero byte and six more make 29. The first stray byte is therefore
    // number 22.
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {"{\"LastLevelPlayed\": 2} x", "expected end of input"},
        {std::string("{\"LastLevelPlayed\": 2}\0\"more\"", 29), "stray bytes after the JSON value, from byte 22"},
        {"{\"LastLevelPlayed\": {\"a\": 1}}", "nested deeper than the game writes"},
        {nested(3000), "nested deeper than the game writes"},
        {nested(100000), "nested deeper than the game writes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Files set aside in an earlier case would upset the count of two below. The list is
        // complete before the first removal, so no iterator runs over a changing folder.
        for (const auto& name : FilesIn(Data())) fs::remove(Data() / name);
        scratch.Put("data/prefs.json", c.text);
        PlayerPrefs::Reset();
        Debug::ClearLines();
        PlayerPrefs::Load();
        EXPECT_TRUE(Debug::Contains("prefs.json is damaged ("));
        EXPECT_TRUE(Debug::Contains(c.why));
        EXPECT_EQ(PlayerPrefs::GetInt("LastLevelPlayed", -1), -1);

        PlayerPrefs::SetInt("LastLevelPlayed", 4);
        const auto files = FilesIn(Data());
        // Must hold before files[1] is used. The sort puts "prefs.json" first, as it is the
        // beginning of the other name.
        ASSERT_EQ(files.size(), 2u);
        ASSERT_EQ(files[1].rfind("prefs.json.damaged-", 0), 0u) << files[1];
        // Compared byte for byte, including the zero byte, so the refused file was moved or copied
        // without being rewritten.
        EXPECT_EQ(Storage::ReadAll(files[1]), std::vector<uint8_t>(c.text.begin(), c.text.end()));
        const auto written = Storage::ReadAll("prefs.json");
        ASSERT_TRUE(written);
        EXPECT_EQ(std::string(written->begin(), written->end()), "{\"LastLevelPlayed\":4}\n");
    }
}

// A preferences file far larger than the game writes is not read at all (nor written back at
// every change): refused, kept aside as it is, and replaced by a small file. One just under the
// bound still reads.
TEST_F(StorageTest, PrefsLargerThanTheBoundAreRefusedUnreadAndKeptAside) {
    // Pads a valid object to exactly the wanted length: head and tail take 33 bytes, so 1048576
    // gets 1048543 letters. A size below 33 would wrap around in the subtraction.
    const auto fileOf = [](size_t bytes) {
        const std::string head = "{\"LastLevelPlayed\": 3, \"pad\": \"", tail = "\"}";
        return head + std::string(bytes - head.size() - tail.size(), 'a') + tail;
    };
    // The bound itself, one byte above it, and far above it.
    for (const size_t size : {size_t{1} << 20, (size_t{1} << 20) + 1, size_t{50} << 20}) {
        SCOPED_TRACE(size);
        const bool refused = size > (size_t{1} << 20);
        for (const auto& name : FilesIn(Data())) fs::remove(Data() / name);
        const std::string text = fileOf(size);
        scratch.Put("data/prefs.json", text);
        PlayerPrefs::Reset();
        Debug::ClearLines();
        PlayerPrefs::Load();
        // Works in both directions: for the accepted size the line must be absent.
        EXPECT_EQ(Debug::Contains("prefs.json is damaged (larger than 1 MB: " + std::to_string(size) + " bytes)"), refused);
        EXPECT_EQ(PlayerPrefs::GetInt("LastLevelPlayed", -1), refused ? -1 : 3);
        if (!refused) continue;
        PlayerPrefs::SetInt("LastLevelPlayed", 4);
        const auto files = FilesIn(Data());
        ASSERT_EQ(files.size(), 2u);
        ASSERT_EQ(files[1].rfind("prefs.json.damaged-", 0), 0u) << files[1];
        EXPECT_EQ(fs::file_size(Data() / files[1]), size);
        // 22 bytes in all, so the "pad" text was not carried over into the new file.
        EXPECT_EQ(fs::file_size(Data() / "prefs.json"), std::string("{\"LastLevelPlayed\":4}\n").size());
    }
}

TEST_F(StorageTest, PrefsFollowTheDataFolder) {
    PlayerPrefs::SetString("k", "first");
    Storage::SetDataFolder((scratch.Path() / "other").string());
    // Drops the first folder's values from memory; the next call then looks in the new folder,
    // which has no preferences yet.
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    PlayerPrefs::SetString("k", "second");
    Storage::SetDataFolder(Data().string());
    PlayerPrefs::Reset();
    // Still "first", because the second value went to the other folder's file.
    EXPECT_EQ(PlayerPrefs::GetString("k"), "first");
}

TEST(DebugLog, KeepsLinesForTests) {
    // Lines are kept for Lines and Contains even while the log is quiet.
    Debug::SetQuiet(true);
    Debug::ClearLines();
    Debug::Log("plain line");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    Debug::SetQuiet(false);
    EXPECT_EQ(Debug::Lines(), (std::vector<std::string>{"plain line", "careful", "broken"}));
    // Matches any part of a line: "reful" is found in "careful".
    EXPECT_TRUE(Debug::Contains("reful"));
    EXPECT_FALSE(Debug::Contains("absent"));
    Debug::ClearLines();
    EXPECT_TRUE(Debug::Lines().empty());
}
