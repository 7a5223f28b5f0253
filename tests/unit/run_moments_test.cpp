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
