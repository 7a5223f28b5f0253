// The whole program in-process: a run ends with an exit code and leaves nothing behind, so that the next
// run from the reset state gives the same output.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/status.h"
#include "cli/clock.h"
#include "cli/main_program.h"
#include "cli/request.h"
#include "cli/usage.h"
#include "spk_bytes.h"
#include "test_support.h"
#include "timecal/calendar.h"
#include "timecal/date_text.h"
#include "timecal/time_scales.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace {

using test_support::Captured;

Clock_Reading Christmas_Eve() { return {2026, 12, 24, 19, 0, 0, 0}; }  // UTC; 20:00 used time

Captured Run_In_Process(const std::vector<std::string>& args) {
    return test_support::Run_Program(args, Christmas_Eve);
}

// The request of a command line read with this clock, with its first moment settled as the run settles it.
Request First_Moment_Of(const std::vector<std::string>& args, Clock_Source clock) {
    Set_Clock_Source(clock);
    Request rq;
    test_support::Capture([&] {
        std::vector<std::string> options;
        Read_Request(args, rq, options);
        Settle_First_Moment(rq);
    });
    Set_Clock_Source(nullptr);
    return rq;
}

}  // namespace

TEST(Program, RunsRepeatedlyFromAResetState) {
    const std::vector<std::vector<std::string>> runs = {{}, {"K4", "N2"}, {"C", "C4"}, {"H"}, {"K9"}, {}};
    std::vector<Captured> first, second;
    for (const auto& args : runs) first.push_back(Run_In_Process(args));
    for (const auto& args : runs) second.push_back(Run_In_Process(args));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(first[i].code, second[i].code) << i;
        EXPECT_EQ(first[i].output, second[i].output) << i;
    }
    EXPECT_EQ(first.front().output, first.back().output);
    EXPECT_EQ(first.front().code, 0);
}

// No moment within the computable years leaves Bas_Int's range, so the clock seam, read at the start of the
// run, raises the limit that a computation would throw: the program writes its message, the value in a
// field of 23 characters, and ends with exit code 70.
Clock_Reading Clock_Beyond_The_Limit() { throw Internal_Limit{3e9}; }

TEST(Program, AnInternalLimitEndsTheRunWithItsMessageAndExitCode70) {
    const std::string prefix = "an argument of Bas_Int was outside -2147483647 to 2147483647 limit: ";
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"d1.1.2020", "t12", "K4"}}) {
        Captured run = test_support::Run_Program(args, Clock_Beyond_The_Limit);
        EXPECT_EQ(run.code, 70) << args.size();
        EXPECT_EQ(run.output, prefix + " 3.00000000000000E+0009\r\n") << args.size();
        EXPECT_EQ(run.warnings, "") << args.size();
    }
}

TEST(Program, TheDefaultMomentComesFromTheClock) {
    const Request rq = First_Moment_Of({}, Christmas_Eve);
    EXPECT_EQ(rq.settings.ut_offset, 1.0);  // December
    EXPECT_DOUBLE_EQ(rq.moment.jd_ut, 2461398.5 + 19.0 / 24);
}

TEST(Program, OptionCWithTheEarthFirstGivesTheNormalTable) {
    // The Moon row of such a run is refracted like that of any other run.
    Captured with_c = Run_In_Process({"C3:10", "C", "K4"});
    Captured without_c = Run_In_Process({"C3:10", "K4"});
    EXPECT_EQ(with_c.code, 0);
    EXPECT_EQ(with_c.output, without_c.output);
    EXPECT_NE(with_c.output.find("Moon   "), std::string::npos);
}

// 31 December 2026, 23:30 UTC: already 1 January 2027, 0:30, in the used time of the season rule (1 h).
Clock_Reading New_Year_Eve_Utc() { return {2026, 12, 31, 23, 30, 0, 0}; }

