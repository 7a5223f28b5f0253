// Rising, transit, setting and twilight: the search against a scan of the same places minute by minute
// (through Compute, without refraction) refined by bisection, at places and days where the curves graze the
// horizon; the bounded searches; the inputs refused; the times to the minute.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "coords/atmosphere.h"
#include "search/events.h"
#include "search/roots.h"
#include "writers/event_writers.h"
#include "zorev/zorev.h"

using namespace zorev::internal;

namespace {

using zorev::Body;
using zorev::Event_Kind;

constexpr double seconds_per_day = 86400.0;

struct Scan_Case {
    const char* what;
    double lon, lat, offset;
    int year, month, day;
};

// clang-format off
const Scan_Case scan_cases[] = {
    // The Sun's last setting before the midnight sun (11:20) and its rising 41 minutes later, both within
    // the day of the used time UT + 13.
    {"Tromso, the Sun grazing",               18.96, 69.65, 13, 2027, 5, 18},
    {"Prague, Saturn setting twice",          14.42, 50.09,  1, 2027, 1, 2},
    {"80 N, the Moon rising twice",           15.6,  80.0,   1, 2027, 5, 30},
    {"80 N at the start of the polar day",    15.6,  80.0,   1, 1998, 4, 16},
    {"McMurdo at the end of the polar day",  166.7, -77.8,  12, 2040, 2, 21},
    {"Prague on New Year's Day",              14.42, 50.09,  1, 2027, 1, 1},
    {"60 N in November",                    -150.0,  60.0, -10, 2016, 11, 19},
    {"near the pole at the equinox",           0.0,  89.5,   0, 2027, 3, 20},
};
// clang-format on

struct Line {
    Event_Kind up, down;
    double line;  // the centre's altitude (the upper limb's for the Moon)
};

// The altitude without refraction less the line (the Moon's upper limb), from Compute's record.
double Height_Over(const zorev::Record& r, double line) {
    double alt = *r.alt;
    if (r.body == Body::Moon)
        alt += 180 / M_PI * std::asin(moon_radius_earth_radii / *r.distance_earth_radii);
    return alt - line;
}

zorev::Record Record_At(const zorev::Observer& obs, Body body, double jd, zorev::Frame frame) {
    zorev::Options opt;
    opt.frame = frame;
    opt.bodies = {body};
    const zorev::Result r = zorev::Compute(zorev::Moment_From_Jd(jd), obs, opt);
    return r.records.at(0);
}

// The crossings of a curve g(jd) within [start, start + 1): its sign every minute, then 30 halvings.
template <class Curve>
std::vector<std::pair<bool, double>> Scan(Curve g, double start) {
    std::vector<std::pair<bool, double>> found;
    double a = start, ga = g(a);
    for (int m = 1; m <= 1440; ++m) {
        double b = start + m / 1440.0, gb = g(b);
        if ((ga >= 0) != (gb >= 0)) {
            double lo = a, hi = b, glo = ga;
            for (int k = 0; k < 30; ++k) {
                const double mid = 0.5 * (lo + hi), gm = g(mid);
                if ((gm >= 0) == (glo >= 0)) {
                    lo = mid;
                    glo = gm;
                } else {
                    hi = mid;
                }
            }
            found.emplace_back(gb >= 0, 0.5 * (lo + hi));
        }
        a = b;
        ga = gb;
    }
    return found;
}

std::vector<double> Times_Of(const zorev::Event_Result& r, Body body, Event_Kind kind) {
    std::vector<double> t;
    for (const zorev::Event& e : r.events)
        if (e.body == body && e.kind == kind) t.push_back(*e.jd_ut);
    return t;
}

// The scan runs over the records' geometric places, the search over apparent ones (light time, aberration,
// nutation: within apparent_shift degrees of them). Each crossing is to agree to 1.5 s plus the time the
// curve g takes there to change by that shift.
constexpr double apparent_shift = 60.0 / 3600;
template <class Curve>
void Expect_Same_Times(const std::vector<double>& scan, const std::vector<double>& search, Curve g,
                       const std::string& where) {
    ASSERT_EQ(scan.size(), search.size()) << where;
    for (std::size_t k = 0; k < scan.size(); ++k) {
        const double step = 60 / seconds_per_day;
        const double rate = std::fabs(g(scan[k] + step) - g(scan[k] - step)) / (2 * step);  // degrees a day
        const double allowed = 1.5 / seconds_per_day + apparent_shift / rate;
        EXPECT_NEAR(scan[k], search[k], allowed) << where << " event " << k;
    }
}

TEST(Events, FindEveryCrossingOfTheScannedCurvesToASecond) {
    for (const Scan_Case& c : scan_cases) {
        zorev::Observer geometric;
        geometric.longitude_deg = c.lon;
        geometric.latitude_deg = c.lat;
        geometric.pressure_ratio = 0;  // the horizon lines hold the refraction
        zorev::Event_Day day{c.year, c.month, c.day, c.offset, std::nullopt, zorev::Calendar::Standard};
        zorev::Event_Options options;
        options.twilight = true;
        zorev::Observer air = geometric;
        air.pressure_ratio = 0.97;
        const zorev::Event_Result result = zorev::Compute_Events(day, air, options);
        ASSERT_EQ(result.status, zorev::Status::Ok) << c.what;
        const double start = zorev::Moment_From_Utc(c.year, c.month, c.day, -c.offset).jd_ut;
        for (int number = 0; number < zorev::body_count; ++number) {
            const Body body = static_cast<Body>(number);
            if (body == Body::Earth) continue;
            const std::string where = std::string(c.what) + ", " + std::string(zorev::Body_Key(body));
            std::vector<Line> lines;
            const double horizon = body == Body::Sun ? -50.0 / 60 : -34.0 / 60;
            lines.push_back({Event_Kind::Rise, Event_Kind::Set, horizon});
            if (body == Body::Sun) {
                lines.push_back({Event_Kind::Civil_Dawn, Event_Kind::Civil_Dusk, -6});
                lines.push_back({Event_Kind::Nautical_Dawn, Event_Kind::Nautical_Dusk, -12});
                lines.push_back({Event_Kind::Astronomical_Dawn, Event_Kind::Astronomical_Dusk, -18});
            }
            for (const Line& line : lines) {
                const auto g = [&](double jd) {
                    return Height_Over(Record_At(geometric, body, jd, zorev::Frame::Topocentric_Horizontal),
                                       line.line);
                };
                std::vector<double> up, down;
                for (const auto& crossing : Scan(g, start))
                    (crossing.first ? up : down).push_back(crossing.second);
                Expect_Same_Times(up, Times_Of(result, body, line.up), g, where + " up");
                Expect_Same_Times(down, Times_Of(result, body, line.down), g, where + " down");
            }
            // The upper transit: the hour angle (without refraction) passing 0, i.e. 360 to 0.
            const auto h = [&](double jd) {
                const double ha = *Record_At(geometric, body, jd, zorev::Frame::Topocentric_Hour_Angle).ha;
                return ha > 180 ? ha - 360 : ha;
            };
            std::vector<double> transits;
            for (const auto& crossing : Scan(h, start))
                if (crossing.first && std::fabs(h(crossing.second)) < 1) transits.push_back(crossing.second);
            Expect_Same_Times(transits, Times_Of(result, body, Event_Kind::Transit), h, where + " transit");
            // Its height is the refracted altitude of the horizontal frame for the observer's air.
            for (const zorev::Event& e : result.events) {
                if (e.body != body || e.kind != Event_Kind::Transit) continue;
                const double alt = *Record_At(air, body, *e.jd_ut, zorev::Frame::Topocentric_Horizontal).alt;
                // The record's place is geometric, the search's apparent (up to about 20" apart).
                EXPECT_NEAR(*e.alt, alt, 0.006) << where;
            }
        }
        // A bounded search: about 20 places a body-day, never many more.
        EXPECT_LE(result.evaluations, 10 * 40) << c.what;
    }
}

TEST(Events, ClassifyDaysWithoutCrossings) {
    zorev::Observer obs;
    obs.latitude_deg = 78.2;
    obs.longitude_deg = 15.6;
    zorev::Event_Options options;
    options.bodies = {Body::Sun};
    options.twilight = true;
    zorev::Event_Day summer{2027, 6, 21, 1, std::nullopt, zorev::Calendar::Standard};
    zorev::Event_Day winter{2027, 12, 21, 1, std::nullopt, zorev::Calendar::Standard};
    std::vector<Event_Kind> kinds;
    for (const zorev::Event& e : zorev::Compute_Events(summer, obs, options).events) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<Event_Kind>{
                         Event_Kind::Above_All_Day, Event_Kind::Transit, Event_Kind::Civil_Above_All_Day,
                         Event_Kind::Nautical_Above_All_Day, Event_Kind::Astronomical_Above_All_Day}));
    kinds.clear();
    for (const zorev::Event& e : zorev::Compute_Events(winter, obs, options).events) kinds.push_back(e.kind);
    // At noon the Sun's centre stands 90 - 78.2 - 23.44 = -11.6 degrees high: above the nautical line.
    EXPECT_EQ(kinds, (std::vector<Event_Kind>{Event_Kind::Below_All_Day, Event_Kind::Transit,
                                              Event_Kind::Civil_Below_All_Day, Event_Kind::Nautical_Dawn,
                                              Event_Kind::Nautical_Dusk, Event_Kind::Astronomical_Dawn,
                                              Event_Kind::Astronomical_Dusk}));
}

