#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "app/startup/LevelManager.h"

// The player's persistent state and the one save file that holds it. A plain object made on
// first use; every subsystem reads its fields and changes them through its operations, most of
// which rewrite the whole file at once.
class UserData {
public:
    enum class LevelStage : int32_t { Normal = 0, Ball = 1, Anniversary = 2, EndlessSaga = 3 };

    enum class WheelFTUE : int32_t {
        _1_press_wheel_map, _2_swipe_spin, _3_press_continue_prize_redeemed, _4a_exit_daily_login,
        _4b_press_watch_ad, _5_watches_ad_returnsto_dailyspin, _6_spins_adwheel,
        _7_press_continue_adprize_redeemed, _8_press_exit_adwheel, _1_press_adwheel_on_map,
        _2_press_watch_ad, _3_watches_ad_returnsto_adwheel, _4_spins_adwheel,
        _5_press_continue_adprize_redeemed, Count
    };

    static constexpr int32_t MAX_LEVELS = 710;
    static constexpr int32_t BALL_FIRST_LEVEL = 311;
    static constexpr int32_t BALL_LAST_LEVEL = 710;
    static constexpr int32_t BALL_FIRST_CHAPTER = 11;
    static constexpr int32_t ENDLESS_SAGA_MAP_FIRST_LEVEL = 1;
    static constexpr int32_t MAX_TSY_LEVELS = 20;
    static constexpr int32_t MAX_ANNIVERSARY_LEVELS = 5;
    static constexpr int32_t MAX_ENDLESSSAGA_LEVELS = 710;
    static constexpr int32_t SAVE_VERSION = 16;
    static constexpr int32_t POWERUP_COUNT = 12;
    static constexpr int32_t FTUE_COUNT = static_cast<int32_t>(WheelFTUE::Count);
    static constexpr int32_t DEFAULT_CHAPTER_REWARDS = 12;
    static inline const std::string LOCAL_SAVE_FILE = "userdata.dat";
    static inline const std::string LOCAL_SAVE_FILE_BACKUP = "userdatab.dat";

    static UserData* Instance();
    // Makes the object (nothing else); kept for the cloud binding that calls it.
    static void Init();

    // ---- fields, in save order where stored ----
    int32_t lastLevelUnlocked_Base = 0;
    std::array<int32_t, MAX_LEVELS> levelScore{};
    std::array<int32_t, MAX_LEVELS> levelStars{};
    std::array<int32_t, MAX_LEVELS> levelAttempts{};
    std::array<int32_t, MAX_TSY_LEVELS> tsyScore{};
    std::array<int32_t, MAX_LEVELS> levelFails{};
    std::array<int32_t, MAX_ANNIVERSARY_LEVELS> levelAnniversaryScore{};
    std::array<int32_t, MAX_ANNIVERSARY_LEVELS> levelAnniversaryStars{};
    std::array<int32_t, MAX_ENDLESSSAGA_LEVELS> levelEndlessSagaScore{};
    std::array<int32_t, MAX_ENDLESSSAGA_LEVELS> levelEndlessSagaStars{};
    int64_t lastDayPlayed = 0;
    int32_t saveVersion = SAVE_VERSION;
    int32_t numLevels = MAX_LEVELS;
    int32_t numTSYLevels = MAX_TSY_LEVELS;
    int32_t numRewards = 0;
    std::vector<bool> rewardUnlockStatus;
    std::array<int32_t, POWERUP_COUNT> powerups{};
    int32_t currentLives = 555;
    int64_t lastLifeTime = 0;
    int32_t elapsedSeconds = 0;
    bool giftedMoves = false;
    bool giftedTime = false;
    int64_t lastLoginPerDay = 0;
    int32_t continousDaysLoggedIn = 0;
    int32_t fairyDust = 0;
    int32_t wheelStage = 1;
    int32_t firstHiddenLevel = 0;
    int32_t numWheelSpins = 0;
    std::array<bool, FTUE_COUNT> wheelFTUEValues{};
    bool store_tutorial1 = false;
    bool store_tutorial2 = false;
    bool loose_tutorial = false;
    int32_t fairyDustSpent = 0;
    int64_t lastFreeMovesSpinMoment = 0;
    int32_t numLevelFails = 0;
    int32_t watchVideoForHeartPerSession = 0;
    int32_t watchVideoForHeartPerDay = 0;
    int64_t watchVideoForHeartPerDayLastDate = 0;
    bool tsy_available = false;
    bool tsy_tutorial = false;
    bool tsy_power_tutorial = false;
    bool progress_gift_given = false;
    bool dynamic_sale_activated = false;
    int32_t dynamic_sale_next_level = 0;
    int32_t dynamic_sale_stage = 0;
    int64_t dynamic_sale_timer = 0;
    int64_t dynamic_sale_show_moment = 0;
    int32_t numChapterRewards = DEFAULT_CHAPTER_REWARDS;
    std::vector<bool> chapterRewardUnlockStatus;
    int32_t chapterRewardLastLevel = -1;
    int32_t lastLevelUnlocked_Ball = 0;
    bool ballWasUnlocked = false;
    bool endlessSagaMapWasUnlocked = false;
    bool lastLevelType = false;
    int32_t lastLevelUnlocked_Anniversary = 0;
    int32_t lastLevelUnlocked_EndlessSaga = 0;
    LevelStage LEVELS_STAGE = LevelStage::Normal;

