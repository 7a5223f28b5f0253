// The analytic ephemeris: fundamental arguments, heliocentric series, geocentric place, lunar series.
// (The row counts of every term table are checked at compile time beside the tables.)
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "base/mathx.h"
#include "base/status.h"
#include "sources/series.h"
#include "test_support.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace {

constexpr double j2000 = 2451545.0;

// At d = 0 a mean longitude is its constant b (tenths of a degree) times 360 arcseconds and an anomaly is
// b revolutions in radians.
TEST(Fund_Args, ValuesAtJ2000) {
    Fund_Args(j2000);
    const Fund_Arg_Set& s = fund_args;
    EXPECT_EQ(s.days_j2000, 0.0);
    EXPECT_EQ(s.cent_1900, 1.0);
    struct Case {
        const char* name;
        double value, expected;
    };
    const Case cases[] = {
        {"Lm", s.arg_lm, 785938.464},        {"L2", s.arg_l2, 1819.7928 * 360},
        {"G2", s.arg_g2, 0.140023 * 2 * pi}, {"F2", s.arg_f2, 0.292498 * 2 * pi},
        {"G4", s.arg_g4, 0.053856 * 2 * pi}, {"G5", s.arg_g5, 0.056531 * 2 * pi},
        {"G6", s.arg_g6, 0.882987 * 2 * pi}, {"L7", s.arg_l7, 3132.6084 * 360},
        {"G7", s.arg_g7, 0.400589 * 2 * pi}, {"G8", s.arg_g8, 0.725368 * 2 * pi},
        {"Ls", s.arg_ls, 2804.6592 * 360},   {"Gs", s.arg_gs, 0.993126 * 2 * pi},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-7) << c.name;
}

// 100000 days before J2000 the mean longitudes are reduced into one revolution while the anomalies keep
// growing backwards, unreduced: Gs = (0.0027377785 d + 0.993126) 2 pi is about -1713 radians.
TEST(Fund_Args, BeforeJ2000LongitudesReducedAnomaliesNot) {
    double d = -100000.0;
    Fund_Args(j2000 + d);
    const Fund_Arg_Set& s = fund_args;
    EXPECT_NEAR(s.cent_1900, 1 - 100000.0 / 36525, 1e-12);
    for (double lon : {s.arg_lm, s.arg_l2, s.arg_l7, s.arg_ls}) {
        EXPECT_GE(lon, 0.0);
        EXPECT_LT(lon, 1296000.0);
    }
    EXPECT_NEAR(s.arg_gs, (0.0027377785 * d + 0.993126) * 2 * pi, 1e-9);
    EXPECT_LT(s.arg_gs, -1700.0);
    // Ls = 9.856473516 d + 2804.6592 = -982842.6924 tenths of a degree: -42.6924 + 3600 = 3557.3076.
    EXPECT_NEAR(s.arg_ls, 3557.3076 * 360, 1e-4);
}

// The Sun's geocentric longitude series, typed here once more from its terms, in arcseconds.
double Sun_Series_Arcsec(double jd) {
    double d = jd - j2000, t = d / 36525 + 1;
    auto rev = [](double x) { return x * 2 * pi; };
    double ls = std::fmod(9.856473516 * d + 2804.6592, 3600) * 360;
    double lm = std::fmod(131.76396464 * d + 2183.1624, 3600) * 360;
    double gs = rev(0.0027377785 * d + 0.993126), g2 = rev(0.00445036173 * d + 0.140023);
    double g4 = rev(0.00145561327 * d + 0.053856), g5 = rev(0.00023080893 * d + 0.056531);
    double arcsec = pi / 648000;
    return ls + 6910 * std::sin(gs) + 72 * std::sin(2 * gs) - 17 * t * std::sin(gs) - 7 * std::cos(gs - g5) +
           6 * std::sin(2 * (lm - ls) * arcsec) + 5 * std::sin(4 * gs + 8 * g4 + 3 * g5) -
           5 * std::cos(2 * gs - 2 * g2) - 4 * std::sin(gs - g2) + 4 * std::cos(4 * gs - 8 * g4 + 3 * g5) +
           3 * std::sin(2 * gs - 2 * g2) - 3 * std::sin(g5) - 3 * std::sin(2 * gs - 2 * g5);
}

// The Earth's place is the Sun's turned by exactly 180 degrees, with latitude exactly 0.
TEST(Planet_Helio, EarthIsTheSunTurnedHalfARevolution) {
    for (double jd : {2415020.5, 2440000.25, j2000, 2460000.75, 2488069.5}) {
        double lon, lat, r;
        Planet_Helio(Body::Earth, jd, lon, lat, r);
        EXPECT_EQ(lat, 0.0) << jd;
        double sun = std::fmod(Sun_Series_Arcsec(jd) / 3600, 360);
        double diff = std::remainder(lon - sun - 180, 360);
        EXPECT_NEAR(diff, 0.0, 1e-8) << jd;
    }
}

