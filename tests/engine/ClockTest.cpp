/*
 * Checks calendar arithmetic on tick counts, the two date text formats with the general parser
 * over them, and the switchable clock. Known moments are converted in both directions, and whole
 * years are walked day by day to test the leap rules. The parser table pairs a text with the parts
 * it must give, or with nothing when it must be refused. The clock is shared by the whole program,
 * so the test that fakes it also puts the real one back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Clock.h"

namespace {
struct Parts {
    int y, mo, d, h, mi, s;
};

// Uses EXPECT throughout, so one wrong moment shows all its differing parts at once. The caller's
// trace, where there is one, tells which case it was.
void ExpectParts(const DateTime& t, const Parts& p) {
    EXPECT_EQ(t.Year(), p.y);
    EXPECT_EQ(t.Month(), p.mo);
    EXPECT_EQ(t.Day(), p.d);
    EXPECT_EQ(t.Hour(), p.h);
    EXPECT_EQ(t.Minute(), p.mi);
    EXPECT_EQ(t.Second(), p.s);
}
}  // namespace

TEST(DateTimeTicks, KnownMoments) {
    struct Case {
        Parts parts;
        int64_t ticks;
    };
    // Ticks count from the start of year 1, at 864,000,000,000 a day, which is 10,000,000 a
    // second. March 1, 2000 is 31 + 29 = 60 days after January 1, so that row also depends on 2000
    // being a leap year.
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0}, 0},
        {{1, 1, 2, 0, 0, 0}, 864'000'000'000LL},
        {{1970, 1, 1, 0, 0, 0}, 621'355'968'000'000'000LL},
        {{2000, 1, 1, 0, 0, 0}, 630'822'816'000'000'000LL},
        {{2000, 3, 1, 0, 0, 1}, 630'822'816'000'000'000LL + 60LL * 864'000'000'000LL + 10'000'000LL},
        {{9999, 12, 31, 23, 59, 59}, 3'155'378'975'990'000'000LL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        const Parts& p = c.parts;
        DateTime t = DateTime::FromParts(p.y, p.mo, p.d, p.h, p.mi, p.s);
        EXPECT_EQ(t.ticks, c.ticks);
        // Reads the parts from the table's ticks and not from t, so a mistake in FromParts cannot
        // hide one in reading.
        ExpectParts(DateTime{c.ticks}, p);
    }
}

TEST(DateTimeTicks, EveryDayOfLeapRuleYearsRoundTrips) {
    // Century years are where a calendar gets leap days wrong.
    for (int year : {1, 4, 100, 400, 1600, 1700, 1900, 2000, 2023, 2024, 2100, 9999}) {
        SCOPED_TRACE(year);
        DateTime jan1 = DateTime::FromParts(year, 1, 1);
        // For 9999 this asks for January 1 of year 10000, so FromParts must still work one year
        // past the last one read back here.
        DateTime next = DateTime::FromParts(year + 1, 1, 1);
        // 1900 is divisible by 100 but not by 400 and has 365 days; 2000 is divisible by 400 and
        // has 366.
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        ASSERT_EQ((next - jan1).ticks, (leap ? 366 : 365) * TimeSpan::TicksPerDay);
        for (int i = 0; i < (leap ? 366 : 365); ++i) {
            // Five hours into the day, so that Date() has something to cut off. The loop counts
            // from 0 and DayOfYear from 1: in a leap year i = 59 is February 29, day 60.
            DateTime t = jan1 + TimeSpan{i * TimeSpan::TicksPerDay + 5 * 3600 * TimeSpan::TicksPerSecond};
            ASSERT_EQ(t.Year(), year);
            ASSERT_EQ(t.DayOfYear(), i + 1);
            ASSERT_EQ(DateTime::FromParts(year, t.Month(), t.Day(), 5).ticks, t.ticks);
            ASSERT_EQ(t.Date().ticks, (jan1 + TimeSpan::FromDays(i)).ticks);
        }
    }
    EXPECT_EQ(DateTime::FromParts(2024, 2, 29).Month(), 2);
    EXPECT_EQ(DateTime::FromParts(2023, 2, 29).Month(), 3);  // carries into March
    // FromParts carries parts that are too large, so month 13 becomes January of the next year.
    // The parsers below refuse such input instead.
    EXPECT_EQ(DateTime::FromParts(2023, 13, 1).ticks, DateTime::FromParts(2024, 1, 1).ticks);
}

TEST(DateTimeTicks, DayOfWeekAndSpans) {
    // Days of the week run from 0 for Sunday to 6 for Saturday.
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).DayOfWeek(), 1);     // Monday
    EXPECT_EQ(DateTime::FromParts(2000, 1, 1).DayOfWeek(), 6);  // Saturday
    // One minute before midnight must still count as the same Sunday.
    EXPECT_EQ(DateTime::FromParts(2024, 3, 10, 23, 59).DayOfWeek(), 0);
    DateTime a = DateTime::FromParts(2024, 12, 31, 23, 30);
    // One hour from 23:30 on December 31 carries through day, month and year together.
    DateTime b = a + TimeSpan::FromSeconds(3600);
    ExpectParts(b, {2025, 1, 1, 0, 30, 0});
    EXPECT_DOUBLE_EQ((b - a).TotalSeconds(), 3600.0);
    EXPECT_DOUBLE_EQ((DateTime::FromParts(2024, 3, 1) - DateTime::FromParts(2024, 2, 1)).TotalDays(), 29.0);
    EXPECT_EQ(b.ToIsoString(), "2025-01-01 00:30:00");
    // The year is padded to four digits and the other parts to two.
    EXPECT_EQ(DateTime::FromParts(7, 8, 9, 1, 2, 3).ToIsoString(), "0007-08-09 01:02:03");
}

TEST(DateTimeParse, Table) {
    enum Form { Iso, Us };
    struct Case {
        Form form;
        const char* text;
        // Empty when the text must be refused.
        std::optional<Parts> want;
    };
    // Both forms accept unpadded numbers and a missing time or missing seconds, but refuse
    // impossible dates and trailing words. In the US form 12 AM is hour 0 and 12 PM is hour 12.
    // With a marker the hour must lie in 1 to 12, so 13 PM and 0 AM fail, while 13:00:00 without
    // one is read as a 24-hour time. The marker needs a space before it, and a two-digit year is
    // refused.
    const Case cases[] = {
        {Iso, "2024-03-05 07:08:09", Parts{2024, 3, 5, 7, 8, 9}},
        {Iso, "2024-03-05", Parts{2024, 3, 5, 0, 0, 0}},
        {Iso, "  2024-3-5 7:08  ", Parts{2024, 3, 5, 7, 8, 0}},
        {Iso, "2024-02-29 23:59:59", Parts{2024, 2, 29, 23, 59, 59}},
        {Iso, "0001-01-01 00:00:00", Parts{1, 1, 1, 0, 0, 0}},
        {Iso, "2023-02-29 00:00:00", std::nullopt},
        {Iso, "2024-13-01 00:00:00", std::nullopt},
        {Iso, "2024-00-10", std::nullopt},
        {Iso, "2024-04-31", std::nullopt},
        {Iso, "2024-01-01 24:00:00", std::nullopt},
        {Iso, "2024-01-01 23:60:00", std::nullopt},
        {Iso, "2024-01-01 23:59:60", std::nullopt},
        {Iso, "0000-01-01", std::nullopt},
        {Iso, "12024-01-01", std::nullopt},
        {Iso, "2024-01-01 10:00:00 tomorrow", std::nullopt},
        {Iso, "2024-01-01 10:00:00 PM", std::nullopt},
        {Iso, "2024-01-01 10", std::nullopt},
        {Iso, "3/5/2024 7:08:09 AM", std::nullopt},
        {Iso, "", std::nullopt},
        {Us, "3/5/2024 7:08:09 AM", Parts{2024, 3, 5, 7, 8, 9}},
        {Us, "3/5/2024 7:08:09 PM", Parts{2024, 3, 5, 19, 8, 9}},
        {Us, "12/31/2025 12:00:00 AM", Parts{2025, 12, 31, 0, 0, 0}},
        {Us, "12/31/2025 12:30:00 PM", Parts{2025, 12, 31, 12, 30, 0}},
        {Us, "01/01/2026 11:59:59 pm", Parts{2026, 1, 1, 23, 59, 59}},
        {Us, "6/15/2030 9:05 AM", Parts{2030, 6, 15, 9, 5, 0}},
        {Us, "6/15/2030", Parts{2030, 6, 15, 0, 0, 0}},
        {Us, "6/15/2030 13:00:00", Parts{2030, 6, 15, 13, 0, 0}},
        {Us, "2/29/2024 1:00:00 AM", Parts{2024, 2, 29, 1, 0, 0}},
        {Us, "2/29/2023 1:00:00 AM", std::nullopt},
        {Us, "13/1/2024 1:00:00 AM", std::nullopt},
        {Us, "6/31/2030", std::nullopt},
        {Us, "6/15/2030 13:00:00 PM", std::nullopt},
        {Us, "6/15/2030 0:00:00 AM", std::nullopt},
        {Us, "6/15/2030 9:00:00 XM", std::nullopt},
        {Us, "6/15/2030 9:00:00AM", std::nullopt},
        {Us, "6/15/2030 9:00:00 AMX", std::nullopt},
        {Us, "6/15/30", std::nullopt},
        {Us, "2030-06-15 09:00:00", std::nullopt},
        {Us, "garbage", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = c.form == Iso ? DateTime::ParseIso(c.text) : DateTime::ParseUs(c.text);
        // Must be an ASSERT: the next line reads both values, which is only allowed when both are
        // present.
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (got) ExpectParts(*got, *c.want);
        // The general parser reads either form the same way.
        if (got) {
            // Checked only for accepted texts, because one form may refuse what the other reads:
            // the slash date listed under Iso is a valid US date.
            EXPECT_EQ(DateTime::Parse(c.text), got);
        }
    }
}

TEST(DateTimeParse, GeneralParserRejectsWhatNeitherFormReads) {
    // The last text has the year first, as in ISO, but uses slashes, so it fits neither form.
    for (const char* text : {"", "garbage", "2024-13-01", "13/1/2024", "6/15/2030 0:00:00 AM", "2024/01/01"})
        EXPECT_EQ(DateTime::Parse(text), std::nullopt) << text;
}

TEST(DateTimeParse, IsoStringRoundTrips) {
    DateTime t = DateTime::FromParts(1999, 12, 31, 23, 59, 58);
    EXPECT_EQ(DateTime::ParseIso(t.ToIsoString()), t);
}

TEST(ClockTest, FakeClockMovesOnlyWhenTold) {
    DateTime start = DateTime::FromParts(2024, 6, 1, 12);
    Clock::UseFake(start);
    EXPECT_TRUE(Clock::IsFake());
    EXPECT_EQ(Clock::Now(), start);
    // 36 hours after noon on June 1 is midnight at the start of June 3.
    Clock::Advance(TimeSpan::FromDays(1.5));
    ExpectParts(Clock::Now(), {2024, 6, 3, 0, 0, 0});
    // Needed beyond this test as well: a fake left in place would stay frozen for whatever reads
    // the clock next.
    Clock::UseReal();
    EXPECT_FALSE(Clock::IsFake());
    DateTime a = Clock::Now();
    Clock::Advance(TimeSpan::FromDays(100));  // no effect on the real clock
    DateTime b = Clock::Now();
    EXPECT_LE(a, b);
    // Two readings may be equal or slightly apart, but had Advance moved the real clock they would
    // differ by 100 days.
    EXPECT_LT((b - a).TotalDays(), 1.0);
    EXPECT_GE(a.Year(), 2024);
}
