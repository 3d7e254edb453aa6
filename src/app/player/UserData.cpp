/*
 * Keeps the player's progress, results, lives, fairy dust, wheel and sale state in one object that
 * Instance makes on first use. LEVELS_STAGE picks the unlock counter and star list that the shared
 * methods act on, so it has to be right before they are called. Changes to unlock flags, lives,
 * dust, power-ups, tutorials and the sale call SaveToDisk themselves. Scores, stars, attempts,
 * per-level fails, unlock counters and Reset change memory only, and their caller has to save.
 */
#include "app/player/UserData.h"
#include <limits>
#include <algorithm>
#include <cmath>
#include <memory>
#include "app/startup/GlobalVars.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "store/RewardManager.h"

namespace {
constexpr int32_t kMaxLives = static_cast<int32_t>(GlobalVars::maxLives);
constexpr int32_t kLiveReplenishTimeSeconds = GlobalVars::liveReplenishTimeSeconds;

std::unique_ptr<UserData> g_userData;
bool g_userDataResetHooked = false;

template <class Array>
int32_t GetAt(const Array& a, int32_t index) {
    // An index outside the list reads as 0, the same as a level without a result: for the 20
    // entries of tsyScore, -1 and 20 both give 0.
    return index >= 0 && index < static_cast<int32_t>(a.size()) ? a[index] : 0;
}

// Entries only ever rise: a replay never lowers a best result.
template <class Array>
void RaiseAt(Array& a, int32_t index, int32_t value) {
    // A bad index is dropped without a sign to the caller. Within range, a stored 500 stays on 450
    // and becomes 600 on 600.
    if (index < 0 || index >= static_cast<int32_t>(a.size())) return;
    if (value > a[index]) a[index] = value;
}
}  // namespace

// Sets chapterRewardLastLevel itself because Reset does not touch it.
UserData::UserData() {
    wheelFTUEValues.fill(false);
    chapterRewardLastLevel = -1;
    Reset();
}

// The hook flag lives outside the object, so the hook is added once however often the object is
// remade. A reset frees the object and the next call builds another, so a pointer from here must
// not be kept across a reset.
UserData* UserData::Instance() {
    if (!g_userDataResetHooked) {
        g_userDataResetHooked = true;
        // Each boot (each test) starts from a fresh player.
        Engine::AddResetHook([] { g_userData.reset(); });
    }
    // The pointer is filled only after the constructor ends; code run by the constructor must not
    // call Instance, or it would start building a second object.
    if (!g_userData) g_userData = std::make_unique<UserData>();
    return g_userData.get();
}

void UserData::Init() { Instance(); }

// ---------------------------------------------------------------- progress and results

int32_t UserData::lastLevelUnlocked() const {
    switch (LEVELS_STAGE) {
        case LevelStage::Ball: return lastLevelUnlocked_Ball;
        case LevelStage::Anniversary: return lastLevelUnlocked_Anniversary;
        case LevelStage::EndlessSaga: return lastLevelUnlocked_EndlessSaga;
        case LevelStage::Normal: default: return lastLevelUnlocked_Base;
    }
}

void UserData::lastLevelUnlocked(int32_t level) {
    switch (LEVELS_STAGE) {
        case LevelStage::Ball: lastLevelUnlocked_Ball = level; break;
        case LevelStage::Anniversary: lastLevelUnlocked_Anniversary = level; break;
        case LevelStage::EndlessSaga: lastLevelUnlocked_EndlessSaga = level; break;
        case LevelStage::Normal: default: lastLevelUnlocked_Base = level; break;
    }
}

// Compares the base and ball counters only, whatever the current stage; the other two do not
// count.
int32_t UserData::getMaxLastLevelUnlocked() const { return std::max(lastLevelUnlocked_Base, lastLevelUnlocked_Ball); }

// Numbers ball levels from 1 again: 311 becomes 1 and 710 becomes 400, while 310 and below stay as
// they are.
int32_t UserData::NormalizeLevelNumber(int32_t levelNumber) {
    return levelNumber > BALL_FIRST_LEVEL - 1 ? levelNumber - (BALL_FIRST_LEVEL - 1) : levelNumber;
}

