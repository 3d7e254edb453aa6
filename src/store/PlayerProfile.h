#pragma once
#include <cstdint>
#include "engine/Clock.h"

// Time and spending rules read from the player data and the configuration: the daily
// wheel's streak by local calendar day, the extra-moves wheel's free spin, the fairy-dust
// spender test and the moment the hidden levels unhide. No state of its own.
class PlayerProfile {
public:
    // Days a streak runs; after the last one a new streak begins on a later local day.
    static constexpr int kStreakDays = 12;

    // Whole local calendar days from the streak start to now; 0 with the clock set back
    // before the start (never negative). Huge when no streak runs.
    static int64_t DaysSinceStreakStart();
    // The streak day that opens next (1 to 12) for u days already spun.
    static int NextStreakDay(int u);
    // Until the next daily spin: the local midnight u days after the streak's start day.
    // With no streak running one starts now (u = 1). Never negative.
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
