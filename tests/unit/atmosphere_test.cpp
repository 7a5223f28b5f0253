#include "coords/atmosphere.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zorev::internal;

namespace {

// Standard conditions (pressure 1, 0 C, dry air) give the factor 1, so these are the plain formulas:
// 45 degrees: cot = 1, (60.236 - 0.07) / 3600 = 0.0167128; 0 degrees: 505.28 / 1000; at 90 cot = 0.
TEST(AtmosphereTest, StandardRefraction) {
    struct Case {
        double h, apparent, tol;
    };
    const Case cases[] = {
        {90, 90, 1e-12},
        {45, 45.016713, 1e-6},
        {30, 30.028880, 1e-6},  // cot 30 = sqrt 3: (60.236 - 0.21) sqrt 3 / 3600
        {0, 0.50528, 1e-12},
        {-1, -1 + (505.28 + 152.78 + 29.775 + 3.3643 + 0.16082) / 1000, 1e-12},
        {-1.999999, -1.999999 + 0.959427, 1e-6},  // the quartic is still near 0.96 here ...
        {-2, -2, 0},                              // ... and none from -2 down: a jump
        {-5, -5, 0},
    };
    const double factor = Refraction_Factor(1, 0, 0);
    EXPECT_DOUBLE_EQ(factor, 1.0);
    for (const Case& c : cases) EXPECT_NEAR(Refraction(c.h, factor), c.apparent, c.tol) << c.h;
}

// The quartic applies at 6.5 exactly (0.13336), the cotangent form just above (0.13371): not continuous.
TEST(AtmosphereTest, JoinAtSixAndAHalfDegrees) {
    double at = Refraction(6.5, 1) - 6.5;
    double above = Refraction(6.5 + 1e-9, 1) - (6.5 + 1e-9);
    EXPECT_NEAR(at, 0.1333566, 1e-7);
    EXPECT_NEAR(above, 0.13371, 1e-5);
}

// The rows give the cotangent of the true altitude from their vector (the distance from the vertical over the
// height): the same refraction as from the altitude, to the rounding of the cotangent, on both sides of the
// join; the quartic below it reads only h (a cotangent that would be infinite or wrong changes nothing).
TEST(AtmosphereTest, RefractionFromTheCotangentOfADirection) {
    const double factor = Refraction_Factor(0.97, 10, 70);
    for (double h : {90.0, 60.0, 30.0, 10.0, 6.5 + 1e-9, 6.5, 3.0, 0.0, -1.5, -2.0, -30.0}) {
        const double rad = h * 3.141592653589793 / 180;
        const double rho = std::cos(rad), z = std::sin(rad);  // a unit direction at altitude h
        const double by_altitude = Refraction(h, factor);
        EXPECT_NEAR(Refraction(h, z > 0 ? rho / z : 0, factor), by_altitude,
                    1e-15 * std::fabs(by_altitude) + 1e-16)
            << h;
        if (h <= 6.5) {
            EXPECT_EQ(Refraction(h, 1e300, factor), by_altitude) << h;
        }
    }
}

// Defaults 0.97, 10 C, 70 %: e = 8.319 hPa, factor 0.97 (1 - 0.000152 e - 5.5e-6 e^2) / 1.0368 = 0.93403.
TEST(AtmosphereTest, DefaultConditions) {
    const double factor = Refraction_Factor(0.97, 10, 70);
    EXPECT_NEAR(factor, 0.93403, 5e-6);
    EXPECT_NEAR(Refraction(30, factor), 30.026975, 1e-6);
}

// The refraction follows the pressure, temperature and humidity it is given on every call, in any order of
// calls: the same air gives the same value bit for bit, other air another value.
TEST(AtmosphereTest, FollowsItsAirEveryCall) {
    struct Air {
        double pr, ct, rh;
    };
    const Air defaults{0.97, 10, 70}, cold_dense{1.05, -20, 0}, thin_warm{0.5, 40, 100};
    auto refraction = [](double h, const Air& air) {
        return Refraction(h, Refraction_Factor(air.pr, air.ct, air.rh));
    };
    const double first = refraction(20, defaults);
    const double other = refraction(20, cold_dense);
    EXPECT_GT(other - first, 0.002);  // higher pressure, colder, dry: clearly more refraction
    const double thin = refraction(20, thin_warm);
    EXPECT_LT(thin - 20, first - 20);  // thin warm air: less
    refraction(30, defaults);
    EXPECT_EQ(refraction(20, cold_dense), other);
    EXPECT_EQ(refraction(20, thin_warm), thin);
    EXPECT_EQ(refraction(20, defaults), first);
    // The factor scales the standard refraction: twice the factor, twice the refraction.
    const double factor = Refraction_Factor(defaults.pr, defaults.ct, defaults.rh);
    EXPECT_NEAR(Refraction(20, 2 * factor) - 20, 2 * (first - 20), 1e-12);
    EXPECT_EQ(Refraction(20, 0), 20.0);
}

// 1 / (s + 0.025 exp(-11 s)) with s = sin h; none at and below the horizon.
TEST(AtmosphereTest, AirMass) {
    struct Case {
        double h, air_mass, tol;
    };
    const Case cases[] = {
        {90, 1.0000, 1e-4}, {30, 1.9996, 1e-4}, {10, 5.6386, 1e-4}, {0.001, 39.98, 0.01},
        {0, 0, 0},          {-0.5, 0, 0},       {-10, 0, 0},        {std::nan(""), 0, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(Air_Mass(c.h), c.air_mass, c.tol) << c.h;
}

}  // namespace