// Every body, for dates far before and after J2000: longitude in [0, 360).
TEST(Planet_Helio, LongitudeInOneRevolution) {
    for (int body = 1; body <= 9; ++body) {
        for (double jd : {1000000.5, 2000000.0, 2415020.5, j2000, 2600000.0, 3000000.0}) {
            double lon, lat, r;
            Planet_Helio(Body_Of(body), jd, lon, lat, r);
            EXPECT_GE(lon, 0.0) << body << " " << jd;
            EXPECT_LT(lon, 360.0) << body << " " << jd;
            EXPECT_GT(r, 0.3);
        }
    }
}

// Across a passage through longitude 0, in steps of 0.001 day, a series' longitude wraps from just below
// 360 to just above 0 and never reaches 360: the Earth's heliocentric one near the September equinox, the
// Moon's over a month.
TEST(Series, LongitudeWrapsAtOneRevolution) {
    struct Case {
        const char* name;
        double first_jd;
        int steps;
        double (*lon_at)(double jd);
    };
    const Case cases[] = {
        {"Earth", 2451809.0, 2000,  // 2000 September 21.5 to 23.5
         [](double jd) {
             double lon, lat, r;
             Planet_Helio(Body::Earth, jd, lon, lat, r);
             return lon;
         }},
        {"Moon", j2000, 30000,
         [](double jd) {
             double lon, lat, dist, age;
             Moon_Series(jd, lon, lat, dist, age);
             return lon;
         }},
    };
    for (const Case& c : cases) {
        double lowest = 360, highest = 0;
        for (int i = 0; i <= c.steps; ++i) {
            const double jd = c.first_jd + i * 0.001, lon = c.lon_at(jd);
            ASSERT_GE(lon, 0.0) << c.name << " " << jd;
            ASSERT_LT(lon, 360.0) << c.name << " " << jd;
            lowest = std::fmin(lowest, lon);
            highest = std::fmax(highest, lon);
        }
        EXPECT_LT(lowest, 0.01) << c.name;
        EXPECT_GT(highest, 359.99) << c.name;
    }
}

TEST(Planet_Helio, VenusRadiusAtJ2000) {
    double lon, lat, r;
    Planet_Helio(Body::Venus, j2000, lon, lat, r);
    EXPECT_NEAR(r, 0.72335 - 0.00493 * std::cos(0.140023 * 2 * pi), 1e-15);
}

// The Sun (and the Moon) run no series; the caller's values are still turned from arcseconds.
TEST(Planet_Helio, UnknownBodyKeepsTheCallersValues) {
    double lon = 7200 + 360 * 3600, lat = -1800, r = 2.5;
    Planet_Helio(Body::Sun, j2000, lon, lat, r);
    EXPECT_NEAR(lon, 2.0, 1e-12);
    EXPECT_EQ(lat, -0.5);
    EXPECT_EQ(r, 2.5);
}

// A body straight out from the Earth (same heliocentric longitude, zero latitude) is seen at that longitude
// at distance r - rE; the Sun (r = 0) is seen opposite the Earth at distance rE.
TEST(Geocentric, BodyInLineWithTheEarthAndTheSun) {
    for (double jd : {2440000.25, j2000, 2460000.75}) {
        double earth_lon, earth_lat, earth_r, glon, glat, delta;
        Planet_Helio(Body::Earth, jd, earth_lon, earth_lat, earth_r);

        Geocentric(jd, earth_lon, 0, 5.2, glon, glat, delta);
        EXPECT_NEAR(glon, earth_lon, 1e-9);
        EXPECT_EQ(glat, 0.0);
        EXPECT_NEAR(delta, 5.2 - earth_r, 1e-12);

        Geocentric(jd, 0, 0, 0, glon, glat, delta);
        EXPECT_NEAR(std::remainder(glon - earth_lon - 180, 360), 0.0, 1e-9);
        EXPECT_NEAR(delta, earth_r, 1e-12);
    }
}

// A body above the ecliptic at the Earth's longitude: latitude atan(z / (r cos b - rE)).
TEST(Geocentric, LatitudeOfABodyOffTheEcliptic) {
    double earth_lon, earth_lat, earth_r, glon, glat, delta;
    Planet_Helio(Body::Earth, j2000, earth_lon, earth_lat, earth_r);
    double r = 2.0, b = 10.0, br = b * pi / 180;
    Geocentric(j2000, earth_lon, b, r, glon, glat, delta);
    double x = r * std::cos(br) - earth_r, z = r * std::sin(br);
    EXPECT_NEAR(glat, std::atan(z / x) * 180 / pi, 1e-9);
    EXPECT_NEAR(delta, std::hypot(x, z), 1e-12);
}

