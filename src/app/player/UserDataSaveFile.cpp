// UserData's save file: the version-16 writer and the readers of versions 12 to 16.
#include <algorithm>
#include <optional>
#include "app/audio/AudioManager.h"
#include "app/player/Crc32.h"
#include "app/player/SaveFailureNotice.h"
#include "app/player/UserData.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Storage.h"
#include "store/RewardManager.h"

// Little-endian reads bounded by the bytes present: a read past the end yields 0 and marks the
// reader short, so a damaged file can never make us read outside the buffer.
class UserData::Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    size_t Left() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }
    bool Has(size_t n) const { return Left() >= n; }
    bool Short() const { return short_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    void Skip(size_t n) {
        if (!Has(n)) short_ = true;
        pos_ += std::min(n, Left());
    }
    uint64_t Bytes(size_t n) {
        if (!Has(n)) {
            short_ = true;
            pos_ = bytes_.size();
            return 0;
        }
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Bytes(4))); }
    uint32_t U32() { return static_cast<uint32_t>(Bytes(4)); }
    int64_t I64() { return static_cast<int64_t>(Bytes(8)); }
    bool Flag32() { return I32() != 0; }
    bool Flag8() { return Bytes(1) != 0; }
    // Reads only when the bytes are there; otherwise the value and the position stay.
    bool TryI32(int32_t& out) {
        if (!Has(4)) return false;
        out = I32();
        return true;
    }
    bool TryI64(int64_t& out) {
        if (!Has(8)) return false;
        out = I64();
        return true;
    }
    bool TryFlag32(bool& out) {
        if (!Has(4)) return false;
        out = Flag32();
        return true;
    }
    bool TryFlag8(bool& out) {
        if (!Has(1)) return false;
        out = Flag8();
        return true;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t pos_ = 0;
    bool short_ = false;
};

namespace {
class Writer {
public:
    std::vector<uint8_t> bytes;
    void I32(int32_t v) { Put(static_cast<uint32_t>(v), 4); }
    void I64(int64_t v) { Put(static_cast<uint64_t>(v), 8); }
    void Flag32(bool v) { I32(v ? 1 : 0); }
    void Flag8(bool v) { bytes.push_back(v ? 1 : 0); }

private:
    void Put(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
};

// A stored count, clamped to what can be real: never negative, never more than the bytes left.
int32_t CountFrom(int32_t stored, size_t bytesLeft, size_t bytesPerEntry) {
    if (stored <= 0) return 0;
    const size_t fit = bytesLeft / bytesPerEntry;
    return static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(stored), fit));
}
}  // namespace

// What a read gives the reward tables and the audio switches; applied only once the whole file
// has been accepted, so a refused file leaves them alone. Unset entries keep their values.
struct UserData::Pending {
    std::vector<std::optional<bool>> levelRewards;
    std::vector<std::optional<bool>> chapterRewards;
    std::optional<bool> sfx, music;
};

namespace {
// Far past anything the game grants or sells; a stored value beyond is no value it wrote.
constexpr int32_t kMostPowerupsHeld = 1'000'000;
constexpr int32_t kMostFairyDust = 100'000'000;
constexpr int32_t kMostLivesHeld = 1'000'000;
}  // namespace

std::string UserData::GetFullPath(const std::string& filename) { return Storage::DataFolder() + "/" + filename; }

void UserData::Save(bool) { SaveToDisk(); }

void UserData::SaveToDisk() {
    if (saveHold_ > 0) {
        savePending_ = true;
        return;
    }
    SaveLocal(LOCAL_SAVE_FILE);
}

void UserData::HoldSaves(bool hold) {
    if (hold) {
        ++saveHold_;
        return;
    }
    if (saveHold_ > 0 && --saveHold_ == 0 && savePending_) {
        savePending_ = false;
        SaveLocal(LOCAL_SAVE_FILE);
    }
}

