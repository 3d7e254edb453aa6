#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "play/Powerup.h"

// Level rewards (a power-up when a given level is reached) and chapter rewards (fairy dust for
// the stars of a chapter, from the configuration value "Rewards"). The save file keeps their
// unlocked flags by position.
class RewardManager {
public:
    enum class RewardType : int32_t { Level = 0, Butterfly = 1, Chapter = 2 };

    enum class RewardItem : int32_t {
        Life = 0, MousePowerup, TimePowerup, MovesPowerup, ButterflyPowerup, WandPowerup, SwordPowerup,
        CoatOfArmsPowerup, ArrowsPowerup, Dust, PumpkinPowerup, Count
    };

    struct Reward {
        RewardType Type = RewardType::Level;
        int32_t Threshold = 0;          // level that triggers it, or stars needed for a chapter reward
        int32_t chapter = 0;            // 1-based
        int32_t chapter_start_level = 0;
        int32_t chapter_end_level = 0;
        bool ball = false;              // belongs to the second saga
        RewardItem Item = RewardItem::Count;
        int32_t Count = 0;
        std::string TopString;
        std::string BotString;
        bool Unlocked = false;
    };

    static RewardManager* Instance();

    Reward* ActiveReward = nullptr;      // the reward last unlocked; points into the two tables
    std::vector<Reward> Rewards;          // the ten level rewards, fixed order
    std::vector<Reward> chapterRewards;   // in configuration order
    bool rewardsFromConfigWereLoaded = false;

    RewardManager();

    void AppendRewardsFromConfig();
    bool PowerUpRewardCheck();
    void ActivateReward(const Reward& reward);
    // The power-up a reward adds (a mouse reward adds to the mice's shared count, through
    // Mibbet); Count for lives and dust.
    static Powerup::Types PowerupOf(RewardItem item);
    bool RewardCheck(int32_t chapter, bool ball);
    Reward* getNextChapterReward(int32_t chapter, bool ball);
    int32_t GetChapterStars(int32_t chapter, bool ball);
    int32_t GetRewardCount(const Reward& r) const;
};
