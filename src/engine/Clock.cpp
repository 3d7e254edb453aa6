/*
 * Converts between calendar fields and a count of 100 ns ticks, reads two written date forms and
 * supplies the current local time. Both directions go through a day number, counted from 1970
 * inside the calendar helpers and from year 1 in the ticks. The parsers walk the text with a small
 * cursor and check the ranges before building a moment, because FromParts accepts any values and
 * carries them over. The current time comes from the system or from a fake moment kept in
 * file-wide state.
 */
#include "engine/Clock.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace {
constexpr int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t DaysTo1970 = 719162;

// Rounds toward minus infinity where plain division rounds toward zero: -1 / 7 gives -1 here, not
// 0. Dates before the starting point depend on this.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Civil date <-> days since 1970-01-01 (era-based; valid for any year).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, which puts the leap day at the very end; January and February
    // belong to the year before.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // The fraction yields the days before a month counted from March: 0 for March, 155 / 5 = 31
    // for April, 308 / 5 = 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};

Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. For the last day of an era, 146096 - 100 + 4
    // - 1 = 145999 gives year 399, where plain division would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the calendar year that follows their March-based one.
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Flooring keeps the time of day from going negative: tick -1 is the last tick of day -1.
int64_t DayNumber(int64_t ticks) { return FloorDiv(ticks, TicksPerDay); }
int64_t TicksOfDay(int64_t ticks) { return ticks - DayNumber(ticks) * TicksPerDay; }

// Small cursor over the text being parsed; every read fails softly.
struct Reader {
    // Held by reference, so the text must outlive the reader; the parsers keep their trimmed copy
    // in a local for this.
    const std::string& s;
    size_t i = 0;

