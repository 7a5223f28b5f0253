// The library's entry points: the records of Compute against the program's JSON Lines for the same moment,
// place and options; statuses instead of exits; the same records after other computations as in a fresh
// process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "zorev/zorev.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace {

using zorev::Body;
using zorev::Frame;

struct Program_Case {
    const char* name;
    std::vector<std::string> args;  // with OJ, the date, t and UT0 added
    zorev::Observer observer;
    zorev::Options options;
};

zorev::Options With(Frame frame, std::vector<Body> bodies = {}) {
    zorev::Options o;
    o.frame = frame;
    o.bodies = std::move(bodies);
    return o;
}

TEST(Library, RecordsEqualTheProgramsJsonLines) {
    zorev::Options age_light = With(Frame::Topocentric_Horizontal);
    age_light.moon_age = true;
    age_light.illuminance = true;
    age_light.zenith_extinction_cmag = 30;
    zorev::Options surface = With(Frame::Topocentric_Hour_Angle, {Body::Venus, Body::Moon});
    surface.illuminance = true;
    surface.surface_horizontal = false;
    surface.surface_azimuth_deg = 10;
    surface.surface_height_deg = 30;
    zorev::Options geocentric_moon = With(Frame::Geocentric_Equatorial);
    geocentric_moon.topocentric_moon = false;
    zorev::Observer new_york{-74.0, 40.7, 0.9, -5, 30};
    zorev::Observer south{151.2, -33.9};
    const Program_Case cases[] = {
        {"defaults", {}, {}, {}},
        {"heliocentric", {"K1"}, {}, With(Frame::Heliocentric_Ecliptic)},
        {"equatorial, geocentric Moon", {"K3", "NT"}, {}, geocentric_moon},
        {"horizontal, another air",
         {"K4", "L-74.0", "F40.7", "PR0.9", "CT-5", "RH30"},
         new_york,
         With(Frame::Topocentric_Horizontal)},
        {"age, light, extinction", {"K4", "A", "I", "ZE30"}, {}, age_light},
        {"hour angle, a tilted surface", {"K5", "C2:10", "I10:30", "L151.2", "F-33.9"}, south, surface},
        {"a body list", {"C6:4"}, {}, With(Frame::Geocentric_Ecliptic, {Body::Mars, Body::Saturn})},
    };
    for (const Program_Case& c : cases) {
        for (double hours : {20.0, 3.5}) {
            std::vector<std::string> args = c.args;
            args.insert(args.end(),
                        {"OJ", "d24.12.2026",
                         "t" + std::to_string(static_cast<int>(hours)) + (hours == 3.5 ? ":30" : ""), "UT0"});
            const auto run = test_support::Run_Program(args, test_support::November_Morning);
            ASSERT_EQ(run.code, 0) << c.name;
            const zorev::Result r =
                zorev::Compute(zorev::Moment_From_Utc(2026, 12, 24, hours), c.observer, c.options);
            ASSERT_EQ(r.status, zorev::Status::Ok) << c.name;
            EXPECT_EQ(test_support::Json_Lines(r), run.output) << c.name << " at " << hours << " h";
        }
    }
}

TEST(Library, RadecEqualsTheProgramsRecord) {
    for (Body body : {Body::Sun, Body::Mars, Body::Moon}) {
        const std::string number = std::to_string(static_cast<int>(body));
        const auto run = test_support::Run_Program({"C", "C" + number, "OJ", "d24.12.2026", "t20", "UT0"},
                                                   test_support::November_Morning);
        const zorev::Result r = zorev::Compute_Radec(zorev::Moment_From_Utc(2026, 12, 24, 20), {}, body);
        ASSERT_EQ(r.status, zorev::Status::Ok);
        EXPECT_EQ(test_support::Json_Lines(r), run.output) << number;
    }
    EXPECT_EQ(zorev::Compute_Radec(zorev::Moment_From_Utc(2026, 12, 24, 20), {}, Body::Earth).status,
              zorev::Status::Invalid_Input);
}