// The tsy flag wins over the stage. The stage comes from the caller here, not from LEVELS_STAGE as
// it does for stars, and Ball shares levelScore with Normal because both number their levels
// within MAX_LEVELS.
int32_t UserData::GetLevelScore(bool tsy, LevelStage stage, int32_t level) const {
    if (tsy) return GetTSYLevelScore(level);
    switch (stage) {
        case LevelStage::EndlessSaga: return GetEndlessSagaLevelScore(level);
        case LevelStage::Anniversary: return GetAnniversaryLevelScore(level);
        default: return GetNormalLevelScore(level);
    }
}

void UserData::SetLevelScore(bool tsy, LevelStage stage, int32_t level, int32_t score) {
    if (tsy) return SetTSYLevelScore(level, score);
    switch (stage) {
        case LevelStage::EndlessSaga: SetEndlessSagaLevelScore(level, score); break;
        case LevelStage::Anniversary: SetAnniversaryLevelScore(level, score); break;
        default: SetNormalLevelScore(level, score); break;
    }
}

// Follows LEVELS_STAGE; Ball falls to the default and reads the main list.
int32_t UserData::GetLevelStars(int32_t level) const {
    switch (LEVELS_STAGE) {
        case LevelStage::EndlessSaga: return GetEndlessSagaLevelStars(level);
        case LevelStage::Anniversary: return GetAnniversaryLevelStars(level);
        default: return GetAt(levelStars, level);
    }
}

void UserData::SetLevelStars(int32_t level, int32_t stars) {
    if (level < 0 || level >= static_cast<int32_t>(levelStars.size())) return;
    RaiseAt(levelStars, level, stars);
    if (LEVELS_STAGE == LevelStage::EndlessSaga) SetEndlessSagaLevelStars(level, stars);
    else if (LEVELS_STAGE == LevelStage::Anniversary) SetAnniversaryLevelStars(level, stars);
}

int32_t UserData::GetLevelAttempts(int32_t level) const { return GetAt(levelAttempts, level); }

// The bounds check keeps a bad level from writing outside the array.
void UserData::IncreaseLevelAttempts(int32_t level) {
    if (level >= 0 && level < MAX_LEVELS) ++levelAttempts[level];
}

void UserData::IncreaseLevelFails(int32_t level) {
    if (level >= 0 && level < MAX_LEVELS) ++levelFails[level];
}

void UserData::ResetLevelFails(int32_t level) {
    if (level >= 0 && level < MAX_LEVELS) levelFails[level] = 0;
}

// Counts fails over all levels, apart from the per-level levelFails, so ResetLevelFails does not
// lower it.
void UserData::IncrementLevelFailsCount() {
    ++numLevelFails;
    SaveToDisk();
}

void UserData::ResetAnniversaryProgress() {
    // Writes the counter LEVELS_STAGE selects, so the stage has to be Anniversary here or another
    // map's progress is set back to 1.
    lastLevelUnlocked(1);
    levelAnniversaryScore.fill(0);
    levelAnniversaryStars.fill(0);
}

void UserData::SetLevelType(LevelManager::LevelTypes type) { lastLevelType = type == LevelManager::LevelTypes::EndlessSaga; }

void UserData::SetTSYLevelScore(int32_t level, int32_t score) { RaiseAt(tsyScore, level, score); }
void UserData::SetNormalLevelScore(int32_t level, int32_t score) { RaiseAt(levelScore, level, score); }
void UserData::SetAnniversaryLevelScore(int32_t level, int32_t score) { RaiseAt(levelAnniversaryScore, level, score); }
void UserData::SetEndlessSagaLevelScore(int32_t level, int32_t score) { RaiseAt(levelEndlessSagaScore, level, score); }
void UserData::SetAnniversaryLevelStars(int32_t level, int32_t stars) { RaiseAt(levelAnniversaryStars, level, stars); }
void UserData::SetEndlessSagaLevelStars(int32_t level, int32_t stars) { RaiseAt(levelEndlessSagaStars, level, stars); }
int32_t UserData::GetTSYLevelScore(int32_t level) const { return GetAt(tsyScore, level); }
int32_t UserData::GetNormalLevelScore(int32_t level) const { return GetAt(levelScore, level); }
int32_t UserData::GetAnniversaryLevelScore(int32_t level) const { return GetAt(levelAnniversaryScore, level); }
int32_t UserData::GetEndlessSagaLevelScore(int32_t level) const { return GetAt(levelEndlessSagaScore, level); }
int32_t UserData::GetAnniversaryLevelStars(int32_t level) const { return GetAt(levelAnniversaryStars, level); }
int32_t UserData::GetEndlessSagaLevelStars(int32_t level) const { return GetAt(levelEndlessSagaStars, level); }

