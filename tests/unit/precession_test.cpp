#include "coords/precession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/mathx.h"
#include "coords/angles.h"

using namespace zorev::internal;

namespace {

constexpr double deg = 57.295779513;

// Difference of two longitudes in degrees, folded into [-180, 180).
double Lon_Diff(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d >= 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// The three angles read back from the matrix: zeta and theta from its third row, z from its third column.
TEST(PrecMatrix, AnglesOfThePolynomials) {
    struct Case {
        double dt, zeta, z, theta;  // degrees
    };
    // One century: zeta = 0.6406161 + 0.0000839 + 0.0000050, z = 0.6406161 + 0.0003041 + 0.0000051,
    // theta = 0.556753 - 0.0001185 - 0.0000116. For T = 0.24 and T = -0.5 likewise term by term.
    const Case cases[] = {
        {100, 0.6407050, 0.6409253, 0.5566229},
        {24, 0.15375276576, 0.1537654506624, 0.1336137340416},
        {-50, -0.3202877, -0.3202326625, -0.278404675},
    };
    for (const Case& c : cases) {
        Matrix3 m{};
        Prec_Matrix(c.dt, m);
        double s_theta = std::sin(c.theta / deg);  // divided out, so that negative angles keep their sign
        EXPECT_NEAR(std::atan2(-m[2][1] / s_theta, m[2][0] / s_theta) * deg, c.zeta, 1e-9) << c.dt;
        EXPECT_NEAR(std::atan2(-m[1][2] / s_theta, -m[0][2] / s_theta) * deg, c.z, 1e-9) << c.dt;
        EXPECT_NEAR(std::acos(m[2][2]) * deg, std::fabs(c.theta), 1e-9) << c.dt;
        // A rotation: the rows are orthonormal (catches a wrong sign in any one element), so the transpose is
        // the inverse that Prec_Apply uses.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                double dot = m[i][0] * m[j][0] + m[i][1] * m[j][1] + m[i][2] * m[j][2];
                EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-15) << c.dt << " rows " << i << j;
            }
        }
    }
}

// The pole of 2024.0 referred to J2000 is the third row of P(2024.0): 360 - zeta, 90 - theta.
TEST(PrecessionTest, PoleOf2024InJ2000) {
    const Precession p = Prec_Setup(2024.0, 2000.0);
    double lon = 0, lat = 90;
    Prec_Apply(p, lon, lat);
    EXPECT_NEAR(lon, 359.846247, 1e-6);
    EXPECT_NEAR(lat, 89.866386, 1e-6);
}

// A star precessed from J2000 to 2028 Nov 13.19 (epoch 2028.86680): alpha 41.054063 -> 41.547214,
// delta 49.227750 -> 49.348483 (the worked IAU 1976 example for theta Persei, proper motion applied).
TEST(PrecessionTest, StarFromJ2000ToDate) {
    const Precession p = Prec_Setup(2000.0, 2000 + (2462088.69 - 2451545.0) / 365.25);
    double lon = 41.054063, lat = 49.227750;
    Prec_Apply(p, lon, lat);
    EXPECT_NEAR(lon, 41.547214, 2e-6);
    EXPECT_NEAR(lat, 49.348483, 2e-6);
}