// At the mean new moon of JD 2451550.26 the age is (2451550.26 - 1721088.5) / 29.53059 + 0.25 reduced:
// 0.016; the Moon then lies near the Sun (within the 6.3 degree equation of centre and the other terms).
TEST(Moon_Series, AgeAndPlaceAtANewMoon) {
    double lon, lat, dist, age;
    Moon_Series(2451550.26, lon, lat, dist, age);
    EXPECT_NEAR(age, 0.016, 0.001);
    double earth_lon, earth_lat, earth_r;
    Planet_Helio(Body::Earth, 2451550.26, earth_lon, earth_lat, earth_r);
    EXPECT_LT(std::fabs(std::remainder(lon - (earth_lon + 180), 360)), 8.0);
    EXPECT_LT(std::fabs(lat), 5.3);
    EXPECT_GT(dist, 55.0);
    EXPECT_LT(dist, 64.0);
}

// Age: in [0, 1) from JD 1721088.5 on, across a month of fine steps; before it the fraction keeps the sign,
// (-0.75, 0.25]. Longitude: in [0, 360) far from J2000 too (Series.LongitudeWrapsAtOneRevolution follows it
// across the month).
TEST(Moon_Series, RangesOfAgeAndLongitude) {
    double lon, lat, dist, age;
    for (int i = 0; i <= 30000; ++i) {
        Moon_Series(j2000 + i * 0.001, lon, lat, dist, age);
        ASSERT_GE(age, 0.0);
        ASSERT_LT(age, 1.0);
    }
    for (double jd : {1721088.5, 1721100.0, 2000000.25, 3000000.0}) {
        Moon_Series(jd, lon, lat, dist, age);
        EXPECT_GE(age, 0.0) << jd;
        EXPECT_LT(age, 1.0) << jd;
        EXPECT_GE(lon, 0.0) << jd;
        EXPECT_LT(lon, 360.0) << jd;
    }
    Moon_Series(1721088.5, lon, lat, dist, age);
    EXPECT_NEAR(age, 0.25, 1e-12);
    for (double jd : {1721080.0, 1700000.0, 1000000.0}) {
        Moon_Series(jd, lon, lat, dist, age);
        EXPECT_GT(age, -0.75) << jd;
        EXPECT_LE(age, 0.25) << jd;
    }
}

// The Moon computes its own arguments: a planet computed for another date in between changes nothing.
TEST(Moon_Series, IndependentOfTheBodyComputedBefore) {
    double lon1, lat1, dist1, age1, lon2, lat2, dist2, age2, lon, lat, r;
    Moon_Series(2455000.5, lon1, lat1, dist1, age1);
    Planet_Helio(Body::Saturn, 2415020.5, lon, lat, r);
    Moon_Series(2455000.5, lon2, lat2, dist2, age2);
    EXPECT_EQ(lon1, lon2);
    EXPECT_EQ(lat1, lat2);
    EXPECT_EQ(dist1, dist2);
    EXPECT_EQ(age1, age2);
}

// The series of one date share the multiples of the common arguments (G5, G6, Gs ...), each formed by the
// first series that needs it and extended by later ones that need higher multiples: every place is the same
// bit for bit whichever bodies were computed before it for the same date.
TEST(Planet_Helio, SameWhicheverBodiesCameBefore) {
    auto place = [](int body, double jd) {
        std::array<double, 3> p{};
        double age;
        if (body == 10) {
            Moon_Series(jd, p[0], p[1], p[2], age);
        } else {
            Planet_Helio(Body_Of(body), jd, p[0], p[1], p[2]);
        }
        return p;
    };
    auto new_date = [](double jd) {  // another date's set, the Earth's memo included
        double lon, lat, r;
        Planet_Helio(Body::Earth, jd + 1000, lon, lat, r);
    };
    for (double jd : {2415020.5, j2000, 2460000.75, 2816787.5, 1721088.5}) {
        std::array<double, 3> alone[11];
        for (int body = 1; body <= 10; ++body) {
            new_date(jd);
            alone[body] = place(body, jd);
        }
        for (bool forwards : {true, false}) {
            new_date(jd);
            for (int i = 1; i <= 10; ++i) {
                int body = forwards ? i : 11 - i;
                EXPECT_EQ(place(body, jd), alone[body]) << "body " << body << " at JD " << jd;
            }
        }
    }
}

// About 44600 years from J2000 the Moon's mean longitude leaves Bas_Int's range: the series throw
// Internal_Limit (which the program turns into its message and exit code 70) and write nothing.
TEST(Moon_Series, FarDateThrowsInternalLimitFromBasInt) {
    double lon, lat, dist, age;
    test_support::Captured run = test_support::Capture([&] {
        try {
            Moon_Series(j2000 + 16400000.0, lon, lat, dist, age);
            ADD_FAILURE() << "no Internal_Limit";
        } catch (const Internal_Limit& limit) {
            EXPECT_FALSE(-2147483647.0 < limit.value && limit.value < 2147483647.0) << limit.value;
        }
    });
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(run.output, "");
    EXPECT_THROW(Moon_Series(j2000 + 16400000.0, lon, lat, dist, age), Internal_Limit);

    // Within the range the Moon's place is computed (16200000 days: Lm below 2147483647 tenths of a degree).
    Moon_Series(j2000 + 16200000.0, lon, lat, dist, age);
    EXPECT_GE(lon, 0.0);
    EXPECT_LT(lon, 360.0);
}

}  // namespace
