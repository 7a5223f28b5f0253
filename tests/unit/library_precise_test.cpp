// The library's precise mode: the records of Compute with an Ephemeris against the program's JSON Lines of
// --ephemeris on the committed DE405 excerpt for the same moment, place and options; the statuses and
// messages of a file that does not open, a moment outside it and values out of range.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"
#include "zorev/zorev.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace {

using zorev::Body;
using zorev::Frame;

const std::string excerpt = std::string(ZOREV_FIXTURE_DIR) + "/../accuracy/de405_excerpt.bsp";

// 2000-01-01 12:27:44 UTC, within the excerpt's records, as the program forms it from t12.27.44.
zorev::Moment Moment_Of_Excerpt(double dut1_seconds, const double* tt_minus_utc_seconds = nullptr) {
    const double hours = ((0 / 100.0 + 44) / 60 + 27) / 60 + 12;
    zorev::Moment m = zorev::Moment_From_Utc(2000, 1, 1, hours, 0.0);
    m.tt_minus_ut_days =
        (tt_minus_utc_seconds ? *tt_minus_utc_seconds : zorev::Precise_Tt_Minus_Utc_Seconds(m.jd_ut)) / 86400;
    m.dut1_seconds = dut1_seconds;
    return m;
}

struct Precise_Case {
    const char* name;
    std::vector<std::string> args;  // with the moment, the place and the file added
    zorev::Options options;
    bool tt_given;
};

zorev::Options With(Frame frame, std::vector<Body> bodies = {}, bool topocentric_moon = true) {
    zorev::Options o;
    o.frame = frame;
    o.bodies = std::move(bodies);
    o.topocentric_moon = topocentric_moon;
    return o;
}

TEST(LibraryPrecise, RecordsEqualTheProgramsJsonLines) {
    const zorev::Ephemeris ephemeris(excerpt);
    ASSERT_TRUE(ephemeris.Ok()) << ephemeris.Message();
    EXPECT_EQ(ephemeris.Name(), "de405_excerpt.bsp");
    const Precise_Case cases[] = {
        {"ecliptic", {}, With(Frame::Geocentric_Ecliptic), false},
        {"heliocentric", {"K1"}, With(Frame::Heliocentric_Ecliptic), false},
        {"equatorial, geocentric Moon", {"K3", "NT"}, With(Frame::Geocentric_Equatorial, {}, false), false},
        {"horizontal", {"K4"}, With(Frame::Topocentric_Horizontal), false},
        {"hour angle, a body list",
         {"K5", "C1:10"},
         With(Frame::Topocentric_Hour_Angle, {Body::Moon, Body::Mercury}),
         false},
        {"option TT", {"K3", "TT64.5"}, With(Frame::Geocentric_Equatorial), true},
    };
    for (const Precise_Case& c : cases) {
        for (double pressure : {0.0, 0.97}) {
            std::vector<std::string> args = c.args;
            args.insert(args.end(),
                        {"OJ", "d1.1.2000", "t12.27.44", "UT0", "L-3.7", "F40.42", "--height", "667",
                         "--dut1", "0.114", "--ephemeris", excerpt, pressure == 0 ? "PR0" : "PR0.97"});
            const auto run = test_support::Run_Program(args, test_support::November_Morning);
            ASSERT_EQ(run.code, 0) << c.name << run.output;
            zorev::Observer observer;
            observer.longitude_deg = -3.7;
            observer.latitude_deg = 40.42;
            observer.height_m = 667;
            observer.pressure_ratio = pressure;
            const double tt = 64.5;
            const zorev::Result r = zorev::Compute(Moment_Of_Excerpt(0.114, c.tt_given ? &tt : nullptr),
                                                   observer, c.options, ephemeris);
            ASSERT_EQ(r.status, zorev::Status::Ok) << c.name << ": " << r.message;
            EXPECT_EQ(test_support::Json_Lines(r), run.output) << c.name << ", pressure " << pressure;
        }
    }
}

