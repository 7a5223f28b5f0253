// The moments of a run (options N and S): step k lies at the first moment + k x S, and every moment's records
// are those of that moment alone, as the library computes them from the moment (its sidereal time
// included), whatever moments came before it in the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/number_conv.h"
#include "test_support.h"
#include "zorev/zorev.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace {

// The last line of a JSON Lines text.
std::string Last_Json_Line(const std::string& text) {
    std::size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end + 1 - (start == std::string::npos ? 0 : start + 1));
}

// The number after "key": in a JSON line.
double Json_Number(const std::string& line, const std::string& key) {
    std::size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return -1e300;
    std::size_t start = at + key.size() + 3;
    double value = 0;
    Convert_Real(line.substr(start, line.find_first_of(",}", start) - start), value);
    return value;
}

struct Run_Case {
    std::vector<std::string> args;  // OJ and the run's options (the default observer)
    double first_jd;                // the first moment, JD of UT
    double step_days;
    int steps;
    zorev::Frame frame;
    zorev::Body body;
};

const Run_Case cases[] = {
    // 32767 hourly steps: adding the steps up left the last moment 0.44 s early.
    {{"OJ", "K3", "C0", "N32767", "S1h", "d1.1.2000", "t0", "UT0"},
     2451544.5,
     1.0 / 24,
     32767,
     zorev::Frame::Geocentric_Equatorial,
     zorev::Body::Sun},
    // A sidereal time advanced at a fixed rate was 0.19 degree off the hour angle after 5000 steps.
    {{"OJ", "K5", "C0", "d1.1.8000", "t0", "UT0", "N5000", "S-30"},
     4642999.5,
     -30.0,
     5000,
     zorev::Frame::Topocentric_Hour_Angle,
     zorev::Body::Sun},
    {{"OJ", "K4", "C10", "d1.1.2027", "t0", "UT0", "N32767", "S1d"},
     2461406.5,
     1.0,
     32767,
     zorev::Frame::Topocentric_Horizontal,
     zorev::Body::Moon},
    {{"OJ", "K5", "C5", "d1.1.-4000", "t0", "UT0", "N2000", "S7.3"},
     260057.5,
     7.3,
     2000,
     zorev::Frame::Topocentric_Hour_Angle,
     zorev::Body::Jupiter},
};

}  // namespace

TEST(RunMoments, StepKIsTheFirstMomentPlusKSteps) {
    for (const Run_Case& c : cases) {
        test_support::Captured run = test_support::Run_Program(c.args, test_support::November_Morning);
        ASSERT_EQ(run.code, 0) << c.args[1];
        EXPECT_EQ(Json_Number(Last_Json_Line(run.output), "jd_ut"), c.first_jd + c.steps * c.step_days)
            << c.args[1];
    }
}

// The records of a run's last moment equal, bit for bit, the library's records of that moment computed on
// their own: the moment's TT - UT, sidereal time (hour angle, azimuth, altitude, refraction) and places.
TEST(RunMoments, TheLastMomentHasTheRecordsOfThatMomentAlone) {
    for (const Run_Case& c : cases) {
        test_support::Captured run = test_support::Run_Program(c.args, test_support::November_Morning);
        ASSERT_EQ(run.code, 0) << c.args[1];
        const std::string last = Last_Json_Line(run.output);
        zorev::Options options;
        options.frame = c.frame;
        options.bodies = {c.body};
        const zorev::Moment moment = zorev::Moment_From_Jd(Json_Number(last, "jd_ut"));
        const zorev::Result direct = zorev::Compute(moment, zorev::Observer(), options);
        ASSERT_EQ(direct.records.size(), 1U) << c.args[1];
        std::string expected;
        zorev::Append_Json(expected, direct.records[0]);
        EXPECT_EQ(last, expected) << c.args[1];
    }
}