// ---------------------------------------------------------------- unlocks and hidden levels

void UserData::SetBallUnlocked(bool value) {
    ballWasUnlocked = value;
    if (value && lastLevelUnlocked() <= BALL_FIRST_LEVEL - 1) lastLevelUnlocked(BALL_FIRST_LEVEL);
    SaveToDisk();
}

void UserData::SetEndlessSagaMapUnlocked(bool value) {
    endlessSagaMapWasUnlocked = value;
    // A counter that is already 1 or more is kept, so unlocking again loses no progress.
    if (value && lastLevelUnlocked() <= 0) lastLevelUnlocked(ENDLESS_SAGA_MAP_FIRST_LEVEL);
    SaveToDisk();
}

void UserData::SetTSYAvailable(bool value) {
    tsy_available = value;
    SaveToDisk();
}

void UserData::SetTSYTutorial(bool value) {
    tsy_tutorial = value;
    SaveToDisk();
}

// Zero means nothing is hidden, and a number of 710 or more is stored as that. With 101 stored,
// level 101 and those above it are hidden and GetAvailableLevels gives 100.
void UserData::SetFirstHiddenLevel(int32_t levelNumber) {
    firstHiddenLevel = levelNumber >= MAX_LEVELS ? 0 : levelNumber;
}

bool UserData::IsLevelHidden(int32_t levelNumber) const {
    return firstHiddenLevel > 0 && levelNumber >= firstHiddenLevel;
}

bool UserData::IsFirstLevelHidden(int32_t levelNumber) const {
    return firstHiddenLevel > 0 && levelNumber == firstHiddenLevel;
}

int32_t UserData::GetAvailableLevels() const { return firstHiddenLevel <= 0 ? MAX_LEVELS : firstHiddenLevel - 1; }

// ---------------------------------------------------------------- lives, fairy dust, power-ups

// Lives never stop play: every reader is told the maximum.
int32_t UserData::GetLives() const { return kMaxLives; }

// Changes the real count, which GetLives does not show. A loss stops at 0, while a gain has no
// upper limit. With buy set, the refill clock is left alone in both directions.
void UserData::AddLives(int32_t lives, bool buy, bool saveToCloud) {
    const int32_t before = currentLives;
    if (lives < 0) {
        currentLives = std::max(0, before + lives);
        // A refill period starts with the first life taken from a full count.
        if (before == kMaxLives && !buy) lastLifeTime = Clock::Now().ticks;
        // Drops a part-period measured earlier. The gain branch leaves this field alone, since
        // UpdateLives still needs its remainder after calling here.
        elapsedSeconds = 0;
    } else {
        currentLives = before + lives;
        // A gain below the maximum starts a new refill period now; UpdateLives then moves that
        // start back by its remainder.
        if (before < kMaxLives && !buy) lastLifeTime = Clock::Now().ticks;
    }
    SaveToDisk();
}

// Turns the time since lastLifeTime into lives, one for each full period. Say a period is 100
// seconds, 250 have passed and three lives are missing: two are added, 50 seconds remain, and
// lastLifeTime ends up 50 seconds ago, so the third life is due in 50.
void UserData::UpdateLives() {
    if (currentLives >= kMaxLives) return;
    const int64_t now = Clock::Now().ticks;
    // A moment long past (or far ahead) must not wrap the seconds count.
    const int64_t seconds = (now - std::max<int64_t>(lastLifeTime, 0)) / TimeSpan::TicksPerSecond;
    elapsedSeconds = static_cast<int32_t>(std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(),
                                                               std::numeric_limits<int32_t>::max()));
    // A clock set back gives a negative count, which also leaves here and adds nothing.
    if (elapsedSeconds < kLiveReplenishTimeSeconds) return;
    // Limited to the lives that are missing, so a long absence fills up to the maximum and no
    // further.
    const int32_t n = std::min(kMaxLives - std::max(0, currentLives), elapsedSeconds / kLiveReplenishTimeSeconds);
    elapsedSeconds -= n * kLiveReplenishTimeSeconds;
    AddLives(n, false, false);
    if (currentLives < kMaxLives)
        lastLifeTime -= static_cast<int64_t>(elapsedSeconds) * TimeSpan::TicksPerSecond;   // part of a period counts
    else
        elapsedSeconds = 0;
}