TEST(Program, PartsOfTheMomentNotGivenComeFromThePresentInTheUsedTime) {
    struct Case {
        std::vector<std::string> partial, explicit_moment;
    } cases[] = {
        {{}, {"D1.1.2027", "T0:30"}},
        {{"T20"}, {"D1.1.2027", "T20"}},                // the date of the used time, not that of UTC
        {{"D15"}, {"D15.1.2027", "T0:30"}},             // month and year of the used time
        {{"D15.6"}, {"D15.6.2027", "T1:30"}},           // the present in the used time of June (2 h)
        {{"UT-5"}, {"D31.12.2026", "T18:30", "UT-5"}},  // 18:30 on 31 December, five hours behind UTC
        {{"T20", "UT-5"}, {"D31.12.2026", "T20", "UT-5"}},
        {{"UT5.5", "D2"}, {"D2.1.2027", "T5:00", "UT5.5"}},
    };
    for (const Case& c : cases) {
        Captured partial = test_support::Run_Program(c.partial, New_Year_Eve_Utc);
        Captured full = test_support::Run_Program(c.explicit_moment, New_Year_Eve_Utc);
        EXPECT_EQ(partial.code, 0);
        EXPECT_EQ(partial.output, full.output) << c.partial.size() << " " << c.explicit_moment[0];
    }
    EXPECT_DOUBLE_EQ(First_Moment_Of({}, New_Year_Eve_Utc).moment.jd_ut,
                     2461405.5 + 23.5 / 24);  // 2026-12-31 23:30 UT
}

TEST(Program, WithACommentPrefixEveryLineIsEmptyADataRowOrACommentLine) {
    const std::vector<std::vector<std::string>> runs = {
        {"K1"},
        {"K2"},
        {"K3"},
        {"K4", "N2", "S6h"},
        {"K5"},
        {"K4", "C10", "N8", "S1h"},
        {"M", "C4:10"},
        {"K3", "A", "NB"},
        {"I", "C10:5"},
        {"ZM"},
        {"K2", "Z", "C0:10"},
    };
    // A data row starts with the body's name, then ":" (Babylonian forms) or a blank (plain forms).
    const char* const names[] = {"SUN    ", "Mercury", "Venus  ", "Mars   ", "Jupiter", "Saturn ",
                                 "Uranus ", "Neptune", "Pluto  ", "Moon   ", "Earth  "};
    for (std::vector<std::string> args : runs) {
        args.push_back("CC#");
        Captured run = Run_In_Process(args);
        EXPECT_EQ(run.code, 0);
        for (const std::string& line : test_support::Lines(run.output)) {
            bool data = false;
            for (const char* name : names) data = data || line.rfind(name, 0) == 0;
            // In the MJD mode a data row starts with the MJD, "61398.792:".
            data = data || (args[0] == "M" && line.size() > 10 && line[9] == ':' && line[5] == '.');
            EXPECT_TRUE(line.empty() || data || line[0] == '#') << args[0] << ": [" << line << "]";
        }
    }
}

TEST(Program, MomentsBeyondTheComputableYearsAreRefusedBeforeTheFirstLine) {
    const std::string usage = test_support::Capture([] { Usage(); }).output;
    struct Case {
        std::vector<std::string> args;
        const char* message;  // empty: the run is taken
    } cases[] = {
        {{"D1.1.8595"}, "The moment of the D parameter is outside the years [-4712..8499]"},
        {{"D1.1.8500", "T1"}, "The moment of the D parameter is outside the years [-4712..8499]"},
        {{"D31.12.-4713"}, "The moment of the D parameter is outside the years [-4712..8499]"},
        {{"D1.1.-4712", "T0:30"}, "The moment of the D parameter is outside the years [-4712..8499]"},  // UT
        {{"N1", "S1E7"}, "The N and S parameters lead outside the years [-4712..8499]"},
        {{"N2", "S-2E6"}, "The N and S parameters lead outside the years [-4712..8499]"},
        {{"N32767", "S1E300"}, "The N and S parameters lead outside the years [-4712..8499]"},
        {{"D31.12.8499", "T23", "K4"}, ""},
        {{"D31.12.8499", "T23", "TT10d", "C5"}, ""},
        {{"D1.1.-4712", "T12", "K5", "TT-10d"}, ""},
        {{"N1", "S1E7", "N0"}, ""},  // no further moment
        {{"D31.12.8499", "T12", "N10", "S1h", "C5"}, ""},
    };
    for (const Case& c : cases) {
        Captured run = Run_In_Process(c.args);
        EXPECT_EQ(run.code, 0) << c.args[0];
        if (*c.message) {
            EXPECT_EQ(run.output, std::string(c.message) + "\r\n" + usage) << c.args[0];
        } else {
            EXPECT_EQ(run.output.find("Bas_Int"), std::string::npos) << c.args[0];
            EXPECT_NE(run.output.find("Planet"), std::string::npos) << c.args[0];
        }
    }
}