TEST(Events, RefuseInputsOutsideTheirRanges) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const zorev::Event_Day good{2027, 1, 1, 1, std::nullopt, zorev::Calendar::Standard};
    zorev::Observer obs;
    zorev::Event_Options high;
    high.horizon_height_deg = 10.5;
    zorev::Event_Options earth;
    earth.bodies = {Body::Earth};
    zorev::Event_Options not_a_number;
    not_a_number.horizon_height_deg = nan;
    EXPECT_EQ(zorev::Compute_Events(good, obs, high).status, zorev::Status::Invalid_Input);
    EXPECT_EQ(zorev::Compute_Events(good, obs, earth).status, zorev::Status::Invalid_Input);
    EXPECT_EQ(zorev::Compute_Events(good, obs, not_a_number).status, zorev::Status::Invalid_Input);
    zorev::Event_Day offset = good;
    offset.ut_offset_hours = 25;
    EXPECT_EQ(zorev::Compute_Events(offset, obs, {}).status, zorev::Status::Invalid_Input);
    zorev::Event_Day far{9000, 1, 1, 0, std::nullopt, zorev::Calendar::Standard};
    EXPECT_EQ(zorev::Compute_Events(far, obs, {}).status, zorev::Status::Outside_Computable_Years);
    zorev::Event_Day last{8499, 12, 31, 0, std::nullopt, zorev::Calendar::Standard};
    EXPECT_EQ(zorev::Compute_Events(last, obs, {}).status, zorev::Status::Outside_Computable_Years);
    zorev::Observer pole = obs;
    pole.latitude_deg = 90;
    EXPECT_EQ(zorev::Compute_Events(good, pole, {}).status, zorev::Status::Ok);
    EXPECT_TRUE(zorev::Compute_Events(good, obs, high).events.empty());
}