// e1 -> e2 and back returns the starting direction. Angles are converted with 57.295779513 degrees per radian
// but quadrants are added as 180 and 360 degrees: every conversion may be off by 180 - pi * 57.295779513 =
// 2.6e-10 degrees, hence the tolerance. Both transformations are set up first: each is a value of its own.
TEST(PrecessionTest, RoundTrip) {
    const double offsets[] = {24, -150, 500, 0.001};
    const double dirs[][2] = {{10, 20}, {200, -60}, {359.9, 89.5}, {90, 0}, {271.3, -89.9}};
    for (double x : offsets) {
        const Precession there = Prec_Setup(2000 + x, 2000.0), back = Prec_Setup(2000.0, 2000 + x);
        for (const auto& d : dirs) {
            double lon = d[0], lat = d[1];
            Prec_Apply(there, lon, lat);
            if (x >= 1) {
                EXPECT_GT(std::fabs(Lon_Diff(lon, d[0])) + std::fabs(lat - d[1]), 1e-3);
            }
            Prec_Apply(back, lon, lat);
            EXPECT_NEAR(Lon_Diff(lon, d[0]) * std::cos(d[1] / deg), 0, 1e-9) << x << " " << d[0];
            EXPECT_NEAR(lat, d[1], 1e-9) << x << " " << d[0];
            EXPECT_GE(lon, 0);
            EXPECT_LT(lon, 360);
        }
    }
}

// Equal epochs (the moment 2000 January 1, 12:00 UT gives 2000.0 -> 2000.0) are the identity, not a refusal.
TEST(PrecessionTest, EqualEpochsAreTheIdentity) {
    const double epochs[] = {2000.0, 2050.0, 1987.25};
    const double dirs[][2] = {{0, 0}, {123.456, -45.678}, {359.999, 12}, {180, 89.99}};
    for (double e : epochs) {
        const Precession p = Prec_Setup(e, e);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(p.prec_to[i][j], i == j ? 1.0 : 0.0);
                EXPECT_EQ(p.prec_from[i][j], i == j ? 1.0 : 0.0);
            }
        }
        for (const auto& d : dirs) {
            double lon = d[0], lat = d[1];
            Prec_Apply(p, lon, lat);
            EXPECT_NEAR(lon, d[0], 1e-9) << e;
            EXPECT_NEAR(lat, d[1], 1e-9) << e;
        }
        // The pole itself: on the axis the longitude is given as 360.
        double lon = 0, lat = 90;
        Prec_Apply(p, lon, lat);
        EXPECT_EQ(lat, 90.0);
        EXPECT_EQ(lon, 360.0);
        lon = 0;
        lat = -90;
        Prec_Apply(p, lon, lat);
        EXPECT_EQ(lat, -90.0);
        EXPECT_EQ(lon, 360.0);
    }
}

// Longitudes in every octant come back into [0, 360), through both branches of the longitude formula.
TEST(PrecessionTest, LongitudeQuadrants) {
    const Precession p = Prec_Setup(2000.0, 2000.0);
    for (double lon0 = 0.5; lon0 < 360; lon0 += 22.5) {
        double lon = lon0, lat = 10;
        Prec_Apply(p, lon, lat);
        EXPECT_NEAR(lon, lon0, 1e-9);
        EXPECT_NEAR(lat, 10, 1e-9);
    }
}

// Prec_Apply_Dir is Prec_Apply between unit vectors: for directions over the whole sphere (every octant, both
// branches of each of Prec_Apply's arctangents, near the poles) and epochs near and far, the vector of
// Prec_Apply's angles to within 4e-15 (the roundings of the angles' own conversions). The plain rotation,
// without the scaling that Prec_Apply's degree constant gives the angles, is off by up to about 1e-11 there:
// the test tells them apart.
TEST(PrecessionTest, DirectionOfPrecApply) {
    const double epochs[] = {2027.0, 1890.5, 2000.0, -1000.0, 2999.0};
    double largest_plain = 0;
    for (double epoch : epochs) {
        const Precession p = Prec_Setup(epoch, 2000.0);
        for (double lon0 = 0; lon0 < 360; lon0 += 13.7) {
            for (double lat0 : {-89.999, -75.0, -44.4, -3.0, 0.0, 12.5, 44.0, 46.0, 70.0, 89.95}) {
                Vector3 e;
                Dir_To_Vec(Deg_To_Rad(lon0), Deg_To_Rad(lat0), e);
                double lon = Rad_To_Deg(std::atan2(e[1], e[0]));
                if (lon < 0) lon += 360;
                double lat = Rad_To_Deg(std::atan2(e[2], std::sqrt(e[0] * e[0] + e[1] * e[1])));
                Prec_Apply(p, lon, lat);
                Vector3 want;
                Dir_To_Vec(Deg_To_Rad(lon), Deg_To_Rad(lat), want);
                const Vector3 got = Prec_Apply_Dir(p, e);
                Vector3 plain{};
                for (int i = 0; i < 3; ++i) {
                    double v[3];
                    for (int j = 0; j < 3; ++j)
                        v[j] = p.prec_from[0][j] * e[0] + p.prec_from[1][j] * e[1] + p.prec_from[2][j] * e[2];
                    plain[i] = p.prec_to[i][0] * v[0] + p.prec_to[i][1] * v[1] + p.prec_to[i][2] * v[2];
                }
                for (int i = 0; i < 3; ++i) {
                    EXPECT_NEAR(got[i], want[i], 4e-15) << epoch << " " << lon0 << " " << lat0 << " " << i;
                    largest_plain = std::max(largest_plain, std::fabs(plain[i] - want[i]));
                }
            }
        }
    }
    EXPECT_GT(largest_plain, 5e-12);
}

}  // namespace

