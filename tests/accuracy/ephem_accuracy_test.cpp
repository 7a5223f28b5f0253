// The analytic ephemeris against modern ephemerides (TT).
//
// The Sun, Mercury and Venus, 1900-2100: ERFA's eraEpv00 (the Earth, heliocentric, ICRS axes) and
// eraPlan94 (Mercury and Venus, heliocentric, mean equator and equinox J2000.0), geometric places; the
// planets' geocentric vectors are planet - Earth at the same instant, as in the program. The vectors are
// precessed to the mean equator and equinox of date (eraPmat76) and turned to the mean ecliptic of date
// (eraObl80), the frame of the series. The offset between the ICRS and the J2000.0 mean equator (about
// 0.02") is far below the errors measured here. Against JPL DE405 these references err by less than a tenth
// of the errors of the series (Sun 0.0003', Mercury 0.03', Venus 0.18' at most over 1960-2060).
//
// Mars to Pluto and the Moon, 1960-2060: de405_fixture.txt, geometric places from JPL DE405 in the same
// frame, written once by tools/make_de405_fixture.py. ERFA's own errors for these bodies (plan94 0.9' to
// 1.5' for Mars to Uranus, moon98 0.3') are of the size of the series' errors, too large to measure them.
//
// Pluto, 1900-2100, also against pluto_fixture.txt (PyEphem), written once by make_pluto_fixture.py.
//
// Each test prints the largest and the RMS angular error in arcminutes. The bounds sit just above the
// errors of these series (a few per cent for the largest error, about 2% for the RMS; the comparison is
// deterministic), so that a coefficient mistyped by 20" in one of the bigger terms fails. A mistake that
// happens to move a term toward the true motion lowers the error and cannot be seen here; that the tables
// hold the terms as written is checked apart from this test.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/mathx.h"
#include "sources/series.h"

using namespace zorev::internal;

