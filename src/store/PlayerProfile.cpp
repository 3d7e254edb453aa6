/*
 * Answers timing and spending questions from the single UserData record, the engine clock and
 * configuration text, and keeps nothing of its own between calls. The daily streak rests on two
 * stored values, its start in ticks and the days spun, and the extra-moves wheel on one stored
 * moment. Most methods only read, but TimeTillNextDailySpin can start a streak and
 * ResetFreeSpinForMovesTimer writes the stored moment.
 */
#include "store/PlayerProfile.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include "app/player/UserData.h"
#include "app/startup/MainController.h"

namespace {
constexpr int64_t kFreeSpinTicks = 30LL * 60 * TimeSpan::TicksPerSecond;
}  // namespace

// The whole text must be one decimal number that fits an int: "80" gives 80, while "80x", " 80",
// "+80", an overflowing number and empty text give the fallback.
int PlayerProfile::ConfigInt(const char* key, int fallback) {
    const std::string v = MainController::GetConfigValue(key);
    int parsed = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), parsed);
    return !v.empty() && ec == std::errc() && end == v.data() + v.size() ? parsed : fallback;
}

int64_t PlayerProfile::DaysSinceStreakStart() {
    UserData* ud = UserData::Instance();
    const int64_t now = Clock::Now().ticks;
    // A damaged start (before year 1) counts as no streak.
    if (ud->lastLoginPerDay <= 0) return now / TimeSpan::TicksPerDay + 1;
    // Rounding down keeps a clock set back visible: half a day before the start gives -1, where
    // truncation would give 0, the streak's first day.
    return static_cast<int64_t>(std::floor(ud->TimeSinceLastLoginInDays(now)));
}

// For example 0 gives 1 and 11 gives 12, while 12 and negative counts start over at 1.
int PlayerProfile::NextStreakDay(int u) { return u >= kStreakDays || u < 0 ? 1 : u + 1; }

TimeSpan PlayerProfile::TimeTillNextDailySpin(bool forceSave) {
    UserData* ud = UserData::Instance();
    const DateTime now = Clock::Now();
    // The streak must be started before the due moment is worked out, because the sum below reads
    // both fields again.
    if (ud->lastLoginPerDay <= 0) {
        ud->SetLastLoginTimePerDay(now.ticks, true);
        ud->SetContinousDaysLoggedIn(1);
    }
    // Counted from the streak's start, not from the last spin: a start on Monday at 10:00 with 3
    // days spun is due on Thursday at 10:00, however late the third spin was.
    const DateTime due = DateTime{ud->lastLoginPerDay} + TimeSpan{TimeSpan::TicksPerDay * ud->continousDaysLoggedIn};
    if (forceSave) ud->Save(false);
    return due - now;
}

TimeSpan PlayerProfile::TimeTillNextFreeSpinForMoves() {
    return TimeSpan{UserData::Instance()->lastFreeMovesSpinMoment + kFreeSpinTicks - Clock::Now().ticks};
}

bool PlayerProfile::HasAFreeSpinForMovesAvailable() {
    // The comparison is strict, so at exactly 30 minutes the countdown reads zero and the spin
    // opens a tick later.
    return Clock::Now().ticks - UserData::Instance()->lastFreeMovesSpinMoment > kFreeSpinTicks;
}

void PlayerProfile::ResetFreeSpinForMovesTimer() {
    UserData::Instance()->SetLastFreeMovesSpinMoment(Clock::Now().ticks + 31LL * 60 * TimeSpan::TicksPerSecond);
}

int PlayerProfile::GetDustForWheelUnlock() { return ConfigInt("DustForWheelUnlock", 15); }
int PlayerProfile::LevelForDustSpender() { return ConfigInt("ExtraMovesWheelDustSpender", 80); }
int PlayerProfile::LevelForNoDustSpender() { return ConfigInt("ExtraMovesWheelNoSpender", 40); }
bool PlayerProfile::LevelValidForDustSpender() { return UserData::Instance()->lastLevelUnlocked() >= LevelForDustSpender(); }
bool PlayerProfile::LevelValidForNoDustSpender() {
    return UserData::Instance()->lastLevelUnlocked() >= LevelForNoDustSpender();
}
bool PlayerProfile::HasSpentFairyDust() { return UserData::Instance()->fairyDustSpent > 0; }
int PlayerProfile::GetNumberOfLevelFails() { return UserData::Instance()->numLevelFails; }

// The share of dust spent must reach a threshold that rises with progress. With the defaults 30
// and 40, level 60 gives (30 + 20) / 100, so half must be spent; from level 110 the threshold
// stays at 1.
bool PlayerProfile::IsDustSpender() {
    UserData* ud = UserData::Instance();
    const int m = ConfigInt("ExtraMovesWheelDustSpenderMarginPercent", 30);
    const int over = std::max(ud->lastLevelUnlocked() - LevelForNoDustSpender(), 0);
    const double x = std::clamp((m + over) / 100.0, 0.0, 1.0);
    const double spent = ud->fairyDustSpent, owned = static_cast<double>(ud->fairyDustSpent) + ud->fairyDust;
    // Also keeps the division below from dividing by zero.
    if (owned <= 0) return false;
    return spent / owned >= x;
}

DateTime PlayerProfile::LevelUnlockMoment() {
    const std::string value = MainController::GetConfigValue("UnhideDateTime");
    if (!value.empty())
        if (auto parsed = DateTime::ParseUs(value)) return *parsed;
    // This fallback moves along with the clock, so without a readable date the countdown stays at
    // about a year and does not run out.
    return Clock::Now() + TimeSpan::FromDays(365);
}

TimeSpan PlayerProfile::TimeTillLevelsUnlock() { return LevelUnlockMoment() - Clock::Now(); }