// What a newcomer types that the program reads otherwise gets a word on standard error: a body's name alone
// (read as another option, or as none), a date in the next argument, a date with slashes (day/month).
TEST(Program, HintsForWhatANewcomerTypes) {
    struct Case {
        std::vector<std::string> args;
        const char* first_warning;
    } cases[] = {
        {{"jupiter"}, "zorev: a body is chosen with C: Cjupiter (or its number, C5)\n"},
        {{"Moon"}, "zorev: a body is chosen with C: CMoon (or its number, C10)\n"},
        {{"sun"}, "zorev: a body is chosen with C: Csun (or its number, C0)\n"},
        {{"-d", "2027-01-05"},
         "zorev: the date follows the letter in the same argument: d2027-01-05, d5.1.2027\n"},
        {{"d01/05/2027"}, "zorev: \"d01/05/2027\" is read as day/month: 2027-05-01\n"},
        {{"d1/1/2027"}, ""},
        {{"d13/05/2027"}, ""},
        {{"d1.5.2027"}, ""},
    };
    for (const Case& c : cases) {
        const Captured run = Run_In_Process(c.args);
        EXPECT_EQ(run.warnings.substr(0, run.warnings.find('\n') + 1), c.first_warning) << c.args[0];
    }
}

TEST(Program, WarningsGoToStandardErrorAndLeaveTheOutputAsItIs) {
    struct Case {
        std::vector<std::string> args, same_output_as;
        const char* warnings;
    } cases[] = {
        {{"D29.2.2026"}, {"D1.3.2026"}, "the date 2026-02-29 does not exist; the date used is 2026-03-01\n"},
        {{"D32.12.2026"}, {"D1.1.2027"}, "the date 2026-12-32 does not exist; the date used is 2027-01-01\n"},
        {{"D0.3.2026"}, {"D28.2.2026"}, "the date 2026-03-00 does not exist; the date used is 2026-02-28\n"},
        // 1582 lies outside the accurate years too: a second warning.
        {{"D10.10.1582"},
         {"D20.10.1582"},
         "the date 1582-10-10 does not exist; the date used is 1582-10-20\nthe moment 1582-10-20 lies "
         "outside "
         "the years 1750 to 2149, in which the series hold their stated accuracy\n"},
        {{"D29.2.2024"}, {"D29.2.2024"}, ""},
        {{"D10.10.1582", "FJ"},
         {"D10.10.1582", "FJ"},  // a Julian date
         "the moment 1582-10-10 lies outside the years 1750 to 2149, in which the series hold their stated "
         "accuracy\n"},
        {{"D1.1.-2000"},
         {"D1.1.-2000"},
         "the moment -2000-01-01 lies outside the years 1750 to 2149, in "
         "which the series hold their stated accuracy\n"},
        {{"D1.1.1750", "T1:00"}, {"D1.1.1750", "T1:00"}, ""},  // 0:00 UT, the first moment of the years
        {{"D1.1.1750", "T0:59"},
         {"D1.1.1750", "T0:59"},
         "the moment 1749-12-31 lies outside the years 1750 to 2149, in which the series hold their stated "
         "accuracy\n"},
        // One warning per run, naming the first or else the last moment of the run.
        {{"D31.12.2149", "T12", "N3"},
         {"D31.12.2149", "T12", "N3"},
         "the moment 2150-01-03 lies outside the years 1750 to 2149, in which the series hold their stated "
         "accuracy\n"},
        {{"D1.1.1749", "N5"},
         {"D1.1.1749", "N5"},
         "the moment 1749-01-01 lies outside the years 1750 to 2149, in which the series hold their stated "
         "accuracy\n"},
    };
    for (const Case& c : cases) {
        Captured run = Run_In_Process(c.args);
        Captured same = Run_In_Process(c.same_output_as);
        std::string expected;
        std::string text = c.warnings;
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            expected += "zorev: " + text.substr(start, end + 1 - start);
        EXPECT_EQ(run.warnings, expected) << c.args[0];
        EXPECT_EQ(run.output, same.output) << c.args[0];
        EXPECT_EQ(run.code, 0) << c.args[0];
    }
}

