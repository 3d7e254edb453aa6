/*
 * Reads the configured date afresh on each call; without a readable one the moment slides with the
 * clock, so the countdown stays near 365 days.
 */
#include "saga/HiddenLevelClock.h"
#include "app/startup/MainController.h"

DateTime HiddenLevelClock::LevelUnlockMoment() {
    std::string value = MainController::GetConfigValue("UnhideDateTime");
    if (!value.empty())
        if (auto parsed = DateTime::ParseUs(value)) return *parsed;
    return Clock::Now() + TimeSpan::FromDays(365);
}

TimeSpan HiddenLevelClock::TimeTillLevelsUnlock() { return LevelUnlockMoment() - Clock::Now(); }
