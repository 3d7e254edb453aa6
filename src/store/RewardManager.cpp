/*
 * Two tables of rewards are kept here, one of fixed level thresholds and one of chapter rewards
 * read from XML configuration. A check looks for a locked entry whose condition is met, marks it
 * Unlocked and points ActiveReward into the table. RewardCheck also hands the entry to
 * ActivateReward, while PowerUpRewardCheck leaves that to its caller. AppendRewardsFromConfig has
 * to run before the chapter methods can find anything. ActiveReward is a bare pointer into a
 * vector, so adding entries later could leave it dangling.
 */
#include "store/RewardManager.h"
#include <cstdlib>
#include <memory>
#include <pugixml.hpp>
#include "app/player/UserData.h"
#include "app/startup/MainController.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "play/PowerupManager.h"

namespace {
std::unique_ptr<RewardManager> g_rewardManager;
// Keeps the reset hook from being registered again each time the instance is rebuilt after a
// reset.
bool g_rewardManagerResetHooked = false;

RewardManager::Reward LevelReward(int32_t threshold, RewardManager::RewardItem item, const char* top, const char* bot) {
    RewardManager::Reward r;
    r.Type = RewardManager::RewardType::Level;
    r.Threshold = threshold;
    r.Item = item;
    r.Count = 1;
    r.TopString = top;
    r.BotString = bot;
    return r;
}

// A text that is not a whole number reads as 0.
bool ReadInt(const pugi::xml_node& node, const char* name, int32_t& out) {
    // False means the attribute is absent, and then `out` keeps its old value. "12x" gives true
    // with 0, because strtol stops at the x before the end of the text.
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return false;
    const char* text = a.value();
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    out = (end == text || *end != '\0') ? 0 : static_cast<int32_t>(v);
    return true;
}
}  // namespace

RewardManager* RewardManager::Instance() {
    if (!g_rewardManagerResetHooked) {
        g_rewardManagerResetHooked = true;
        Engine::AddResetHook([] { g_rewardManager.reset(); });
    }
    if (!g_rewardManager) g_rewardManager = std::make_unique<RewardManager>();
    return g_rewardManager.get();
}

RewardManager::RewardManager() {
    using I = RewardItem;
    // Unlocked flags are saved by position, so inserting or reordering entries here would give old
    // saves the flags of other rewards.
    Rewards = {
        LevelReward(8, I::MovesPowerup, "UNLOCK_PLUS_5_MOVES", "TUTORIAL_ITEM_TOKENS"),
        LevelReward(11, I::WandPowerup, "UNLOCK_WAND", "TUTORIAL_ITEM_TOKENS"),
        LevelReward(13, I::ButterflyPowerup, "UNLOCK_BUTTERFLY", "TUTORIAL_ITEM_TOKENS"),
        LevelReward(16, I::MousePowerup, "UNLOCK_TEDDY", "TUTORIAL_ITEM_MICE"),
        LevelReward(25, I::MousePowerup, "UNLOCK_WRENLOWE", "TUTORIAL_ITEM_MICE"),
        LevelReward(27, I::MousePowerup, "UNLOCK_PIMSY", "TUTORIAL_ITEM_MICE"),
        LevelReward(29, I::MousePowerup, "UNLOCK_MIBBET", "TUTORIAL_ITEM_MICE"),
        LevelReward(133, I::SwordPowerup, "UNLOCK_SWORD", "TUTORIAL_ITEM_TOKENS"),
        LevelReward(163, I::CoatOfArmsPowerup, "UNLOCK_COAT_OF_ARMS", "TUTORIAL_ITEM_TOKENS"),
        LevelReward(193, I::ArrowsPowerup, "UNLOCK_ARROW", "TUTORIAL_ITEM_TOKENS"),
    };
}

void RewardManager::AppendRewardsFromConfig() {
    if (rewardsFromConfigWereLoaded) return;
    // Set before anything is read, so an empty or broken configuration is not tried again and a
    // second call cannot append the same rewards twice.
    rewardsFromConfigWereLoaded = true;
    const std::string text = MainController::GetConfigValue("Rewards");
    if (text.empty()) return;
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_string(text.c_str());
    if (!ok) {
        Debug::LogError(std::string("[RewardManager] Rewards config is not valid XML: ") + ok.description());
        return;
    }
    // Steps over comments and the like to the root element, whose name is not checked.
    pugi::xml_node container = doc.first_child();
    while (container && container.type() != pugi::node_element) container = container.next_sibling();
    if (!container) return;
    int index = 0;
    for (pugi::xml_node node : container.children()) {
        if (node.type() != pugi::node_element) continue;
        Reward r;
        r.Type = RewardType::Chapter;
        r.Item = RewardItem::Dust;
        r.TopString = "STARS_REWARD_INFO";
        r.BotString = "STORE_FAIRYDUST";
        // The chain stops at the first missing attribute and leaves later fields at their
        // defaults, which does no harm since such an entry is not added.
        bool complete = ReadInt(node, "courage", r.Threshold) && ReadInt(node, "dust", r.Count) &&
                        ReadInt(node, "chapter", r.chapter) && ReadInt(node, "start_level", r.chapter_start_level) &&
                        ReadInt(node, "end_level", r.chapter_end_level);
        pugi::xml_attribute ball = node.attribute("ball");
        if (!complete || !ball) {
            // Skipped, so the remaining rewards keep their places in the list.
            Debug::LogError("[RewardManager] chapter reward " + std::to_string(index) +
                            " lacks one of courage, dust, chapter, start_level, end_level, ball; skipped");
            // The index counts skipped elements too, so the number in the log is the element's
            // place in the configuration and not its place in chapterRewards.
            ++index;
            continue;
        }
        // A range past the map's levels would have the star count walk levels that do not exist.
        if (r.chapter_start_level < 1 || r.chapter_end_level > UserData::MAX_LEVELS) {
            Debug::LogError("[RewardManager] chapter reward " + std::to_string(index) + " covers levels " +
                            std::to_string(r.chapter_start_level) + " to " + std::to_string(r.chapter_end_level) +
                            ", outside the map's levels 1 to " + std::to_string(UserData::MAX_LEVELS) + "; skipped");
            ++index;
            continue;
        }
        // The match is exact: "True" or "1" reads as false.
        r.ball = std::string(ball.value()) == "true";
        chapterRewards.push_back(std::move(r));
        ++index;
    }
}

