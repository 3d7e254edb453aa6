#pragma once
#include <cstdint>
#include "engine/Clock.h"

// Time and spending rules read from the player data and the configuration: the daily
// wheel's streak clock (whole days from the moment of the streak's first spin), the extra-moves wheel's free spin, the fairy-dust
// spender test and the moment the hidden levels unhide. No state of its own.
class PlayerProfile {
public:
    // Days a streak runs; the win of the last one clears the streak.
    static constexpr int kStreakDays = 12;

    // Whole days elapsed since the streak start (24-hour periods from that moment, not
    // calendar days); negative with the clock set back before it. Huge when no streak runs.
    static int64_t DaysSinceStreakStart();
    // The streak day that opens next (1 to 12) for u days already spun.
    static int NextStreakDay(int u);
    // Until the next daily spin: the streak start plus u days, minus now (negative once
    // due). With no streak running one starts now (u = 1).
    static TimeSpan TimeTillNextDailySpin(bool forceSave);

    static TimeSpan TimeTillNextFreeSpinForMoves();
    static bool HasAFreeSpinForMovesAvailable();
    static int MinutesBetweenFreeSpinsForMoves() { return 30; }
    static void ResetFreeSpinForMovesTimer();
    static int GetDustForWheelUnlock();

    static bool IsDustSpender();
    static int LevelForDustSpender();
    static int LevelForNoDustSpender();
    static bool LevelValidForDustSpender();
    static bool LevelValidForNoDustSpender();
    static bool HasSpentFairyDust();
    static int GetNumberOfLevelFails();

    // Configuration "UnhideDateTime" (United States form, local time), or a year from now
    // when it is empty or unreadable.
    static DateTime LevelUnlockMoment();
    // Negative once the moment has passed.
    static TimeSpan TimeTillLevelsUnlock();

    // A decimal integer configuration value, or the fallback when absent or unreadable.
    static int ConfigInt(const char* key, int fallback);
};