// A file without Jupiter's or Saturn's segment leaves that planet's deflection of light out, and the run
// says so (it was left out without a word). The file: one record per body over 2000-01-01 12h TDB + 2 days.
TEST(Program, ThePreciseModeNamesADeflectorTheFileLacks) {
    struct Body_At {
        int code, centre;
        double x, y, z;  // km, constant over the record
    };
    std::vector<Test_Segment> segments;
    for (const Body_At& b :
         {Body_At{10, 0, 0, 0, 0}, Body_At{3, 0, 2.7e7, 1.3e8, 5.8e7}, Body_At{399, 3, -4.0e3, 1.0e3, 0},
          Body_At{301, 3, 3.3e5, -8.0e4, -2.0e4}, Body_At{5, 0, 6.0e8, 4.4e8, 1.7e8}}) {
        Test_Segment s{b.code, b.centre, 2, 1, 0, 2 * 86400.0, 0, 2 * 86400.0, {}};
        s.records.push_back({86400.0, 86400.0, b.x, b.y, b.z});
        segments.push_back(s);
    }
    const std::string path = Write_File("no_saturn.bsp", Spk_Bytes(segments, false));
    const Captured run = Run_In_Process({"d2.1.2000", "t12", "UT0", "C10", "OJ", "--ephemeris", path});
    EXPECT_EQ(run.code, 0) << run.warnings;
    EXPECT_EQ(run.warnings,
              "zorev: the ephemeris file \"zorev_spk_no_saturn.bsp\" has no segment for Saturn (6): its "
              "deflection of light (up to 6 mas at the planet's limb) is left out\n");
    const Captured full = Run_In_Process({"d1.1.2000", "t12", "UT0", "C10", "OJ", "--ephemeris",
                                          std::string(ZOREV_FIXTURE_DIR) + "/../accuracy/de405_excerpt.bsp"});
    EXPECT_EQ(full.warnings, "");
}

// The precise mode warns once when its run reaches past the leap-second table, where TT - UTC is held (the
// committed DE405 excerpt covers 2000-01-01 and 2030-01-01 about noon; the table's validity is this
// machine's: ERFA's or tzdata's, whichever lasts longer); not before it, not with option TT.
TEST(Program, ThePreciseModeWarnsPastTheLeapSecondTable) {
    const std::string excerpt = std::string(ZOREV_FIXTURE_DIR) + "/../accuracy/de405_excerpt.bsp";
    ASSERT_LT(zorev::Leap_Seconds_Expire_Jd(), 2462502.0) << "the table reaches 2030: pick a later moment";
    int year, month, day;
    Day_Number_Date(std::floor(zorev::Leap_Seconds_Expire_Jd() - 0.5), Calendar::Gregorian, year, month, day);
    const std::string warning = "zorev: the leap seconds are known to " + Iso_Date_Text(year, month, day) +
                                "; after it TT - UTC is held at 69.184 s, and a leap second announced since "
                                "is missed (option TT gives TT - UTC)\n";
    struct Case {
        std::vector<std::string> args;
        bool warned;
    } cases[] = {
        {{"d1.1.2030", "t12", "UT0", "OJ"}, true},
        {{"d1.1.2030", "t12", "UT0", "N2", "S1h"}, true},
        {{"d1.1.2000", "t12", "UT0", "OJ"}, false},
        {{"d1.1.2030", "t12", "UT0", "TT69.184", "OJ"}, false},
    };
    for (Case& c : cases) {
        c.args.insert(c.args.end(), {"--ephemeris", excerpt});
        const Captured run = Run_In_Process(c.args);
        EXPECT_EQ(run.code, 0) << c.args[0] << ": " << run.output;
        EXPECT_EQ(run.warnings, c.warned ? warning : "") << c.args[0];
    }
}