// The pole of date referred to J2000 near J2000.0: the third row of P, (360 - zeta, 90 - theta) after it and
// (180 - zeta, 90 + theta) before it (theta < 0), except where the elimination that defines Prec_Apply's
// values gives its third coordinate as exactly 1: then the exact pole (360, 90). Which moments those are is
// the arithmetic's (the rule worked in Python's float64: DECOMP and SOLVE on P(epoch), the pole's vector
// from the angles 0 and 90 by the degree 57.295779513): from 11:00 to 13:00 UT of 1 January 2000, where the
// transpose alone kept the pole 6.4e-7 degree off the axis at 11:00 and 13:00 UT.
TEST(PrecessionTest, ThePoleOfDateNearJ2000) {
    struct Case {
        double jd_ut;
        bool on_axis;
    } cases[] = {
        {2451544.0, false},                                  // a day before
        {2451544.9166666665, false}, {2451544.9375, false},  // 10:00 and 10:30 UT
        {2451544.9583333335, true},  {2451544.9791666665, true},
        {2451545.0, true},  // J2000.0 itself: equal epochs, the identity
        {2451545.0208333335, true},  {2451545.0416666665, true},
        {2451545.0625, false},       {2451545.0833333335, false},  // 13:30 and 14:00 UT
        {2451546.0, false},                                        // a day after
    };
    for (const Case& c : cases) {
        const double dt = (c.jd_ut - 2451545.0) / 365.25, t = dt / 100;
        const Precession p = Prec_Setup(2000 + dt, 2000.0);
        double lon = 0, lat = 90;
        Prec_Pole(p, lon, lat);
        if (c.on_axis) {
            EXPECT_EQ(lon, 360.0) << c.jd_ut;
            EXPECT_EQ(lat, 90.0) << c.jd_ut;
            continue;
        }
        const double zeta = ((5.0e-6 * t + 8.39e-5) * t + 0.6406161) * t;  // degrees
        const double theta = (0.556753 - (1.16e-5 * t + 0.0001185) * t) * t;
        // The angles 0 and 90 read with the degree 57.295779513 stand 1.3e-10 degree beyond the pole.
        EXPECT_NEAR(lat, 90 - std::fabs(theta), 2e-10) << c.jd_ut;
        EXPECT_NEAR(lon, (theta > 0 ? 360 : 180) - zeta, 2e-10) << c.jd_ut;
        // Elsewhere the pole is Prec_Apply's, bit for bit.
        double apply_lon = 0, apply_lat = 90;
        Prec_Apply(p, apply_lon, apply_lat);
        EXPECT_EQ(lon, apply_lon) << c.jd_ut;
        EXPECT_EQ(lat, apply_lat) << c.jd_ut;
    }
}
