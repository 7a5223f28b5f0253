// The analytic ephemeris against modern ephemerides, 1900-2100 (TT).
//
// References: ERFA's eraEpv00 (the Earth, heliocentric, ICRS axes), eraPlan94 (Mercury to Neptune,
// heliocentric, mean equator and equinox J2000.0) and eraMoon98 (the Moon, geocentric, GCRS). All of them are
// geometric places; the planets' geocentric vectors are planet - Earth at the same instant, as in the
// program. The vectors are precessed to the mean equator and equinox of date (eraPmat76) and turned to the
// mean ecliptic of date (eraObl80), the frame of the series. The offset between the ICRS and the J2000.0
// mean equator (about 0.02") is far below the errors measured here.
//
// Pluto, which ERFA lacks, is compared with pluto_fixture.txt, written once by make_pluto_fixture.py.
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
#include "ephem/series.h"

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

// body 0 the Sun, 1..8 the planets (3 is not used), 10 the Moon.
Place Reference_Place(int body, double jd) {
    double pvh[2][3], pvb[2][3], pv[2][3], geo[3];
    eraEpv00(jd, 0.0, pvh, pvb);
    if (body == 10) {
        eraMoon98(jd, 0.0, pv);
        eraCp(pv[0], geo);
    } else if (body == 0) {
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
    std::printf("[ accuracy ] %-8s moments %5d  max %6.2f'  rms %6.3f'  distance max %.1e (relative)\n", name,
                f.count, f.max_arcmin, f.rms_arcmin, f.max_dist_rel);
}

struct Body_Case {
    const char* name;
    int body;
    double max_bound;   // arcminutes
    double rms_bound;   // arcminutes
    double dist_bound;  // relative
};

class Ephem_Accuracy : public testing::TestWithParam<Body_Case> {};

TEST_P(Ephem_Accuracy, GeocentricPlaceAgainstErfa) {
    const Body_Case& c = GetParam();
    Error_Sum sum;
    for (int i = 0; i < moment_count; ++i) {
        double jd = jd_1900 + (jd_2100 - jd_1900) * i / (moment_count - 1);
        sum.Add(Program_Place(c.body, jd), Reference_Place(c.body, jd));
    }
    Error_Figures f = sum.Done();
    Print_Figures(c.name, f);
    EXPECT_LT(f.max_arcmin, c.max_bound);
    EXPECT_LT(f.rms_arcmin, c.rms_bound);
    EXPECT_LT(f.max_dist_rel, c.dist_bound);
}

// clang-format off
const Body_Case body_cases[] = {
    // name       body  max'   rms'    distance   (measured: max', rms', distance)
    {"Sun",       0,    0.52,  0.157,  1.7e-4},   // 0.492, 0.153, 1.5e-4
    {"Mercury",   1,    1.10,  0.230,  3.0e-4},   // 1.069, 0.225, 2.7e-4
    {"Venus",     2,    2.26,  0.270,  3.8e-4},   // 2.193, 0.265, 3.4e-4
    {"Mars",      4,    2.20,  0.347,  1.2e-3},   // 2.131, 0.340, 1.1e-3
    {"Jupiter",   5,    1.40,  0.405,  5.4e-4},   // 1.348, 0.397, 4.8e-4
    {"Saturn",    6,    8.10,  2.770,  6.8e-4},   // 7.936, 2.755, 6.0e-4
    {"Uranus",    7,    1.46,  0.675,  1.5e-3},   // 1.419, 0.661, 1.4e-3
    {"Neptune",   8,    1.83,  0.880,  3.5e-4},   // 1.776, 0.862, 3.1e-4
    {"Moon",     10,    1.41,  0.763,  1.4e-4},   // 1.360, 0.748, 1.2e-4
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Bodies, Ephem_Accuracy, testing::ValuesIn(body_cases),
                         [](const testing::TestParamInfo<Body_Case>& info) { return info.param.name; });

// Pluto's fixture: one moment a line, "jd_tt lon_deg lat_deg dist_au", '#' starts a comment line.
std::vector<std::vector<double>> Read_Fixture(const std::string& path) {
    std::vector<std::vector<double>> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::vector<double> row(4);
        if (fields >> row[0] >> row[1] >> row[2] >> row[3]) rows.push_back(row);
    }
    return rows;
}

TEST(Ephem_Accuracy_Pluto, GeocentricPlaceAgainstFixture) {
    auto rows = Read_Fixture(std::string(ZOREV_FIXTURE_DIR) + "/pluto_fixture.txt");
    ASSERT_GE(rows.size(), 10u) << "pluto_fixture.txt missing or short";
    Error_Sum sum;
    for (const auto& row : rows) sum.Add(Program_Place(9, row[0]), Place{row[1], row[2], row[3]});
    Error_Figures f = sum.Done();
    Print_Figures("Pluto", f);
    EXPECT_LT(f.max_arcmin, 48.0);      // measured 45.7
    EXPECT_LT(f.rms_arcmin, 29.5);      // measured 27.8
    EXPECT_LT(f.max_dist_rel, 2.7e-3);  // measured 2.4e-3
}

}  // namespace
