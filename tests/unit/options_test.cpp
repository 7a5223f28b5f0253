// The options, read in-process from a fresh start with a fixed clock (Sunday 24 November 2019, 10:00):
// their effect on the settings and the civil date and time, and the messages of the rejected ones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/mathx.h"
#include "cli/main_program.h"
#include "cli/request.h"
#include "cli/usage.h"
#include "context/context.h"
#include "coords/angles.h"
#include "test_support.h"
#include "timecal/calendar.h"
#include "timecal/time_scales.h"

using namespace zorev::internal;
using namespace zorev::cli;

using test_support::Captured;
using test_support::Read_Options;

namespace {

using Args = std::vector<std::string>;

// Wraps each argument in brackets so that empty ones and blanks stay visible in a failure message:
// {"D5.1", "UT3"} gives "[D5.1][UT3]", {""} gives "[]", and an empty list gives an empty text.
std::string Joined(const Args& args) {
    std::string text;
    for (const std::string& a : args) text += "[" + a + "]";
    return text;
}

// Reads the options and expects them all to be taken, silently; returns the request they left.
Request Accept(const Args& args) {
    // EXPECT is used here because the ASSERT macros need a function that returns void; after a
    // failure the request is still returned and the caller's checks run on it. The comparison
    // covers run.output. Warnings are held apart in run.warnings and are not looked at here, so a
    // test that cares about them calls Read_Options itself, as BodyLists does for a replaced list.
    test_support::Read_Run run = Read_Options(args);
    EXPECT_FALSE(run.ended) << Joined(args) << " ended with: " << run.output;
    EXPECT_EQ(run.output, "") << Joined(args);
    return run.rq;
}

// The usage text as the program writes it with standard input at its end.
std::string Usage_Text() {
    // The reference text is produced by Usage() itself, so the tests hold no copy of the wording,
    // and a change to the usage pages needs no change here. Capture is called without an input
    // line and without the terminal flag, unlike the "Q" case in the Usage test.
    return test_support::Capture([] { Usage(); }).output;
}

}  // namespace

TEST(Options, PrefixAndCaseDoNotMatter) {
    // One leading "/" or "-" is dropped and the letters are read in either case, so the four
    // spellings have to leave the same request.
    for (const char* option : {"K3", "/k3", "-K3", "k3"}) {
        const Request rq = Accept({option});
        EXPECT_EQ(rq.settings.frame, Frame::Geocentric_Equatorial) << option;
        // The flag separates a typed kind from the one that holds when no K option is given; the
        // frame alone could not show the difference.
        EXPECT_FALSE(rq.settings.kind_defaulted) << option;
    }
}

TEST(Options, UnknownLettersAndEmptyArgumentsAreIgnoredWithAWarning) {
    // Each entry fails in its own way: an unknown letter, a prefix with nothing behind it, an
    // empty text, F and N without a value, digits without a letter, a doubled prefix, a leading
    // blank, a plain word, a date without its D, and a control character. Bare F and N are ignored
    // with a warning, whereas FX and NX end the program with a message.
    const Args ignored = {"X5",   "/",   "",        "F",          "N",       "1234",
                          "//K3", " K4", "version", "31.12.2026", "X\x1b[2J"};
    test_support::Read_Run run = Read_Options(ignored);
    // ASSERT stops the test here, since the checks below have no meaning for a run that ended
    // early.
    ASSERT_FALSE(run.ended);
    EXPECT_EQ(run.output, "");
    // The expected text is put together in the order of the arguments, so the comparison also
    // fixes that there is one warning for each and that they come in the order typed.
    std::string expected;
    for (const std::string& a : ignored) {
        std::string shown = a == "X\x1b[2J" ? "X?[2J" : a;  // no escape sequence reaches the terminal
        expected += a.empty() ? "zorev: an empty argument is ignored\n"
                              : "zorev: the argument \"" + shown + "\" is read by no option; it is ignored\n";
    }
    EXPECT_EQ(run.warnings, expected);
    // A default-constructed Settings serves as the reference, so the test does not depend on which
    // frame is the default. The step count and the two calendar flags are checked because the
    // ignored "N" and "F" begin like the options that set them.
    const Settings defaults;
    EXPECT_EQ(run.rq.settings.frame, defaults.frame);  // "//K3": one "/" is removed, "/K3" is unknown
    EXPECT_EQ(run.rq.settings.step_count, 0);
    EXPECT_FALSE(run.rq.settings.force_julian);
    EXPECT_FALSE(run.rq.settings.force_gregorian);
}

TEST(Options, SwitchesTakeOnlyTheirLetters) {
    // The trailing X shows that letters behind a complete switch do not matter. N and F each lead
    // to several options: N with T, E or B switches something off while N with digits is the step
    // count, and F with J or G forces a calendar while F with a number is the latitude. A new
    // option on these letters must keep those forms apart.
    Request rq = Accept({"AX", "MX", "NTX", "NEX", "NBX", "FJX", "Z"});
    EXPECT_TRUE(rq.settings.moon_age_wanted);
    EXPECT_TRUE(rq.settings.mjd_mode);
    EXPECT_FALSE(rq.settings.topocentric_moon);
    EXPECT_FALSE(rq.settings.legend_wanted);
    EXPECT_FALSE(rq.settings.babylonian_wanted);
    EXPECT_TRUE(rq.settings.force_julian);
    EXPECT_TRUE(rq.settings.zodiac_signs);
    // Accept starts afresh on each call, so the FJ read above has no influence here; the order of
    // FG and FJ matters within one argument list.
    rq = Accept({"FG"});
    EXPECT_TRUE(rq.settings.force_gregorian);
    EXPECT_FALSE(rq.settings.force_julian);
    rq = Accept({"FG", "FJ"});  // the later one holds
    EXPECT_FALSE(rq.settings.force_gregorian);
    EXPECT_TRUE(rq.settings.force_julian);
    rq = Accept({"FJ", "FG"});
    EXPECT_TRUE(rq.settings.force_gregorian);
    EXPECT_FALSE(rq.settings.force_julian);
}