std::vector<uint8_t> UserData::BuildSaveImage() {
    RewardManager* rewards = RewardManager::Instance();
    numLevels = MAX_LEVELS;
    Writer w;
    w.I32(SAVE_VERSION);
    w.I32(0);   // checksum, filled in below
    w.I32(lastLevelUnlocked_Base);
    w.I32(numLevels);
    for (int32_t i = 0; i < numLevels; ++i) {
        w.I32(levelScore[i]);
        w.I32(levelStars[i]);
        w.I32(levelAttempts[i]);
    }
    numTSYLevels = std::clamp(numTSYLevels, 0, MAX_TSY_LEVELS);
    w.I32(numTSYLevels);
    for (int32_t i = 0; i < numTSYLevels; ++i) w.I32(tsyScore[i]);
    w.I32(POWERUP_COUNT);
    for (int32_t v : powerups) w.I32(v);
    if (AudioManager::HasInstance()) {
        AudioManager* audio = AudioManager::Instance();
        storedSfxEnabled = audio->sfxEnabled;
        storedMusicEnabled = audio->musicEnabled;
    }
    w.Flag32(storedSfxEnabled);
    w.Flag32(storedMusicEnabled);
    w.I64(lastDayPlayed);
    w.I32(currentLives);
    w.I64(lastLifeTime);

    const int32_t r = static_cast<int32_t>(rewards->Rewards.size());
    if (numRewards != r) {
        numRewards = r;
        rewardUnlockStatus.assign(r, false);
        for (int32_t i = 0; i < r; ++i) rewardUnlockStatus[i] = rewards->Rewards[i].Unlocked;
    }
    w.I32(r);
    for (const auto& reward : rewards->Rewards) w.Flag8(reward.Unlocked);
    w.Flag8(giftedMoves);
    w.Flag8(giftedTime);
    w.I64(lastLoginPerDay);
    w.I32(continousDaysLoggedIn);
    w.I32(static_cast<int32_t>(std::min<int64_t>(int64_t{fairyDust} + fairyDustOwed_, INT32_MAX)));
    w.I32(wheelStage);
    w.I32(firstHiddenLevel);
    w.I32(numWheelSpins);
    w.I32(FTUE_COUNT);
    for (bool v : wheelFTUEValues) w.Flag32(v);
    w.Flag32(store_tutorial1);
    w.Flag32(store_tutorial2);
    w.Flag32(loose_tutorial);
    w.I32(fairyDustSpent);
    w.I64(lastFreeMovesSpinMoment);
    w.I32(numLevelFails);
    w.I32(watchVideoForHeartPerSession);
    w.I32(watchVideoForHeartPerDay);
    w.I64(watchVideoForHeartPerDayLastDate);
    w.Flag32(tsy_available);
    w.Flag32(tsy_tutorial);
    w.Flag32(tsy_power_tutorial);
    w.Flag32(progress_gift_given);
    w.Flag32(dynamic_sale_activated);
    w.I32(dynamic_sale_next_level);
    w.I32(dynamic_sale_stage);
    w.I64(dynamic_sale_timer);
    w.I64(dynamic_sale_show_moment);

    const int32_t c = static_cast<int32_t>(rewards->chapterRewards.size());
    if (numChapterRewards != c) {
        numChapterRewards = c;
        chapterRewardUnlockStatus.assign(c, false);
        for (int32_t i = 0; i < c; ++i) chapterRewardUnlockStatus[i] = rewards->chapterRewards[i].Unlocked;
    }
    w.I32(c);
    for (const auto& reward : rewards->chapterRewards) w.Flag8(reward.Unlocked);
    w.I32(chapterRewardLastLevel);
    w.I32(lastLevelUnlocked_Ball);
    w.Flag32(ballWasUnlocked);
    for (int32_t i = 0; i < numLevels; ++i) w.I32(levelFails[i]);
    w.I32(lastLevelUnlocked_Anniversary);
    w.I32(MAX_ANNIVERSARY_LEVELS);
    for (int32_t i = 0; i < MAX_ANNIVERSARY_LEVELS; ++i) {
        w.I32(levelAnniversaryScore[i]);
        w.I32(levelAnniversaryStars[i]);
    }
    // The endless block is always written, also after reading an older file: whatever this run
    // earned there must reach the file.
    w.I32(lastLevelUnlocked_EndlessSaga);
    w.I32(MAX_ENDLESSSAGA_LEVELS);
    for (int32_t i = 0; i < MAX_ENDLESSSAGA_LEVELS; ++i) {
        w.I32(levelEndlessSagaScore[i]);
        w.I32(levelEndlessSagaStars[i]);
    }
    w.Flag32(endlessSagaMapWasUnlocked);
    w.Flag32(lastLevelType);

    const auto crc = Crc32().ComputeChecksumBytes(w.bytes, 8);
    std::copy(crc.begin(), crc.end(), w.bytes.begin() + 4);
    return std::move(w.bytes);
}