// A moment's ut_offset_hours gives the records' time_used as the program's used time gives it: the records of
// 17:00 at UT-5 (22:00 UTC), UT5.5 and UT0, byte for byte.
TEST(Library, TheMomentsOffsetGivesTheRecordsTimeUsed) {
    for (double offset : {-5.0, 5.5, 0.0}) {
        std::ostringstream ut;
        ut << "UT" << offset;
        const auto run = test_support::Run_Program({"OJ", "K4", "d5.1.2027", "t17", ut.str()},
                                                   test_support::November_Morning);
        ASSERT_EQ(run.code, 0) << ut.str();
        zorev::Moment moment = zorev::Moment_From_Utc(2027, 1, 5, 17 - offset);
        moment.ut_offset_hours = offset;
        const zorev::Result r = zorev::Compute(moment, {}, With(Frame::Topocentric_Horizontal));
        ASSERT_EQ(r.status, zorev::Status::Ok) << ut.str();
        EXPECT_EQ(test_support::Json_Lines(r), run.output) << ut.str();
        EXPECT_EQ(r.records[0].time_used.substr(19), offset < 0   ? "-05:00"
                                                     : offset > 0 ? "+05:30"
                                                                  : "+00:00");
    }
}

TEST(Library, StatusesInsteadOfExits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const zorev::Moment now = zorev::Moment_From_Utc(2026, 12, 24, 20);
    zorev::Observer bad_latitude;
    bad_latitude.latitude_deg = 91;
    zorev::Observer no_longitude;
    no_longitude.longitude_deg = nan;
    zorev::Options bad_extinction;
    bad_extinction.zenith_extinction_cmag = 10;
    zorev::Options surface_below_nadir;  // the program refuses I0:91
    surface_below_nadir.surface_horizontal = false;
    surface_below_nadir.surface_height_deg = 91;
    zorev::Moment offset_25 = now;
    offset_25.ut_offset_hours = 25;
    struct Case {
        const char* name;
        zorev::Moment moment;
        zorev::Observer observer;
        zorev::Options options;
        zorev::Status status;
    };
    const Case cases[] = {
        {"ok", now, {}, {}, zorev::Status::Ok},
        {"year 9000", zorev::Moment_From_Utc(9000, 1, 1, 0), {}, {}, zorev::Status::Outside_Computable_Years},
        {"year -5000",
         zorev::Moment_From_Utc(-5000, 1, 1, 0),
         {},
         {},
         zorev::Status::Outside_Computable_Years},
        {"NaN hours", zorev::Moment_From_Utc(2026, 1, 1, nan), {}, {}, zorev::Status::Invalid_Input},
        {"huge hours", zorev::Moment_From_Utc(2026, 1, 1, 1e300), {}, {}, zorev::Status::Invalid_Input},
        {"NaN date", zorev::Moment_From_Jd(nan), {}, {}, zorev::Status::Invalid_Input},
        {"TT - UT of a year",
         zorev::Moment_From_Utc(2026, 1, 1, 0, 3.2e7),
         {},
         {},
         zorev::Status::Invalid_Input},
        {"latitude 91", now, bad_latitude, {}, zorev::Status::Invalid_Input},
        {"NaN longitude", now, no_longitude, {}, zorev::Status::Invalid_Input},
        {"extinction 10", now, {}, bad_extinction, zorev::Status::Invalid_Input},
        {"surface height 91", now, {}, surface_below_nadir, zorev::Status::Invalid_Input},
        {"used time 25 h ahead", offset_25, {}, {}, zorev::Status::Invalid_Input},
    };
    for (const Case& c : cases) {
        const zorev::Result r = zorev::Compute(c.moment, c.observer, c.options);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.records.empty(), c.status != zorev::Status::Ok) << c.name;
        EXPECT_FALSE(zorev::Status_Text(c.status).empty());
    }
}

// The names of the enumerations' values, and "unknown" for a value outside them (a cast int), where they
// once gave the first body's or the default frame's name.
TEST(Library, KeysNameTheEnumerationsAndNoValueOutsideThem) {
    EXPECT_EQ(zorev::Body_Key(zorev::Body::Sun), "sun");
    EXPECT_EQ(zorev::Body_Key(zorev::Body::Moon), "moon");
    EXPECT_EQ(zorev::Frame_Key(zorev::Frame::Heliocentric_Ecliptic), "heliocentric_ecliptic");
    EXPECT_EQ(zorev::Frame_Key(zorev::Frame::Topocentric_Hour_Angle), "topocentric_hour_angle");
    for (int k : {-1, zorev::body_count, 1000})
        EXPECT_EQ(zorev::Body_Key(static_cast<zorev::Body>(k)), "unknown") << k;
    for (int k : {-1, 0, 6, 1000}) EXPECT_EQ(zorev::Frame_Key(static_cast<zorev::Frame>(k)), "unknown") << k;
    EXPECT_EQ(zorev::Status_Text(static_cast<zorev::Status>(99)), "unknown status");
}