// Announces the power-up of the level after the last unlocked one: with lastLevelUnlocked 10, next
// is 11 and the wand matches. The threshold must be equal, so a level that was jumped over is not
// caught up later. The moves reward at 8 is passed over here.
bool RewardManager::PowerUpRewardCheck() {
    const int32_t next = UserData::Instance()->lastLevelUnlocked() + 1;
    for (auto it = Rewards.rbegin(); it != Rewards.rend(); ++it) {
        Reward& r = *it;
        if (r.Unlocked || r.Type != RewardType::Level) continue;
        if (r.Item == RewardItem::TimePowerup || r.Item == RewardItem::MovesPowerup) continue;
        if (r.Threshold != next) continue;
        ActiveReward = &r;
        r.Unlocked = true;
        return true;
    }
    return false;
}

Powerup::Types RewardManager::PowerupOf(RewardItem item) {
    using T = Powerup::Types;
    switch (item) {
        case RewardItem::MousePowerup: return T::Mibbet;
        case RewardItem::TimePowerup: return T::AddTime;
        case RewardItem::MovesPowerup: return T::AddMoves;
        case RewardItem::ButterflyPowerup: return T::ButterflyTile;
        case RewardItem::WandPowerup: return T::WishMagicTile;
        case RewardItem::SwordPowerup: return T::Sword;
        case RewardItem::CoatOfArmsPowerup: return T::CoatOfArms;
        case RewardItem::ArrowsPowerup: return T::Arrows;
        case RewardItem::PumpkinPowerup: return T::Pumpkin;
        case RewardItem::Life:
        case RewardItem::Dust:
        // A Reward whose Item was not set also ends here and adds no power-up.
        case RewardItem::Count: break;
    }
    return T::Count;
}

// Neither the Unlocked flag nor ActiveReward is touched here; the checks set those. For the dust
// rewards that come from the configuration this call adds nothing.
void RewardManager::ActivateReward(const Reward& reward) {
    if (reward.Item == RewardItem::Life) {
        UserData::Instance()->AddLives(reward.Count, true, true);
        return;
    }
    // Dust is paid by the reward window itself.
    const Powerup::Types type = PowerupOf(reward.Item);
    if (type != Powerup::Types::Count) PowerupManager::Instance()->AddPowerup(type, reward.Count);
}

// Returns the first entry for the chapter and saga, whether or not it is unlocked. The pointer
// leads into chapterRewards.
RewardManager::Reward* RewardManager::getNextChapterReward(int32_t chapter, bool ball) {
    for (Reward& r : chapterRewards)
        if (r.chapter == chapter && r.ball == ball) return &r;
    return nullptr;
}

// Sums over the range of the first reward found for the chapter, and gives 0 if there is none.
int32_t RewardManager::GetChapterStars(int32_t chapter, bool ball) {
    const Reward* r = getNextChapterReward(chapter, ball);
    if (!r) return 0;
    UserData* user = UserData::Instance();
    int32_t stars = 0;
    // Configured levels count from 1 and GetLevelStars from 0, so a range of 1 to 20 reads the
    // indices 0 to 19.
    for (int32_t level = r->chapter_start_level; level <= r->chapter_end_level; ++level)
        stars += user->GetLevelStars(level - 1);
    return stars;
}

// Unlocks at most one reward a call. Several rewards of one chapter are compared with the same
// star count, because GetChapterStars uses the range of the first of them; a further call reaches
// the next one.
bool RewardManager::RewardCheck(int32_t chapter, bool ball) {
    for (Reward& r : chapterRewards) {
        if (r.Unlocked || r.chapter != chapter || r.ball != ball) continue;
        if (r.Threshold <= GetChapterStars(chapter, ball)) {
            ActiveReward = &r;
            r.Unlocked = true;
            ActivateReward(r);
            return true;
        }
    }
    return false;
}

int32_t RewardManager::GetRewardCount(const Reward& r) const {
    UserData* user = UserData::Instance();
    if (r.Type != RewardType::Chapter || user->chapterRewardLastLevel <= 0) return r.Count;
    const bool stageIsBall = user->LEVELS_STAGE == UserData::LevelStage::Ball;
    // Stays 0 when no range covers the stored level; a 1-based chapter is then not below it and
    // pays in full.
    int32_t lastChapter = 0;
    for (const Reward& c : chapterRewards) {
        if (c.ball == stageIsBall && c.chapter_start_level <= user->chapterRewardLastLevel &&
            user->chapterRewardLastLevel <= c.chapter_end_level) {
            lastChapter = c.chapter;
            break;
        }
    }
    // Chapters the player had passed before the reward existed pay a quarter.
    if (r.chapter < lastChapter && user->LEVELS_STAGE == UserData::LevelStage::Normal) return r.Count / 4;
    return r.Count;
}