void UserData::SaveLocal(const std::string& path) {
    // Until this run has read the save file, the data in memory is only defaults; writing it
    // would replace the player's progress.
    if (!loadedThisRun_) {
        if (!saveSkipLogged_) {
            saveSkipLogged_ = true;
            Debug::Log("[UserData] save skipped: " + path + " has not been read yet");
        }
        return;
    }
    // A file that failed to read (or could not prove itself whole) may be the player's only
    // copy of their progress: keep it aside before writing over it.
    if (auto found = keepAsideFiles_.find(path); found != keepAsideFiles_.end()) {
        std::string tag = Clock::Now().ToIsoString();
        std::replace(tag.begin(), tag.end(), ' ', '-');
        tag.erase(std::remove(tag.begin(), tag.end(), ':'), tag.end());
        if (auto kept = Storage::KeepAside(path, tag)) {
            Debug::LogWarning("[UserData] the " + found->second + " " + Storage::PathOf(path) + " was kept as " + *kept);
            keepAsideFiles_.erase(path);
        } else if (Storage::Exists(path)) {
            SaveFailureNotice::Report(path);
            return;
        } else {
            keepAsideFiles_.erase(path);
        }
    }
    if (!Storage::WriteAllAtomic(path, BuildSaveImage())) SaveFailureNotice::Report(path);
    ++saveCount;
}

// ---------------------------------------------------------------- reading

bool UserData::Load(const std::string& saveFileName) {
    // Whatever the outcome, this run has now looked at its file; saves may follow.
    loadedThisRun_ = true;
    if (!Storage::Exists(saveFileName)) {
        Debug::Log("[UserData] no save file " + saveFileName + ": default data");
        Reset();
        return false;
    }
    auto bytes = Storage::ReadAll(saveFileName);
    if (!bytes) {
        Debug::LogError("[UserData] cannot read " + saveFileName + ": default data");
        keepAsideFiles_[saveFileName] = "damaged";
        Reset();
        return false;
    }
    // Read into a copy: a file refused halfway must leave no field half-changed.
    UserData read(*this);
    Pending pending;
    const ReadKind kind = read.ReadImage(*bytes, saveFileName, pending, false);
    if (kind == ReadKind::Refused) {
        keepAsideFiles_[saveFileName] = "damaged";
        Reset();
        return false;
    }
    // The copy carries the set as it was before this read.
    read.keepAsideFiles_ = keepAsideFiles_;
    read.keepAsideFiles_.erase(saveFileName);
    // The checksum does not cover the version field: a newer file whose version was damaged into
    // an older one passes it and is read with the older layout, which drops (or, where the
    // checks miss it, misreads) what the newer one held. A file of any other version is kept
    // aside before the first write over it, so nothing it held is lost.
    if (read.saveVersion != SAVE_VERSION)
        read.keepAsideFiles_[saveFileName] = "version-" + std::to_string(read.saveVersion);
    // Dust owed before this read is in the file already.
    read.fairyDustOwed_ = 0;
    *this = read;
    ApplyPending(pending);
    if (kind == ReadKind::Current) {
        CheckBallSituation(lastLevelUnlocked_Base);
        UpdateLives();
    }
    if (kind != ReadKind::Version12) {
        numLevels = MAX_LEVELS;
        numTSYLevels = MAX_TSY_LEVELS;
    }
    return true;
}