// The precise RA/Dec line: the place of the equatorial record of the same moment and body (the Moon with
// and without its parallax, no atmosphere), and the statuses of the Earth, a body or moment the file lacks.
TEST(LibraryPrecise, RadecIsTheEquatorialRecordsPlace) {
    const zorev::Ephemeris ephemeris(excerpt);
    ASSERT_TRUE(ephemeris.Ok()) << ephemeris.Message();
    zorev::Observer observer;
    observer.longitude_deg = -60;  // the Moon about 35 degrees high, an hour west of the meridian
    observer.latitude_deg = 40;
    observer.height_m = 300;
    observer.pressure_ratio = 0;
    const zorev::Moment m = Moment_Of_Excerpt(-0.3);
    for (Body body : {Body::Sun, Body::Mars, Body::Pluto, Body::Moon}) {
        for (bool topocentric : {true, false}) {
            const zorev::Result line = zorev::Compute_Radec(m, observer, body, ephemeris, topocentric);
            ASSERT_EQ(line.status, zorev::Status::Ok) << line.message;
            ASSERT_EQ(line.records.size(), 1u);
            const zorev::Result table = zorev::Compute(
                m, observer, With(Frame::Geocentric_Equatorial, {body}, topocentric), ephemeris);
            ASSERT_EQ(table.status, zorev::Status::Ok) << table.message;
            ASSERT_EQ(table.records.size(), 1u);
            // The table's topocentric Moon comes back from its altitude and azimuth (refracted, here by
            // nothing): equal to rounding, 1e-9 degrees.
            EXPECT_NEAR(*line.records[0].ra, *table.records[0].ra, 1e-9)
                << zorev::Body_Key(body) << topocentric;
            EXPECT_NEAR(*line.records[0].dec, *table.records[0].dec, 1e-9)
                << zorev::Body_Key(body) << topocentric;
            EXPECT_EQ(line.records[0].ephemeris, "de405_excerpt.bsp");
        }
    }
    // The Moon's parallax moves it by up to a degree: the two forms differ.
    EXPECT_NE(zorev::Compute_Radec(m, observer, Body::Moon, ephemeris, true).records[0].dec,
              zorev::Compute_Radec(m, observer, Body::Moon, ephemeris, false).records[0].dec);

    EXPECT_EQ(zorev::Compute_Radec(m, observer, Body::Earth, ephemeris).status, zorev::Status::Invalid_Input);
    const zorev::Result before =
        zorev::Compute_Radec(zorev::Moment_From_Utc(1950, 1, 1, 0, 29.0), observer, Body::Mars, ephemeris);
    EXPECT_EQ(before.status, zorev::Status::Ephemeris_Unusable);
    EXPECT_NE(before.message.find("1960-12-28 to 2050-01-02"), std::string::npos) << before.message;
    const zorev::Ephemeris few(std::string(ZOREV_FIXTURE_DIR) + "/../e2e/files/without_pluto.bsp");
    ASSERT_TRUE(few.Ok()) << few.Message();
    const zorev::Result no_pluto = zorev::Compute_Radec(m, observer, Body::Pluto, few);
    EXPECT_EQ(no_pluto.status, zorev::Status::Ephemeris_Unusable);
    EXPECT_EQ(no_pluto.message,
              "the ephemeris file \"without_pluto.bsp\" has no segment for Pluto (999 or 9)");
    EXPECT_EQ(zorev::Compute_Radec(m, observer, Body::Mars, few).status, zorev::Status::Ok);
}

TEST(LibraryPrecise, StatusesAndMessages) {
    const zorev::Ephemeris missing("/nonexistent/de440.bsp");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.Message().find("/nonexistent/de440.bsp"), std::string::npos) << missing.Message();
    EXPECT_EQ(missing.Name(), "");
    const zorev::Result not_open = zorev::Compute(Moment_Of_Excerpt(0), {}, {}, missing);
    EXPECT_EQ(not_open.status, zorev::Status::Ephemeris_Unusable);
    EXPECT_EQ(not_open.message, missing.Message());
    EXPECT_TRUE(not_open.records.empty());

    zorev::Ephemeris ephemeris(excerpt);
    ASSERT_TRUE(ephemeris.Ok());
    // A moment between the excerpt's days: the file does not cover it.
    zorev::Moment outside = zorev::Moment_From_Utc(2001, 6, 1, 0, 64.184);
    const zorev::Result gap = zorev::Compute(outside, {}, {}, ephemeris);
    EXPECT_EQ(gap.status, zorev::Status::Ephemeris_Unusable);
    EXPECT_EQ(gap.message,
              "the moment 2001-06-01 falls in a gap between the records of the ephemeris file "
              "\"de405_excerpt.bsp\"; its span is 1960-12-28 to 2050-01-02 (TDB)");
    EXPECT_TRUE(gap.records.empty());
    // Before the file's span (its first record, 1960-12-27, and the 0.35 days of light time): the span given.
    const zorev::Result before =
        zorev::Compute(zorev::Moment_From_Utc(1950, 1, 1, 0, 29.0), {}, {}, ephemeris);
    EXPECT_EQ(before.status, zorev::Status::Ephemeris_Unusable);
    EXPECT_EQ(before.message,
              "the moment 1950-01-01 is outside the span of the ephemeris file \"de405_excerpt.bsp\": "
              "1960-12-28 to 2050-01-02 (TDB)");

    zorev::Moment bad_dut1 = Moment_Of_Excerpt(0.9);
    EXPECT_EQ(zorev::Compute(bad_dut1, {}, {}, ephemeris).status, zorev::Status::Invalid_Input);
    zorev::Observer too_high;
    too_high.height_m = 100000;
    EXPECT_EQ(zorev::Compute(Moment_Of_Excerpt(0), too_high, {}, ephemeris).status,
              zorev::Status::Invalid_Input);

    // Moved: the new one serves, the old one is not Ok.
    zorev::Ephemeris moved(std::move(ephemeris));
    EXPECT_TRUE(moved.Ok());
    EXPECT_FALSE(ephemeris.Ok());  // NOLINT(bugprone-use-after-move): the moved-from state is documented
    // and says why it is not Ok (its message was once empty), in its results too.
    EXPECT_EQ(ephemeris.Message(), "the ephemeris was moved to another Ephemeris");
    EXPECT_EQ(zorev::Compute(Moment_Of_Excerpt(0), {}, {}, ephemeris).message, ephemeris.Message());
    EXPECT_EQ(zorev::Compute(Moment_Of_Excerpt(0), {}, {}, moved).status, zorev::Status::Ok);
    EXPECT_EQ(zorev::Compute(Moment_Of_Excerpt(0), {}, {}, ephemeris).status,
              zorev::Status::Ephemeris_Unusable);
}

}  // namespace