namespace {

constexpr double arcmin_per_rad = 180.0 * 60.0 / pi;
constexpr double jd_1900 = 2415020.5;  // 1900 January 1, 0h TT
constexpr double jd_2100 = 2488069.5;  // 2100 January 1, 0h TT
constexpr int moment_count = 7300;     // one moment every 10.007 days (the hour of day varies)
constexpr double km_per_au = 149597870.7;
constexpr double earth_radius_km = 6378.14;

struct Place {
    double lon, lat;  // degrees, mean ecliptic and equinox of date
    double dist;      // AU
};

// A vector in the ICRS/J2000.0 equator turned to the mean ecliptic and equinox of the TT Julian date jd.
Place Ecliptic_Of_Date(double jd, double p[3]) {
    double prec[3][3], equ_date[3], ecl[3], rx[3][3];
    eraPmat76(jd, 0.0, prec);
    eraRxp(prec, p, equ_date);
    eraIr(rx);
    eraRx(eraObl80(jd, 0.0), rx);
    eraRxp(rx, equ_date, ecl);
    double theta, phi, r;
    eraP2s(ecl, &theta, &phi, &r);
    return {theta * 180 / pi, phi * 180 / pi, r};
}

// body 0 the Sun, 1 Mercury, 2 Venus.
Place Reference_Place(int body, double jd) {
    double pvh[2][3], pvb[2][3], pv[2][3], geo[3];
    eraEpv00(jd, 0.0, pvh, pvb);
    if (body == 0) {
        eraSxp(-1.0, pvh[0], geo);
    } else {
        eraPlan94(jd, 0.0, body, pv);
        eraPmp(pv[0], pvh[0], geo);
    }
    return Ecliptic_Of_Date(jd, geo);
}

// The program's geocentric place; the Moon's distance turned from Earth radii into AU.
Place Program_Place(int body, double jd) {
    double lon, lat, r, glon, glat, delta, age;
    if (body == 10) {
        Moon_Series(jd, glon, glat, delta, age);
        return {glon, glat, delta * earth_radius_km / km_per_au};
    }
    Planet_Helio(body == 0 ? Body::Earth : Body_Of(body), jd, lon, lat, r);
    if (body == 0) return {lon + 180, 0.0, r};
    Geocentric(jd, lon, lat, r, glon, glat, delta);
    return {glon, glat, delta};
}

// Angular separation of two places, arcminutes.
double Separation(const Place& a, const Place& b) {
    double u[3], w[3];
    eraS2c(a.lon * pi / 180, a.lat * pi / 180, u);
    eraS2c(b.lon * pi / 180, b.lat * pi / 180, w);
    return eraSepp(u, w) * arcmin_per_rad;
}

struct Error_Figures {
    double max_arcmin = 0, rms_arcmin = 0;
    double max_dist_rel = 0;  // largest |delta - reference| / reference
    int count = 0;
};

struct Error_Sum {
    Error_Figures figures;
    double sum_sq = 0;
    void Add(const Place& ours, const Place& ref) {
        double e = Separation(ours, ref);
        figures.max_arcmin = std::fmax(figures.max_arcmin, e);
        sum_sq += e * e;
        figures.max_dist_rel = std::fmax(figures.max_dist_rel, std::fabs(ours.dist - ref.dist) / ref.dist);
        ++figures.count;
    }
    Error_Figures Done() {
        figures.rms_arcmin = std::sqrt(sum_sq / figures.count);
        return figures;
    }
};

void Print_Figures(const char* name, const Error_Figures& f) {
    std::printf("[ accuracy ] %-8s moments %5d  max %6.3f'  rms %6.3f'  distance max %.2e (relative)\n", name,
                f.count, f.max_arcmin, f.rms_arcmin, f.max_dist_rel);
}

struct Body_Case {
    const char* name;
    int body;           // 0 the Sun, 1..9 Mercury to Pluto, 10 the Moon
    double max_bound;   // arcminutes
    double rms_bound;   // arcminutes
    double dist_bound;  // relative
};

// Failure messages and test names show the body, not the bytes of the case.
void PrintTo(const Body_Case& c, std::ostream* os) { *os << c.name; }
std::string Body_Name(const testing::TestParamInfo<Body_Case>& info) { return info.param.name; }

void Expect_Within(const Body_Case& c, const Error_Figures& f) {
    Print_Figures(c.name, f);
    EXPECT_LT(f.max_arcmin, c.max_bound) << c.name << ": largest error, arcminutes";
    EXPECT_LT(f.rms_arcmin, c.rms_bound) << c.name << ": RMS error, arcminutes";
    EXPECT_LT(f.max_dist_rel, c.dist_bound) << c.name << ": largest relative distance error";
}

class Ephem_Accuracy : public testing::TestWithParam<Body_Case> {};

TEST_P(Ephem_Accuracy, GeocentricPlaceAgainstErfa) {
    const Body_Case& c = GetParam();
    Error_Sum sum;
    for (int i = 0; i < moment_count; ++i) {
        double jd = jd_1900 + (jd_2100 - jd_1900) * i / (moment_count - 1);
        sum.Add(Program_Place(c.body, jd), Reference_Place(c.body, jd));
    }
    Expect_Within(c, sum.Done());
}

// clang-format off
const Body_Case erfa_cases[] = {
    // name       body  max'   rms'    distance   (measured 1900-2100: max', rms', distance)
    {"Sun",       0,    0.52,  0.157,  1.7e-4},   // 0.492, 0.153, 1.5e-4
    {"Mercury",   1,    1.10,  0.230,  3.0e-4},   // 1.069, 0.225, 2.7e-4
    {"Venus",     2,    2.26,  0.270,  3.8e-4},   // 2.193, 0.265, 3.4e-4
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Bodies, Ephem_Accuracy, testing::ValuesIn(erfa_cases), Body_Name);

// A fixture of places: one moment a line, "jd_tt" and then "lon_deg lat_deg dist_au" per body; '#' starts
// a comment line, and the comment line "# bodies: NAME..." names the bodies in the order of their fields
// (a fixture of one body may leave it out).
struct Place_Fixture {
    std::vector<std::string> bodies;
    std::vector<std::vector<double>> rows;
};

Place_Fixture Read_Fixture(const std::string& path) {
    Place_Fixture fixture;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        if (line.rfind("# bodies:", 0) == 0) {
            std::string name;
            fields.ignore(9);
            while (fields >> name) fixture.bodies.push_back(name);
        }
        if (line.empty() || line[0] == '#') continue;
        std::vector<double> row;
        double value;
        while (fields >> value) row.push_back(value);
        fixture.rows.push_back(row);
    }
    return fixture;
}