void UserData::ApplyPending(const Pending& pending) {
    RewardManager* rewards = RewardManager::Instance();
    for (size_t i = 0; i < pending.levelRewards.size() && i < rewards->Rewards.size(); ++i)
        if (pending.levelRewards[i]) rewards->Rewards[i].Unlocked = *pending.levelRewards[i];
    for (size_t i = 0; i < pending.chapterRewards.size() && i < rewards->chapterRewards.size(); ++i)
        if (pending.chapterRewards[i]) rewards->chapterRewards[i].Unlocked = *pending.chapterRewards[i];
    if (pending.sfx) storedSfxEnabled = *pending.sfx;
    if (pending.music) storedMusicEnabled = *pending.music;
    if (pending.sfx || pending.music) {
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->sfxEnabled = storedSfxEnabled;
            audio->MusicEnabled(storedMusicEnabled);   // starts or stops the music
        }
    }
}

UserData::ReadKind UserData::ReadImage(const std::vector<uint8_t>& bytes, const std::string& name, Pending& pending,
                                       bool remote) {
    if (bytes.size() < 4) {
        Debug::LogError("Not enough bytes to read version");
        return ReadKind::Refused;
    }
    Reader reader(bytes);
    saveVersion = reader.I32();
    const std::string what = name + " (version " + std::to_string(saveVersion) + ")";
    // The two oldest layouts end at their last field; bytes after it mean the file is not of
    // the version it claims (a newer one, read with the wrong layout, would be garbage).
    auto endsWhole = [&] {
        if (reader.Left() == 0) return true;
        Debug::LogError("[UserData] " + what + " has " + std::to_string(reader.Left()) +
                        " bytes after its last field: not a file of that version, default data");
        return false;
    };
    // Every version stores its level count near the top; more levels than the game has is no
    // count it wrote, and reading on would only misplace every later field.
    const size_t levelCountAt = saveVersion == 12 ? 8 : 12;
    Reader peek(bytes);
    peek.Skip(levelCountAt);
    if (int32_t levels = 0; peek.TryI32(levels)) {
        if (levels < 0 || levels > MAX_LEVELS) {
            Debug::LogError("[UserData] " + what + " holds a level count of " + std::to_string(levels) +
                            ", out of range: default data");
            return ReadKind::Refused;
        }
    }
    if (!remote && saveVersion == 12) {
        if (!LoadVersion12(reader, pending)) {
            Debug::LogError("[UserData] " + what + " ends before its last field: default data");
            return ReadKind::Refused;
        }
        if (!endsWhole() || !ValuesInRange(what)) return ReadKind::Refused;
        ClampReadValues();
        return ReadKind::Version12;
    }
    if (!remote && saveVersion == 13) {
        if (!LoadVersion13(reader, bytes.size(), pending)) return ReadKind::Refused;
        if (!endsWhole() || !ValuesInRange(what)) return ReadKind::Refused;
        ClampReadValues();
        return ReadKind::Version13;
    }
    if (remote && saveVersion < 15) return ReadKind::Refused;
    if (bytes.size() <= 7) {
        Debug::LogError("[UserData] " + name + " is too short (" + std::to_string(bytes.size()) + " bytes): default data");
        return ReadKind::Refused;
    }
    const uint32_t stored = reader.U32();
    if (!remote && stored != Crc32().ComputeChecksum(bytes, 8)) {
        Debug::LogError("[UserData] " + name + " fails its checksum: default data");
        return ReadKind::Refused;
    }
    if (!ReadCurrent(reader, pending, remote)) {
        Debug::LogError("[UserData] " + name + " ends before its reward flags: default data");
        return ReadKind::Refused;
    }
    if (!ValuesInRange(what)) return ReadKind::Refused;
    if (!remote && saveVersion < SAVE_VERSION && reader.Left() > 0)
        Debug::LogWarning("[UserData] " + what + " has " + std::to_string(reader.Left()) +
                          " bytes after its last field; they are not read, and the file is kept aside");
    ClampReadValues();
    return ReadKind::Current;
}