TEST(Library, MomentsOfAUtcDateAndOfItsJulianDateAgree) {
    const zorev::Moment a = zorev::Moment_From_Utc(2026, 12, 24, 19.0);
    const zorev::Moment b = zorev::Moment_From_Jd(2461399.29166666667);
    EXPECT_NEAR(a.jd_ut, 2461399.2916666667, 1e-9);
    EXPECT_NEAR(a.jd_ut, b.jd_ut, 1e-9);
    EXPECT_EQ(a.tt_minus_ut_days * 86400, zorev::Tt_Minus_Ut_Seconds(a.jd_ut));
    // Hours beyond the day carry into the date, as the program's civil times do.
    const zorev::Moment c = zorev::Moment_From_Utc(2026, 12, 23, 43.0);
    EXPECT_EQ(c.jd_ut, a.jd_ut);
    EXPECT_EQ(zorev::Moment_From_Utc(2026, 12, 24, 19, 69.0).tt_minus_ut_days, 69.0 / 86400);
}

// The records of a moment computed in a child process that has computed nothing else, as JSON Lines.
std::string Fresh_Process_Records(const zorev::Moment& m, const zorev::Observer& obs,
                                  const zorev::Options& opt) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const std::string text = test_support::Json_Lines(zorev::Compute(m, obs, opt));
        std::size_t done = 0;
        while (done < text.size()) {
            ssize_t n = write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0) _exit(1);
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "child failed";
}

TEST(Library, SameRecordsAfterOtherMomentsFramesAndPlacesAsInAFreshProcess) {
    const zorev::Moment m = zorev::Moment_From_Utc(2027, 3, 1, 2.25);
    const zorev::Observer obs{-120.5, 35.25, 1.01, 25, 10};
    const zorev::Options opt = With(Frame::Topocentric_Horizontal);
    const std::string fresh = Fresh_Process_Records(m, obs, opt);
    ASSERT_NE(fresh.find("\"body\":\"moon\""), std::string::npos) << fresh;
    // Other moments (the same TT as m's by another UT, too), frames and places, and an error in between.
    for (int k = 1; k <= 5; ++k) {
        zorev::Options other = With(static_cast<Frame>(k));
        zorev::Compute(zorev::Moment_From_Utc(1800 + 50 * k, k, 3 * k, k), {10.0 * k, 60 - 20.0 * k}, other);
        zorev::Compute(zorev::Moment_From_Jd(m.jd_ut + 0.001, m.tt_minus_ut_days * 86400 - 86.4), obs, other);
    }
    zorev::Compute(zorev::Moment_From_Utc(9999, 1, 1, 0), obs, opt);
    EXPECT_EQ(test_support::Json_Lines(zorev::Compute(m, obs, opt)), fresh);
}

// The field names that a document's table of the record fields lists, in order, each once: the names in
// backquotes in the first cell of the rows of the table whose heading row starts with heading.
std::vector<std::string> Documented_Fields(const std::string& path, const std::string& heading) {
    std::ifstream in(path);
    std::vector<std::string> names;
    std::string line;
    bool in_table = false;
    while (std::getline(in, line)) {
        if (line.rfind(heading, 0) == 0) {
            in_table = true;
            continue;
        }
        if (!in_table) continue;
        if (line.rfind("|", 0) != 0) break;
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        for (std::size_t a = cell.find('`'); a != std::string::npos; a = cell.find('`', a + 1)) {
            std::size_t b = cell.find('`', a + 1);
            if (b == std::string::npos) break;
            std::string name = cell.substr(a + 1, b - a - 1);
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
            a = b;
        }
    }
    return names;
}

TEST(Library, TheDocumentsListTheRecordFieldsOfTheFieldTable) {
    const std::vector<std::string_view>& table = zorev::Record_Field_Names();
    const std::vector<std::string> names(table.begin(), table.end());
    EXPECT_EQ(names.front(), "jd_ut");
    EXPECT_EQ(zorev::Csv_Header().substr(0, 16), "jd_ut,jd_tt,utc,");
    const std::string source = std::string(ZOREV_FIXTURE_DIR) + "/../../";
    EXPECT_EQ(Documented_Fields(source + "README.md", "| Field "), names) << "README.md";
    EXPECT_EQ(Documented_Fields(source + "docs/library.md", "| Member | Type "), names) << "docs/library.md";
}

}  // namespace