    bool AtEnd() const { return i >= s.size(); }
    // Sets out only on success, but the cursor may have moved even on failure, so callers give up
    // rather than try another reading.
    bool Digits(int minCount, int maxCount, int& out) {
        int n = 0, v = 0;
        while (i < s.size() && n < maxCount && std::isdigit(static_cast<unsigned char>(s[i]))) {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (n < minCount) return false;
        // More digits than the field allows is not a shorter valid field.
        if (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        out = v;
        return true;
    }
    bool Char(char c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    bool Spaces() {
        size_t start = i;
        while (i < s.size() && s[i] == ' ') ++i;
        return i > start;
    }
};

std::string Trimmed(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

// The month is tested before DaysInMonth is called, which relies on it.
bool ValidDate(int y, int mo, int d) { return y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= DaysInMonth(y, mo); }
bool ValidTime(int h, int mi, int s) { return h >= 0 && h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59; }

// "H:mm" with optional ":ss"; the hour's digit count is 1 or 2.
bool ReadTime(Reader& r, int& h, int& mi, int& s) {
    s = 0;
    if (!r.Digits(1, 2, h) || !r.Char(':') || !r.Digits(2, 2, mi)) return false;
    // Without a second colon the seconds stay 0; with one, two digits must follow.
    if (r.Char(':') && !r.Digits(2, 2, s)) return false;
    return true;
}

// Fake-clock state; the real clock needs none.
bool fakeActive = false;
DateTime fakeNow;
}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    // Out-of-range months carry into the year; other fields carry through plain arithmetic.
    int64_t y = year + FloorDiv(month - 1, 12);
    // Brings the month back to 1 to 12: month 14 of 2020 becomes February 2021, and month 0
    // becomes December of the year before.
    int64_t m = month - 1 - FloorDiv(month - 1, 12) * 12 + 1;
    // The day is added as an offset from the first of the month, so February 30 runs on into
    // March.
    int64_t days = DaysFromCivil(y, m, 1) + (day - 1) + DaysTo1970;
    int64_t secs = static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second;
    return {days * TicksPerDay + secs * TicksPerSecond};
}

int DateTime::Year() const { return CivilFromDays(DayNumber(ticks) - DaysTo1970).year; }
int DateTime::Month() const { return CivilFromDays(DayNumber(ticks) - DaysTo1970).month; }
int DateTime::Day() const { return CivilFromDays(DayNumber(ticks) - DaysTo1970).day; }
int DateTime::Hour() const { return static_cast<int>(TicksOfDay(ticks) / (3600 * TicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(TicksOfDay(ticks) / (60 * TicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(TicksOfDay(ticks) / TicksPerSecond % 60); }

int DateTime::DayOfYear() const {
    int64_t day = DayNumber(ticks) - DaysTo1970;
    Civil c = CivilFromDays(day);
    return static_cast<int>(day - DaysFromCivil(c.year, 1, 1)) + 1;
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    int64_t w = (DayNumber(ticks) + 1) % 7;
    return static_cast<int>(w < 0 ? w + 7 : w);
}

DateTime DateTime::Date() const { return {DayNumber(ticks) * TicksPerDay}; }

std::optional<DateTime> DateTime::ParseIso(const std::string& text) {
    std::string t = Trimmed(text);
    Reader r{t};
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (!r.Digits(4, 4, y) || !r.Char('-') || !r.Digits(1, 2, mo) || !r.Char('-') || !r.Digits(1, 2, d)) return std::nullopt;
    if (!r.AtEnd()) {
        if (!r.Char('T') && !r.Spaces()) return std::nullopt;
        if (!ReadTime(r, h, mi, s) || !r.AtEnd()) return std::nullopt;
    }
    // Rejected here, since FromParts would quietly turn an impossible date into a later one.
    if (!ValidDate(y, mo, d) || !ValidTime(h, mi, s)) return std::nullopt;
    return FromParts(y, mo, d, h, mi, s);
}

std::optional<DateTime> DateTime::ParseUs(const std::string& text) {
    std::string t = Trimmed(text);
    Reader r{t};
    int mo, d, y, h = 0, mi = 0, s = 0;
    if (!r.Digits(1, 2, mo) || !r.Char('/') || !r.Digits(1, 2, d) || !r.Char('/') || !r.Digits(4, 4, y)) return std::nullopt;
    if (!r.AtEnd()) {
        if (!r.Spaces() || !ReadTime(r, h, mi, s)) return std::nullopt;
        bool spaced = r.Spaces();
        if (!r.AtEnd()) {
            // "tt": AM or PM, any case; without it the hour is read on the 24-hour clock.
            if (!spaced || r.s.size() - r.i != 2) return std::nullopt;
            char a = static_cast<char>(std::toupper(static_cast<unsigned char>(t[r.i])));
            char m = static_cast<char>(std::toupper(static_cast<unsigned char>(t[r.i + 1])));
            if ((a != 'A' && a != 'P') || m != 'M') return std::nullopt;
            if (h < 1 || h > 12) return std::nullopt;
            // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
            h = (h % 12) + (a == 'P' ? 12 : 0);
            r.i += 2;
        }
    }
    if (!ValidDate(y, mo, d) || !ValidTime(h, mi, s)) return std::nullopt;
    return FromParts(y, mo, d, h, mi, s);
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    // The forms can't be confused: one needs four digits and a dash first, the other one or two
    // digits and a slash.
    if (auto iso = ParseIso(text)) return iso;
    return ParseUs(text);
}

std::string DateTime::ToIsoString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buf;
}

DateTime Clock::Now() {
    if (fakeActive) return fakeNow;
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    time_t secs = ts.tv_sec;
    localtime_r(&secs, &local);
    // Built from local calendar fields, so the ticks count wall-clock time, not UTC.
    DateTime now = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                       local.tm_min, local.tm_sec);
    // Adds the part below a second, which the fields lack: 250,000,000 ns are 2,500,000 ticks.
    return {now.ticks + ts.tv_nsec / 100};
}

void Clock::UseFake(DateTime start) {
    fakeActive = true;
    fakeNow = start;
}

void Clock::Advance(TimeSpan by) {
    // Does nothing while the real clock is in use.
    if (fakeActive) fakeNow = fakeNow + by;
}

void Clock::UseReal() { fakeActive = false; }

bool Clock::IsFake() { return fakeActive; }
