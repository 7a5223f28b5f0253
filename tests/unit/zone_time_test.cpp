// The used time of a time zone (UTZ, UTZ=NAME) through the zone seam: with a fake zone source whose offset
// changes at a chosen instant, whole runs in-process follow the fake offset moment by moment and name the
// fake zone and its abbreviation; a zone the source does not know is refused with the program's message and
// exit code. The expected texts are worked by hand from the fake zone's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/clock.h"
#include "cli/zone_time.h"
#include "test_support.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace {

using test_support::Captured;

// The fake zone "Fake/Ridge" (and the machine's zone, named "Fake/Machine", with the same rules): UTC+3:30
// "RST" before 2031-04-06 12:00:00 UTC (unix 1933243200), UTC+4:45 "RDT" from then on. Offsets that no zone
// of a real database has, so that a reading that bypassed the seam would show.
constexpr long long change_unix = 1933243200;

Zone_Reading Fake_Zones(const std::string& zone, long long unix_seconds) {
    Zone_Reading r;
    if (zone != "Fake/Ridge" && !zone.empty()) return r;  // not found
    r.found = true;
    r.name = zone.empty() ? "Fake/Machine" : zone;
    const bool daylight = unix_seconds >= change_unix;
    r.offset_seconds = daylight ? 4 * 3600 + 45 * 60 : 3 * 3600 + 30 * 60;
    r.abbreviation = daylight ? "RDT" : "RST";
    return r;
}

// 2031-01-15 09:00 UTC: the fake zone's standard time, far from the change.
Clock_Reading Winter_Clock() { return {2031, 1, 15, 9, 0, 0, 0}; }
// 2031-04-05 21:00 UTC: 00:30 RST of 6 April in the fake zone, but 23:00 of 5 April at the default offset
// (2 h in April), so the open date shows which offset filled it.
Clock_Reading Eve_Of_The_Change() { return {2031, 4, 5, 21, 0, 0, 0}; }

struct Zone_Case {
    const char* behaviour;
    Clock_Source clock;
    std::vector<std::string> args;
    int code;
    // Lines of standard output, in this order; the first is the output's first line. Empty: no output.
    std::vector<std::string> lines;
    std::string warnings_start;  // standard error begins with this
};

const std::string title = "Planet geocentric ecliptic coordinates on";
const std::string unknown = "The UTZ parameter names no time zone of the system: ";