TEST(Events, RoundTimesToTheMinuteAsTheAlmanacs) {
    const double start = 2461406.5;
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0, " 0: 0"},
                 {29.9, " 0: 0"},
                 {30.0, " 0: 1"},
                 {8 * 3600 + 60 + 15, " 8: 1"},
                 {12 * 3600 + 5 * 60 + 45, "12: 6"},
                 {86369.9, "23:59"},
                 {86370, "24: 0"}};
    for (const auto& c : cases)
        EXPECT_EQ(Event_Time_Text(start + c.seconds / seconds_per_day, start), c.text) << c.seconds;
}

TEST(Events, TakeTheRefractionAtTheHorizonFromTheAir) {
    // The refraction formula's quartic lifts a body at -0.610 degrees to the horizon in the standard air
    // (0.934 of it in the program's default air: -0.562), its cotangent form one at 9.908 degrees by 5.53'.
    for (double height : {-1.0, 0.0, 1.5, 10.0}) {
        const double x = Refraction_At_Height(height, 1.0);
        EXPECT_NEAR(Refraction(height - x, 1.0), height, 1e-9) << height;
    }
    EXPECT_NEAR(Refraction_At_Height(0, 1.0) * 60, 36.6, 0.1);
    EXPECT_NEAR(Refraction_At_Height(0, 0.934) * 60, 33.7, 0.1);
    EXPECT_NEAR(Refraction_At_Height(10, 1.0) * 60, 5.53, 0.01);
}