namespace {

// The Moon's horizon rule, one in both modes: topocentric in frame 4 always, in the other frames while its
// geocentric direction stands above the limit of -0.04 rad (-2.29 degrees). 2000-01-01 12:27:44 UTC from
// 14.42 E, 50.09 N: the geocentric Moon about 1.5 degrees below the horizon, the topocentric one 2.49
// below (past the limit by the parallax); from 60 W the Moon stands high, from 165 W far below.
struct Horizon_Case {
    const char* name;
    double longitude_deg;
    Frame frame;
    bool topocentric;
};
constexpr Horizon_Case horizon_cases[] = {
    {"just below, ecliptic", 14.42, Frame::Geocentric_Ecliptic, true},
    {"just below, equatorial", 14.42, Frame::Geocentric_Equatorial, true},
    {"just below, hour angle", 14.42, Frame::Topocentric_Hour_Angle, true},
    {"just below, horizontal", 14.42, Frame::Topocentric_Horizontal, true},
    {"high, equatorial", -60, Frame::Geocentric_Equatorial, true},
    {"far below, ecliptic", -165, Frame::Geocentric_Ecliptic, false},
    {"far below, equatorial", -165, Frame::Geocentric_Equatorial, false},
    {"far below, hour angle", -165, Frame::Topocentric_Hour_Angle, false},
    {"far below, horizontal", -165, Frame::Topocentric_Horizontal, true},
};

TEST(LibraryPrecise, MoonFollowsTheSeriesHorizonRule) {
    const zorev::Ephemeris ephemeris(excerpt);
    ASSERT_TRUE(ephemeris.Ok()) << ephemeris.Message();
    const zorev::Moment m = Moment_Of_Excerpt(0);
    for (const Horizon_Case& c : horizon_cases) {
        zorev::Observer observer;
        observer.longitude_deg = c.longitude_deg;
        observer.latitude_deg = 50.09;
        observer.pressure_ratio = 0;
        const zorev::Options options = With(c.frame, {Body::Moon});
        const zorev::Result series = zorev::Compute(m, observer, options);
        const zorev::Result precise = zorev::Compute(m, observer, options, ephemeris);
        ASSERT_EQ(series.status, zorev::Status::Ok) << c.name << ": " << series.message;
        ASSERT_EQ(precise.status, zorev::Status::Ok) << c.name << ": " << precise.message;
        ASSERT_EQ(series.records.size(), 1u);
        ASSERT_EQ(precise.records.size(), 1u);
        EXPECT_EQ(series.records[0].topocentric, std::optional<bool>(c.topocentric)) << c.name;
        EXPECT_EQ(precise.records[0].topocentric, std::optional<bool>(c.topocentric)) << c.name;
        // The same place to the series' accuracy (under 2'): the parallax, up to 1 degree, on both or
        // neither.
        const auto& s = series.records[0];
        const auto& p = precise.records[0];
        if (c.frame == Frame::Topocentric_Horizontal) {
            EXPECT_NEAR(*s.alt, *p.alt, 0.03) << c.name;
        } else if (c.frame == Frame::Geocentric_Ecliptic) {
            EXPECT_NEAR(*s.lat, *p.lat, 0.03) << c.name;
        } else {
            EXPECT_NEAR(*s.dec, *p.dec, 0.03) << c.name;
        }
        if (c.frame == Frame::Geocentric_Equatorial) {
            const zorev::Result line = zorev::Compute_Radec(m, observer, Body::Moon, ephemeris);
            ASSERT_EQ(line.status, zorev::Status::Ok) << line.message;
            EXPECT_NEAR(*line.records[0].dec, *p.dec, 1e-9) << c.name;
        }
    }
}

}  // namespace