const std::vector<Zone_Case> zone_cases = {
    {"a run forward over the change takes the daylight offset from the first moment after it",
     Winter_Clock,
     {"UTZ=Fake/Ridge", "d6.4.2031", "t15", "N3", "S1h", "C0", "NE"},
     0,
     {title, "2031- 4- 6  at 11:30: 0, expressed in UTC, or", "2031- 4- 6  at 15: 0: 0  (Sunday)",
      " expressed in the used time, which is  3.50 h ahead of the UTC (Fake/Ridge, RST):",
      "2031- 4- 6  at 17:15: 0  (Sunday) of the used time (Fake/Ridge, RDT):",
      "2031- 4- 6  at 18:15: 0  (Sunday) of the used time (Fake/Ridge, RDT):",
      "2031- 4- 6  at 19:15: 0  (Sunday) of the used time (Fake/Ridge, RDT):"},
     ""},
    {"a run backward over the change returns to the standard offset before it",
     Winter_Clock,
     {"UTZ=Fake/Ridge", "d6.4.2031", "t18:15", "N2", "S-1h", "C0", "NE"},
     0,
     {title, "2031- 4- 6  at 13:30: 0, expressed in UTC, or", "2031- 4- 6  at 18:15: 0  (Sunday)",
      " expressed in the used time, which is  4.75 h ahead of the UTC (Fake/Ridge, RDT):",
      "2031- 4- 6  at 17:15: 0  (Sunday) of the used time (Fake/Ridge, RDT):",
      "2031- 4- 6  at 15: 0: 0  (Sunday) of the used time (Fake/Ridge, RST):"},
     ""},
    // The present is 00:30 RST of 6 April: the open date is the zone's; 17:00 of it lies after the change,
    // so the first moment takes its own (daylight) offset, not the present's: 12:15 UTC.
    {"the open date comes from the zone's present and the first moment takes its own offset",
     Eve_Of_The_Change,
     {"UTZ=Fake/Ridge", "t17", "C0", "NE"},
     0,
     {title, "2031- 4- 6  at 12:15: 0, expressed in UTC, or", "2031- 4- 6  at 17: 0: 0  (Sunday)",
      " expressed in the used time, which is  4.75 h ahead of the UTC (Fake/Ridge, RDT):"},
     ""},
    {"plain UTZ is the machine's zone, named as the zone source names it",
     Winter_Clock,
     {"UTZ", "d6.4.2031", "t15", "N1", "S2h", "C0", "NE"},
     0,
     {title, "2031- 4- 6  at 11:30: 0, expressed in UTC, or", "2031- 4- 6  at 15: 0: 0  (Sunday)",
      " expressed in the used time, which is  3.50 h ahead of the UTC (Fake/Machine, RST):",
      "2031- 4- 6  at 18:15: 0  (Sunday) of the used time (Fake/Machine, RDT):"},
     ""},
    {"a later UT# replaces the zone: a fixed offset and no zone note",
     Winter_Clock,
     {"UTZ=Fake/Ridge", "UT3", "d6.4.2031", "t15", "N1", "S2h", "C0", "NE"},
     0,
     {title, "2031- 4- 6  at 12: 0: 0, expressed in UTC, or", "2031- 4- 6  at 15: 0: 0  (Sunday)",
      " expressed in the used time, which is  3.00 h ahead of the UTC:",
      "2031- 4- 6  at 17: 0: 0  (Sunday) of the used time:"},
     ""},
    {"an unknown zone in the table form: the message first, the usage text, exit code 0",
     Winter_Clock,
     {"UTZ=Nowhere/City", "C0"},
     0,
     {unknown + "\"Nowhere/City\""},
     ""},
    {"an unknown zone in JSON Lines: the message on standard error, no output, exit code 2",
     Winter_Clock,
     {"UTZ=Nowhere/City", "C0", "OJ"},
     2,
     {},
     "zorev: " + unknown + "\"Nowhere/City\"\n"},
    {"zone names are case-sensitive: a lower-cased name is not the zone",
     Winter_Clock,
     {"utz=fake/ridge", "OC"},
     2,
     {},
     "zorev: " + unknown + "\"fake/ridge\"\n"},
    {"UTZ= with no name is refused",
     Winter_Clock,
     {"UTZ=", "OJ"},
     2,
     {},
     "zorev: The UTZ= parameter names no time zone.\n"},
};