TEST(Events, StopEverySearchWithinItsBound) {
    int calls = 0;
    const auto wild = [&calls](double x) {
        ++calls;
        return std::sin(1e6 * x) + (calls > 5 ? std::numeric_limits<double>::quiet_NaN() : 0.0);
    };
    Find_Root(wild, 0.0, -1.0, 1.0, 1.0, 1e-12, 40);
    EXPECT_LE(calls, 41);
    calls = 0;
    Find_Root_From(wild, 0.0, -1.0, 1.0, 1.0, 0.5, 1.0, 1e-12, 40);
    EXPECT_LE(calls, 41);
    calls = 0;
    const auto flat = [&calls](double) {
        ++calls;
        return 0.0 * calls;
    };
    Find_Minimum(flat, 0.0, 1.0, 1e-12, 30);
    EXPECT_LE(calls, 30);
}

}  // namespace

// The precise mode through the library: the records of the end-to-end case precise_events_records (the
// program's run on the same excerpt, checked against Skyfield by tests/accuracy/events_precise_skyfield.py),
// and the refusals: a file that did not open, a body it lacks, a day outside its span, DUT1 out of range.
TEST(Events, PreciseModeGivesTheProgramsRecords) {
    const std::string files = std::string(ZOREV_FIXTURE_DIR) + "/../e2e/files/";
    const std::string cases = std::string(ZOREV_FIXTURE_DIR) + "/../e2e/cases/";
    const zorev::Ephemeris day_file(files + "events_day.bsp");
    ASSERT_TRUE(day_file.Ok()) << day_file.Message();
    zorev::Event_Day day{2027, 6, 21, 0, 69.184, zorev::Calendar::Standard, 0.123};
    zorev::Observer obs;
    obs.longitude_deg = 16.6;
    obs.latitude_deg = 49.2;
    obs.pressure_ratio = 0;
    obs.height_m = 250;
    zorev::Event_Options options;
    options.twilight = true;
    const zorev::Event_Result result = zorev::Compute_Events(day, obs, options, day_file);
    ASSERT_EQ(result.status, zorev::Status::Ok) << result.message;
    std::FILE* golden = std::fopen((cases + "precise_events_records.out").c_str(), "r");
    ASSERT_NE(golden, nullptr);
    std::vector<std::string> expected;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, golden)) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        expected.push_back(line);
    }
    std::fclose(golden);
    std::vector<std::string> lines;
    for (const zorev::Event& e : result.events) {
        std::string line;
        zorev::Append_Event_Json(line, e);
        lines.push_back(line);
    }
    EXPECT_EQ(lines, expected);
    // The series' events of the same day differ: the places are the file's.
    EXPECT_NE(zorev::Compute_Events(day, obs, options).events[0].jd_ut, result.events[0].jd_ut);

    const zorev::Ephemeris missing(files + "no_such_file.bsp");
    const zorev::Event_Result unopened = zorev::Compute_Events(day, obs, options, missing);
    EXPECT_EQ(unopened.status, zorev::Status::Ephemeris_Unusable);
    EXPECT_EQ(unopened.message, missing.Message());

    const zorev::Ephemeris few(files + "without_pluto.bsp");
    zorev::Event_Day covered{2000, 1, 2, 0, std::nullopt, zorev::Calendar::Standard, 0.0};
    const zorev::Event_Result no_pluto = zorev::Compute_Events(covered, obs, {}, few);
    EXPECT_EQ(no_pluto.status, zorev::Status::Ephemeris_Unusable);
    EXPECT_EQ(no_pluto.message,
              "the ephemeris file \"without_pluto.bsp\" has no segment for Pluto (999 or 9)");
    zorev::Event_Options sun;
    sun.bodies = {Body::Sun};
    EXPECT_EQ(zorev::Compute_Events(covered, obs, sun, few).status, zorev::Status::Ok);

    zorev::Event_Day outside = day;
    outside.day = 30;
    const zorev::Event_Result late = zorev::Compute_Events(outside, obs, options, day_file);
    EXPECT_EQ(late.status, zorev::Status::Ephemeris_Unusable);
    EXPECT_EQ(late.message,
              "the moment 2027-06-29 is outside the span of the ephemeris file \"events_day.bsp\": "
              "2027-06-20 to 2027-06-24 (TDB)");
    EXPECT_TRUE(late.events.empty());

    zorev::Event_Day bad_dut1 = day;
    bad_dut1.dut1_seconds = 0.95;
    EXPECT_EQ(zorev::Compute_Events(bad_dut1, obs, options, day_file).status, zorev::Status::Invalid_Input);
}

