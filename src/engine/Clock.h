#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Spans and moments in 100 ns ticks, as the save file stores them.
struct TimeSpan {
    int64_t ticks = 0;
    static constexpr int64_t TicksPerSecond = 10'000'000LL;
    static constexpr int64_t TicksPerDay = 86'400LL * TicksPerSecond;
    static TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * TicksPerSecond)}; }
    static TimeSpan FromDays(double d) { return {static_cast<int64_t>(d * TicksPerDay)}; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    auto operator<=>(const TimeSpan&) const = default;
};

// A local-time moment: ticks since 0001-01-01 00:00:00 (proleptic Gregorian).
struct DateTime {
    int64_t ticks = 0;

    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfYear() const;   // 1-based
    int DayOfWeek() const;   // 0 = Sunday
    DateTime Date() const;   // midnight of the same day

    // "yyyy-MM-dd HH:mm:ss" (the date alone is accepted too).
    static std::optional<DateTime> ParseIso(const std::string& text);
    // United States form "M/d/yyyy h:mm:ss tt" ("tt" is AM or PM; date alone is accepted too).
    static std::optional<DateTime> ParseUs(const std::string& text);
    // Either of the two forms.
    static std::optional<DateTime> Parse(const std::string& text);
    std::string ToIsoString() const;   // "yyyy-MM-dd HH:mm:ss"

    DateTime operator+(TimeSpan s) const { return {ticks + s.ticks}; }
    DateTime operator-(TimeSpan s) const { return {ticks - s.ticks}; }
    TimeSpan operator-(DateTime o) const { return {ticks - o.ticks}; }
    auto operator<=>(const DateTime&) const = default;
};

// The local clock. Tests replace it with a fake one that only moves when told.
class Clock {
public:
    static DateTime Now();
    static void UseFake(DateTime start);
    static void Advance(TimeSpan by);      // fake clock only
    static void UseReal();
    static bool IsFake();
};