// The errors of one body's places in a fixture; column is the body's place in the fixture's body list.
Error_Figures Fixture_Errors(int body, const Place_Fixture& fixture, std::size_t column) {
    Error_Sum sum;
    std::size_t first = 1 + 3 * column;
    for (const auto& row : fixture.rows) {
        if (row.size() < first + 3) {
            ADD_FAILURE() << "short fixture line (" << row.size() << " numbers) after " << sum.figures.count
                          << " moments";
            break;
        }
        sum.Add(Program_Place(body, row[0]), Place{row[first], row[first + 1], row[first + 2]});
    }
    return sum.Done();
}

const Place_Fixture& De405_Fixture() {
    static const Place_Fixture fixture = Read_Fixture(std::string(ZOREV_FIXTURE_DIR) + "/de405_fixture.txt");
    return fixture;
}

class Ephem_Accuracy_De405 : public testing::TestWithParam<Body_Case> {};

TEST_P(Ephem_Accuracy_De405, GeocentricPlaceAgainstFixture) {
    const Body_Case& c = GetParam();
    const Place_Fixture& fixture = De405_Fixture();
    ASSERT_GE(fixture.rows.size(), 3000u) << "de405_fixture.txt missing or short";
    std::size_t column = 0;
    while (column < fixture.bodies.size() && fixture.bodies[column] != c.name) ++column;
    ASSERT_LT(column, fixture.bodies.size()) << c.name << " missing from de405_fixture.txt";
    Expect_Within(c, Fixture_Errors(c.body, fixture, column));
}

// clang-format off
const Body_Case de405_cases[] = {
    // name       body  max'    rms'    distance   (measured 1960-2060: max', rms', distance)
    {"Mars",      4,    1.97,   0.339,  1.2e-3},   // 1.911, 0.332, 1.06e-3
    {"Jupiter",   5,    0.672,  0.222,  5.1e-4},   // 0.652, 0.217, 4.61e-4
    {"Saturn",    6,    5.86,   2.410,  5.4e-4},   // 5.826, 2.397, 4.90e-4
    {"Uranus",    7,    0.595,  0.258,  1.5e-3},   // 0.577, 0.253, 1.36e-3
    {"Neptune",   8,    1.87,   1.145,  3.5e-4},   // 1.818, 1.122, 3.16e-4
    {"Pluto",     9,   50.0,   33.9,    2.7e-3},   // 48.47, 33.21, 2.47e-3
    {"Moon",     10,    1.52,   0.770,  1.3e-4},   // 1.473, 0.754, 1.15e-4
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Bodies, Ephem_Accuracy_De405, testing::ValuesIn(de405_cases), Body_Name);

TEST(Ephem_Accuracy_Pluto, GeocentricPlaceAgainstFixture) {
    Place_Fixture fixture = Read_Fixture(std::string(ZOREV_FIXTURE_DIR) + "/pluto_fixture.txt");
    ASSERT_GE(fixture.rows.size(), 10u) << "pluto_fixture.txt missing or short";
    Error_Figures f = Fixture_Errors(9, fixture, 0);
    Expect_Within({"Pluto", 9, 48.0, 29.5, 2.7e-3}, f);  // measured 45.7, 27.8, 2.4e-3
}

}  // namespace