// A negative count is a spend: -30 takes 30 from the balance and adds 30 to fairyDustSpent. The
// balance is not checked here, so the caller has to know it is enough.
void UserData::AddFairyDust(int32_t count) {
    fairyDust += count;
    if (count < 0) fairyDustSpent += -count;
    SaveToDisk();
}

void UserData::OweFairyDust(int32_t count) {
    // Refusing zero and negative counts keeps the owed sum from falling here, which the clamp in
    // LandOwedFairyDust relies on.
    if (count <= 0) return;
    fairyDustOwed_ += count;
    SaveToDisk();
}

void UserData::LandOwedFairyDust(int32_t count) {
    // With 50 owed, landing 30 leaves 20, and landing 40 after that moves just those 20. A zero
    // result returns early and spares a save.
    const int32_t n = std::clamp(count, 0, fairyDustOwed_);
    if (n == 0) return;
    fairyDustOwed_ -= n;
    fairyDust += n;
    SaveToDisk();
}

void UserData::SetPowerups(const std::array<int32_t, POWERUP_COUNT>& counts) {
    powerups = counts;
    SaveToDisk();
}

void UserData::SetPowerups(const std::vector<int32_t>& counts) {
    // A short list changes only the first slots: five counts leave slots 5 to 11 as they were.
    // Entries past the twelfth are ignored.
    const size_t n = std::min(counts.size(), powerups.size());
    std::copy_n(counts.begin(), n, powerups.begin());
    SaveToDisk();
}

// ---------------------------------------------------------------- daily wheel, videos, sale

void UserData::SetLastLoginTimePerDay(int64_t moment, bool save) {
    lastLoginPerDay = moment;
    if (save) SaveToDisk();
}

void UserData::OffsetLastLoginTimePerDay(float days, bool save) {
    // The product is made in double because a float carries only about seven digits, too few for
    // tick counts. A negative number of days moves the moment back, which makes the player seem
    // longer away.
    lastLoginPerDay += static_cast<int64_t>(static_cast<double>(days) * TimeSpan::TicksPerDay);
    if (save) SaveToDisk();
}

// After Reset the stored moment is 0, so a new player gets a very large number of days, not zero.
float UserData::TimeSinceLastLoginInDays(int64_t now) const {
    return static_cast<float>(TimeSpan{now - lastLoginPerDay}.TotalDays());
}

void UserData::SetContinousDaysLoggedIn(int32_t days) {
    continousDaysLoggedIn = days;
    SaveToDisk();
}

void UserData::IncrementContinousDaysLoggedIn() {
    ++continousDaysLoggedIn;
    SaveToDisk();
}

void UserData::IncrementWheelSpinsCount() {
    ++numWheelSpins;
    SaveToDisk();
}

void UserData::SetLastFreeMovesSpinMoment(int64_t moment) {
    lastFreeMovesSpinMoment = moment;
    SaveToDisk();
}

void UserData::SetWatchVideoForHeartPerSessionValue(int32_t value) {
    watchVideoForHeartPerSession = value;
    SaveToDisk();
}

void UserData::SetWatchVideoForHeartPerDayValue(int32_t value) {
    watchVideoForHeartPerDay = value;
    SaveToDisk();
}

void UserData::SetWatchVideoForHeartPerDayLastDate(int64_t moment) {
    watchVideoForHeartPerDayLastDate = moment;
    SaveToDisk();
}

// Once set by this call, GrantStoreTutorialDust gives nothing more.
void UserData::SetStoreTutorial1(bool value) {
    store_tutorial1 = value;
    SaveToDisk();
}

bool UserData::GrantStoreTutorialDust(int32_t count) {
    if (store_tutorial1) return false;
    // Dust and flag both change before the one save, so the file cannot hold one without the
    // other.
    fairyDust += count;
    store_tutorial1 = true;
    SaveToDisk();
    return true;
}

void UserData::SetStoreTutorial2(bool value) {
    store_tutorial2 = value;
    SaveToDisk();
}

void UserData::SetLooseTutorial(bool value) {
    loose_tutorial = value;
    SaveToDisk();
}

void UserData::SetProgressGiftGiven(bool value) {
    progress_gift_given = value;
    SaveToDisk();
}

