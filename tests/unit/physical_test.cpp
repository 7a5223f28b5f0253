#include "rows/physical.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/mathx.h"
#include "coords/angles.h"
#include "coords/precession.h"
#include "timecal/time_scales.h"

using namespace zorev::internal;

namespace {

// The bodies by the index of the physical tables, as the cases below give them: 10 the Sun, 11 the Moon.
Body Table_Body(int index) { return index == 10 ? Body::Sun : index == 11 ? Body::Moon : Body_Of(index); }

// The mean obliquity of date (radians) for a Julian date of UT, as a moment's rows take it.
double Obliquity_Rad(double jd) { return Deg_To_Rad(Obliquity(jd)); }

// The rotation about the x axis by the mean obliquity of the date of UT jd, ecliptic to equator of date.
Matrix3 Ecl_To_Equ_At(double jd) {
    Matrix3 m;
    Rot_Matrix(m, 1, -Obliquity_Rad(jd));
    return m;
}

// The unit vector of right ascension ra and declination dec, degrees.
Vector3 Unit(double ra, double dec) {
    Vector3 v;
    Dir_To_Vec(Deg_To_Rad(ra), Deg_To_Rad(dec), v);
    return v;
}

// The pole a row passes: the table's, for the Moon that of the moment (with the obliquity of the date).
Vector3 Pole_For(int index, double jd = 2460400.25) {
    return index == 11 ? Moon_Pole_Dir(jd, Ecl_To_Equ_At(jd)) : Body_Pole_Direction(Table_Body(index));
}

// The aspect of a body of the tables seen at (ra, dec) from the reference direction (ra_n, dec_n), degrees,
// J2000; the Moon with its pole of UT jd.
void Aspect(int index, double ra, double dec, double ra_n, double dec_n, double& pa, double& b,
            double jd = 2460400.25) {
    Pole_Aspect_Of(Unit(ra, dec), Unit(ra_n, dec_n), Pole_For(index, jd), pa, b);
}

// The central meridian of a body of the tables seen at (ra, dec), J2000 degrees, at UT jd with TT - UT
// delta_t (days); the Moon with its pole of jd.
double Meridian_Tt(int index, int system, double jd, double delta_t, double ra, double dec, double delta) {
    const Body_Frame frame = index == 11 ? Moon_Frame(Pole_For(11, jd)) : Body_Frame_Of(Table_Body(index));
    return Central_Meridian_Dir(Table_Body(index), system, jd, delta_t, Unit(ra, dec), delta, frame);
}

double Meridian(int index, int system, double jd, double ra, double dec, double delta) {
    return Meridian_Tt(index, system, jd, Delta_T_Days(jd), ra, dec, delta);
}

constexpr double rad = 3.141592653589793 / 180;

// What the rows do for a body seen at ecliptic (lambda, beta) of date at UT jd: equatorial of date with the
// obliquity of date, then both the body (ra, dec) and the pole of date (pole_lon, pole_lat) referred to
// J2000.
struct Place_J2000 {
    double ra = 0, dec = 0, pole_lon = 0, pole_lat = 90;
};
Place_J2000 Of_Date(double jd, double lambda, double beta) {
    Place_J2000 place;
    Ecl_To_Equ(Obliquity_Rad(jd), lambda, beta, place.ra, place.dec);
    const Precession prec = Prec_Setup(2000 + (jd - 2451545.0) / 365.25, 2000.0);
    Prec_Apply(prec, place.pole_lon, place.pole_lat);
    Prec_Apply(prec, place.ra, place.dec);
    return place;
}

// Difference of two angles in degrees, folded into [-180, 180).
double Ang_Diff(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d >= 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Independent reference for a central meridian: the west longitude of the sub-Earth point for a rotation
// W (degrees, from the ascending node Q of the body's equator on the J2000 equator) and the pole (a0, d0),
// the body seen at (ra, dec): W minus the angle from Q to the Earth, measured in the body's equator.
double Sub_Earth_West(double w, double a0, double d0, double ra, double dec) {
    double e[3] = {-std::cos(dec * rad) * std::cos(ra * rad), -std::cos(dec * rad) * std::sin(ra * rad),
                   -std::sin(dec * rad)};
    double q[3] = {-std::sin(a0 * rad), std::cos(a0 * rad), 0};
    double p[3] = {std::cos(d0 * rad) * std::cos(a0 * rad), std::cos(d0 * rad) * std::sin(a0 * rad),
                   std::sin(d0 * rad)};
    double y[3] = {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
    double phi = std::atan2(e[0] * y[0] + e[1] * y[1] + e[2] * y[2], e[0] * q[0] + e[1] * q[1]) / rad;
    return std::fmod(std::fmod(w - phi, 360) + 360, 360);
}

TEST(Magnitude, Sun) {
    const double phases[] = {0, 45, 170}, radii[] = {0, 1, 30};
    for (double phase : phases) {
        for (double r : radii) {
            EXPECT_NEAR(Magnitude(Table_Body(10), phase, r, 1.0), -26.8, 1e-12);
            EXPECT_NEAR(Magnitude(Table_Body(10), phase, r, 10.0), -21.8, 1e-12);
        }
    }
}

// c0 + c1 i + c2 i^2 + c3 i^3 + c4 i^4 + 5 log10(r delta), every coefficient taking part somewhere.
TEST(Magnitude, PhasePolynomials) {
    struct Case {
        int body;
        double phase, r, delta, m;
    };
    const Case cases[] = {
        // Moon: 0.23 + 0.026 * 90 + 4e-9 * 90^4 = 0.23 + 2.34 + 0.26244, at 1 AU and 0.00257 AU.
        {11, 90, 1, 0.00257, 2.83244 + 5 * std::log10(0.00257)},
        {11, 0, 1, 1, 0.23},
        // Venus: -4.4 + 0.09 + 2.39 - 0.65.
        {2, 100, 0.72, 0.5, -2.57 + 5 * std::log10(0.36)},
        // Mercury: -0.42 + 1.9 - 0.6825 + 0.25.
        {1, 50, 0.4, 1.2, 1.0475 + 5 * std::log10(0.48)},
        {4, 30, 1.5, 0.8, -1.52 + 0.4458 + 5 * std::log10(1.2)},
        {5, 11, 5.2, 4.2, -9.4 + 5 * std::log10(5.2 * 4.2)},
        {6, 6, 9.5, 8.5, -8.88 + 0.264 + 5 * std::log10(9.5 * 8.5)},
        {9, 1, 39, 38, -1.01 + 5 * std::log10(39.0 * 38)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Magnitude(Table_Body(c.body), c.phase, c.r, c.delta), c.m, 1e-10) << c.body;
}

// The pole of a body against the standard position-angle formula, with the north celestial pole as the
// reference: tan pa = cos d0 sin(a0 - ra) / (cos dec sin d0 - sin dec cos d0 cos(a0 - ra)); and
// b = -arcsin(cos of the distance between the direction and the pole).
TEST(PhysicalTest, PoleAspectAgainstTheFormula) {
    struct Case {
        int body;
        double a0, d0, ra, dec;
    };
    const Case cases[] = {
        {4, 317.69, 52.89, 10, 5},    {4, 317.69, 52.89, 200, -20}, {5, 268.05, 64.49, 250, -22},
        {6, 40.57, 83.53, 0, 0},      {6, 40.57, 83.53, 81.14, 0},  {7, 257.43, -15.1, 30, 12},
        {10, 286.12, 63.87, 199, -8}, {2, 272.69, 67.17, 300, -10},
    };
    for (const Case& c : cases) {
        double pa, b;
        Aspect(c.body, c.ra, c.dec, 0, 90, pa, b);
        double da = (c.a0 - c.ra) * rad, dec = c.dec * rad, d0 = c.d0 * rad;
        double expect_pa =
            std::atan2(std::cos(d0) * std::sin(da),
                       std::cos(dec) * std::sin(d0) - std::sin(dec) * std::cos(d0) * std::cos(da));
        double cos_psi = std::sin(dec) * std::sin(d0) + std::cos(dec) * std::cos(d0) * std::cos(da);
        EXPECT_NEAR(pa, expect_pa / rad, 1e-9) << c.body << " " << c.ra;
        EXPECT_NEAR(b, -std::asin(cos_psi) / rad, 1e-9) << c.body << " " << c.ra;
        EXPECT_GT(pa, -180);
        EXPECT_LE(pa, 180);
    }
}

// Mirrored about the meridian of the pole the same aspect is seen with pa negated: east of the reference
// direction is positive. Seen from the equator at 90 degrees from the pole, b = 0.
TEST(PhysicalTest, PoleAspectMirrorAndEquatorialPlane) {
    const double a0 = 40.57;  // Saturn's pole, 6.47 degrees from the north celestial pole
    const double offsets[][2] = {{40.57, 0}, {90, 15}, {10, -30}, {170, 5}};
    for (const auto& o : offsets) {
        double pa_e, b_e, pa_w, b_w;
        Aspect(6, a0 - o[0], o[1], 0, 90, pa_e,
               b_e);  // the pole lies east of the body's meridian
        Aspect(6, a0 + o[0], o[1], 0, 90, pa_w, b_w);
        EXPECT_GT(pa_e, 0) << o[0];
        EXPECT_NEAR(pa_w, -pa_e, 1e-9) << o[0];
        EXPECT_NEAR(b_w, b_e, 1e-9) << o[0];
    }
    double pa, b;
    Aspect(6, 0, 0, 0, 90, pa,
           b);  // pole 6.47 degrees from the north point, at ra + 40.57
    EXPECT_GT(pa, 0);
    EXPECT_LT(pa, 10);
    // Directions perpendicular to the Mars pole (317.69, 52.89): b = 0.
    const double ras[] = {317.69 + 90, 317.69 - 90};
    for (double ra : ras) {
        Aspect(4, ra, 0, 0, 90, pa, b);
        EXPECT_NEAR(b, 0, 1e-9) << ra;
    }
    Aspect(4, 317.69, 52.89 - 90, 0, 90, pa, b);
    EXPECT_NEAR(b, 0, 1e-9);
}

// The pole straight opposite the reference direction: pa is 180, never -180.
TEST(PhysicalTest, PositionAngleOf180StaysPositive) {
    struct Case {
        int body;
        double ra, dec, ra_n, dec_n;
    };
    const Case cases[] = {
        {3, 0, 0, 0, -90},   {3, 10, 20, 10, -30},        {3, 0, 45, 0, -45},
        {3, 90, 0, 90, -10}, {4, 317.69, 0, 317.69, -10},
    };
    for (const Case& c : cases) {
        double pa, b;
        Aspect(c.body, c.ra, c.dec, c.ra_n, c.dec_n, pa, b);
        EXPECT_EQ(pa, 180.0) << c.ra << " " << c.dec;
    }
}

TEST(PhysicalTest, CentralMeridianOnlyForBodiesWithARotation) {
    const int without[] = {1, 2, 3, 6, 7, 8, 9};
    for (int body : without) EXPECT_EQ(Meridian(body, 1, 2460400.25, 123, 20, 1.3), 0.0) << body;
    const int with[] = {4, 5, 10, 11};
    for (int body : with) {
        double cm = Meridian(body, 1, 2460400.25, 123, 20, 1.3);
        EXPECT_GE(cm, 0);
        EXPECT_LT(cm, 360);
    }
}

// For a fixed direction the meridian moves with the rotation: forward for Mars and Jupiter, backward for the
// Sun and the Moon (sense -1). One hour: Mars 14.62, Jupiter I 36.58, II 36.26, Sun 0.591, Moon 0.549
// degrees.
struct Case_Rate {
    int body, system;
    double per_hour;  // degrees of the central meridian per hour of TT
};
const Case_Rate rotation_rates[] = {
    {4, 1, 350.891986 / 24},    {5, 1, 877.9 / 24},        {5, 2, 870.27 / 24},
    {10, 1, -14.18439716 / 24}, {11, 1, -13.1763585 / 24},
};

TEST(PhysicalTest, SenseOfRotation) {
    const double jd = 2460400.25, step = 1.0 / 24;
    for (const Case_Rate& c : rotation_rates) {
        double before = Meridian(c.body, c.system, jd, 123, 20, 1.3);
        double after = Meridian(c.body, c.system, jd + step, 123, 20, 1.3);
        EXPECT_NEAR(Ang_Diff(after, before), c.per_hour, 0.02) << c.body << " " << c.system;
    }
}

// The rotation runs on the TT of the moment that the caller passes (jd_ut + delta_t): one hour more of TT -
// UT at the same UT turns the meridian by one hour of rotation (the Moon's pole depends on UT alone).
TEST(PhysicalTest, RotationRunsOnTheGivenTerrestrialTime) {
    const double jd = 2460400.25, hour = 1.0 / 24;
    for (const Case_Rate& c : rotation_rates) {
        double model = Meridian_Tt(c.body, c.system, jd, 0, 123, 20, 1.3);
        double later = Meridian_Tt(c.body, c.system, jd, hour, 123, 20, 1.3);
        EXPECT_NEAR(Ang_Diff(later, model), c.per_hour, 1e-7) << c.body << " " << c.system;
    }
}

// Only the Moon ignores the distance (light-time rate 0); for the others it is the light-time rate per AU.
TEST(PhysicalTest, LightTime) {
    EXPECT_EQ(Meridian(11, 1, 2460400.25, 123, 20, 0), Meridian(11, 1, 2460400.25, 123, 20, 5));
    struct Case {
        int body, system;
        double per_au;
    };
    const Case cases[] = {{4, 1, -2.0266}, {5, 1, -5.0704}, {5, 2, -5.02633}, {10, 1, 0.08186}};
    for (const Case& c : cases) {
        double d = Ang_Diff(Meridian(c.body, c.system, 2460400.25, 123, 20, 2),
                            Meridian(c.body, c.system, 2460400.25, 123, 20, 1));
        EXPECT_NEAR(d, c.per_au, 1e-9) << c.body;
    }
}

// Mars and Jupiter against their rotation elements on the J2000 equator, light time included:
// Mars W = 176.630 + 350.89198226 d, pole 317.68143 - 0.1061 T, 52.88650 - 0.0609 T;
// Jupiter System I W = 67.1 + 877.900 d, System II W = 43.3 + 870.270 d, pole 268.05 - 0.009 T, 64.49 + 0.003
// T; the Sun's Carrington longitude L0 = 360 - (west longitude for W = 84.176 + 14.1844 d, pole
// 286.13, 63.87). d = days of TT from J2000 less the light time (0.0057755 days per AU). The program's
// elements are older and rounded: Mars agrees to 0.14, Jupiter to 0.45, the Sun to 0.15 degrees over 2000 to
// 2026.
TEST(PhysicalTest, CentralMeridianAgainstRotationElements) {
    const double jds[] = {2451545.0, 2455000.5, 2460400.25, 2461000.7};
    const double dirs[][3] = {{10, 5, 1.5}, {200, -20, 0.6}, {300, 25, 2.4}};
    for (double jd : jds) {
        for (const auto& dr : dirs) {
            double tt = jd + Delta_T_Days(jd);
            double t = (tt - 2451545) / 36525;
            double d = tt - dr[2] * 0.0057755183 - 2451545;
            double ra = dr[0], dec = dr[1], delta = dr[2];
            double mars = Sub_Earth_West(176.630 + 350.89198226 * d, 317.68143 - 0.1061 * t,
                                         52.88650 - 0.0609 * t, ra, dec);
            double jup1 = Sub_Earth_West(67.1 + 877.900 * d, 268.05 - 0.009 * t, 64.49 + 0.003 * t, ra, dec);
            double jup2 = Sub_Earth_West(43.3 + 870.270 * d, 268.05 - 0.009 * t, 64.49 + 0.003 * t, ra, dec);
            double sun = 360 - Sub_Earth_West(84.176 + 14.1844 * d, 286.13, 63.87, ra, dec);
            EXPECT_NEAR(Ang_Diff(Meridian(4, 1, jd, ra, dec, delta), mars), 0, 0.15) << jd << " " << ra;
            EXPECT_NEAR(Ang_Diff(Meridian(5, 1, jd, ra, dec, delta), jup1), 0, 0.45) << jd << " " << ra;
            EXPECT_NEAR(Ang_Diff(Meridian(5, 2, jd, ra, dec, delta), jup2), 0, 0.45) << jd << " " << ra;
            EXPECT_NEAR(Ang_Diff(Meridian(10, 1, jd, ra, dec, delta), sun), 0, 0.16) << jd << " " << ra;
        }
    }
}

// The Sun on 1992 October 13.0 TT (JDE 2448908.5), apparent longitude 199.90988, distance 0.99766 AU: the
// almanac values are P = +26.27, B0 = +5.99, L0 = 238.63 degrees.
TEST(PhysicalTest, SunAspect1992) {
    double jd = 2448908.5 - Delta_T_Days(2448908.5);
    const Place_J2000 sun = Of_Date(jd, 199.90988, 0);
    const double ra = sun.ra, dec = sun.dec;
    double pa, b;
    Aspect(10, ra, dec, sun.pole_lon, sun.pole_lat, pa, b);
    EXPECT_NEAR(pa, 26.27, 0.01);
    EXPECT_NEAR(b, 5.99, 0.01);
    EXPECT_NEAR(Ang_Diff(Meridian(10, 1, jd, ra, dec, 0.99766), 238.63), 0, 0.15);
}

// The Moon's optical libration by the classical formulas, with the mean node and argument of latitude:
// W = lambda - Omega, A = atan2(sin W cos beta cos I - sin beta sin I, cos W cos beta), l = A - F,
// b = asin(-sin W cos beta sin I - sin beta cos I), I = 1.54242. (For 1992 April 12.0 TT, lambda 133.167265,
// beta -3.229126, the almanac gives l = -1.206, b = +4.194, P = 15.08.) The program's Central_Meridian_Dir of
// the Moon is this l (with its longitude shift 38.2 against 38.32 of the modern elements: about 0.12
// degrees).
TEST(PhysicalTest, MoonLibration) {
    const double jdes[] = {2433282.5, 2448724.5, 2451545.0, 2460400.25, 2469807.5};
    const double places[][2] = {{133.167265, -3.229126}, {10, 4.5}, {250, -1}, {70, 0}};
    for (double jde : jdes) {
        for (const auto& pl : places) {
            double jd = jde - Delta_T_Days(jde);
            const Place_J2000 moon = Of_Date(jd, pl[0], pl[1]);
            const double ra = moon.ra, dec = moon.dec;
            double pa, b;
            double l = Meridian(11, 1, jd, ra, dec, 0);
            Aspect(11, ra, dec, moon.pole_lon, moon.pole_lat, pa, b, jd);
            double t = (jde - 2451545) / 36525;
            double f = 93.2720950 + 483202.0175233 * t - 0.0036539 * t * t;
            double node = 125.0445479 - 1934.1362891 * t + 0.0020754 * t * t;
            double w = (pl[0] - node) * rad, beta = pl[1] * rad, inc = 1.54242 * rad;
            double a =
                std::atan2(std::sin(w) * std::cos(beta) * std::cos(inc) - std::sin(beta) * std::sin(inc),
                           std::cos(w) * std::cos(beta)) /
                rad;
            double b_ref =
                std::asin(-std::sin(w) * std::cos(beta) * std::sin(inc) - std::sin(beta) * std::cos(inc)) /
                rad;
            EXPECT_NEAR(Ang_Diff(l, a - f), 0, 0.14) << jde << " " << pl[0];
            EXPECT_NEAR(b, b_ref, 0.03) << jde << " " << pl[0];
            if (jde == 2448724.5 && pl[0] == 133.167265) {
                EXPECT_NEAR(Ang_Diff(l, -1.206), 0, 0.14);
                EXPECT_NEAR(b, 4.194, 0.01);
                EXPECT_NEAR(pa, 15.08, 0.02);
            }
        }
    }
}

// The Moon's pole of J2000 from the node and the inclination of its equator (Cassini's laws), against the
// modern rotation elements at T = 0: alpha0 = 269.9949 - 3.8787 sin E1 - 0.1204 sin E2 + 0.0700 sin E3
// + ... = 266.857, delta0 = 66.5392 + 1.5419 cos E1 + 0.0239 cos E2 - 0.0278 cos E3 + ... = 65.641.
// The obliquity is the one given.
TEST(PhysicalTest, MoonPole) {
    const double jd = 2451545.0;
    const Matrix3 ecl_to_equ = Ecl_To_Equ_At(jd);
    const Vector3 p = Moon_Pole_Dir(jd, ecl_to_equ);
    EXPECT_NEAR(p[0] * p[0] + p[1] * p[1] + p[2] * p[2], 1.0, 4e-16);
    EXPECT_NEAR(std::atan2(p[1], p[0]) / rad + 360, 266.857, 0.1);
    EXPECT_NEAR(std::asin(p[2]) / rad, 65.641, 0.01);
    // Back on the ecliptic of date: the node plus 90 degrees, 90 less the inclination of the lunar equator.
    const Vector3 e = {p[0], ecl_to_equ[1][1] * p[1] + ecl_to_equ[2][1] * p[2],
                       ecl_to_equ[1][2] * p[1] + ecl_to_equ[2][2] * p[2]};
    EXPECT_NEAR(std::atan2(e[1], e[0]) / rad + 360, 215.044522, 1e-9);
    EXPECT_NEAR(std::asin(e[2]) / rad, 90 - 1.54242, 1e-9);
    // The obliquity is the one given: a smaller one moves the pole.
    const Vector3 q = Moon_Pole_Dir(jd, Ecl_To_Equ_At(jd + 36525 * 30));
    EXPECT_GT(std::fabs(std::atan2(q[1], q[0]) - std::atan2(p[1], p[0])) / rad, 0.01);
}

// A central meridian of the Moon leaves the tables alone: the Moon's pole of the date is passed in, the
// table keeps its record, and the node angles stay what they were.
TEST(PhysicalTest, MeridiansLeaveTheTablesAlone) {
    double before[body_count];
    for (int k = 0; k < body_count; ++k) before[k] = Node_Angle(Body_Of(k));
    double meridian = Meridian(11, 1, 2460400.25, 123, 20, 0);
    Meridian(5, 2, 2451545.0, 10, 5, 4.2);
    EXPECT_EQ(Meridian(11, 1, 2460400.25, 123, 20, 0), meridian);
    for (int k = 0; k < body_count; ++k) EXPECT_EQ(Node_Angle(Body_Of(k)), before[k]) << k;
    Pole_Record table = Body_Pole(Body::Moon);
    EXPECT_EQ(table.ra0, 270.0);
    EXPECT_EQ(table.dec0, 66.56);
    EXPECT_EQ(table.incl, 1.54242);
    EXPECT_EQ(table.node, 0.0);
}

// The node angle of a body derived from its pole and orbit rows with the J2000 obliquity 23.4392911 degrees:
// the node of the body's equator on its orbit plane (for the Sun the ascending node of the solar equator on
// the ecliptic), turned into the body's equatorial frame; degrees, not reduced.
double Derived_Node_Angle(Body body) {
    const double eps = Deg_To_Rad(23.4392911);
    const Pole_Record p = Body_Pole(body);
    double lon_p = Deg_To_Rad(p.ra0), lat_p = Deg_To_Rad(p.dec0);
    Rotate_X(eps, lon_p, lat_p);  // the pole in ecliptic coordinates
    double lon_r, lat_r;
    if (body == Body::Sun) {
        lon_r = lon_p + pi / 2;  // the ascending node of the solar equator on the ecliptic
        lat_r = 0;
    } else {
        // The node of the body's equator on its orbit plane: pole x orbit pole.
        Great_Circle_Pole(lon_p, lat_p, Deg_To_Rad(p.node - 90), Deg_To_Rad(90 - p.incl), lon_r, lat_r);
    }
    Rotate_X(-eps, lon_r, lat_r);  // back to right ascension and declination
    double lon = lon_r - Deg_To_Rad(p.ra0 - 270), lat = lat_r;
    Rotate_X(Deg_To_Rad(90 - p.dec0), lon, lat);  // into the body's equatorial frame
    return Rad_To_Deg(lon);
}

// The constant table of node angles is its derivation, bit for bit: every body, the Sun, and the Moon's pole
// of the table (its node angle of a date comes from its pole of the date).
TEST(PhysicalTest, NodeAngleTableEqualsItsDerivation) {
    for (int k = 0; k < body_count; ++k) {
        const Body body = Body_Of(k);
        EXPECT_EQ(Node_Angle(body), Derived_Node_Angle(body)) << k;
    }
    // The Earth's pole is the pole of the equator: its reference direction lies at 270 degrees exactly.
    EXPECT_EQ(Node_Angle(Body::Earth), 270.0);
}

// The constant table of pole directions is the unit vector of each pole record: within 1.2e-16 per component
// (the table holds the doubles of the C library's sines and cosines, from which those of Dir_To_Vec may
// differ by a unit in the last place), and of unit length.
TEST(PhysicalTest, PoleDirectionTableEqualsItsPoles) {
    for (int k = 0; k < body_count; ++k) {
        const Body body = Body_Of(k);
        const Pole_Record pole = Body_Pole(body);
        Vector3 v;
        Dir_To_Vec(Deg_To_Rad(pole.ra0), Deg_To_Rad(pole.dec0), v);
        const Vector3& d = Body_Pole_Direction(body);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(d[i], v[i], 1.2e-16) << k << " component " << i;
        EXPECT_NEAR(d[0] * d[0] + d[1] * d[1] + d[2] * d[2], 1.0, 4e-16) << k;
    }
}

}  // namespace
