// The heliocentric series of bodies 1 to 9 and the lunar series at ten TT dates, against the values of a
// separate implementation of the same series (tests/fixtures/series_values.tsv). The tolerances, 1e-9
// degree and 1e-11 AU, lie far below every printed digit: a coefficient changed by one arcsecond fails.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sources/series.h"

using namespace zorev::internal;

namespace {

constexpr double angle_tolerance_deg = 1e-9;
constexpr double distance_tolerance_au = 1e-11;
constexpr double earth_radii_per_au = 23454.8003;

struct Pinned {
    int body;  // 1..9 heliocentric (3 = the Earth), 10 the Moon (geocentric, Earth radii)
    double jd_tt, lon, lat, dist;
};

std::vector<Pinned> Read_Pinned() {
    std::ifstream in(ZOREV_FIXTURE_DIR "/series_values.tsv");
    std::vector<Pinned> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        Pinned p{};
        if (fields >> p.body >> p.jd_tt >> p.lon >> p.lat >> p.dist) rows.push_back(p);
    }
    return rows;
}

// Difference of two longitudes, folded into [-180, 180).
double Lon_Diff(double a, double b) { return std::remainder(a - b, 360.0); }

TEST(Pinned_Series, EveryBodyAtTenDates) {
    std::vector<Pinned> rows = Read_Pinned();
    ASSERT_EQ(rows.size(), 100u) << "fixture not found or incomplete";
    for (const Pinned& p : rows) {
        double lon = 0, lat = 0, dist = 0, dist_tolerance = distance_tolerance_au;
        if (p.body == 10) {
            double age;
            Moon_Series(p.jd_tt, lon, lat, dist, age);
            dist_tolerance *= earth_radii_per_au;
        } else {
            Planet_Helio(Body_Of(p.body), p.jd_tt, lon, lat, dist);
        }
        SCOPED_TRACE("body " + std::to_string(p.body) + " at JD " + std::to_string(p.jd_tt));
        EXPECT_GE(lon, 0.0);
        EXPECT_LT(lon, 360.0);
        EXPECT_NEAR(Lon_Diff(lon, p.lon), 0.0, angle_tolerance_deg);
        EXPECT_NEAR(lat, p.lat, angle_tolerance_deg);
        EXPECT_NEAR(dist, p.dist, dist_tolerance);
    }
}

}  // namespace
