// The angle toolkit: reduction into basic intervals, the spherical special cases, rotations and distances.
#include "coords/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/mathx.h"
#include "base/status.h"

using namespace zorev::internal;

TEST(BasInt, ReducesKeepingTheFraction) {
    struct Case {
        double x;
        int n;
        double r;
    } cases[] = {{-30.5, 24, 17.5},    {725.25, 360, 5.25},       {24, 24, 0},
                 {-24, 24, 0},         {-0.25, 24, 23.75},        {359.999, 360, 359.999},
                 {-720.5, 360, 359.5}, {2147483646.5, 360, 126.5}};
    for (const Case& c : cases) EXPECT_NEAR(Bas_Int(c.x, c.n), c.r, 1e-9) << c.x;
}

// Outside the open interval (-2147483647, 2147483647), and for a NaN, Bas_Int throws Internal_Limit with
// the value (the program turns it into its message and exit code 70); it writes nothing itself.
TEST(BasInt, ThrowsInternalLimitOutsideItsLimit) {
    for (double x : {-2147483647.0, 2147483647.0, std::nan(""), 3e9, -3e9, HUGE_VAL}) {
        EXPECT_THROW(Bas_Int(x, 24), Internal_Limit) << x;
        try {
            Bas_Int(x, 360);
        } catch (const Internal_Limit& limit) {
            if (std::isnan(x)) {
                EXPECT_TRUE(std::isnan(limit.value));
            } else {
                EXPECT_EQ(limit.value, x);
            }
        }
    }
    EXPECT_NO_THROW(Bas_Int(2147483646.5, 24));
    EXPECT_NO_THROW(Bas_Int(-2147483646.5, 24));
}

TEST(RectToSph, SpecialCases) {
    struct Case {
        double x, y, z, r, lon, lat;
    } cases[] = {
        {0, -1, 0, 1, -pi / 2, 0},      {1, -1, 0, std::sqrt(2.0), 7 * pi / 4, 0},
        {0, 0, -2, 2, pi / 2, -pi / 2}, {-1, 0, 0, 1, pi, 0},
        {0, 0, 0, 0, pi / 2, pi / 2},   {1, 1, std::sqrt(2.0), 2, pi / 4, pi / 4},
    };
    for (const Case& c : cases) {
        double r, lon, lat;
        Rect_To_Sph(c.x, c.y, c.z, r, lon, lat);
        EXPECT_NEAR(r, c.r, 1e-12) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(lon, c.lon, 1e-12) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(lat, c.lat, 1e-12) << c.x << " " << c.y << " " << c.z;
    }
}

TEST(RotMatrix, LayoutByAxis) {
    const double t = 0.3, c = std::cos(t), s = std::sin(t);
    Matrix3 expected[3] = {{{{1, 0, 0}, {0, c, s}, {0, -s, c}}},
                           {{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}},
                           {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}}};
    for (int axis = 1; axis <= 3; ++axis) {
        Matrix3 m;
        Rot_Matrix(m, axis, t);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(m[i][j], expected[axis - 1][i][j]) << axis << i << j;
    }
}

TEST(RotateX, TurnsEquatorialToEclipticAndBack) {
    const double eps = Deg_To_Rad(23.4392911);
    double lon = pi / 2, lat = 0;  // the equinoctial colure at the equator: RA 90, Dec 0
    Rotate_X(eps, lon, lat);
    EXPECT_NEAR(lon, pi / 2, 1e-12);
    EXPECT_NEAR(lat, -eps, 1e-12);
    Rotate_X(-eps, lon, lat);
    EXPECT_NEAR(lon, pi / 2, 1e-12);
    EXPECT_NEAR(lat, 0, 1e-12);
}