    // ---- progress and results ----
    int32_t lastLevelUnlocked() const;
    void lastLevelUnlocked(int32_t level);
    int32_t getMaxLastLevelUnlocked() const;
    static int32_t NormalizeLevelNumber(int32_t levelNumber);

    int32_t GetLevelScore(bool tsy, LevelStage stage, int32_t level) const;
    void SetLevelScore(bool tsy, LevelStage stage, int32_t level, int32_t score);
    int32_t GetLevelStars(int32_t level) const;
    void SetLevelStars(int32_t level, int32_t stars);
    int32_t GetLevelAttempts(int32_t level) const;
    void IncreaseLevelAttempts(int32_t level);
    void IncreaseLevelFails(int32_t level);
    void ResetLevelFails(int32_t level);
    void IncrementLevelFailsCount();
    void ResetAnniversaryProgress();
    // Only an endless-saga level makes the title menu's Play go to the endless map.
    void SetLevelType(LevelManager::LevelTypes type);

    void SetTSYLevelScore(int32_t level, int32_t score);
    void SetNormalLevelScore(int32_t level, int32_t score);
    void SetAnniversaryLevelScore(int32_t level, int32_t score);
    void SetEndlessSagaLevelScore(int32_t level, int32_t score);
    void SetAnniversaryLevelStars(int32_t level, int32_t stars);
    void SetEndlessSagaLevelStars(int32_t level, int32_t stars);
    int32_t GetTSYLevelScore(int32_t level) const;
    int32_t GetNormalLevelScore(int32_t level) const;
    int32_t GetAnniversaryLevelScore(int32_t level) const;
    int32_t GetEndlessSagaLevelScore(int32_t level) const;
    int32_t GetAnniversaryLevelStars(int32_t level) const;
    int32_t GetEndlessSagaLevelStars(int32_t level) const;

    // ---- unlocks and hidden levels ----
    void SetBallUnlocked(bool value);
    void SetEndlessSagaMapUnlocked(bool value);
    void SetTSYAvailable(bool value);
    void SetTSYTutorial(bool value);
    void SetFirstHiddenLevel(int32_t levelNumber);
    bool IsLevelHidden(int32_t levelNumber) const;
    bool IsFirstLevelHidden(int32_t levelNumber) const;
    int32_t GetAvailableLevels() const;

    // ---- lives, fairy dust and power-ups ----
    int32_t GetLives() const;
    void AddLives(int32_t lives, bool buy, bool saveToCloud);
    void UpdateLives();
    void AddFairyDust(int32_t count);
    // Dust won but still on its way to the counter (the wheel's burst): every save counts it
    // already, so a game stopped before it lands keeps it; it joins the balance on landing.
    void OweFairyDust(int32_t count);
    // Lands up to `count` of the owed dust (never more than is owed); saved.
    void LandOwedFairyDust(int32_t count);
    void SetPowerups(const std::array<int32_t, POWERUP_COUNT>& counts);
    void SetPowerups(const std::vector<int32_t>& counts);