namespace {

// A run and the direct run of its last moment (the date and time of that moment given with D and T), with
// that moment as the library makes it from its UTC: the same moment, whichever way it was reached.
struct Same_Moment_Case {
    std::vector<std::string> run;     // OJ, K, C and the run's moment options (the default observer)
    std::vector<std::string> direct;  // the options D and T of the last moment
    int year, month, day;             // the last moment in UTC, for Moment_From_Utc
    double ut_hours;
    double ut_offset_hours;  // the used time's offset, for the records' time_used
    bool precise;            // with the DE405 excerpt (covering 2000-01-01 about noon)
};

// clang-format off
const Same_Moment_Case same_moment_cases[] = {
    // The first moment's sidereal time came from the civil hours, a step's from its Julian date alone:
    // Saturn's azimuth 4.2e-8 degree apart at the same jd_ut.
    {{"K4", "C6", "d1.1.2000", "t0", "UT0", "N1", "S1h"}, {"d1.1.2000", "t1", "UT0"}, 2000, 1, 1, 1.0, 0, false},
    {{"K5", "C10", "d1.1.2000", "t0", "UT0", "N7", "S1m"}, {"d1.1.2000", "t0:07", "UT0"}, 2000, 1, 1, 7.0 / 60, 0,
     false},
    // Across midnight in the season rule's used time (UTC + 1 h in December).
    {{"K4", "C0", "d24.12.2026", "t20", "N10", "S2.5h"}, {"d25.12.2026", "t21"}, 2026, 12, 25, 20.0, 1, false},
    // Backwards over a year's end, and half seconds into the next day at UTC + 5.5 h.
    {{"K5", "C4", "d1.1.2027", "t0", "UT0", "N3", "S-1d"}, {"d29.12.2026", "t0", "UT0"}, 2026, 12, 29, 0.0, 0,
     false},
    {{"K4", "C5", "d1.3.2026", "t23:59:59", "UT5.5", "N3", "S0.5s"}, {"d2.3.2026", "t0:0:0.50", "UT5.5"},
     2026, 3, 1, 18.5 + 0.5 / 3600, 5.5, false},
    // In the precise mode the steps' UTC was the first moment's day and fraction plus k steps, apart from the
    // Julian date of the records by a unit of its last place.
    {{"K4", "C10", "d1.1.2000", "t10", "UT0", "N7", "S7m"}, {"d1.1.2000", "t10:49", "UT0"}, 2000, 1, 1,
     10 + 49.0 / 60, 0, true},
    {{"K5", "C10", "d1.1.2000", "t11:13", "UT0", "N9", "S0.7h"}, {"d1.1.2000", "t17:31", "UT0"}, 2000, 1, 1,
     17 + 31.0 / 60, 0, true},
    {{"K5", "C6", "d1.1.2000", "t11:59:58", "UT0", "N4", "S0.5s"}, {"d1.1.2000", "t12", "UT0"}, 2000, 1, 1, 12.0,
     0, true},
};
// clang-format on

}  // namespace

// The last moment of a run has the records, byte for byte, of the direct run of that moment and of the
// library's Compute of it, made from its UTC or from its Julian date, in both modes: the sidereal time and
// the precise moment come from the moment (jd_ut) alone, not from how it was reached.
TEST(RunMoments, TheLastMomentIsTheDirectRunsMoment) {
    const std::string excerpt = std::string(ZOREV_FIXTURE_DIR) + "/../accuracy/de405_excerpt.bsp";
    const zorev::Ephemeris ephemeris(excerpt);
    ASSERT_TRUE(ephemeris.Ok()) << ephemeris.Message();
    for (const Same_Moment_Case& c : same_moment_cases) {
        std::vector<std::string> run = c.run, direct = c.direct;
        direct.insert(direct.end(), {"OJ", c.run[0], c.run[1]});
        run.push_back("OJ");
        if (c.precise) {
            run.insert(run.end(), {"--ephemeris", excerpt});
            direct.insert(direct.end(), {"--ephemeris", excerpt});
        }
        const std::string name = c.run[0] + " " + c.run[2] + " " + c.run[3] + " " + c.run.back();
        const test_support::Captured of_run = test_support::Run_Program(run, test_support::November_Morning);
        const test_support::Captured of_direct =
            test_support::Run_Program(direct, test_support::November_Morning);
        ASSERT_EQ(of_run.code, 0) << name << of_run.warnings;
        ASSERT_EQ(of_direct.code, 0) << name << of_direct.warnings;
        const std::string last = Last_Json_Line(of_run.output);
        EXPECT_EQ(last, Last_Json_Line(of_direct.output)) << name;

        zorev::Options options;
        options.frame =
            c.run[0] == "K4" ? zorev::Frame::Topocentric_Horizontal : zorev::Frame::Topocentric_Hour_Angle;
        options.bodies = {static_cast<zorev::Body>(std::stoi(c.run[1].substr(1)))};
        const double jd_ut = Json_Number(last, "jd_ut");
        const struct {
            const char* from;
            zorev::Moment moment;
        } made[] = {{"its UTC", zorev::Moment_From_Utc(c.year, c.month, c.day, c.ut_hours)},
                    {"its Julian date", zorev::Moment_From_Jd(jd_ut)}};
        for (auto [from, moment] : made) {
            if (c.precise) moment.tt_minus_ut_days = zorev::Precise_Tt_Minus_Utc_Seconds(jd_ut) / 86400;
            moment.ut_offset_hours = c.ut_offset_hours;
            const zorev::Result library = c.precise
                                              ? zorev::Compute(moment, zorev::Observer(), options, ephemeris)
                                              : zorev::Compute(moment, zorev::Observer(), options);
            ASSERT_EQ(library.records.size(), 1U) << name << library.message;
            std::string expected;
            zorev::Append_Json(expected, library.records[0]);
            EXPECT_EQ(last, expected) << name << ", the library's moment from " << from;
        }
    }
}
