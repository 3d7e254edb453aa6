#pragma once
#include "engine/Clock.h"

// When the levels held back behind a release date unhide: configuration "UnhideDateTime"
// (United States form, local time), or a year from now when it is empty or unreadable.
class HiddenLevelClock {
public:
    static DateTime LevelUnlockMoment();
    // Negative once the moment has passed.
    static TimeSpan TimeTillLevelsUnlock();
};