    // ---- daily wheel, videos, tutorials and sale ----
    void SetLastLoginTimePerDay(int64_t moment, bool save);
    void OffsetLastLoginTimePerDay(float days, bool save);
    float TimeSinceLastLoginInDays(int64_t now) const;
    void SetContinousDaysLoggedIn(int32_t days);
    void IncrementContinousDaysLoggedIn();
    void IncrementWheelSpinsCount();
    void SetLastFreeMovesSpinMoment(int64_t moment);
    void SetWatchVideoForHeartPerSessionValue(int32_t value);
    void SetWatchVideoForHeartPerDayValue(int32_t value);
    void SetWatchVideoForHeartPerDayLastDate(int64_t moment);
    void SetStoreTutorial1(bool value);
    // The store tutorial's fairy dust and the tutorial's end in one save, so the gift can
    // never come twice; false (nothing changes) once the tutorial is done.
    bool GrantStoreTutorialDust(int32_t count);
    void SetStoreTutorial2(bool value);
    void SetLooseTutorial(bool value);
    void SetProgressGiftGiven(bool value);
    void SetDynamicSaleActivated(bool value);
    bool IsDynamicSaleActive2() const;
    void SetDynamicSaleTimer(int64_t moment);
    float GetHoursRemainingOfDynamicSale(int64_t now) const;
    void SetDynamicSaleStage(int32_t stage);
    void IncrementDynamicSaleStage();
    void SetDynamicSaleShown();
    void SetDynamicSaleNextLevel(int32_t level);

    // ---- whole data and the save file ----
    void Reset();
    void Save(bool bSaveInCloud = false);
    void SaveToDisk();
    // While held, saves are put off and one save follows the last release (a purchase's
    // grant and payment land together). Holds nest.
    void HoldSaves(bool hold);
    // Save-file writes so far in this run.
    int saveCount = 0;
    void SaveLocal(const std::string& path);
    bool Load(const std::string& saveFileName);
    void CheckBallSituation(int32_t last);
    static std::string GetFullPath(const std::string& filename);
    // The version-16 image of the present data, exactly as SaveLocal writes it.
    std::vector<uint8_t> BuildSaveImage();

    // Cloud merge (inactive binding): read a copy and fold it into this one.
    static UserData LoadSavefile(const std::string& name);
    // Reads a copy of version 15 or later without its checksum; false leaves default data.
    bool LoadFromStream(const std::vector<uint8_t>& bytes);
    void MergeWithRemoteData(const UserData& remote);

    // The sound switches as last read or written; the file takes them from AudioManager while
    // it exists (a save at quit may come after it is gone).
    bool storedSfxEnabled = true;
    bool storedMusicEnabled = true;

    // True once this run has read (or tried to read) the save file; saves wait for it so the
    // start-up never writes default data over the player's file.
    bool HasLoaded() const { return loadedThisRun_; }

    UserData();

    class Reader;   // bounded little-endian reader of the save file

private:
    struct Pending;
    enum class ReadKind { Refused, Version12, Version13, Current };
    ReadKind ReadImage(const std::vector<uint8_t>& bytes, const std::string& name, Pending& pending, bool remote);
    bool LoadVersion12(Reader& reader, Pending& pending);
    bool LoadVersion13(Reader& reader, size_t fileLength, Pending& pending);
    bool ReadCurrent(Reader& reader, Pending& pending, bool remote);
    void ApplyPending(const Pending& pending);
    bool ValuesInRange(const std::string& what) const;
    void ClampReadValues();
    bool loadedThisRun_ = false;
    bool saveSkipLogged_ = false;
    // Files that exist but failed to read, or were read at another version than the one we
    // write, with what they were; kept aside before the first write over them.
    std::map<std::string, std::string> keepAsideFiles_;
    int saveHold_ = 0;
    bool savePending_ = false;
    int32_t fairyDustOwed_ = 0;
};