// The events' date line names the zone of UTZ as the table's header does (it gave the offset alone): on each
// day the offset at its 0 h, and on the day of a change of daylight-saving time the change (2026-11-01, New
// York leaves daylight-saving time at 2:00 EDT, 1:00 EST).
TEST(Program, TheEventsDateLineNamesTheZone) {
    const Captured run =
        Run_In_Process({"d31.10.2026", "UTZ=America/New_York", "L33.685", "F40.7", "E", "C4", "N2", "NE"});
    for (const char* line :
         {"on 2026-10-31  (Saturday), times of the used time, which is -4.00 h ahead of the UTC "
          "(America/New_York, EDT):\r\n",
          "on 2026-11- 1  (Sunday), times of the used time, which is -4.00 h ahead of the UTC "
          "(America/New_York, EDT; from 1:00 EST, -5.00 h):\r\n",
          "on 2026-11- 2  (Monday), times of the used time, which is -5.00 h ahead of the UTC "
          "(America/New_York, EST):\r\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << run.output;
    const Captured without_zone = Run_In_Process({"d31.10.2026", "UT-4", "E", "C4", "NE"});
    EXPECT_NE(without_zone.output.find("which is -4.00 h ahead of the UTC:\r\n"), std::string::npos)
        << without_zone.output;
}

// A civil day with a change of daylight-saving time runs from 0 h to 24 h of the zone's time at each end:
// 25 hours in autumn, 23 in spring (one offset for the whole day once lost Mars's transit of 2026-11-01
// 04:30 UTC, 0:30 EDT, and listed that of 2026-03-08 04:30 UTC, 23:30 EST of 7 March, on two days). The
// transits' moments: those of the runs on the neighbouring days, which no change touches.
TEST(Program, EventsKeepTheCivilDayAcrossAChangeOfDaylightSavingTime) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> transits;  // the date and the utc of each transit record, in order
    } cases[] = {
        {{"d31.10.2026", "UTZ=America/New_York", "L33.685", "F40.7", "E", "C4", "N2", "OJ"},
         {"2026-10-31 2026-10-31T04:31:55Z", "2026-11-01 2026-11-01T04:30:00Z",
          "2026-11-01 2026-11-02T04:28:04Z", "2026-11-02 2026-11-03T04:26:08Z"}},
        {{"d7.3.2026", "UTZ=America/New_York", "L103.285", "F40.7", "E", "C4", "N2", "OJ"},
         {"2026-03-07 2026-03-08T04:30:00Z", "2026-03-09 2026-03-09T04:29:02Z"}},
    };
    for (const Case& c : cases) {
        const Captured run = Run_In_Process(c.args);
        std::vector<std::string> transits;
        for (std::size_t at = 0; (at = run.output.find("\"event\":\"transit\"", at)) != std::string::npos;
             ++at) {
            const std::size_t line = run.output.rfind('\n', at) + 1;
            const std::size_t utc = run.output.find("\"utc\":\"", at) + 7;
            transits.push_back(run.output.substr(line + 9, 10) + " " + run.output.substr(utc, 20));
        }
        EXPECT_EQ(transits, c.transits) << c.args[0];
    }
}

// A negative N is refused after the options are read, unless the run is the one moment of the RA/Dec line
// (C), which does not look at N and S, wherever C stands (it was refused at once, before a later C).
TEST(Program, NegativeStepsAreRefusedUnlessTheRunIsTheRaDecLine) {
    const std::string refused = "The /N parameter is outside [0..32767]\r\n" + Run_In_Process({"H"}).output;
    struct Case {
        std::vector<std::string> args, same_as;  // same_as empty: refused
    } cases[] = {
        {{"N-1"}, {}},
        {{"N-1", "K3"}, {}},
        {{"E", "N-1"}, {}},
        {{"N-1", "C"}, {"C"}},
        {{"C", "N-1"}, {"C"}},
        {{"N-32768", "C4", "C"}, {"C4", "C"}},
        {{"E", "N-1", "C"}, {"E", "C"}},
    };
    for (const Case& c : cases) {
        const Captured run = Run_In_Process(c.args);
        if (c.same_as.empty()) {
            EXPECT_EQ(run.output, refused) << c.args.back();
            EXPECT_EQ(run.code, 0) << c.args.back();
        } else {
            const Captured same = Run_In_Process(c.same_as);
            EXPECT_EQ(run.output, same.output) << c.args.back();
            EXPECT_EQ(run.code, same.code) << c.args.back();
        }
    }
}

// No control character of an argument reaches the terminal, in a message of either form or in a warning
// (a file's name, a zone's name, an option's text): each is shown as "?". Only the line ends stay.
TEST(Program, NoControlCharacterOfAnArgumentIsEchoed) {
    const std::string bytes = std::string("\x01\x1b[31m\x7f\n", 9);
    const std::vector<std::vector<std::string>> runs = {
        {"--ephemeris", "x" + bytes},
        {"OJ", "--ephemeris", "x" + bytes},
        {"OC", "--ephemeris", "x" + bytes},
        {"UTZ=Asia/Kolkata" + bytes},
        {"OJ", "UTZ=Asia/Kolkata" + bytes},
        {"Cmars" + bytes},
        {"x" + bytes},
        {"d1.1.20" + bytes},
        {"OJ", "d1.1.20" + bytes},
    };
    for (const std::vector<std::string>& args : runs) {
        const Captured run = Run_In_Process(args);
        for (const std::string* text : {&run.output, &run.warnings}) {
            for (const char ch : *text) {
                const unsigned char c = static_cast<unsigned char>(ch);
                EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 32 && c != 127))
                    << args.back().substr(0, 8) << ": byte " << int{c} << " in " << *text;
            }
        }
    }
}

