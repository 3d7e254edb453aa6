/*
 * Pins down the binary save file of UserData: where fields sit, what a round trip keeps, how older
 * versions are read and what happens to damaged or out-of-range data. A typical test builds an
 * image with FullImage or OldImage, edits its bytes, seals it again, relaunches, writes it to disk
 * and calls Load. Sealing has to follow the last edit, or the checksum test would reject the file
 * before the rule under test is reached. Reward flags belong to RewardManager but are stored in
 * the same file, so the rewards must be configured before Load.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <gtest/gtest.h>
#include "app/audio/AudioManager.h"
#include "engine/Debug.h"
#include "player/PlayerFixture.h"

namespace {
// The file holds one byte per chapter reward from offset 8896, so later offsets are written as a
// base plus C. The whole file is 17492 + 10 = 17502 bytes.
constexpr int C = 10;   // chapter rewards configured by the fixture

// Distinct values in every stored field, so a field read from the wrong place shows.
void FillEverything(UserData* u) {
    u->lastLevelUnlocked_Base = 123;
    for (int i = 0; i < UserData::MAX_LEVELS; ++i) {
        u->levelScore[i] = 1000 + i;
        // The differing remainders keep neighbouring arrays apart: level index 5 gets 1 star, 5
        // attempts, 0 fails and 2 endless stars.
        u->levelStars[i] = i % 4;
        u->levelAttempts[i] = i % 7;
        u->levelFails[i] = i % 5;
        u->levelEndlessSagaScore[i] = 5000 + i;
        u->levelEndlessSagaStars[i] = (i + 1) % 4;
    }
    for (int i = 0; i < UserData::MAX_TSY_LEVELS; ++i) u->tsyScore[i] = 300 + i;
    for (int i = 0; i < UserData::MAX_ANNIVERSARY_LEVELS; ++i) {
        u->levelAnniversaryScore[i] = 700 + i;
        u->levelAnniversaryStars[i] = 3 - i % 3;
    }
    // The last four entries repeat entry 2 because reading replaces them with that count. Other
    // numbers here would make the round trip differ.
    u->powerups = {1, 2, 3, 4, 5, 6, 7, 8, 3, 3, 3, 3};
    u->storedSfxEnabled = false;
    u->storedMusicEnabled = true;
    u->lastDayPlayed = 111111;
    u->currentLives = 555;   // full: no refill on reading
    u->lastLifeTime = 222222;
    u->giftedMoves = true;
    u->giftedTime = false;
    u->lastLoginPerDay = 333333;
    u->continousDaysLoggedIn = 4;
    u->fairyDust = 987;
    u->wheelStage = 2;
    u->firstHiddenLevel = 250;
    u->numWheelSpins = 17;
    for (int i = 0; i < UserData::FTUE_COUNT; ++i) u->wheelFTUEValues[i] = i % 3 == 0;
    u->store_tutorial1 = true;
    u->store_tutorial2 = false;
    u->loose_tutorial = true;
    u->fairyDustSpent = 55;
    u->lastFreeMovesSpinMoment = 444444;
    u->numLevelFails = 9;
    u->watchVideoForHeartPerSession = 1;
    u->watchVideoForHeartPerDay = 2;
    u->watchVideoForHeartPerDayLastDate = 555555;
    u->tsy_available = true;
    u->tsy_tutorial = false;
    u->tsy_power_tutorial = true;
    u->progress_gift_given = true;
    u->dynamic_sale_next_level = 40;
    u->dynamic_sale_stage = 2;
    u->dynamic_sale_timer = 666666;
    u->dynamic_sale_show_moment = 777777;
    u->chapterRewardLastLevel = 77;
    // Base progress is 123, too low for the carry-over into the second saga, so this value comes
    // back as stored.
    u->lastLevelUnlocked_Ball = 350;
    u->ballWasUnlocked = true;
    u->lastLevelUnlocked_Anniversary = 3;
    u->lastLevelUnlocked_EndlessSaga = 42;
    u->endlessSagaMapWasUnlocked = true;
    u->lastLevelType = true;
}

// Compares field by field so that a failure names the field, and EXPECT lets the rest be compared
// too. Reward flags are not part of UserData, so callers check them separately.
void ExpectSameStoredFields(const UserData& a, const UserData& b) {
    EXPECT_EQ(a.lastLevelUnlocked_Base, b.lastLevelUnlocked_Base);
    EXPECT_EQ(a.levelScore, b.levelScore);
    EXPECT_EQ(a.levelStars, b.levelStars);
    EXPECT_EQ(a.levelAttempts, b.levelAttempts);
    EXPECT_EQ(a.levelFails, b.levelFails);
    EXPECT_EQ(a.tsyScore, b.tsyScore);
    EXPECT_EQ(a.levelAnniversaryScore, b.levelAnniversaryScore);
    EXPECT_EQ(a.levelAnniversaryStars, b.levelAnniversaryStars);
    EXPECT_EQ(a.levelEndlessSagaScore, b.levelEndlessSagaScore);
    EXPECT_EQ(a.levelEndlessSagaStars, b.levelEndlessSagaStars);
    EXPECT_EQ(a.powerups, b.powerups);
    EXPECT_EQ(a.storedSfxEnabled, b.storedSfxEnabled);
    EXPECT_EQ(a.storedMusicEnabled, b.storedMusicEnabled);
    EXPECT_EQ(a.lastDayPlayed, b.lastDayPlayed);
    EXPECT_EQ(a.currentLives, b.currentLives);
    EXPECT_EQ(a.lastLifeTime, b.lastLifeTime);
    EXPECT_EQ(a.giftedMoves, b.giftedMoves);
    EXPECT_EQ(a.giftedTime, b.giftedTime);
    EXPECT_EQ(a.lastLoginPerDay, b.lastLoginPerDay);
    EXPECT_EQ(a.continousDaysLoggedIn, b.continousDaysLoggedIn);
    EXPECT_EQ(a.fairyDust, b.fairyDust);
    EXPECT_EQ(a.wheelStage, b.wheelStage);
    EXPECT_EQ(a.firstHiddenLevel, b.firstHiddenLevel);
    EXPECT_EQ(a.numWheelSpins, b.numWheelSpins);
    EXPECT_EQ(a.wheelFTUEValues, b.wheelFTUEValues);
    EXPECT_EQ(a.store_tutorial1, b.store_tutorial1);
    EXPECT_EQ(a.store_tutorial2, b.store_tutorial2);
    EXPECT_EQ(a.loose_tutorial, b.loose_tutorial);
    EXPECT_EQ(a.fairyDustSpent, b.fairyDustSpent);
    EXPECT_EQ(a.lastFreeMovesSpinMoment, b.lastFreeMovesSpinMoment);
    EXPECT_EQ(a.numLevelFails, b.numLevelFails);
    EXPECT_EQ(a.watchVideoForHeartPerSession, b.watchVideoForHeartPerSession);
    EXPECT_EQ(a.watchVideoForHeartPerDay, b.watchVideoForHeartPerDay);
    EXPECT_EQ(a.watchVideoForHeartPerDayLastDate, b.watchVideoForHeartPerDayLastDate);
    EXPECT_EQ(a.tsy_available, b.tsy_available);
    EXPECT_EQ(a.tsy_tutorial, b.tsy_tutorial);
    EXPECT_EQ(a.tsy_power_tutorial, b.tsy_power_tutorial);
    EXPECT_EQ(a.progress_gift_given, b.progress_gift_given);
    EXPECT_EQ(a.dynamic_sale_activated, b.dynamic_sale_activated);
    EXPECT_EQ(a.dynamic_sale_next_level, b.dynamic_sale_next_level);
    EXPECT_EQ(a.dynamic_sale_stage, b.dynamic_sale_stage);
    EXPECT_EQ(a.dynamic_sale_timer, b.dynamic_sale_timer);
    EXPECT_EQ(a.dynamic_sale_show_moment, b.dynamic_sale_show_moment);
    EXPECT_EQ(a.chapterRewardLastLevel, b.chapterRewardLastLevel);
    EXPECT_EQ(a.lastLevelUnlocked_Ball, b.lastLevelUnlocked_Ball);
    EXPECT_EQ(a.ballWasUnlocked, b.ballWasUnlocked);
    EXPECT_EQ(a.lastLevelUnlocked_Anniversary, b.lastLevelUnlocked_Anniversary);
    EXPECT_EQ(a.lastLevelUnlocked_EndlessSaga, b.lastLevelUnlocked_EndlessSaga);
    EXPECT_EQ(a.endlessSagaMapWasUnlocked, b.endlessSagaMapWasUnlocked);
    EXPECT_EQ(a.lastLevelType, b.lastLevelType);
}
}  // namespace

class SaveFile : public PlayerFixture {
protected:
    // A written file of the fixture's full data, as bytes.
    std::vector<uint8_t> FullImage() {
        // The load comes first because it sets default data and would wipe out anything filled in
        // before it.
        StartFresh();
        FillEverything(User());
        // One flag in either reward list is set, so a reader that starts a byte early or late
        // shows up. The file also stays on disk, which several tests rely on.
        Rewards()->Rewards[1].Unlocked = true;
        Rewards()->chapterRewards[3].Unlocked = true;
        User()->SaveToDisk();
        return ReadSave();
    }
};

// 0xCBF43926 is the well-known CRC-32 result for the text 123456789. The byte form is
// little-endian, lowest byte first, as the save file stores its integers.
TEST(Crc32Check, StandardCheckValueAndEdges) {
    const std::string digits = "123456789";
    std::vector<uint8_t> bytes(digits.begin(), digits.end());
    EXPECT_EQ(Crc32().ComputeChecksum(bytes, 0), 0xCBF43926u);
    EXPECT_EQ(Crc32().ComputeChecksumBytes(bytes, 0), (std::array<uint8_t, 4>{0x26, 0x39, 0xF4, 0xCB}));
    // An offset equal to the size leaves nothing to sum and gives 0, the same as empty input. The
    // save code depends on the offset, since its checksum covers the bytes from 8 on.
    EXPECT_EQ(Crc32().ComputeChecksum(bytes, 9), 0u);
    EXPECT_EQ(Crc32().ComputeChecksum({}, 0), 0u);
    // From an offset: the same as the CRC of the tail alone.
    std::vector<uint8_t> padded = {0xAA, 0xBB};
    padded.insert(padded.end(), bytes.begin(), bytes.end());
    EXPECT_EQ(Crc32().ComputeChecksum(padded, 2), 0xCBF43926u);
}

// The counts in the file fix where the next block begins, so a wrong count or element size moves
// everything behind it. The literal offsets below are the stored format: changing one means that
// existing files no longer read.
TEST_F(SaveFile, FreshWriteHasTheLayoutSizesAndCounts) {
    StartFresh();
    User()->SaveToDisk();
    auto b = ReadSave();
    ASSERT_EQ(b.size(), 17492u + C);
    // The header is 8 bytes: the version at 0 and the checksum at 4. The checksum leaves out both,
    // so it can be written after the rest is known.
    EXPECT_EQ(I32At(b, 0), 16);
    EXPECT_EQ(static_cast<uint32_t>(I32At(b, 4)), Crc32().ComputeChecksum(b, 8));
    EXPECT_EQ(I32At(b, 12), 710);
    // 710 levels of three 4-byte values start at 16, and 16 + 710 * 12 = 8536. There the next
    // count of 20 follows, and 8540 + 20 * 4 = 8620 holds the power-up count.
    EXPECT_EQ(I32At(b, 8536), 20);
    EXPECT_EQ(I32At(b, 8620), 12);
    EXPECT_EQ(I32At(b, 8688), 555);
    EXPECT_EQ(I64At(b, 8692), clockStart.ticks);   // lastLifeTime: now
    // Ten one-byte reward flags follow this count, from 8704 to 8713, which leaves the later
    // fields off 4-byte alignment. They must be read byte by byte and not through a cast pointer.
    EXPECT_EQ(I32At(b, 8700), 10);
    EXPECT_EQ(I32At(b, 8732), 1);                    // wheelStage
    EXPECT_EQ(I32At(b, 8744), 14);
    EXPECT_EQ(I32At(b, 8892), C);
    EXPECT_EQ(I32At(b, 8896 + C), -1);               // chapterRewardLastLevel of a new player
    // Five pairs of score and stars follow: 11756 + 5 * 8 = 11796, plus C, is where the endless
    // block starts.
    EXPECT_EQ(I32At(b, 11752 + C), 5);
    // 710 pairs from 11804 end at 11804 + 710 * 8 = 17484, plus C. Two more 4-byte flags then
    // complete the file.
    EXPECT_EQ(I32At(b, 11800 + C), 710);
}

TEST_F(SaveFile, FieldsSitAtTheirOffsets) {
    auto b = FullImage();
    ASSERT_EQ(b.size(), 17492u + C);
    EXPECT_EQ(I32At(b, 8), 123);
    // Score, stars and attempts are stored together per level and not as three arrays. Index 5
    // starts at 16 + 60 = 76.
    EXPECT_EQ(I32At(b, 16 + 12 * 5), 1005);            // level 5: score, stars, attempts
    EXPECT_EQ(I32At(b, 16 + 12 * 5 + 4), 1);
    EXPECT_EQ(I32At(b, 16 + 12 * 5 + 8), 5);
    EXPECT_EQ(I32At(b, 8540 + 4 * 3), 303);
    EXPECT_EQ(I32At(b, 8624 + 4 * 7), 8);
    // The sound switches take four bytes although they are booleans, while the reward and gift
    // flags below take one.
    EXPECT_EQ(I32At(b, 8672), 0);                       // sound effects off
    EXPECT_EQ(I32At(b, 8676), 1);
    EXPECT_EQ(I64At(b, 8680), 111111);
    EXPECT_EQ(I32At(b, 8688), 555);
    EXPECT_EQ(I64At(b, 8692), 222222);
    EXPECT_EQ(b[8704 + 0], 0);
    EXPECT_EQ(b[8704 + 1], 1);
    EXPECT_EQ(b[8714], 1);                              // giftedMoves
    EXPECT_EQ(b[8715], 0);
    EXPECT_EQ(I64At(b, 8716), 333333);
    EXPECT_EQ(I32At(b, 8728), 987);
    EXPECT_EQ(I32At(b, 8736), 250);
    EXPECT_EQ(I32At(b, 8748), 1);                       // FTUE 0
    EXPECT_EQ(I32At(b, 8812), 1);                       // loose_tutorial
    EXPECT_EQ(I32At(b, 8816), 55);
    EXPECT_EQ(I64At(b, 8820), 444444);
    EXPECT_EQ(I64At(b, 8840), 555555);
    EXPECT_EQ(I32At(b, 8868), 40);
    EXPECT_EQ(I64At(b, 8884), 777777);
    EXPECT_EQ(b[8896 + 3], 1);                          // chapter reward 3
    EXPECT_EQ(I32At(b, 8896 + C), 77);
    EXPECT_EQ(I32At(b, 8900 + C), 350);
    // Fails came later than the level triples and have an array of their own near the end: 8908 +
    // 10 + 16 = 8934.
    EXPECT_EQ(I32At(b, 8908 + C + 4 * 4), 4);           // levelFails[4]
    EXPECT_EQ(I32At(b, 11748 + C), 3);
    // The second anniversary pair, eight bytes after the first, holds score 700 + 1.
    EXPECT_EQ(I32At(b, 11756 + C + 8), 701);
    EXPECT_EQ(I32At(b, 11796 + C), 42);
    EXPECT_EQ(I32At(b, 11804 + C + 8 * 2), 5002);
    EXPECT_EQ(I32At(b, 17484 + C), 1);
    EXPECT_EQ(I32At(b, 17488 + C), 1);
}

TEST_F(SaveFile, WriteThenReadGivesEveryFieldBack) {
    FullImage();
    // A copy is needed because Relaunch puts a fresh object behind User(); a reference would
    // compare the loaded data with itself or point to a dead object.
    const UserData written = *User();
    Relaunch();
    ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
    ExpectSameStoredFields(written, *User());
    EXPECT_TRUE(Rewards()->Rewards[1].Unlocked);
    // The unset neighbour is checked as well, so a reader that sets too many flags fails.
    EXPECT_FALSE(Rewards()->Rewards[0].Unlocked);
    EXPECT_TRUE(Rewards()->chapterRewards[3].Unlocked);
    EXPECT_FALSE(Rewards()->chapterRewards[4].Unlocked);
    ASSERT_TRUE(AudioManager::HasInstance());   // the switches reach the audio manager
    EXPECT_FALSE(AudioManager::Instance()->sfxEnabled);
    EXPECT_TRUE(AudioManager::Instance()->musicEnabled);
}

// Entries 8 to 11 are written as they stand, 90 to 93, but reading fills them from entry 2. What
// the file holds for them has no effect.
TEST_F(SaveFile, CharacterPowerupsComeBackAsMibbetsCount) {
    StartFresh();
    User()->powerups = {1, 2, 30, 4, 5, 6, 7, 8, 90, 91, 92, 93};
    User()->SaveToDisk();
    Relaunch();
    ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
    EXPECT_EQ(User()->powerups, (std::array<int32_t, 12>{1, 2, 30, 4, 5, 6, 7, 8, 30, 30, 30, 30}));
}

TEST_F(SaveFile, DamagedFilesGiveDefaultDataWithALogLine) {
    auto good = FullImage();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* log;
    };
    // Flips one bit and leaves the checksum alone, so the stored sum no longer fits.
    auto flipped = [&](size_t offset) {
        auto b = good;
        b[offset] ^= 0x40;
        return b;
    };
    // A whole file (its checksum matches) holding a value no game writes.
    auto holding = [&](size_t offset, int32_t value) {
        auto b = good;
        PutI32(b, offset, value);
        Seal(b, 16);
        return b;
    };
    // Below 4 bytes the version itself cannot be read; from 4 to 7 the version is there but the
    // 8-byte header is not complete. Both must be caught before the checksum is looked at.
    std::vector<Case> cases = {
        {"3 bytes", {16, 0, 0}, "Not enough bytes to read version"},
        {"4 bytes", {16, 0, 0, 0}, "is too short"},
        {"7 bytes", {16, 0, 0, 0, 1, 2, 3}, "is too short"},
        {"flipped level score", flipped(20), "fails its checksum"},
        {"flipped last byte", flipped(good.size() - 1), "fails its checksum"},
        {"flipped checksum", flipped(5), "fails its checksum"},
        {"empty", {}, "Not enough bytes to read version"},
        {"711 levels", holding(12, 711), "a level count of 711, out of range"},
        {"-1 levels", holding(12, -1), "a level count of -1, out of range"},
        {"level 711 unlocked", holding(8, 711), "a last unlocked level of 711, out of range"},
        {"negative power-ups", holding(8624, -1), "for power-up 0, out of range"},
        {"two million power-ups", holding(8624 + 4 * 5, 2'000'000), "for power-up 5, out of range"},
        {"huge balance", holding(8728, 200'000'000), "a fairy-dust balance of 200000000, out of range"},
        {"huge debt", holding(8728, -200'000'000), "a fairy-dust balance of -200000000, out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game for this case, so that the default values below cannot be left over from
        // the case before.
        Relaunch();
        WriteSave(c.bytes);
        Debug::ClearLines();
        EXPECT_FALSE(User()->Load(UserData::LOCAL_SAVE_FILE));
        EXPECT_TRUE(Debug::Contains(c.log));
        // The good image held 987 dust, score 1005 at index 5 and reward 1 unlocked. Seeing the
        // defaults proves that a rejected file leaves no part of itself behind.
        EXPECT_EQ(User()->fairyDust, 0);
        EXPECT_EQ(User()->levelScore[5], 0);
        EXPECT_EQ(User()->currentLives, 555);
        EXPECT_FALSE(Rewards()->Rewards[1].Unlocked);
        // The damaged file stays until the next write replaces it.
        EXPECT_EQ(ReadSave(), c.bytes);
    }
}

// Load on a missing main file reports false, and the caller then asks for the backup by name.
// Later saves still go to the main file, so the backup keeps its 987 while the new file gets 988.
TEST_F(SaveFile, MissingFileFallsBackToTheBackupWhichIsNeverWritten) {
    FullImage();
    auto good = ReadSave();
    Storage::WriteAllAtomic(UserData::LOCAL_SAVE_FILE_BACKUP, good);
    Storage::Delete(UserData::LOCAL_SAVE_FILE);
    Relaunch();
    EXPECT_FALSE(User()->Load(UserData::LOCAL_SAVE_FILE));
    EXPECT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE_BACKUP));
    EXPECT_EQ(User()->fairyDust, 987);
    User()->AddFairyDust(1);
    EXPECT_EQ(*Storage::ReadAll(UserData::LOCAL_SAVE_FILE_BACKUP), good);
    EXPECT_EQ(I32At(ReadSave(), 8728), 988);
}

TEST_F(SaveFile, LaunchKeepsAnExistingFileUntilItHasBeenRead) {
    FullImage();
    const auto onDisk = ReadSave();
    Relaunch();
    // Start-up code that saves before the intro reads the file must not replace it.
    User()->Save();
    User()->AddFairyDust(5);
    User()->SetStoreTutorial1(false);
    EXPECT_EQ(ReadSave(), onDisk);
    ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
    // The 5 dust added before the load are gone, since reading replaces the value in memory. The
    // same call after the load reaches the disk: 987 + 5 = 992.
    EXPECT_EQ(User()->fairyDust, 987);
    User()->AddFairyDust(5);
    EXPECT_EQ(I32At(ReadSave(), 8728), 992);
}

TEST_F(SaveFile, Version15ReadsUpToLooseTutorialAndTheNextWriteIsWhole) {
    auto b = FullImage();
    b.resize(8816);   // versions 14 and 15 end after loose_tutorial
    Seal(b, 15);
    Relaunch();
    WriteSave(b);
    // These values are set before the load to show that a field absent from the file keeps what
    // memory holds.
    User()->fairyDustSpent = 12;
    User()->lastLevelUnlocked_Ball = 5;
    User()->lastLevelUnlocked_EndlessSaga = 9;
    ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
    EXPECT_EQ(User()->fairyDust, 987);
    EXPECT_TRUE(User()->loose_tutorial);
    EXPECT_EQ(User()->fairyDustSpent, 12);               // not in the file: kept
    EXPECT_EQ(User()->lastLevelUnlocked_EndlessSaga, 9);
    EXPECT_EQ(User()->saveVersion, 15);
    // Earned after reading the old file: must reach the next write, endless block included.
    User()->levelEndlessSagaScore[3] = 4321;
    // This setter writes the file, and with it the score set directly on the array above.
    User()->SetEndlessSagaMapUnlocked(true);
    // The old file is kept aside before that write.
    std::vector<std::filesystem::path> kept;
    // rfind with position 0 can match at the start alone, so this is a test for the name's prefix.
    // The rest of the name varies and is not checked.
    for (const auto& e : std::filesystem::directory_iterator(dataDir))
        if (e.path().filename().string().rfind("userdata.dat.damaged-", 0) == 0) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    // The copy must match byte for byte, still as version 15, so the old data can be recovered if
    // the conversion loses something.
    EXPECT_EQ(Storage::ReadAll(kept[0].filename().string()), b);
    auto next = ReadSave();
    ASSERT_EQ(next.size(), 17492u + C);
    EXPECT_EQ(I32At(next, 0), 16);
    // Index 3 of the endless pairs lies at 11804 + 10 + 24 = 11838, a part of the file that
    // version 15 did not have.
    EXPECT_EQ(I32At(next, 11804 + C + 8 * 3), 4321);
    EXPECT_EQ(I32At(next, 17484 + C), 1);
    Relaunch();
    ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
    EXPECT_EQ(User()->levelEndlessSagaScore[3], 4321);
    EXPECT_TRUE(User()->endlessSagaMapWasUnlocked);
}

TEST_F(SaveFile, Version16CutAfterTheAnniversaryPairsKeepsEndlessFieldsAbsent) {
    auto b = FullImage();
    // The cut falls right after the fifth anniversary pair, so the file is well formed but has no
    // endless block.
    b.resize(11796 + C);
    Seal(b, 16);
    Relaunch();
    WriteSave(b);
    User()->lastLevelUnlocked_EndlessSaga = 8;
    User()->levelEndlessSagaScore[0] = 99;
    ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
    EXPECT_EQ(User()->levelAnniversaryScore[4], 704);
    // The two kinds of missing data differ: the endless score array is cleared, so 99 becomes 0,
    // while the single value for the last endless level keeps its 8.
    EXPECT_EQ(User()->levelEndlessSagaScore[0], 0);
    EXPECT_EQ(User()->lastLevelUnlocked_EndlessSaga, 8);
    EXPECT_FALSE(User()->endlessSagaMapWasUnlocked);
    EXPECT_FALSE(User()->lastLevelType);
}

TEST_F(SaveFile, Version16CutMidFieldReadsWhatIsThere) {
    auto b = FullImage();
    // fairyDustSpent takes bytes 8816 to 8819 and the file ends after 8817. The two bytes present
    // must not be mixed into the value, so the 3 in memory stays.
    b.resize(8816 + 2);   // half of fairyDustSpent
    Seal(b, 16);
    Relaunch();
    WriteSave(b);
    User()->fairyDustSpent = 3;
    ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
    EXPECT_EQ(User()->fairyDust, 987);
    EXPECT_EQ(User()->fairyDustSpent, 3);
    // No chapter count in the file: the chapter reward level is the normal saga's furthest.
    EXPECT_EQ(User()->chapterRewardLastLevel, 123);
}

// The part up to the gift flags at 8714 and 8715 is required; after it a file may end early. The
// cuts fall before the level count, inside the level triples and inside the reward flags. Sealing
// lets the length check, and not the checksum, do the rejecting.
TEST_F(SaveFile, FileCutBeforeItsGiftFlagsGivesDefaultData) {
    auto b = FullImage();
    for (size_t cut : {size_t(12), size_t(5000), size_t(8712)}) {
        SCOPED_TRACE(cut);
        auto c = b;
        c.resize(cut);
        Seal(c, 16);
        Relaunch();
        WriteSave(c);
        Debug::ClearLines();
        EXPECT_FALSE(User()->Load(UserData::LOCAL_SAVE_FILE));
        EXPECT_TRUE(Debug::Contains("ends before"));
        EXPECT_EQ(User()->lastLevelUnlocked_Base, 0);   // not even the first fields are taken
        EXPECT_EQ(User()->levelScore[0], 0);
    }
}

TEST_F(SaveFile, ChapterFlagsAreMatchedByPosition) {
    // Twelve stored flags against ten configured rewards: the first ten apply, the rest is passed over.
    {
        Relaunch(12);
        StartFresh();
        // Alternating flags reveal a shift by one, which a row of equal flags would hide.
        for (int i = 0; i < 12; ++i) Rewards()->chapterRewards[i].Unlocked = i % 2 == 1;
        User()->chapterRewardLastLevel = 64;
        User()->lastLevelUnlocked_Ball = 333;
        User()->SaveToDisk();
        Relaunch(10);
        ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
        for (int i = 0; i < 10; ++i) EXPECT_EQ(Rewards()->chapterRewards[i].Unlocked, i % 2 == 1) << i;
        // These two fields follow the flags directly, so they come out right only if the two
        // surplus bytes are stepped over.
        EXPECT_EQ(User()->chapterRewardLastLevel, 64);
        EXPECT_EQ(User()->lastLevelUnlocked_Ball, 333);
        // The count in memory is the configured one and not the 12 from the file, so the next
        // write matches the rewards in use.
        EXPECT_EQ(User()->numChapterRewards, 10);
    }
    // Eight stored flags against ten: rewards 8 and 9 are cleared.
    {
        Relaunch(8);
        StartFresh();
        for (auto& r : Rewards()->chapterRewards) r.Unlocked = true;
        User()->lastLevelUnlocked_Ball = 320;
        User()->SaveToDisk();
        Relaunch(10);
        // Both are set before the load, otherwise a reader that leaves them untouched would pass
        // as well.
        Rewards()->chapterRewards[8].Unlocked = true;
        Rewards()->chapterRewards[9].Unlocked = true;
        ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
        for (int i = 0; i < 8; ++i) EXPECT_TRUE(Rewards()->chapterRewards[i].Unlocked) << i;
        EXPECT_FALSE(Rewards()->chapterRewards[8].Unlocked);
        EXPECT_FALSE(Rewards()->chapterRewards[9].Unlocked);
        EXPECT_EQ(User()->lastLevelUnlocked_Ball, 320);
    }
}

TEST_F(SaveFile, TwelveLevelRewardFlagsAgainstTenApplyTenAndKeepTheGiftFlagsInPlace) {
    auto b = FullImage();
    // Two more reward bytes after the ten: set, so a misplaced read of giftedMoves would show.
    PutI32(b, 8700, 12);
    b.insert(b.begin() + 8714, {1, 1});
    b[8714 + 2] = 0;   // giftedMoves, now the 13th byte after the count
    b[8714 + 3] = 1;   // giftedTime
    Seal(b, 16);
    Relaunch();
    WriteSave(b);
    ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
    EXPECT_TRUE(Rewards()->Rewards[1].Unlocked);
    // The full image had these two flags the other way round, and the inserted bytes are both 1. A
    // false here can come only from the shifted position 8716.
    EXPECT_FALSE(User()->giftedMoves);
    EXPECT_TRUE(User()->giftedTime);
    // Fields further on have moved by two bytes as well, so the reader must go on from where the
    // flags end and not from fixed offsets.
    EXPECT_EQ(User()->fairyDust, 987);
    EXPECT_EQ(User()->lastLevelUnlocked_EndlessSaga, 42);
}

TEST_F(SaveFile, OversizedStoredCountsAreClampedToTheArrays) {
    // A file whose companion, power-up and anniversary counts exceed our arrays.
    auto b = FullImage();
    // Inserts the values as little-endian integers and pushes the rest of the file back. It leaves
    // the count to the caller, who patches it in the line after.
    auto insertAt = [&](size_t at, std::vector<int32_t> values) {
        std::vector<uint8_t> extra;
        for (int32_t v : values) AppendI32(extra, v);
        b.insert(b.begin() + at, extra.begin(), extra.end());
    };
    // Back to front so earlier offsets stay right.
    insertAt(11796 + C, {9001, 9002, 9003, 9004});   // two extra anniversary pairs
    PutI32(b, 11752 + C, 7);
    insertAt(8672, {81, 82});                          // two extra power-ups
    // The count is patched before the next insertion at 8620, which moves it to 8628.
    PutI32(b, 8620, 14);
    insertAt(8620, {1234, 5678});                      // two extra companion scores
    PutI32(b, 8536, 22);
    Seal(b, 16);
    Relaunch();
    WriteSave(b);
    ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
    // The last entry that fits keeps its own value, 300 + 19, and the surplus scores are read past
    // without being stored.
    EXPECT_EQ(User()->tsyScore[19], 319);
    EXPECT_EQ(User()->powerups[7], 8);
    EXPECT_EQ(User()->levelAnniversaryScore[4], 704);
    EXPECT_EQ(User()->fairyDust, 987);                 // later fields still in place
    EXPECT_EQ(User()->lastLevelUnlocked_EndlessSaga, 42);
    EXPECT_EQ(User()->levelEndlessSagaScore[2], 5002);
    EXPECT_TRUE(User()->lastLevelType);
}

TEST_F(SaveFile, HugeOrNegativeCountsNeverReadPastTheEnd) {
    auto b = FullImage();
    // These four counts sit in the required part. With 0x7fffffff entries of 12 bytes, a 32-bit
    // size would overflow and could slip through a length check, and -5 could turn into a huge
    // unsigned number.
    for (size_t countAt : {size_t(12), size_t(8536), size_t(8620), size_t(8700)}) {
        for (int32_t count : {0x7fffffff, -5}) {
            SCOPED_TRACE(std::to_string(countAt) + " " + std::to_string(count));
            auto c = b;
            PutI32(c, countAt, count);
            Seal(c, 16);
            Relaunch();
            WriteSave(c);
            User()->Load(UserData::LOCAL_SAVE_FILE);   // whatever it decides, it must not crash
        }
    }
    // A huge chapter, anniversary or endless count in the tail is skipped over.
    for (size_t countAt : {size_t(8892), size_t(11752 + C), size_t(11800 + C)}) {
        auto c = b;
        PutI32(c, countAt, 0x7fffffff);
        Seal(c, 16);
        Relaunch();
        WriteSave(c);
        // In the tail a bad count does not spoil the file: Load succeeds, and the balance at 8728,
        // ahead of these counts, is kept.
        EXPECT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
        EXPECT_EQ(User()->fairyDust, 987);
    }
}

// Base progress of 400 lies beyond the first saga, so reading copies it to lastLevelUnlocked_Ball
// and marks that saga as unlocked, although the file said false.
TEST_F(SaveFile, FurtherThanTheFirstSagaCarriesOverToTheSecond) {
    StartFresh();
    User()->lastLevelUnlocked_Base = 400;
    User()->ballWasUnlocked = false;
    User()->SaveToDisk();
    Relaunch();
    ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
    EXPECT_EQ(User()->lastLevelUnlocked_Ball, 400);
    EXPECT_TRUE(User()->ballWasUnlocked);
}

TEST_F(SaveFile, ReadingRefillsLivesForTheTimeAway) {
    StartFresh();
    User()->currentLives = 550;
    // A life takes 1500 seconds, so 3100 seconds give two lives with 100 seconds left over: 550 +
    // 2 = 552.
    User()->lastLifeTime = clockStart.ticks - 3100 * TimeSpan::TicksPerSecond;
    User()->SaveToDisk();
    Relaunch();
    ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
    EXPECT_EQ(User()->currentLives, 552);
    EXPECT_EQ(I32At(ReadSave(), 8688), 552);   // the refill wrote the file
}

// A file with a good checksum may still carry values no game wrote; they are brought into
// range before the refill does any arithmetic with them.
TEST_F(SaveFile, OutOfRangeLivesAndMomentsAreClampedBeforeTheRefill) {
    const int64_t now = clockStart.ticks, s = TimeSpan::TicksPerSecond;
    struct Case {
        int32_t lives;
        int64_t lastLifeTime;
        int32_t livesAfter;
        int64_t lastLifeTimeAfter;
    };
    const int64_t kMin = std::numeric_limits<int64_t>::min(), kMax = std::numeric_limits<int64_t>::max();
    // Negative lives become 0 and then gain 2, and the last moment moves on by 3000 seconds,
    // leaving the 100 unused. A negative moment counts as very long ago and fills up to 555. A
    // future one is pulled back to now and gives nothing. 560 may stay above full, but the largest
    // integer is cut to 1000000.
    for (Case c : {Case{std::numeric_limits<int32_t>::min(), now - 3100 * s, 2, now - 100 * s},
                   Case{550, kMin, 555, now}, Case{550, -1, 555, now}, Case{550, kMax, 550, now},
                   Case{550, now + 86400 * s, 550, now}, Case{560, now, 560, now},
                   Case{std::numeric_limits<int32_t>::max(), now, 1'000'000, now}}) {
        SCOPED_TRACE(std::to_string(c.lives) + " lives, last life at " + std::to_string(c.lastLifeTime));
        Relaunch();
        StartFresh();
        User()->currentLives = c.lives;
        User()->lastLifeTime = c.lastLifeTime;
        // Subtracting this minimum from the current time would overflow a signed 64-bit value,
        // which is undefined in C++. It has to be raised to 0 before the days are counted.
        User()->lastLoginPerDay = kMin;
        User()->SaveToDisk();
        Relaunch();
        ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
        EXPECT_EQ(User()->currentLives, c.livesAfter);
        EXPECT_EQ(User()->lastLifeTime, c.lastLifeTimeAfter);
        EXPECT_EQ(User()->lastLoginPerDay, 0);
        EXPECT_GE(User()->TimeSinceLastLoginInDays(now), 0);
    }
}

namespace {
// Old layouts, written field by field: three levels, as an old build with fewer levels would.
std::vector<uint8_t> OldImage(int version, bool reward2Byte) {
    // Version 12 has no checksum and no reward count, and may leave out the byte for reward 2.
    // That makes 203 bytes for version 12 without that byte and 212 for version 13 with it.
    std::vector<uint8_t> b;
    PlayerFixture::AppendI32(b, version);
    if (version == 13) PlayerFixture::AppendI32(b, 0);   // checksum, sealed later
    PlayerFixture::AppendI32(b, 45);                      // lastLevelUnlocked_Base
    PlayerFixture::AppendI32(b, 3);
    for (int i = 0; i < 3; ++i) {
        PlayerFixture::AppendI32(b, 100 * (i + 1));
        PlayerFixture::AppendI32(b, i + 1);
        PlayerFixture::AppendI32(b, 7);
    }
    // Both versions carry 20 scores after this value, but only version 13 states the number. A
    // reader of version 12 must not take the -1 for a count.
    if (version == 12) PlayerFixture::AppendI32(b, -1);   // the skipped value
    else PlayerFixture::AppendI32(b, 20);
    for (int i = 0; i < 20; ++i) PlayerFixture::AppendI32(b, 50 + i);
    // Eight power-ups without a count in front; the later layout stores twelve with one.
    for (int i = 0; i < 8; ++i) PlayerFixture::AppendI32(b, i + 1);
    PlayerFixture::AppendI32(b, 1);   // sound effects
    PlayerFixture::AppendI32(b, 0);   // music
    PlayerFixture::AppendI64(b, 1234);
    PlayerFixture::AppendI32(b, 500);
    PlayerFixture::AppendI64(b, 5678);
    if (version == 13) PlayerFixture::AppendI32(b, 10);
    for (int i = 0; i < 10; ++i)
        if (i != 2 || reward2Byte) b.push_back(1);
    b.push_back(1);   // giftedMoves
    b.push_back(0);   // giftedTime
    return b;
}
}  // namespace

TEST_F(SaveFile, Version12IsReadWithoutRewardTwo) {
    Relaunch();
    WriteSave(OldImage(12, false));
    User()->levelAttempts[500] = 6;   // written in place: entries past the file's count stay
    ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
    EXPECT_EQ(User()->lastLevelUnlocked_Base, 45);
    // The file holds three levels with scores 100, 200 and 300, so index 2 is the last one it can
    // change.
    EXPECT_EQ(User()->levelScore[2], 300);
    EXPECT_EQ(User()->levelStars[1], 2);
    EXPECT_EQ(User()->levelAttempts[0], 7);
    EXPECT_EQ(User()->levelAttempts[500], 6);
    EXPECT_EQ(User()->tsyScore[19], 69);
    EXPECT_EQ(User()->powerups, (std::array<int32_t, 12>{1, 2, 3, 4, 5, 6, 7, 8, 3, 3, 3, 3}));
    EXPECT_TRUE(User()->storedSfxEnabled);
    EXPECT_FALSE(User()->storedMusicEnabled);
    EXPECT_EQ(User()->currentLives, 500);   // no refill for this version
    EXPECT_EQ(User()->lastLifeTime, 5678);
    // The file has no byte for reward 2, so the flags after it sit one place earlier. Reading ten
    // bytes would take giftedMoves for a reward.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Rewards()->Rewards[i].Unlocked, i != 2) << i;
    EXPECT_TRUE(User()->giftedMoves);
    EXPECT_FALSE(User()->giftedTime);
    EXPECT_EQ(User()->numRewards, 12);
    EXPECT_EQ(User()->saveVersion, 12);
    // The next write is the whole current layout; the old file, which has no checksum to
    // prove it whole, is kept aside first.
    User()->Save();
    EXPECT_EQ(ReadSave().size(), 17492u + C);
    EXPECT_EQ(I32At(ReadSave(), 0), 16);
    std::vector<std::filesystem::path> kept;
    for (const auto& e : std::filesystem::directory_iterator(dataDir))
        if (e.path().filename().string().rfind("userdata.dat.damaged-", 0) == 0) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(kept[0], std::ios::binary);
    // The file is opened as binary so that no platform translates line-end bytes, and the kept
    // copy is compared with a newly built image.
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), OldImage(12, false));
}

TEST_F(SaveFile, Version12And13CutShortGiveDefaultData) {
    for (int version : {12, 13}) {
        auto full = OldImage(version, version == 13);   // version 12 has no byte for reward 2
        // The cuts fall inside the second field, inside the level triples and one byte before the
        // end. Even with just giftedTime missing, nothing from the file may be taken.
        for (size_t cut : {size_t(6), size_t(30), full.size() - 1}) {
            SCOPED_TRACE(std::to_string(version) + " cut at " + std::to_string(cut));
            auto b = full;
            b.resize(cut);
            // Seal writes bytes 0 to 7 through at(), which throws on a vector that is too short,
            // so the 6-byte case goes in unsealed.
            if (version == 13 && b.size() > 8) Seal(b, 13);
            Relaunch();
            WriteSave(b);
            Debug::ClearLines();
            EXPECT_FALSE(User()->Load(UserData::LOCAL_SAVE_FILE));
            // The message depends on where the file ends, so the test asks just for some log line.
            EXPECT_FALSE(Debug::Lines().empty());
            EXPECT_EQ(User()->lastLevelUnlocked_Base, 0);
            EXPECT_EQ(User()->levelScore[0], 0);
            EXPECT_FALSE(Rewards()->Rewards[0].Unlocked);
        }
    }
}

TEST_F(SaveFile, Version13IsCheckedAndRead) {
    auto b = OldImage(13, true);
    Seal(b, 13);
    Relaunch();
    WriteSave(b);
    ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
    EXPECT_EQ(User()->levelScore[1], 200);
    EXPECT_EQ(User()->tsyScore[0], 50);
    EXPECT_EQ(User()->powerups[11], 3);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Rewards()->Rewards[i].Unlocked) << i;
    EXPECT_TRUE(User()->giftedMoves);
    EXPECT_EQ(User()->currentLives, 500);
    // The file lists 3 levels, but the number in memory stays at the map's 710, so the next write
    // covers the whole map.
    EXPECT_EQ(User()->numLevels, 710);

    // The changed byte lies in the first level's data, and the image is not sealed again, so the
    // checksum rejects it.
    b[20] ^= 1;
    Relaunch();
    WriteSave(b);
    EXPECT_FALSE(User()->Load(UserData::LOCAL_SAVE_FILE));
    EXPECT_EQ(User()->levelScore[1], 0);

    // Nothing follows the gift flags in this version; more bytes mean another layout.
    for (int version : {12, 13}) {
        auto longer = OldImage(version, version == 13);
        AppendI32(longer, 0);
        // Version 13 is sealed again so that the extra length is what gets it refused. Version 12
        // has no checksum, and its exact length is the check that catches this.
        if (version == 13) Seal(longer, 13);
        Relaunch();
        WriteSave(longer);
        Debug::ClearLines();
        EXPECT_FALSE(User()->Load(UserData::LOCAL_SAVE_FILE)) << version;
        EXPECT_TRUE(Debug::Contains("4 bytes after its last field")) << version;
        EXPECT_EQ(User()->levelScore[1], 0) << version;
    }
}