// Values no game of the claimed version writes: the file is damaged, or of another version
// read with this one's layout. Refused whole, so that no misread value is ever saved.
bool UserData::ValuesInRange(const std::string& what) const {
    std::string problem;
    if (lastLevelUnlocked_Base < 0 || lastLevelUnlocked_Base > MAX_LEVELS)
        problem = "a last unlocked level of " + std::to_string(lastLevelUnlocked_Base);
    else if (fairyDust < -kMostFairyDust || fairyDust > kMostFairyDust)
        problem = "a fairy-dust balance of " + std::to_string(fairyDust);
    for (size_t i = 0; problem.empty() && i < powerups.size(); ++i)
        if (powerups[i] < 0 || powerups[i] > kMostPowerupsHeld)
            problem = "a count of " + std::to_string(powerups[i]) + " for power-up " + std::to_string(i);
    if (problem.empty()) return true;
    Debug::LogError("[UserData] " + what + " holds " + problem + ", out of range: default data");
    return false;
}

// A file that passes its checksum may still hold values no game wrote (edited, or from a
// faulty writer); everything that later takes part in arithmetic is brought into its range.
void UserData::ClampReadValues() {
    const int64_t now = Clock::Now().ticks;
    // 0 stays "no moment"; nothing the game records lies ahead of now.
    for (int64_t* m : {&lastDayPlayed, &lastLifeTime, &lastLoginPerDay, &lastFreeMovesSpinMoment,
                       &watchVideoForHeartPerDayLastDate, &dynamic_sale_timer, &dynamic_sale_show_moment})
        *m = std::clamp<int64_t>(*m, 0, now);
    // Grants may lift the lives past the refill's maximum; those stay.
    currentLives = std::clamp<int32_t>(currentLives, 0, kMostLivesHeld);
    for (int32_t* level : {&lastLevelUnlocked_Base, &lastLevelUnlocked_Ball, &lastLevelUnlocked_EndlessSaga,
                           &firstHiddenLevel, &dynamic_sale_next_level})
        *level = std::clamp<int32_t>(*level, 0, MAX_LEVELS);
    lastLevelUnlocked_Anniversary = std::clamp<int32_t>(lastLevelUnlocked_Anniversary, 0, MAX_ANNIVERSARY_LEVELS);
    chapterRewardLastLevel = std::clamp<int32_t>(chapterRewardLastLevel, -1, MAX_LEVELS);
    dynamic_sale_stage = std::clamp<int32_t>(dynamic_sale_stage, 0, 3);
    // Stars are summed per chapter.
    for (auto* stars : {&levelStars, &levelEndlessSagaStars})
        for (int32_t& v : *stars) v = std::clamp<int32_t>(v, 0, 3);
    for (int32_t& v : levelAnniversaryStars) v = std::clamp<int32_t>(v, 0, 3);
}

namespace {
// Levels: score, stars, attempts per record. Scores and stars are renewed, attempts are
// written in place; records beyond our arrays are passed over.
int32_t ReadLevelRecords(UserData::Reader& r, int32_t stored, UserData& d) {
    const int32_t n = CountFrom(stored, r.Left(), 12);
    d.levelScore.fill(0);
    d.levelStars.fill(0);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t score = r.I32(), stars = r.I32(), attempts = r.I32();
        if (i < UserData::MAX_LEVELS) {
            d.levelScore[i] = score;
            d.levelStars[i] = stars;
            d.levelAttempts[i] = attempts;
        }
    }
    if (stored > n) r.Skip(static_cast<size_t>(stored - n) * 12);   // marks the reader short
    return n;
}

