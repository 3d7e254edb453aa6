// Folding a copy of the save file from another device into the player's data. Only the inactive
// cloud binding reaches this.
#include <algorithm>
#include "app/player/UserData.h"
#include "engine/Debug.h"
#include "engine/Storage.h"
#include "store/RewardManager.h"

namespace {
// Combines two sets of player progress entry by entry: scores, stars and unlocked levels take the
// larger value, and one-way flags are set if either side has them. Reward flags go both into the
// shared RewardManager tables and into the player's own mirror vectors. Dependent state is
// refreshed last, from the merged values.
template <class Array>
void KeepLarger(Array& local, const Array& remote) {
    for (size_t i = 0; i < local.size(); ++i) local[i] = std::max(local[i], remote[i]);
}

void MergeFlags(std::vector<RewardManager::Reward>& table, std::vector<bool>& mirror, const std::vector<bool>& remote) {
    // A list longer than our reward table is ignored whole, leaving table and mirror as they were.
    if (remote.size() > table.size()) return;
    if (mirror.size() < table.size()) mirror.resize(table.size(), false);
    for (size_t i = 0; i < table.size(); ++i) {
        // A shorter remote list is fine: with 5 rewards and 3 remote flags, entries 3 and 4 keep
        // their local state.
        const bool v = table[i].Unlocked || (i < remote.size() && remote[i]);
        // BuildSaveImage writes the table's flags, so updating the mirror alone would not reach
        // the file.
        table[i].Unlocked = v;
        mirror[i] = v;
    }
}
}  // namespace

void UserData::MergeWithRemoteData(const UserData& remote) {
    // Copies of too different an age cannot be matched field for field.
    if (saveVersion <= 14 && saveVersion != remote.saveVersion) return;
    KeepLarger(levelScore, remote.levelScore);
    // Merged apart from the scores: 900 points with 1 star here and 700 with 2 there become 900
    // with 2.
    KeepLarger(levelStars, remote.levelStars);
    KeepLarger(tsyScore, remote.tsyScore);
    lastLevelUnlocked_Base = std::max(lastLevelUnlocked_Base, remote.lastLevelUnlocked_Base);
    if (remote.lastLevelUnlocked_Ball > lastLevelUnlocked_Ball) {
        lastLevelUnlocked_Ball = remote.lastLevelUnlocked_Ball;
        // The stage changes only when the remote copy is further ahead; a tie leaves it.
        LEVELS_STAGE = LevelStage::Ball;
    }
    if (saveVersion >= 16) {
        KeepLarger(levelEndlessSagaScore, remote.levelEndlessSagaScore);
        KeepLarger(levelEndlessSagaStars, remote.levelEndlessSagaStars);
        lastLevelUnlocked_EndlessSaga = std::max(lastLevelUnlocked_EndlessSaga, remote.lastLevelUnlocked_EndlessSaga);
    }
    RewardManager* rewards = RewardManager::Instance();
    MergeFlags(rewards->Rewards, rewardUnlockStatus, remote.rewardUnlockStatus);
    MergeFlags(rewards->chapterRewards, chapterRewardUnlockStatus, remote.chapterRewardUnlockStatus);
    chapterRewardLastLevel = std::max(chapterRewardLastLevel, remote.chapterRewardLastLevel);
    store_tutorial1 = store_tutorial1 || remote.store_tutorial1;
    store_tutorial2 = store_tutorial2 || remote.store_tutorial2;
    loose_tutorial = loose_tutorial || remote.loose_tutorial;
    tsy_available = tsy_available || remote.tsy_available;
    tsy_tutorial = tsy_tutorial || remote.tsy_tutorial;
    tsy_power_tutorial = tsy_power_tutorial || remote.tsy_power_tutorial;
    progress_gift_given = progress_gift_given || remote.progress_gift_given;
    ballWasUnlocked = ballWasUnlocked || remote.ballWasUnlocked;
    // Tests the Ball level after its merge above, so progress from either side can open the map.
    if (saveVersion >= 16 && (remote.endlessSagaMapWasUnlocked || lastLevelUnlocked_Ball > BALL_LAST_LEVEL))
        endlessSagaMapWasUnlocked = true;
    UpdateLives();
    CheckBallSituation(lastLevelUnlocked_Base);
}