namespace {

Clock_Reading Noon_Of_J2000() { return {2000, 1, 1, 12, 0, 0, 0}; }  // UTC; 13:00 in the used time

}  // namespace

// The whole program at 2000 January 1, 12:00 UT (both epochs of the precession 2000.0) writes its table and
// ends normally.
TEST(Program, RunsAtTheEpochJ2000Itself) {
    const Captured run = test_support::Run_Program({"d1.1.2000", "t13"}, Noon_Of_J2000);
    const std::string& output = run.output;
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(output.find("2451545.0000"), std::string::npos) << output;
    EXPECT_NE(output.find("Moon   :"), std::string::npos) << output;
    EXPECT_NE(output.find("Pluto  :"), std::string::npos) << output;
    EXPECT_EQ(output.find("nan"), std::string::npos) << output;
}

// The records give the moment in the used time with its offset (time_used, after utc): the offset of UT
// (+00:00 for UT0, +05:30 to the minute), the zone's at each moment of a run and at each event, across New
// York's change from EDT to EST at 2026-11-01T06:00Z (1:00 EST); by hand from the utc texts beside them.
TEST(Program, TheRecordsGiveTheMomentInTheUsedTime) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> time_used;  // of the records in their order
    } cases[] = {
        {{"OJ", "C4", "d5.1.2027", "t17", "UT-5"}, {"2027-01-05T17:00:00-05:00"}},
        {{"OJ", "C", "C4", "d5.1.2027", "t17", "UT0"}, {"2027-01-05T17:00:00+00:00"}},
        // 18:29:59, 18:29:59.5 and 18:30:00 UTC: the used time's text rounds as the utc text does.
        {{"OC", "C10", "d1.3.2026", "t23:59:59", "UT5.5", "N2", "S0.5s"},
         {"2026-03-01T23:59:59+05:30", "2026-03-02T00:00:00+05:30", "2026-03-02T00:00:00+05:30"}},
        {{"OJ", "C0", "d1.11.2026", "t0", "UTZ=America/New_York", "N3", "S1h"},
         {"2026-11-01T00:00:00-04:00", "2026-11-01T01:00:00-04:00", "2026-11-01T01:00:00-05:00",
          "2026-11-01T02:00:00-05:00"}},
        // Mars's transit at 04:30:00Z (EDT), its setting at 11:32:29Z, rising at 21:25:49Z and transit at
        // 04:28:04Z of the next UTC day (EST).
        {{"OJ", "E", "C4", "d1.11.2026", "UTZ=America/New_York", "L33.685", "F40.7"},
         {"2026-11-01T00:30:00-04:00", "2026-11-01T06:32:29-05:00", "2026-11-01T16:25:49-05:00",
          "2026-11-01T23:28:04-05:00"}},
        // A classification has none.
        {{"OC", "E", "C0", "d21.6.2027", "L15.6", "F78.2", "UT1"}, {"", "2027-06-21T11:59:23+01:00"}},
    };
    for (const Case& c : cases) {
        const Captured run = Run_In_Process(c.args);
        ASSERT_EQ(run.code, 0) << c.args[0] << " " << c.args[2] << run.warnings;
        std::vector<std::string> found;
        const bool csv = c.args[0] == "OC";
        std::size_t at = csv ? run.output.find("\r\n") + 2 : 0;  // after the CSV header
        while (at < run.output.size()) {
            const std::size_t end = run.output.find(csv ? "\r\n" : "\n", at);
            const std::string line = run.output.substr(at, end - at);
            if (csv) {
                // The field after utc: the fourth of the rows' records, the sixth of the events'.
                std::size_t field = 0, start = 0;
                const std::size_t wanted = run.output.compare(0, 5, "date,") == 0 ? 5 : 3;
                while (field < wanted) start = line.find(',', start) + 1, ++field;
                found.push_back(line.substr(start, line.find(',', start) - start));
            } else {
                const std::size_t key = line.find("\"time_used\":\"");
                found.push_back(key == std::string::npos ? "" : line.substr(key + 13, 25));
            }
            at = end + (csv ? 2 : 1);
        }
        EXPECT_EQ(found, c.time_used) << c.args[0] << " " << c.args[2];
    }
}
