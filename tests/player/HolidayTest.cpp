/*
 * Feeds small configuration texts through MainController, lets HollidaysManager turn them into its
 * list of themes, and asks which one is active at the harness clock's time. The cases cover the
 * date bounds, list order, unreadable values, rejected entries and a configuration without themes.
 * The clock moves only when a test advances it, so the times compared are exact.
 */
#include <gtest/gtest.h>
#include "app/config/HollidaysManager.h"
#include "app/startup/MainController.h"
#include "common/GameHarness.h"
#include "engine/Debug.h"

namespace {
// Builds one theme entry. The decorations are fixed, which is why tests can expect winter, snow
// and holly. Values go in unescaped, so arguments must not contain quotes or other XML markup.
std::string Theme(const std::string& name, const std::string& start, const std::string& end,
                  const std::string& environment = "2") {
    return "<h name=\"" + name + "\" start_time=\"" + start + "\" end_time=\"" + end +
           "\" force_board=\"winter\" disable_board_evolution=\"true\" force_environment=\"" + environment +
           "\" window_decorator=\"snow\" disable_window_evolution=\"false\" button_decorator=\"holly\"/>";
}
}  // namespace

class Holidays : public GameHarness {
protected:
    // The text has to be loaded first, because LoadHollidays reads the configuration held at that
    // moment. The manager returned is the shared instance, so a later call replaces the list seen
    // through earlier pointers.
    HollidaysManager* Load(const std::string& themes) {
        MainController::LoadConfigText("<config><android/><general/><extradata><Hollydays><list>" + themes +
                                       "</list></Hollydays></extradata></config>");
        HollidaysManager* m = HollidaysManager::Instance();
        m->LoadHollidays();
        return m;
    }
    // The harness clock starts at 2026-03-10 12:00:00.
};

TEST_F(Holidays, BoundsAreStrictAndTheFirstActiveWins) {
    HollidaysManager* m = Load(Theme("starts now", "2026-03-10 12:00:00", "2026-03-20 00:00:00") +
                               Theme("ends now", "2026-03-01 00:00:00", "2026-03-10 12:00:00") +
                               Theme("spring", "2026-03-09 00:00:00", "2026-03-11 00:00:00") +
                               Theme("overlapping", "3/1/2026 12:00:00 AM", "3/31/2026 11:59:59 PM"));
    // All four entries are kept, active or not, which also shows that both date notations are
    // read.
    ASSERT_EQ(m->hollydays.size(), 4u);
    const auto* active = m->GetFirstActiveHollyday();
    ASSERT_NE(active, nullptr);
    // The first theme starts exactly now and the second ends exactly now, so neither counts. The
    // last two both cover the moment, and spring comes earlier in the list.
    EXPECT_EQ(active->name, "spring");
    EXPECT_EQ(active->board_name, "winter");
    EXPECT_TRUE(active->disable_board_evolution);
    EXPECT_FALSE(active->disable_window_evolution);
    EXPECT_EQ(active->environment_index, 2);
    EXPECT_EQ(active->window_decorator_name, "snow");
    EXPECT_EQ(active->button_decorator_name, "holly");

    // One tick later the first theme has started and wins over the others.
    Clock::Advance(TimeSpan{1});
    EXPECT_EQ(m->GetFirstActiveHollyday()->name, "starts now");
    // Thirty days on is 9 April, past the latest end of 31 March.
    Clock::Advance(TimeSpan::FromDays(30));
    EXPECT_EQ(m->GetFirstActiveHollyday(), nullptr);
}

TEST_F(Holidays, EnvironmentThatIsNotANumberReadsAsZero) {
    HollidaysManager* m = Load(Theme("a", "2026-01-01", "2027-01-01", "0") + Theme("b", "2026-01-01", "2027-01-01", "two"));
    ASSERT_EQ(m->hollydays.size(), 2u);
    EXPECT_EQ(m->hollydays[0].environment_index, 0);
    // The word costs the entry only its number; the theme itself stays in the list.
    EXPECT_EQ(m->hollydays[1].environment_index, 0);
}

// Each bad entry is named once a run, however often the list is read again.
TEST_F(Holidays, BadEntriesAreLoggedOnceByNameAndSkipped) {
    Debug::ClearLines();
    // Log lines number entries from zero by their place in this list, bad ones included. Equal
    // start and end dates are refused like swapped ones.
    const std::string themes = "<h name=\"no dates\" force_board=\"x\"/>" + Theme("bad date", "sometime", "2027-01-01") +
                               Theme("swapped", "2026-12-31", "2026-01-01") + Theme("instant", "2026-05-01", "2026-05-01") +
                               Theme("good", "2026-01-01", "2027-01-01");
    HollidaysManager* m = nullptr;
    // Three reads must leave one theme, not three, so each load starts from an empty list.
    for (int read = 0; read < 3; ++read) m = Load(themes);
    ASSERT_EQ(m->hollydays.size(), 1u);
    EXPECT_EQ(m->hollydays[0].name, "good");
    const char* lines[] = {"holiday \"no dates\" (entry 0) lacks", "holiday \"bad date\" (entry 1) has a date that cannot be read",
                           "holiday \"swapped\" (entry 2) does not end after it starts",
                           "holiday \"instant\" (entry 3) does not end after it starts"};
    for (const char* line : lines) {
        size_t times = 0;
        // Each comparison adds 0 or 1, giving the number of log lines that contain the text over
        // all three reads.
        for (const auto& l : Debug::Lines()) times += l.find(line) != std::string::npos;
        EXPECT_EQ(times, 1u) << line;
    }
    EXPECT_EQ(m->GetFirstActiveHollyday()->name, "good");
}

TEST_F(Holidays, AbsentOrEmptyConfigurationMeansNoTheme) {
    HollidaysManager* m = HollidaysManager::Instance();
    for (const char* xml : {"<config><android/><general/><extradata/></config>",
                            "<config><android/><general/><extradata><Hollydays><list/></Hollydays></extradata></config>",
                            "<config><android/><general/><extradata><Hollydays>oops &lt;</Hollydays></extradata></config>"}) {
        // A leftover entry makes the check meaningful: the list can only end up empty if the load
        // clears it, even when the section is absent, has no entries or holds plain text.
        m->hollydays.push_back({});
        MainController::LoadConfigText(xml);
        m->LoadHollidays();
        EXPECT_TRUE(m->hollydays.empty());
        EXPECT_EQ(m->GetFirstActiveHollyday(), nullptr);
    }
    // The shipped calendar reads cleanly.
    Debug::ClearLines();
    MainController::LoadConfigFile();
    m->LoadHollidays();
    // Both checks are needed, since a silent load that produced no themes would pass the second
    // one alone.
    EXPECT_FALSE(m->hollydays.empty());
    EXPECT_FALSE(Debug::Contains("[HollidaysManager]"));
}