// The accepted range is 0 to 32767, and both ends are tried. N99999 is refused with the range
// message and N1.5 as not being a number, both in the table of rejected options.
TEST(Options, StepCount) {
    struct Case {
        const char* option;
        int count;
    };
    for (const Case& c : {Case{"N3", 3}, Case{"n32767", 32767}, Case{"N0", 0}}) {
        const Request rq = Accept({c.option});
        EXPECT_EQ(rq.settings.step_count, c.count) << c.option;
    }
}

TEST(Options, TimeStep) {
    struct Case {
        const char* option;
        // The step is kept in days whatever unit was typed. No unit or D means days, H divides by
        // 24, M or MIN by 1440 and S by 86400. So S30m is 30 / 1440 = 1/48, and S1.5E1H is 15
        // hours, 15 / 24 = 0.625. The first S names the option and a last S is the unit, as in
        // S-90S, which is -90 seconds.
        double days;
    };
    // clang-format off
    const Case cases[] = {
        {"S6h", 0.25}, {"S30m", 1.0 / 48}, {"S2", 2.0}, {"S-1", -1.0}, {"S1E2", 100.0}, {"s.5", 0.5},
        {"S30min", 1.0 / 48}, {"S1.5E1H", 0.625}, {"S30s", 30.0 / 86400}, {"S-90S", -90.0 / 86400},
        {"S1d", 1.0}, {"S.25D", 0.25},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Request rq = Accept({c.option});
        EXPECT_DOUBLE_EQ(rq.settings.time_step, c.days) << c.option;
    }
}

TEST(Options, TerrestrialTimeDifference) {
    struct Case {
        const char* option;
        // Without a unit the number is in seconds, unlike option S, where it is in days. The
        // accepted values reach ten days either way: 864000 and -864000 are taken here, while
        // TT10.001D and TT-864001 are refused in the table of rejected options.
        double seconds;
    };
    // clang-format off
    const Case cases[] = {
        {"TT65", 65}, {"TT1.1m", 66}, {"TT1h", 3600}, {"TT30min", 1800}, {"TT2d", 172800}, {"TT40s", 40},
        {"TT1E2S", 100}, {"TT-5", -5}, {"TT0", 0}, {"TT12.", 12}, {"TT10d", 864000}, {"TT-864000", -864000},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Request rq = Accept({c.option});
        // The flag has to be set for TT0 as well: a typed difference of zero is still a given one,
        // and the value alone could not show that.
        EXPECT_TRUE(rq.settings.tt_given) << c.option;
        // delta_t is held in days, so it is multiplied back to seconds. The tolerance covers the
        // rounding of the division and the multiplication, which at 864000 seconds is larger than
        // at 65.
        EXPECT_NEAR(rq.moment.delta_t * 86400, c.seconds, 1e-9) << c.option;
    }
}