TEST(RotateWest, MeridianAndPole) {
    const double phi = Deg_To_Rad(49.2);
    double a = 0, b = phi;  // on the meridian at declination phi: the zenith
    Rotate_West(pi / 2 - phi, a, b);
    EXPECT_NEAR(b, pi / 2, 1e-9);
    a = 1.0, b = pi / 2;  // the celestial pole: altitude phi, due North
    Rotate_West(pi / 2 - phi, a, b);
    EXPECT_NEAR(b, phi, 1e-12);
    EXPECT_NEAR(a, pi, 1e-12);
    a = pi / 2, b = 0;  // hour angle 6h on the equator: due West on the horizon
    Rotate_West(pi / 2 - phi, a, b);
    EXPECT_NEAR(a, pi / 2, 1e-12);
    EXPECT_NEAR(b, 0, 1e-12);
    a = Deg_To_Rad(30), b = Deg_To_Rad(20);  // and back
    double a0 = a, b0 = b;
    Rotate_West(pi / 2 - phi, a, b);
    Rotate_West(-(pi / 2 - phi), a, b);
    EXPECT_NEAR(std::fmod(a, 2 * pi), a0, 1e-12);
    EXPECT_NEAR(b, b0, 1e-12);
}

// Ecl_To_Equ turns with the obliquity it is given, whatever Obliquity computed last.
TEST(EclToEqu, UsesTheObliquityItIsGiven) {
    const double eps_2000 = Obliquity(2451545.0);
    EXPECT_DOUBLE_EQ(eps_2000, 23.4392911);
    const double eps_2100 = Obliquity(2451545.0 + 36525);  // a century later the obliquity is 46.8" smaller
    EXPECT_NEAR(eps_2100, 23.4392911 - 0.0130042 - 1.64e-6 + 5.39e-7, 1e-9);
    struct Case {
        double obliquity_deg, dec;  // the summer solstice point: RA 90, Dec the obliquity
    } cases[] = {{eps_2000, 23.4392911}, {eps_2100, 23.4392911 - 0.0130042 - 1.64e-6 + 5.39e-7}};
    for (const Case& c : cases) {
        double ra, dec;
        Ecl_To_Equ(Deg_To_Rad(c.obliquity_deg), 90, 0, ra, dec);
        EXPECT_NEAR(ra, 90, 1e-9) << c.obliquity_deg;
        EXPECT_NEAR(dec, c.dec, 1e-9) << c.obliquity_deg;
    }
    // The last Obliquity call (2100) does not matter: the J2000 obliquity given gives the J2000 result.
    double ra, dec;
    Ecl_To_Equ(Deg_To_Rad(eps_2000), 90, 0, ra, dec);
    EXPECT_NEAR(dec, 23.4392911, 1e-9);
    // No obliquity: the ecliptic is the equator.
    Ecl_To_Equ(0, 123, -4, ra, dec);
    EXPECT_NEAR(ra, 123, 1e-9);
    EXPECT_NEAR(dec, -4, 1e-9);
}

TEST(AngDist, DistancesOnTheSphere) {
    EXPECT_NEAR(Ang_Dist(10, 0, 100, 0), 90, 1e-9);
    EXPECT_NEAR(Ang_Dist(123, 90, 7, 45), 45, 1e-9);
    EXPECT_NEAR(Ang_Dist(350, 0, 10, 0), 20, 1e-9);
    EXPECT_NEAR(Ang_Dist(0, -30, 0, 30), 60, 1e-9);
}

TEST(PosAngle, CountsFromTheReferenceTowardEast) {
    struct Case {
        double lon_b, lat_b, pa, dist;
    } cases[] = {{0, 10, 0, 10}, {10, 0, 90, 10}, {350, 0, 270, 10}, {0, -10, 180, 10}};
    for (const Case& c : cases) {
        double pa, dist;
        Pos_Angle(0, 0, 0, 90, c.lon_b, c.lat_b, pa, dist);
        EXPECT_NEAR(pa, c.pa, 1e-9) << c.lon_b << " " << c.lat_b;
        EXPECT_NEAR(dist, c.dist, 1e-9);
    }
}

TEST(GreatCirclePole, IsTheCrossProductDirection) {
    double lon, lat;
    Great_Circle_Pole(0, 0, pi / 2, 0, lon, lat);
    EXPECT_NEAR(lat, pi / 2, 1e-12);
    Great_Circle_Pole(pi / 2, 0, 0, 0, lon, lat);
    EXPECT_NEAR(lat, -pi / 2, 1e-12);
    Vector3 c;
    Cross({1, 0, 0}, {0, 1, 0}, c);
    EXPECT_EQ(c, (Vector3{0, 0, 1}));
    EXPECT_EQ(Dot({1, 2, 3}, {4, -5, 6}), 12);
}