// The dynamic sale is switched off for good; its flag stays false.
void UserData::SetDynamicSaleActivated(bool) {}

bool UserData::IsDynamicSaleActive2() const { return false; }

void UserData::SetDynamicSaleTimer(int64_t moment) {
    dynamic_sale_timer = moment;
    SaveToDisk();
}

float UserData::GetHoursRemainingOfDynamicSale(int64_t now) const {
    // The sale lasts 72 hours from the stored moment. Started 10 hours ago it has 62 left; started
    // 80 hours ago it gives -8, so a result of zero or less means it is over.
    const int64_t end = dynamic_sale_timer + 72LL * 3600 * TimeSpan::TicksPerSecond;
    return static_cast<float>(TimeSpan{end - now}.TotalSeconds() / 3600.0);
}

void UserData::SetDynamicSaleStage(int32_t stage) {
    // The comparison has to come before the assignment, since a new stage forgets when the
    // previous one was shown. Setting the same stage again keeps that moment.
    if (stage != dynamic_sale_stage) dynamic_sale_show_moment = 0;
    dynamic_sale_stage = std::min(3, stage);
    SaveToDisk();
}

void UserData::IncrementDynamicSaleStage() {
    // Stops at stage 3, yet the shown moment is cleared even when the stage no longer moves.
    dynamic_sale_stage = std::min(dynamic_sale_stage + 1, 3);
    dynamic_sale_show_moment = 0;
    SaveToDisk();
}

void UserData::SetDynamicSaleShown() {
    dynamic_sale_show_moment = Clock::Now().ticks;
    SaveToDisk();
}

void UserData::SetDynamicSaleNextLevel(int32_t level) {
    dynamic_sale_next_level = level;
    SaveToDisk();
}

// ---------------------------------------------------------------- whole data

void UserData::Reset() {
    saveVersion = SAVE_VERSION;
    levelScore.fill(0);
    levelStars.fill(0);
    levelAttempts.fill(0);
    levelFails.fill(0);
    tsyScore.fill(0);
    levelAnniversaryScore.fill(0);
    levelAnniversaryStars.fill(0);
    levelEndlessSagaScore.fill(0);
    levelEndlessSagaStars.fill(0);
    powerups.fill(0);
    numLevels = MAX_LEVELS;
    numTSYLevels = MAX_TSY_LEVELS;
    lastDayPlayed = 0;
    // The flag list takes its length from the reward list as it stands now, so the rewards have to
    // be in place before this runs. Count and list are set together to stay equal.
    numRewards = static_cast<int32_t>(RewardManager::Instance()->Rewards.size());
    rewardUnlockStatus.assign(numRewards, false);
    numChapterRewards = DEFAULT_CHAPTER_REWARDS;
    chapterRewardUnlockStatus.assign(DEFAULT_CHAPTER_REWARDS, false);
    currentLives = kMaxLives;
    lastLifeTime = Clock::Now().ticks;
    elapsedSeconds = 0;
    giftedMoves = giftedTime = false;
    lastLoginPerDay = 0;
    continousDaysLoggedIn = 0;
    fairyDust = 0;
    fairyDustOwed_ = 0;
    firstHiddenLevel = 0;
    numWheelSpins = 0;
    fairyDustSpent = 0;
    lastFreeMovesSpinMoment = 0;
    wheelStage = 1;
    wheelFTUEValues.fill(false);
    numLevelFails = 0;
    watchVideoForHeartPerSession = 0;
    watchVideoForHeartPerDay = 0;
    watchVideoForHeartPerDayLastDate = 0;
    dynamic_sale_activated = false;
    dynamic_sale_next_level = 0;
    dynamic_sale_stage = 0;
    dynamic_sale_timer = 0;
    dynamic_sale_show_moment = 0;
}

// Moves progress past level 310 to the ball counter the first time it is seen: 320 sets the
// counter to 320, the unlock flag and the request for the ball animation, while 310 does nothing.
// The flag makes later calls do nothing, so the counter is not overwritten. Nothing is saved here.
void UserData::CheckBallSituation(int32_t last) {
    if (last > BALL_FIRST_LEVEL - 1 && !ballWasUnlocked) {
        lastLevelUnlocked_Ball = last;
        ballWasUnlocked = true;
        GlobalVars::force_ball_anim = true;
    }
}