TEST(Options, TimeOfDay) {
    struct Case {
        const char* option;
        // With one point the number is decimal hours: T13.30 is 13 h + 0.30 * 60 min = 13:18. With
        // colons, or with more than one separator, the parts are hours, minutes, seconds and
        // hundredths. The ".5" of T7:05:09.5 is therefore a fourth part, 5 hundredths, and not
        // half a second.
        int hour, min, sec, hund;
        // The text is rounded to whole seconds while the clock fields keep the hundredths. For
        // T10.000139 the fraction is 0.000139 * 3600 = 0.5004 s, so clock_sec is 0 and clock_hund
        // is 50, yet the text shows second 1. Each part is padded with a blank to two places.
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {"T13.5",      13, 30, 0, 0, "13:30: 0"},  // a number with a point is decimal hours
        {"T13.30",     13, 18, 0, 0, "13:18: 0"},
        {"T12",        12,  0, 0, 0, "12: 0: 0"},
        {"T12:30",     12, 30, 0, 0, "12:30: 0"},
        {"T7:05:09.5",  7,  5, 9, 5, " 7: 5: 9"},
        {"T24.00",     24,  0, 0, 0, "24: 0: 0"},
        {"T24",        24,  0, 0, 0, "24: 0: 0"},
        {"T.5",         0, 30, 0, 0, " 0:30: 0"},
        {"T12.",       12,  0, 0, 0, "12: 0: 0"},
        {"T10.000139", 10,  0, 0, 50, "10: 0: 1"},
        {"T0",          0,  0, 0, 0, " 0: 0: 0"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Request rq = Accept({c.option});
        EXPECT_EQ(rq.moment.clock_hour, c.hour) << c.option;
        EXPECT_EQ(rq.moment.clock_min, c.min) << c.option;
        EXPECT_EQ(rq.moment.clock_sec, c.sec) << c.option;
        EXPECT_EQ(rq.moment.clock_hund, c.hund) << c.option;
        EXPECT_EQ(rq.moment.time_text, c.text) << c.option;
    }
}

TEST(Options, Date) {
    struct Case {
        const char* option;
        // Parts that are not typed come from the clock's date. A year of exactly two digits is
        // counted from 1900, so 26 gives 1926 and 99 gives 1999. One digit, three digits or a sign
        // keep the year as written: 0 is year 0, 024 is year 24 and -44 is year -44. The day is
        // not compared with the length of the month, so 0, 29 February 2025 and 32767 all stay in
        // civil_day as typed.
        int year, month, day;
        // Day and month are padded to two places and the year to four. These are minimum widths: a
        // day of 32767 makes the text longer and is not cut.
        const char* text;
    };
    // The clock's date is 24.11.2019.
    // clang-format off
    const Case cases[] = {
        {"D5",         2019, 11,  5, " 5.11.2019"},  // month and year stay
        {"D5.3",       2019,  3,  5, " 5. 3.2019"},
        {"D5-3",       2019,  3,  5, " 5. 3.2019"},
        {"D5.3.",      2019,  3,  5, " 5. 3.2019"},
        {"D5.0",       2019, 11,  5, " 5.11.2019"},  // a month of 0 is not given
        {"D5.3.2026",  2026,  3,  5, " 5. 3.2026"},
        {"D5/3/2026",  2026,  3,  5, " 5. 3.2026"},
        {"D5.3.26",    1926,  3,  5, " 5. 3.1926"},  // two-digit years
        {"D5.11.99",   1999, 11,  5, " 5.11.1999"},
        {"D1.1.0",        0,  1,  1, " 1. 1.   0"},
        {"D1.1.024",     24,  1,  1, " 1. 1.  24"},
        {"D5.11.-44",   -44, 11,  5, " 5.11. -44"},
        {"D2026-12-31", 2026, 12, 31, "31.12.2026"},  // year first when the first of three has 4 digits
        {"D2026/1/2",  2026,  1,  2, " 2. 1.2026"},
        {"D-0999-12-31", -999, 12, 31, "31.12.-999"},
        {"D1.12.-0999", -999, 12,  1, " 1.12.-999"},
        {"D1-1-26",    1926,  1,  1, " 1. 1.1926"},
        {"D29.2.2025", 2025,  2, 29, "29. 2.2025"},  // carried to 1 March by the Julian date
        {"D0",         2019, 11,  0, " 0.11.2019"},
        {"D32767",     2019, 11, 32767, "32767.11.2019"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Request rq = Accept({c.option});
        EXPECT_EQ(rq.moment.cal_year, c.year) << c.option;
        EXPECT_EQ(rq.moment.cal_month, c.month) << c.option;
        EXPECT_EQ(rq.moment.civil_day, c.day) << c.option;
        EXPECT_EQ(rq.moment.date_text, c.text) << c.option;
    }
}

TEST(Options, DayPastTheMonthEndIsCarried) {
    // UT0 sets the offset to zero, so that the season rule of the date cannot shift the result;
    // T12 places the moment half a day after the start of the date.
    Request rq = Accept({"D29.2.2025", "T12", "UT0"});
    Clock_To_UT(rq);
    // The fields still say 29 February; the carry happens in the Julian date. February 2025 has 28
    // days, so day 29 has to give the same number as 1 March, plus 0.5 for noon.
    EXPECT_DOUBLE_EQ(rq.moment.jd_ut, Jul_Date(2025, 3, 1, Calendar::Standard) + 0.5);
}

TEST(Options, SeasonRuleOfTheDate) {
    struct Case {
        Args args;
        // Hours between clock time and UT. The dates lie at the month limits: 31 March still gives
        // 1 and 1 April gives 2, 31 October still gives 2 and November gives 1. A second date
        // applies the rule again, so D1.7 followed by D1.1 ends at 1. A typed UT wins over the
        // rule whether it stands before or after the date.
        double offset;
    };
    const Case cases[] = {
        {{}, 1.0},  // November
        {{"D1.7"}, 2.0},
        {{"D1.12"}, 1.0},
        {{"D1.4"}, 2.0},
        {{"D31.3"}, 1.0},
        {{"D31.10.2020"}, 2.0},
        {{"D5"}, 1.0},
        {{"UT3", "D5.1"}, 3.0},  // no season rule once UT has been read
        {{"D5.1", "UT3"}, 3.0},  // a later UT overwrites it
        {{"D1.7", "D1.1"}, 1.0},
    };
    for (const Case& c : cases) {
        const Request rq = Accept(c.args);
        EXPECT_DOUBLE_EQ(rq.settings.ut_offset, c.offset) << Joined(c.args);
    }
}

TEST(Options, ZoneOffsetAndPlace) {
    struct Case {
        const char* option;
        // A pointer to the member that the option sets, so that one table and one loop serve the
        // zone offset, the longitude and the latitude.
        double Settings::*field;
        // One point makes a decimal number and a colon or a second point makes sexagesimal parts:
        // UT5.30 is 5.3 but UT5:30 is 5 + 30/60 = 5.5. The sign belongs to the whole value and not
        // to its first part, so UT-1:30 is -1.5, and F-0:30 is -0.5 although its first part is
        // zero. W and S negate in the same way: 122.30.0w is -(122 + 30/60) = -122.5.
        double value;
    };
    // clang-format off
    const Case cases[] = {
        {"UT-5",      &Settings::ut_offset,   -5.0},
        {"UT5.30",    &Settings::ut_offset,   5.3},   // a plain number of hours
        {"UT5:30",    &Settings::ut_offset,   5.5},
        {"UT-1:30",   &Settings::ut_offset,   -1.5},
        {"UT24",      &Settings::ut_offset,   24.0},
        {"UX3",       &Settings::ut_offset,   3.0},   // the second letter is not looked at
        {"L-71.06",   &Settings::obs_lon_deg, -71.06},
        {"L360",      &Settings::obs_lon_deg, 360},
        {"L12:30",    &Settings::obs_lon_deg, 12.5},
        {"F49.12.30", &Settings::obs_lat_deg, (49 + 12 / 60.0 + 30 / 3600.0)},
        {"F-90",      &Settings::obs_lat_deg, -90},
        {"F-0:30",    &Settings::obs_lat_deg, -0.5},
        // A hemisphere letter instead of a sign.
        {"L74.0W",     &Settings::obs_lon_deg, -74.0},
        {"l122.30.0w", &Settings::obs_lon_deg, -122.5},
        {"L16.6E",     &Settings::obs_lon_deg, 16.6},
        {"L1E2",       &Settings::obs_lon_deg, 100},  // an exponent, not East
        {"F33.52S",    &Settings::obs_lat_deg, -33.52},
        {"F10N",       &Settings::obs_lat_deg, 10},
        {"F0:30S",     &Settings::obs_lat_deg, -0.5},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Request rq = Accept({c.option});
        // A tolerance is used because the sexagesimal parts are added up as fractions such as
        // 12/60 and 30/3600, which have no exact binary form.
        EXPECT_NEAR(rq.settings.*c.field, c.value, 1e-12) << c.option;
    }
    Request rq = Accept({"UT-5"});
    // The season rule writes to the same ut_offset field, so the value cannot tell whether the
    // user gave it; this flag can.
    EXPECT_TRUE(rq.settings.ut_offset_given);
    rq = Accept({"F30"});
    // Neighbouring doubles near 30 are about 3.6e-15 apart, so a tolerance of 1e-15 in effect asks
    // for exactly 30.
    EXPECT_NEAR(rq.settings.obs_lat_deg, 30, 1e-15);
}

TEST(Options, RefractionInputsAndExtinction) {
    // Small values first, then the large ones in the second request. CT accepts -100 to 100 and ZE
    // accepts 15 to 500; the table of rejected options holds values just outside, such as
    // CT-100.01, CT100.5, ZE14, ZE501, PR0.01 and PR2.01. The pressure is a multiple of 1013.25
    // hPa, so 2 is the largest accepted value and PR1013 is refused.
    Request rq = Accept({"PR0.02", "RH0.01", "CT-100", "ZE15"});
    EXPECT_DOUBLE_EQ(rq.settings.pressure, 0.02);
    EXPECT_DOUBLE_EQ(rq.settings.rel_hum, 0.01);
    EXPECT_DOUBLE_EQ(rq.settings.temp_c, -100.0);
    EXPECT_EQ(rq.settings.zenith_extinction, 15);
    rq = Accept({"PR2", "RH100", "CT100", "ZE500"});
    EXPECT_EQ(rq.settings.zenith_extinction, 500);
    EXPECT_DOUBLE_EQ(rq.settings.pressure, 2.0);
    EXPECT_DOUBLE_EQ(rq.settings.rel_hum, 100.0);
    EXPECT_DOUBLE_EQ(rq.settings.temp_c, 100.0);
}

TEST(Options, BodyLists) {
    Request rq = Accept({"C0:2:5:10"});
    // Bit n of the set stands for body number n: 0, 2, 5 and 10 give 1 + 4 + 32 + 1024 = 1061.
    EXPECT_EQ(rq.settings.selected_bodies.to_ulong(), (1ul << 0) | (1ul << 2) | (1ul << 5) | (1ul << 10));
    EXPECT_EQ(rq.settings.selected_count, 4);
    EXPECT_EQ(rq.settings.radec_body, 0);
    // Body 0 is a valid choice, so a radec_body of 0 cannot also mean "none chosen"; the separate
    // flag carries that.
    EXPECT_FALSE(rq.settings.radec_body_unset);
    EXPECT_FALSE(rq.settings.radec_only);

    test_support::Read_Run replaced = Read_Options({"C4", "C5"});  // the later list holds, for option C too
    EXPECT_EQ(replaced.rq.settings.selected_bodies.to_ulong(), 1ul << 5);
    // The count starts again with the later list; without that it would be 2 here while one bit is
    // set.
    EXPECT_EQ(replaced.rq.settings.selected_count, 1);
    EXPECT_EQ(replaced.rq.settings.radec_body, 5);
    EXPECT_EQ(replaced.warnings, "zorev: the body list \"C5\" replaces the earlier one\n");

    rq = Accept({"Cmars:MOON: Sun:pluto"});  // English names, any case, beside the numbers
    // The names stand for the numbers 4, 10, 0 and 9.
    EXPECT_EQ(rq.settings.selected_bodies.to_ulong(), (1ul << 0) | (1ul << 4) | (1ul << 9) | (1ul << 10));
    // The first body in the order typed is taken, which is Mars with 4, and not the lowest number
    // in the set, which would be the Sun with 0.
    EXPECT_EQ(rq.settings.radec_body, 4);

    rq = Accept({"C4:4: 7"});  // repeated numbers count, blanks before an item are dropped
    EXPECT_EQ(rq.settings.selected_bodies.to_ulong(), (1ul << 4) | (1ul << 7));
    // The count is the number of items typed, here 3, while the set has two bits because 4 occurs
    // twice. Code that needs the number of different bodies must count the bits.
    EXPECT_EQ(rq.settings.selected_count, 3);

    rq = Accept({"C", "C4"});
    // A C without a list sets radec_only, and the list in the following C4 does not clear it. A
    // list alone leaves it false, as the first request of this test shows.
    EXPECT_TRUE(rq.settings.radec_only);
    EXPECT_EQ(rq.settings.radec_body, 4);
}

TEST(Options, CommentPrefix) {
    struct Case {
        const char* option;
        const char* prefix;
    };
    for (const Case& c : {Case{"CC#", "#"}, Case{"ccx", "X"}, Case{"CC;", ";"}, Case{"CC~", "~"}}) {
        // "CC%" comes first so that each case has to replace a prefix already typed; a case equal
        // to the default would otherwise pass without being read. The letter x arrives as X
        // because the option text is turned to upper case.
        const Request rq = Accept({"CC%", c.option});
        EXPECT_EQ(rq.settings.comment_prefix, c.prefix) << c.option;
    }
}

TEST(Options, IlluminanceAndAirMass) {
    Request rq = Accept({"I30:45"});
    // The two numbers are the azimuth and the height, in that order and in degrees. Giving them
    // turns horizontal_surface off.
    EXPECT_TRUE(rq.settings.illuminance_wanted);
    EXPECT_FALSE(rq.settings.babylonian_wanted);
    EXPECT_FALSE(rq.settings.horizontal_surface);
    EXPECT_DOUBLE_EQ(rq.settings.surface_azimuth, 30.0);
    EXPECT_DOUBLE_EQ(rq.settings.surface_height, 45.0);
    // The rows' surface: the unit vector of the azimuth from South and the height.
    const Row_Options rows = Row_Options_Of(rq);
    // The settings keep the angles in degrees, while the row options hold the direction as a
    // vector; Row_Options_Of makes the change.
    EXPECT_FALSE(rows.surface_horizontal);
    Vector3 normal;
    // Dir_To_Vec takes radians, hence the two conversions. The expected vector comes from the same
    // function, so this checks that the right angles are passed on in the right order, not the
    // formula itself.
    Dir_To_Vec(Deg_To_Rad(30.0), Deg_To_Rad(45.0), normal);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(rows.surface_normal[i], normal[i]);

    rq = Accept({"I-360:-90"});  // the azimuth one turn either way, the height down to the nadir
    EXPECT_DOUBLE_EQ(rq.settings.surface_azimuth, -360.0);
    EXPECT_DOUBLE_EQ(rq.settings.surface_height, -90.0);

    rq = Accept({"I", "ZM"});  // the last of I and ZM wins
    EXPECT_TRUE(rq.settings.air_mass_wanted);
    EXPECT_FALSE(rq.settings.illuminance_wanted);
    rq = Accept({"ZM", "I"});
    EXPECT_FALSE(rq.settings.air_mass_wanted);
    EXPECT_TRUE(rq.settings.illuminance_wanted);

    rq = Accept({"ZM", "ZE30"});  // ZE after ZM clears illumination and the sexagesimal forms again
    EXPECT_TRUE(rq.settings.air_mass_wanted);
    EXPECT_FALSE(rq.settings.babylonian_wanted);
}

TEST(Options, AnArgumentOfMoreThan255CharactersIsRefused) {
    // 1 for the S, 1 for the digit and 253 zeros. The value shows that the whole text was read,
    // because a single lost zero would give 1e252.
    std::string longest = "S1" + std::string(253, '0');  // 255 characters
    Request rq = Accept({longest});
    EXPECT_DOUBLE_EQ(rq.settings.time_step, 1e253);
    // 'N' + 255 zeros + '3' would otherwise be cut to N0.
    Captured run = Read_Options({"N" + std::string(255, '0') + "3"});
    // The argument has 257 characters. It has to end the run before its number is read, and it
    // does so with exit code 0, like the other refused options in these tests.
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.code, 0);
    // The message quotes just the beginning of the argument, so its length stays bounded whatever
    // was typed.
    EXPECT_EQ(run.output,
              "The argument \"N000000000000000...\" is longer than 255 characters.\r\n" + Usage_Text());
}

TEST(Options, RejectedOptionsWriteTheirMessageAndTheUsageText) {
    struct Case {
        // Several pairs show where a value is stopped. UT25 and L400 fail while the number is read
        // and get "is no valid", whereas UT24.5 and L360.5 are read and then fail the interval
        // check on the complete value. For TT, an unknown letter after the number gives the unit
        // message, while characters behind a known unit, as in TT5SX, make the whole parameter
        // invalid. Option text is quoted in upper case, so rh0 appears as RH0.
        const char* option;
        const char* message;  // empty: the usage text alone
    };
    // clang-format off
    const Case cases[] = {
        {"K0",        "The /K parameter is outside [1..5]"},
        {"K6",        "The /K parameter is outside [1..5]"},
        {"KX",        "The /K parameter is outside [1..5]"},
        {"K",         "The /K parameter is outside [1..5]"},
        {"K99999",    "The /K parameter is outside [1..5]"},
        {"N1.5",      "The /N parameter is not a number of days."},
        {"NX",        "The /N parameter is not a number of days."},
        {"N99999",    "The /N parameter is outside [0..32767]"},  // a number, beyond the 16 bits
        {"D",         "The date is empty."},
        {"DX",        "The D parameter is no valid Date."},
        {"D.5",       "The D parameter is no valid Date."},
        {"D-",        "The D parameter is no valid Date."},
        {"D99999",    "The D parameter is no valid Date."},
        {"D5.99999",  "The D parameter is no valid Date."},
        {"D5.3.99999", "The D parameter is no valid Date."},
        {"D99999.3.2020", "The D parameter is no valid Date."},
        {"D5.13",     "The month of the D parameter is outside [1..12]"},
        {"D5.-3",     "The D parameter is no valid Date."},
        {"D24.12.2020x", "The D parameter is no valid Date."},
        {"D1.1.2026.5", "The D parameter is no valid Date."},
        {"D5,3",      "The D parameter is no valid Date."},
        {"D5 3",      "The D parameter is no valid Date."},
        {"D5.3-",     "The D parameter is no valid Date."},
        {"D1.1.+-5",  "The D parameter is no valid Date."},
        {"D2026-13-1", "The month of the D parameter is outside [1..12]"},
        {"D5.13.2020", "The month of the D parameter is outside [1..12]"},
        {"D5..2020",  "The D parameter is no valid Date."},
        {"D2026-12-+5", "The D parameter is no valid Date."},  // a sign before the day of a year-first date
        {"D2026-+12-5", "The D parameter is no valid Date."},
        {"T",         "The T parameter (Time) is empty."},
        {"T25",       "The T (Time) parameter is no hh.mi.ss"},
        {"T12:60",    "The T (Time) parameter is no hh.mi.ss"},
        {"TX",        "The T (Time) parameter is no hh.mi.ss"},
        {"T-1",       "The T (Time) parameter is no hh.mi.ss"},
        {"T25.0",     "The T (Time) parameter is no hh.mi.ss"},
        {"T24.999999", "The T (Time) parameter is no hh.mi.ss"},  // 25:00:00.00 to the hundredth
        {"T-0.5",     "The T (Time) parameter is no hh.mi.ss"},
        {"T1E300.",   "The T (Time) parameter is no hh.mi.ss"},
        {"T99999",    "The T (Time) parameter is no hh.mi.ss"},
        {"TT",        "The TT parameter (Time_Terestrique-UTC) is empty."},
        {"TT5x",      "The TT parameter unit is unknown."},
        {"TT5SX",     "The TT parameter is no valid Time_Terestrique-UTC."},
        {"TT5MINX",   "The TT parameter is no valid Time_Terestrique-UTC."},
        {"TT1HH",     "The TT parameter is no valid Time_Terestrique-UTC."},
        {"TT1.5.3",   "The TT parameter unit is unknown."},
        {"TTX",       "The TT parameter is no valid Time_Terestrique-UTC."},
        {"TT-",       "The TT parameter is no valid Time_Terestrique-UTC."},
        {"TT1E",      "The TT parameter is no valid Time_Terestrique-UTC."},
        {"TT1ES",     "The TT parameter is no valid Time_Terestrique-UTC."},
        {"TT1E400",   "The TT parameter is no valid Time_Terestrique-UTC."},
        {"TT1E305D",  "The TT parameter is no valid Time_Terestrique-UTC."},
        {"UT",        "The UT parameter (Time-UTC) is empty."},
        {"U5",        "The UT parameter (Time-UTC) is empty."},
        {"UT24.5",    "The UT parameter (Time-UTC) is not in the <- 24, 24> interval."},
        {"UT-24.01",  "The UT parameter (Time-UTC) is not in the <- 24, 24> interval."},
        {"UT25",      "The UT parameter is no valid Time-UTC."},
        {"UTX",       "The UT parameter is no valid Time-UTC."},
        {"L",         "The L parameter (Longitude) is empty."},
        {"L360.5",    "The L parameter (Longitude) is not in the <-360,360> interval."},
        {"L400",      "The L parameter is no valid Longitude."},
        {"L1:99999",  "The L parameter is no valid Longitude."},
        {"L1E400",    "The L parameter is no valid Longitude."},
        {"L16,5",     "The L parameter is no valid Longitude."},
        {"L1-2",      "The L parameter is no valid Longitude."},
        {"L0x10",     "The L parameter is no valid Longitude."},
        {"L1:2:3:4:5", "The L parameter is no valid Longitude."},
        {"L12:",      "The L parameter is no valid Longitude."},
        {"L-74W",     "The L parameter is no valid Longitude."},
        {"L+74E",     "The L parameter is no valid Longitude."},
        {"LW",        "The L parameter is no valid Longitude."},
        {"L74N",      "The L parameter is no valid Longitude."},
        {"F33S5",     "The F parameter is no valid Latitude."},
        {"F-10N",     "The F parameter is no valid Latitude."},
        {"F10E",      "The F parameter is no valid Latitude."},
        {"F91S",      "The F parameter (Latitude) is not in the <- 90, 90> interval."},
        {"UT1:2x",    "The UT parameter is no valid Time-UTC."},
        {"T12:30x",   "The T (Time) parameter is no hh.mi.ss"},
        {"T1:2:3:4:5", "The T (Time) parameter is no hh.mi.ss"},
        {"T12,30",    "The T (Time) parameter is no hh.mi.ss"},
        {"I1:2:3",    "The I parameter is no valid surface orientation."},
        {"I10:1O",    "The I parameter is no valid surface orientation."},  // the letter O, not a zero
        {"I10:10X",   "The I parameter is no valid surface orientation."},
        {"I10:",      "The I parameter is no valid surface orientation."},
        {"I10",       "The I parameter is no valid surface orientation."},
        {"I10,10",    "The I parameter is no valid surface orientation."},
        {"I0:-91",    "The I parameter (surface height) is not in the <- 90, 90> interval."},
        {"T0020",     "The T (Time) parameter is no hh.mi.ss"},  // an hour of two digits at most
        {"F91",       "The F parameter (Latitude) is not in the <- 90, 90> interval."},
        {"FX",        "The F parameter is no valid Latitude."},
        {"P",         "The PR parameter (relative atm. pressure) is empty."},
        {"PX",        ""},
        {"PR0.01",    "PR gives no valid pressure divided by 1013.25 hPa: PR0.01"},
        {"R",         "The RH parameter (relative humidity / 1 %) is empty."},
        {"RX",        ""},
        {"rh0",       "RH gives no valid relative humidity: RH0"},
        {"CT-274",    "CT gives no valid Celsius temperature / 1 K: CT-274"},
        {"CT-100.01", "CT gives no valid Celsius temperature / 1 K: CT-100.01"},
        {"CT-271.7391304347826", "CT gives no valid Celsius temperature / 1 K: CT-271.7391304347826"},
        {"CT100.5",   "CT gives no valid Celsius temperature / 1 K: CT100.5"},
        {"PR2.01",    "PR gives no valid pressure divided by 1013.25 hPa: PR2.01"},
        {"PR1013",    "PR gives no valid pressure divided by 1013.25 hPa: PR1013"},
        {"PR1E308",   "PR gives no valid pressure divided by 1013.25 hPa: PR1E308"},
        {"RH100.1",   "RH gives no valid relative humidity: RH100.1"},
        {"TT10.001D", "The TT parameter is no valid Time_Terestrique-UTC."},
        {"TT-864001", "The TT parameter is no valid Time_Terestrique-UTC."},
        {"TT1E15",    "The TT parameter is no valid Time_Terestrique-UTC."},
        {"CC",        "The CC parameter (comment character) is not one printable character."},
        {"CC;;",      "The CC parameter (comment character) is not one printable character."},
        {"CC ",       "The CC parameter (comment character) is not one printable character."},
        {"CC\t",      "The CC parameter (comment character) is not one printable character."},
        {"CC\x7f",    "The CC parameter (comment character) is not one printable character."},
        {"CC\xc3\xa9", "The CC parameter (comment character) is not one printable character."},
        {"ZE14",      "Zenith extinction cannot be under 15 cmag."},
        {"ZE-5",      "Zenith extinction cannot be under 15 cmag."},
        {"ZE501",     "Zenith extinction cannot be over 500 cmag."},  // the columns would overflow
        {"ZX",        ""},
        {"I400:45",   "The I parameter (surface orientation) is not in the <-360,360> interval."},
        {"I30:-360.5", "The I parameter (surface height) is not in the <- 90, 90> interval."},  // the height, not the azimuth
        {"I1E308:1E308", "The I parameter (surface orientation) is not in the <-360,360> interval."},
        {"C11",       "The /C parameter (planet number) is outside [0..10]"},
        {"C-1",       "The /C parameter (planet number) is outside [0..10]"},
        {"C0:4:255",  "The /C parameter (planet number) is outside [0..10]"},
        {"?",         ""},
        {"H",         ""},
        {"-",         ""},
        {"--",        "The option -- is unknown (the long options: --ephemeris, --dut1, --height, --version, --help)."},
        {"---version", "The option ---version is unknown (the long options: --ephemeris, --dut1, --height, --version, --help)."},
        {"--help",    ""},
        {"-help",     ""},
        {"/?",        ""},
        {"-h",        ""},
        {"Help",      ""},
    };
    // clang-format on
    const std::string usage = Usage_Text();
    // The usage text opens with a line break. Together with the one that ends the message, this
    // leaves an empty line between the two in the expected output.
    ASSERT_EQ(usage.substr(0, 2), "\r\n");
    for (const Case& c : cases) {
        // The option stands between two valid ones. If K3 was read and the run then ended at the
        // option, the frame is that of K3; had reading gone on, K4 would have replaced it.
        test_support::Read_Run run = Read_Options({"K3", c.option, "K4"});
        // An empty message adds no line end either, so in those cases the output has to be exactly
        // the usage text.
        std::string message = *c.message ? std::string(c.message) + "\r\n" : std::string();
        EXPECT_TRUE(run.ended) << c.option;
        EXPECT_EQ(run.code, 0) << c.option;
        EXPECT_EQ(run.output, message + usage) << c.option;
        EXPECT_EQ(run.rq.settings.frame, Frame::Geocentric_Equatorial)
            << c.option;  // nothing after the rejected option is read
    }
}

TEST(Options, UnreadableNumbersEndWithoutTheUsageText) {
    struct Case {
        const char* option;
        const char* text;  // as it is quoted: the item, or the whole option text
        // How the message names what stands before the number: one letter is called a character, a
        // longer text is put in quotes alone. For a later item of a list it is everything up to
        // and including the colon, as in "C4:".
        const char* introduced;
        // Counted from 1, starting after the introducing text. In S6X the number text is "6X", so
        // X is at 2. In S12H30 it is "12H30": 12 is the number, H the unit, and the 3 behind it is
        // at 4. A missing number gives 1, and so does S1E400, whose form is right but whose value
        // is too large. ZE99999 gives 5, the digit with which the value passes 32767.
        int position;
    };
    // clang-format off
    const Case cases[] = {
        {"S6X",     "S6X",     "character \"S\"", 2},
        {"S1E400",  "S1E400",  "character \"S\"", 1},
        {"SH",      "S",       "character \"S\"", 1},
        {"S12H30",  "S12H30",  "character \"S\"", 4},  // nothing may follow the unit
        {"S1H2M",   "S1H2M",   "character \"S\"", 3},
        {"S5MX",    "S5MX",    "character \"S\"", 3},
        {"S5MINUTES", "S5MINUTES", "character \"S\"", 3},
        {"PR0.9X",  "PR0.9X",  "\"PR\"",          4},
        {"PR0.9\x1b[2J", "PR0.9?[2J", "\"PR\"",     4},  // control characters are shown as "?"
        {"CT",      "CT",      "\"CT\"",          1},
        {"RHX",     "RHX",     "\"RH\"",          1},
        {"ZE99999", "ZE99999", "\"ZE\"",          5},
        {"C4:X",    "C4:X",    "\"C4:\"",         1},  // the option is named, the position is in the item
        {"C1.0.7",  "C1.0.7",  "character \"C\"", 2},
        {"C99999",  "C99999",  "character \"C\"", 5},
        {"C:",      "C:",      "character \"C\"", 1},
        {"CMARS:VENU", "CMARS:VENU", "\"CMARS:\"", 1},
        {"I:45",    "I",       "character \"I\"", 1},
        {"IX:45",   "IX",      "character \"I\"", 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        Captured run = Read_Options({c.option});
        EXPECT_TRUE(run.ended) << c.option;
        EXPECT_EQ(run.code, 0) << c.option;
        // The message closes the output, and the exact comparison would fail if the usage text
        // followed, as it does for the options in the test above.
        EXPECT_EQ(run.output, std::string("Parameter \"") + c.text + "\" gives no number introduced by " +
                                  c.introduced + "\r\n - the " + std::to_string(c.position) +
                                  "-th character is bad.\r\n")
            << c.option;
    }
}

// The entries go for the usual weak points of parsing: very long texts, values near the largest
// double that a unit may push over it, the ends of the 16-bit range such as -32768, which has no
// positive counterpart there, lists of nothing but separators, and bytes above 0x7f. Where char is
// signed, those bytes are negative and must not be passed unchanged to functions such as toupper.
TEST(Options, NothingTypedCrashes) {
    // Each ends the program or is taken; the sanitizer build checks that none reaches undefined behaviour.
    const Args nasty = {
        std::string(1000, 'D'),
        std::string(1000, '9'),
        "D" + std::string(300, '9'),
        "C" + std::string(300, ':'),
        "I1E308:1E308",
        "I-1E308:-1E308",
        "L-0",
        "UT-",
        "UT-:",
        "T24.999999999",
        "T24:59:59:99",
        "D-32768.-32768.-32768",
        "D-32768.12.-32768",
        "D32767.12.32767",
        "TT1E300",
        "TT-1E300D",
        "S1E308",
        "S1E308H",
        "N-32768",
        std::string("K\x80\xff"),
        std::string("\x01\x02"),
        "C 1 : 2",
        "C::::",
        "C 4",
        std::string("CC\xe9"),
        "F90:0:0:99",
        "L360:59:59:99",
        "UT24:59:59:99",
        "-/K3",
        "/-",
        "T0:0:0:0:0",
        "TT1.E3M",
        "ZE32767",
        "I::",
        "I",
    };
    // Which entries are taken is left open on purpose; an entry may be added without working out
    // its result. What counts is that the call comes back and that a run which ended did so with
    // code 0.
    for (const std::string& option : nasty) {
        Captured run = Read_Options({option});
        if (run.ended) {
            EXPECT_EQ(run.code, 0) << option;
        }
    }
}

TEST(Usage, ThePromptReadsOnlyWhenSomeoneCanAnswerIt) {
    // Away from a terminal the answer "Q" is never read: both pages, as with standard input at its end.
    bool read = false;
    // The source offers "Q" and records that it was asked; the false after it says that the input
    // is no terminal. Should Usage ask all the same, read becomes true and the second page would
    // be missing from the output.
    Set_Input_Source(
        [&](std::string& line) {
            read = true;
            line = "Q";
            return true;
        },
        false);
    std::string written;
    // The sink collects the text as it is written. Like the input source, it refers to a local
    // variable of this test.
    Set_Output_Sink([&](std::string_view text) {
        written.append(text);
        return true;
    });
    // Usage may end the program by throwing Program_End. It is caught here so that the two resets
    // below are still reached; other exceptions pass through.
    try {
        Usage();
    } catch (const Program_End& end) {
        EXPECT_EQ(end.code, 0);
    }
    // Both lambdas hold references to locals of this test, so they must be taken out before it
    // returns; a later test that wrote or read through them would touch variables that no longer
    // exist.
    Set_Output_Sink(nullptr);
    Set_Input_Source(nullptr);
    EXPECT_FALSE(read);
    EXPECT_EQ(written, Usage_Text());
    // At a terminal "Q" ends the run after page one.
    Captured quit = test_support::Capture([] { Usage(); }, "Q", true);
    EXPECT_TRUE(quit.ended);
    // The first page must be the same text as the beginning of the full one. The length check that
    // follows makes it a true part: had "Q" been ignored, both texts would be equal and that check
    // would fail.
    EXPECT_EQ(quit.output, Usage_Text().substr(0, quit.output.size()));
    EXPECT_LT(quit.output.size(), Usage_Text().size());
}

// The input forms as the README and the man page describe them.
TEST(Options, TheDocumentedInputForms) {
    // A hemisphere letter works with sexagesimal parts too: 71 + 3/60 + 36/3600 = 71.06, negative
    // for West, and 49 + 12/60 = 49.2 for North.
    Request rq = Accept({"L71.3.36W", "F49:12N"});
    EXPECT_NEAR(rq.settings.obs_lon_deg, -71.06, 1e-12);
    EXPECT_NEAR(rq.settings.obs_lat_deg, 49.2, 1e-12);
    rq = Accept({"t20.30"});  // decimal hours: 20:18
    EXPECT_EQ(rq.moment.clock_hour, 20);
    EXPECT_EQ(rq.moment.clock_min, 18);
    // With a colon or a second point the 30 means minutes, in contrast to the decimal t20.30
    // above.
    for (const char* t : {"t20:30", "t20.30.0"}) {
        rq = Accept({t});
        EXPECT_EQ(rq.moment.clock_hour, 20) << t;
        EXPECT_EQ(rq.moment.clock_min, 30) << t;
    }
    rq = Accept({"d24.12.26"});
    EXPECT_EQ(rq.moment.cal_year, 1926);
    // The leading zero makes three digits, so the year is 26 itself and not 1926 as for "26"
    // above.
    rq = Accept({"d1.1.026"});
    EXPECT_EQ(rq.moment.cal_year, 26);
    rq = Accept({"d1.1.-999"});
    EXPECT_EQ(rq.moment.cal_year, -999);
    rq = Accept({"d2026-12-24"});
    EXPECT_EQ(rq.moment.civil_day, 24);
    EXPECT_EQ(rq.moment.cal_month, 12);
    rq = Accept({"S30min"});
    EXPECT_DOUBLE_EQ(rq.settings.time_step, 30.0 / 1440);
    rq = Accept({"TT1d"});
    // One day is stored as 1.0, since delta_t is in days; TT1 without the unit would be one
    // second.
    EXPECT_DOUBLE_EQ(rq.moment.delta_t, 1.0);
    rq = Accept({"UT5:30"});
    EXPECT_DOUBLE_EQ(rq.settings.ut_offset, 5.5);
}