// The expected lines appear in the output in their order, the first of them as the output's first line.
::testing::AssertionResult Has_Lines_In_Order(const std::string& output,
                                              const std::vector<std::string>& lines) {
    if (lines.empty())
        return output.empty() ? ::testing::AssertionSuccess()
                              : ::testing::AssertionFailure() << "output expected empty:\n"
                                                              << output;
    const std::vector<std::string> got = test_support::Lines(output);
    if (got.empty() || got.front() != lines.front())
        return ::testing::AssertionFailure() << "first line is not \"" << lines.front() << "\":\n" << output;
    std::size_t at = 0;
    for (const std::string& line : lines) {
        while (at < got.size() && got[at] != line) ++at;
        if (at == got.size())
            return ::testing::AssertionFailure() << "missing or out of order: \"" << line << "\"\n" << output;
        ++at;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(ZoneTime, TheUsedTimeFollowsTheZoneSourceMomentByMoment) {
    Set_Zone_Source(Fake_Zones);
    for (const Zone_Case& c : zone_cases) {
        const Captured run = test_support::Run_Program(c.args, c.clock);
        EXPECT_EQ(run.code, c.code) << c.behaviour;
        EXPECT_TRUE(Has_Lines_In_Order(run.output, c.lines)) << c.behaviour;
        EXPECT_EQ(run.warnings.substr(0, c.warnings_start.size()), c.warnings_start) << c.behaviour;
        if (c.warnings_start.empty()) {
            EXPECT_EQ(run.warnings, "") << c.behaviour;
        }
    }
    Set_Zone_Source(nullptr);
}

// A zone name the system does not know is answered with the nearest it knows: the same letters in another
// case first, else the fewest edits (at most 3, and a third of the name); nothing for a name far from all.
TEST(ZoneTime, AnUnknownZoneNameSuggestsTheNearest) {
    const std::vector<std::string> names = {"America/New_York", "America/Noronha", "Asia/Kolkata",
                                            "Europe/Prague",    "Etc/UTC",         "UTC"};
    struct Case {
        const char* typed;
        const char* nearest;
    } cases[] = {
        {"america/new_york", "America/New_York"},
        {"AMERICA/NEW_YORK", "America/New_York"},
        {"America/New_Yrok", "America/New_York"},
        {"America/NewYork", "America/New_York"},
        {"Europe/Pragu", "Europe/Prague"},
        {"utc", "UTC"},
        {"asia/kolkatta", "Asia/Kolkata"},
        {"Mars/Olympus", ""},
        {"Xy", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Nearest_Zone_Name(c.typed, names), c.nearest) << c.typed;
}

// The system's zones, where the machine has them, are found as names (and not its other files).
TEST(ZoneTime, TheSystemsZoneNames) {
    const std::vector<std::string> names = System_Zone_Names();
    if (names.empty()) GTEST_SKIP() << "no /usr/share/zoneinfo (Debian's tzdata)";
    for (const char* zone : {"America/New_York", "Europe/Prague", "UTC"})
        EXPECT_NE(std::find(names.begin(), names.end(), zone), names.end()) << zone;
    for (const char* other : {"zone.tab", "leap-seconds.list", "posix/UTC", "right/UTC"})
        EXPECT_EQ(std::find(names.begin(), names.end(), other), names.end()) << other;
}

namespace {

// A machine in New York (UTC - 5 h all year, for the test), or in UTC, or at the season rule's own offset
// in January; a named zone is not looked at here.
Zone_Reading Machine_In_New_York(const std::string& zone, long long) {
    return zone.empty() ? Zone_Reading{true, -5 * 3600, "EST", "America/New_York"} : Zone_Reading{};
}
Zone_Reading Machine_In_Utc(const std::string& zone, long long) {
    return zone.empty() ? Zone_Reading{true, 0, "UTC", "Etc/UTC"} : Zone_Reading{};
}
Zone_Reading Machine_At_The_Rule(const std::string& zone, long long) {
    return zone.empty() ? Zone_Reading{true, 3600, "CET", "Europe/Prague"} : Zone_Reading{};
}

}  // namespace

// A date or time read at the season rule's offset on a machine whose zone has another offset then is
// warned about (it once used UTC + 1 h for a New York user's t22 without a word); not with UT or UTZ, not
// for the present moment (the same instant at any offset), not on a machine in UTC or at the rule's offset.
TEST(ZoneTime, TheMachinesOtherZoneIsWarnedAbout) {
    const std::string warning =
        "zorev: the date and time are read in the used time UTC + 1 h (the season rule); this machine's zone "
        "America/New_York is UTC - 5 h then: UTZ reads them in it, UT# at an offset\n";
    struct Case {
        Zone_Source machine;
        std::vector<std::string> args;
        bool warned;
    } cases[] = {
        {Machine_In_New_York, {"K4", "C5", "t22", "d4.1.2027"}, true},
        {Machine_In_New_York, {"K4", "C5", "d4.1.2027"}, true},
        {Machine_In_New_York, {"K4", "C5"}, false},
        {Machine_In_New_York, {"K4", "C5", "t22", "d4.1.2027", "UT-5"}, false},
        {Machine_In_New_York, {"K4", "C5", "t22", "d4.1.2027", "UT1"}, false},
        {Machine_In_Utc, {"K4", "C5", "t22", "d4.1.2027"}, false},
        {Machine_At_The_Rule, {"K4", "C5", "t22", "d4.1.2027"}, false},
    };
    for (const Case& c : cases) {
        Set_Zone_Source(c.machine);
        const Captured run = test_support::Run_Program(c.args, test_support::November_Morning);
        EXPECT_EQ(run.warnings, c.warned ? warning : "") << c.args.size();
    }
    Set_Zone_Source(nullptr);
}