// A caller's Event may hold any text in date and utc: the records quote and escape it (they once wrote it
// raw, so a comma or a quote broke the CSV line and the JSON). The program's own texts stay plain.
TEST(Events, RecordsQuoteAndEscapeTheirTexts) {
    struct Case {
        const char* date;
        const char* csv;
        const char* json;
    };
    const Case cases[] = {
        {"2026-01-05", "2026-01-05,", R"({"date":"2026-01-05",)"},
        {"a,b", R"("a,b",)", R"({"date":"a,b",)"},
        {"say \"hi\"", R"("say ""hi""",)", R"({"date":"say \"hi\"",)"},
        {"back\\slash\n", "\"back\\slash\n\",", R"({"date":"back\\slash\u000a",)"},
        {"\x1b[0m", "\x1b[0m,", R"({"date":"\u001b[0m",)"},
    };
    for (const Case& c : cases) {
        zorev::Event e;
        e.date = c.date;
        e.utc = "2026-01-05T07:45:00Z";
        std::string csv, json;
        zorev::Append_Event_Csv(csv, e);
        zorev::Append_Event_Json(json, e);
        EXPECT_EQ(csv.substr(0, std::strlen(c.csv)), c.csv) << c.date;
        EXPECT_EQ(json.substr(0, std::strlen(c.json)), c.json) << c.date;
        EXPECT_NE(json.find(R"("utc":"2026-01-05T07:45:00Z")"), std::string::npos) << json;
    }
}

// The library's day of a change of daylight-saving time: from 0 h at ut_offset_hours to 24 h at
// end_ut_offset_hours (New York's 25-hour 2026-11-01 holds two transits of Mars at 33.685 E; its day of one
// offset holds one); an end more than 3 hours from the start is refused.
TEST(Events, ADayWithAChangeOfOffsetRunsToItsOwnEnd) {
    zorev::Observer obs;
    obs.longitude_deg = 33.685;
    obs.latitude_deg = 40.7;
    zorev::Event_Options options;
    options.bodies = {zorev::Body::Mars};
    const auto transits = [&](const zorev::Event_Day& day) {
        const zorev::Event_Result r = zorev::Compute_Events(day, obs, options);
        EXPECT_EQ(r.status, zorev::Status::Ok);
        std::vector<std::string> utc;
        for (const zorev::Event& e : r.events)
            if (e.kind == zorev::Event_Kind::Transit) utc.push_back(e.utc);
        return utc;
    };
    zorev::Event_Day day{2026, 11, 1, -4, std::nullopt, zorev::Calendar::Standard};
    EXPECT_EQ(transits(day), std::vector<std::string>{"2026-11-01T04:30:00Z"});
    day.end_ut_offset_hours = -5;
    EXPECT_EQ(transits(day), (std::vector<std::string>{"2026-11-01T04:30:00Z", "2026-11-02T04:28:04Z"}));
    day.end_ut_offset_hours = -8;
    EXPECT_EQ(zorev::Compute_Events(day, obs, options).status, zorev::Status::Invalid_Input);
}