// Eight stored counts or more: the eight character power-ups share Mibbet's count.
void SharePowerupCounts(UserData& d) {
    constexpr int kMibbet = 2;
    for (int i = 8; i < 12; ++i) d.powerups[i] = d.powerups[kMibbet];
}

void ReadFixedPowerups(UserData::Reader& r, UserData& d) {
    d.powerups.fill(0);
    for (int i = 0; i < 8; ++i) d.powerups[i] = r.I32();
    SharePowerupCounts(d);
}
}  // namespace

bool UserData::LoadVersion12(Reader& r, Pending& pending) {
    lastLevelUnlocked_Base = r.I32();
    const int32_t stored = r.I32();
    ReadLevelRecords(r, stored, *this);
    r.I32();   // a value this version carried and nothing reads
    tsyScore.fill(0);
    for (int i = 0; i < MAX_TSY_LEVELS; ++i) tsyScore[i] = r.I32();
    ReadFixedPowerups(r, *this);
    pending.sfx = r.Flag32();
    pending.music = r.Flag32();
    lastDayPlayed = r.I64();
    currentLives = r.I32();
    lastLifeTime = r.I64();
    // Reward 2 did not exist in this version; twelve slots otherwise.
    const size_t table = RewardManager::Instance()->Rewards.size();
    pending.levelRewards.assign(table, false);
    rewardUnlockStatus.assign(std::max<size_t>(table, rewardUnlockStatus.size()), false);
    for (size_t i = 0; i < table; ++i) {
        if (i == 2 || i > 11) continue;
        const bool v = r.Flag8();
        pending.levelRewards[i] = v;
        rewardUnlockStatus[i] = v;
    }
    giftedMoves = r.Flag8();
    giftedTime = r.Flag8();
    numRewards = 12;
    return !r.Short();
}

bool UserData::LoadVersion13(Reader& r, size_t fileLength, Pending& pending) {
    if (fileLength <= 7) {
        Debug::LogError("[UserData] version-13 save file is too short: default data");
        return false;
    }
    const uint32_t stored = r.U32();
    if (stored != Crc32().ComputeChecksum(r.bytes(), 8)) {
        Debug::LogError("[UserData] version-13 save file fails its checksum: default data");
        return false;
    }
    lastLevelUnlocked_Base = r.I32();
    numLevels = std::min(ReadLevelRecords(r, r.I32(), *this), MAX_LEVELS);
    const int32_t storedTsy = r.I32();
    const int32_t t = CountFrom(storedTsy, r.Left(), 4);
    numTSYLevels = std::min(t, MAX_TSY_LEVELS);
    tsyScore.fill(0);
    for (int32_t i = 0; i < t; ++i) {
        const int32_t v = r.I32();
        if (i < MAX_TSY_LEVELS) tsyScore[i] = v;
    }
    ReadFixedPowerups(r, *this);
    pending.sfx = r.Flag32();
    pending.music = r.Flag32();
    lastDayPlayed = r.I64();
    currentLives = r.I32();
    lastLifeTime = r.I64();
    const int32_t storedRewards = r.I32();
    const size_t table = RewardManager::Instance()->Rewards.size();
    pending.levelRewards.assign(table, false);
    rewardUnlockStatus.assign(std::max<size_t>(table, rewardUnlockStatus.size()), false);
    for (size_t i = 0; i < table; ++i) {
        if (static_cast<int64_t>(i) >= storedRewards) continue;
        const bool v = r.Flag8();
        pending.levelRewards[i] = v;
        rewardUnlockStatus[i] = v;
    }
    if (storedRewards > static_cast<int64_t>(table)) r.Skip(static_cast<size_t>(storedRewards) - table);
    numRewards = static_cast<int32_t>(table);
    giftedMoves = r.Flag8();
    giftedTime = r.Flag8();
    if (r.Short()) {
        Debug::LogError("[UserData] version-13 save file ends before its last field: default data");
        return false;
    }
    return true;
}

// Versions 14 and later (and any unknown version): a fixed first part up to the gift flags,
// then fields read one by one while the bytes last.
bool UserData::ReadCurrent(Reader& r, Pending& pending, bool remote) {
    lastLevelUnlocked_Base = r.I32();
    const int32_t levelRecords = ReadLevelRecords(r, r.I32(), *this);
    numLevels = std::min(levelRecords, MAX_LEVELS);
    const int32_t t = CountFrom(r.I32(), r.Left(), 4);
    numTSYLevels = std::min(t, MAX_TSY_LEVELS);
    tsyScore.fill(0);
    for (int32_t i = 0; i < t; ++i) {
        const int32_t v = r.I32();
        if (i < MAX_TSY_LEVELS) tsyScore[i] = v;
    }
    const int32_t p = CountFrom(r.I32(), r.Left(), 4);
    powerups.fill(0);
    for (int32_t i = 0; i < p; ++i) {
        const int32_t v = r.I32();
        if (i < POWERUP_COUNT) powerups[i] = v;
    }
    SharePowerupCounts(*this);
    const bool sfx = r.Flag32(), music = r.Flag32();
    if (remote) {
        storedSfxEnabled = sfx;
        storedMusicEnabled = music;
    } else {
        pending.sfx = sfx;
        pending.music = music;
    }
    lastDayPlayed = r.I64();
    currentLives = r.I32();
    lastLifeTime = r.I64();

    const int32_t storedRewards = std::max(0, r.I32());
    const size_t table = RewardManager::Instance()->Rewards.size();
    pending.levelRewards.assign(table, std::nullopt);
    rewardUnlockStatus.assign(std::max<size_t>(table, rewardUnlockStatus.size()), false);
    for (size_t i = 0; i < table; ++i) {
        const bool v = static_cast<int64_t>(i) < storedRewards ? r.Flag8() : false;
        pending.levelRewards[i] = v;
        rewardUnlockStatus[i] = v;
    }
    if (static_cast<size_t>(storedRewards) > table) r.Skip(static_cast<size_t>(storedRewards) - table);
    numRewards = static_cast<int32_t>(table);
    giftedMoves = r.Flag8();
    giftedTime = r.Flag8();
    if (r.Short()) return false;

    // From here on a missing field keeps its present value.
    if (r.Has(12)) {
        lastLoginPerDay = r.I64();
        continousDaysLoggedIn = r.I32();
    }
    r.TryI32(fairyDust);
    r.TryI32(wheelStage);
    r.TryI32(firstHiddenLevel);
    r.TryI32(numWheelSpins);
    int32_t ftue = 0;
    const bool hasFtue = r.TryI32(ftue);
    if (hasFtue && ftue != FTUE_COUNT) Debug::LogWarning("Wrong number of wheel FTUE values");
    for (int32_t i = 0; hasFtue && i < ftue && r.Has(4); ++i) {
        const bool v = r.Flag32();
        if (i < FTUE_COUNT) wheelFTUEValues[i] = v;
    }
    r.TryFlag32(store_tutorial1);
    r.TryFlag32(store_tutorial2);
    // A copy from another device of version 15 ends one field earlier.
    if (remote && saveVersion < 16) return true;
    r.TryFlag32(loose_tutorial);
    if (saveVersion < 16) return true;

    r.TryI32(fairyDustSpent);
    r.TryI64(lastFreeMovesSpinMoment);
    r.TryI32(numLevelFails);
    r.TryI32(watchVideoForHeartPerSession);
    r.TryI32(watchVideoForHeartPerDay);
    r.TryI64(watchVideoForHeartPerDayLastDate);
    r.TryFlag32(tsy_available);
    r.TryFlag32(tsy_tutorial);
    r.TryFlag32(tsy_power_tutorial);
    r.TryFlag32(progress_gift_given);
    r.TryFlag32(dynamic_sale_activated);
    r.TryI32(dynamic_sale_next_level);
    r.TryI32(dynamic_sale_stage);
    if (r.TryI64(dynamic_sale_timer) && dynamic_sale_timer < 0) dynamic_sale_timer = 0;
    r.TryI64(dynamic_sale_show_moment);

    const size_t chapterTable = RewardManager::Instance()->chapterRewards.size();
    int32_t storedChapters = 0;
    if (!r.TryI32(storedChapters)) {
        chapterRewardLastLevel = lastLevelUnlocked_Base;
    } else {
        storedChapters = std::max(0, storedChapters);
        numChapterRewards = storedChapters;
        const size_t mirror = std::min<size_t>(static_cast<size_t>(storedChapters), chapterTable);
        if (chapterRewardUnlockStatus.size() < mirror) chapterRewardUnlockStatus.resize(mirror, false);
        pending.chapterRewards.assign(chapterTable, std::nullopt);
        for (size_t i = 0; i < chapterTable; ++i) {
            if (static_cast<int64_t>(i) < storedChapters) {
                bool v = false;
                if (!r.TryFlag8(v)) continue;
                pending.chapterRewards[i] = v;
                chapterRewardUnlockStatus[i] = v;
            } else {
                pending.chapterRewards[i] = false;
            }
        }
        // Flags of rewards the configuration no longer has are passed over.
        if (static_cast<size_t>(storedChapters) > chapterTable)
            r.Skip(std::min(static_cast<size_t>(storedChapters) - chapterTable, r.Left()));
        r.TryI32(chapterRewardLastLevel);
    }
    numChapterRewards = static_cast<int32_t>(chapterTable);

    r.TryI32(lastLevelUnlocked_Ball);
    r.TryFlag32(ballWasUnlocked);
    // Failures are stored for as many levels as the file has.
    const size_t failsStored = static_cast<size_t>(levelRecords);
    if (failsStored >= 1 && r.Has(failsStored * 4)) {
        for (size_t i = 0; i < failsStored; ++i) {
            const int32_t v = r.I32();
            if (i < static_cast<size_t>(MAX_LEVELS)) levelFails[i] = v;
        }
    }
    r.TryI32(lastLevelUnlocked_Anniversary);

    int32_t a = 0;
    r.TryI32(a);
    levelAnniversaryScore.fill(0);
    levelAnniversaryStars.fill(0);
    if (a > 0 && r.Has(static_cast<size_t>(a) * 8)) {
        for (int32_t i = 0; i < a; ++i) {
            const int32_t score = r.I32(), stars = r.I32();
            if (i < MAX_ANNIVERSARY_LEVELS) {
                levelAnniversaryScore[i] = score;
                levelAnniversaryStars[i] = stars;
            }
        }
    }
    r.TryI32(lastLevelUnlocked_EndlessSaga);
    int32_t e = 0;
    r.TryI32(e);
    levelEndlessSagaScore.fill(0);
    levelEndlessSagaStars.fill(0);
    if (e > 0 && r.Has(static_cast<size_t>(e) * 8)) {
        for (int32_t i = 0; i < e; ++i) {
            const int32_t score = r.I32(), stars = r.I32();
            if (i < MAX_ENDLESSSAGA_LEVELS) {
                levelEndlessSagaScore[i] = score;
                levelEndlessSagaStars[i] = stars;
            }
        }
    }
    r.TryFlag32(endlessSagaMapWasUnlocked);
    r.TryFlag32(lastLevelType);
    return true;
}

// A copy from elsewhere (the cloud binding): read without its checksum, keeping the sound and
// reward flags to itself; anything unreadable gives default data.
UserData UserData::LoadSavefile(const std::string& name) {
    UserData copy;
    if (!Storage::Exists(name)) return copy;
    auto bytes = Storage::ReadAll(name);
    if (!bytes) return copy;
    if (!copy.LoadFromStream(*bytes)) return UserData();
    return copy;
}

bool UserData::LoadFromStream(const std::vector<uint8_t>& bytes) {
    Pending pending;
    return ReadImage(bytes, "cloud copy", pending, true) != ReadKind::Refused;
}
