#include "rows/physical.h"

#include <cmath>

#include "base/atan2_pair.h"
#include "base/fast_trig.h"
#include "base/mathx.h"
#include "coords/angles.h"
#include "coords/wrap360.h"

namespace zorev::internal {
namespace {

// The tables below have a row per body, in the body numbering (Body_No).
constexpr std::size_t Row(Body body) { return static_cast<std::size_t>(Body_No(body)); }

// Rotation poles (J2000 equator) and orbit planes (ecliptic), degrees.
// clang-format off
constexpr Pole_Record pole_table[body_count] = {
    //  ra0      dec0   incl      node
    { 286.12,   63.87,  7.25,    75.76  },  //  0 Sun (incl, node: solar equator, unused)
    { 281.01,   61.45,  7.0,     48.33  },  //  1 Mercury
    { 272.69,   67.17,  3.39,    76.68  },  //  2 Venus
    {   0.0,    90.0,   0.0,      0.0   },  //  3 Earth
    { 317.69,   52.89,  1.85,    49.56  },  //  4 Mars
    { 268.05,   64.49,  1.3,    100.45  },  //  5 Jupiter
    {  40.57,   83.53,  2.49,   113.66  },  //  6 Saturn
    { 257.43,  -15.1,   0.77,    73.98  },  //  7 Uranus
    { 298.52,   40.75,  1.77,   131.78  },  //  8 Neptune
    { 311.52,    4.17, 17.1,    110.3   },  //  9 Pluto
    { 270.0,    66.56,  1.54242,  0.0   },  // 10 Moon (its pole of a date: Moon_Pole_Dir)
};

// Magnitude at unit distances c0 and the phase polynomial c1..c4 (phase angle in degrees).
struct Mag_Record {
    double c0, c1, c2, c3, c4;
};
constexpr Mag_Record mag_table[body_count] = {
    //  c0       c1        c2          c3           c4
    { -26.8,    0.0,      0.0,        0.0,         0.0         },  //  0 Sun
    {  -0.42,   0.038,   -0.000273,   0.000002,    0.0         },  //  1 Mercury
    {  -4.4,    0.0009,   0.000239,  -0.00000065,  0.0         },  //  2 Venus
    {  -3.86,   0.0,      0.0,        0.0,         0.0         },  //  3 Earth
    {  -1.52,   0.01486,  0.0,        0.0,         0.0         },  //  4 Mars
    {  -9.4,    0.0,      0.0,        0.0,         0.0         },  //  5 Jupiter
    {  -8.88,   0.044,    0.0,        0.0,         0.0         },  //  6 Saturn
    {  -7.19,   0.0,      0.0,        0.0,         0.0         },  //  7 Uranus
    {  -6.87,   0.0,      0.0,        0.0,         0.0         },  //  8 Neptune
    {  -1.01,   0.0,      0.0,        0.0,         0.0         },  //  9 Pluto
    {   0.23,   0.026,    0.0,        0.0,         0.000000004 },  // 10 Moon
};

// Rotation of the bodies with a central meridian: W0 (deg), rate (deg/day), epoch (JD), time offset (days),
// light-time rate (deg/AU), longitude shift (deg), sense.
struct Rot_Record {
    double w0, rate, epoch, offset, light_time_rate, shift, sense;
};
constexpr Rot_Record rot_table[6] = {
    //  W0        rate          epoch       offset    light   shift  sense
    {   0.0,      0.0,          0.0,        0.0,      0.0,      0.0,  1 },  // (unused)
    { 148.368,  350.891986,   2433282.5,   0.000096, 2.0266,    0.0,  1 },  // 1 Mars
    { 281.001,  877.9,        2414120.0,   0.000076, 5.0704,    0.0,  1 },  // 2 Jupiter, System I
    { 330.002,  870.27,       2414120.0,   0.000076, 5.02633,   0.0,  1 },  // 3 Jupiter, System II
    {   0.0,     14.18439716, 2398220.0,   0.0,      0.08186,   0.0, -1 },  // 4 Sun
    {   0.0,     13.1763585,  2451545.0,   0.0,      0.0,     -38.2, -1 },  // 5 Moon
};
// clang-format on

// The node angles, a row per body as in the tables above (the Moon's is replaced by that of its pole of the
// date), degrees: from the pole and orbit rows with the J2000 obliquity 23.4392911 degrees, the node of the
// body's equator on its orbit plane (for the Sun: on the ecliptic) turned into the body's equatorial frame.
// Written with 17 digits, so that each reads back as the double the derivation gives.
constexpr double node_angle_table[body_count] = {
    61.092837463763139,      //  0 Sun
    263.20353603060272,      //  1 Mercury
    55.480987074349962,      //  2 Venus
    270,                     //  3 Earth
    223.2538071998419,       //  4 Mars
    139.03934809974737,      //  5 Jupiter
    224.55773412564892,      //  6 Saturn
    174.21155343398351,      //  7 Uranus
    198.62252466559576,      //  8 Neptune
    178.93325305161616,      //  9 Pluto
    1.5908329674140546e-13,  // 10 Moon (the pole of the table)
};

// The rotation poles of pole_table as J2000 unit vectors (cos dec0 cos ra0, cos dec0 sin ra0, sin dec0),
// a row per body: the doubles that Dir_To_Vec gives for them, written with 17 digits, so that a row's pole
// costs no sine or cosine (the test of the physical data derives them again).
// clang-format off
constexpr Vector3 pole_direction_table[body_count] = {
{{0.12227965160082321, -0.42309343191690268, 0.89779710106079014}},  //  0 Sun
    {{0.091274362617333779, -0.46912873047114062, 0.87840037851502284}},  //  1 Mercury
    {{0.018209575446698663, -0.38757067726275213, 0.9216601225441744}},  //  2 Venus
    {{6.123233995736766e-17, 0, 1}},  //  3 Earth
    {{0.44618346010062898, -0.40613808418338893, 0.79747863702326027}},  //  4 Mars
    {{-0.014654512120467275, -0.4304192217768546, 0.90251013224202525}},  //  5 Jupiter
    {{0.085595326732924804, 0.073286360960487421, 0.99363099254132214}},  //  6 Saturn
    {{-0.210117954610063, -0.94233107033957864, -0.26050450864264835}},  //  7 Uranus
    {{0.36171114119235742, -0.6656348517784566, 0.65275975246272244}},  //  8 Neptune
    {{0.66112658867147966, -0.74674227006338367, 0.072715994472997286}},  //  9 Pluto
    {{-7.3072563348375337e-17, -0.39778850739794963, 0.91747714052291862}},  // 10 Moon (the pole of the table)
};
// clang-format on

// The longitude (radians, as Rect_To_Sph gives it) of the direction (x, y) in the body's equatorial frame.
double Frame_Lon(double x, double y) {
    if (x == 0) return y >= 0 ? pi / 2 : -pi / 2;  // the longitude of Rect_To_Sph
    double lon_body = Atan(y / x);
    if (x < 0) {
        lon_body += pi;
    } else if (y < 0) {
        lon_body += 2 * pi;
    }
    return lon_body;
}

// Frame_Lon's longitude with the arctangent in the form of one division (within an ulp or two; in [0, 2pi),
// -0 kept): for the central meridians of the rows, which nothing else reads.
double Frame_Lon_One_Division(double x, double y) {
    if (x == 0) return y >= 0 ? pi / 2 : -pi / 2;
    const double lon_body = Atan2_One_Division(y, x);
    return lon_body < 0 ? lon_body + 2 * pi : lon_body;
}

// The row of rot_table of a body with a central meridian, or -1.
int Rotation_Row(Body body, int system) {
    switch (body) {
        case Body::Mars:
            return 1;
        case Body::Jupiter:
            return system == 2 ? 3 : 2;
        case Body::Sun:
            return 4;
        case Body::Moon:
            return 5;
        default:
            return -1;
    }
}

// The meridian from the rotation row, the moment, the longitude lon (radians) of the direction from the
// body to the Earth in its equatorial frame, the node angle (degrees) and delta (AU).
double Meridian_Of(const Rot_Record& rot, double jd_ut, double delta_t, double lon, double node_angle,
                   double delta) {
    double w = Bas_Int(rot.w0 + rot.rate * (jd_ut - rot.epoch + delta_t - rot.offset), 360);
    return Wrap_360(rot.sense *
                    (w - Rad_To_Deg_By_Product(lon) + node_angle - rot.shift - rot.light_time_rate * delta));
}

Body_Frame Frame_Of_Pole(const Vector3& p, double node_angle) {
    const double rho = std::sqrt(p[0] * p[0] + p[1] * p[1]);
    const double inverse = 1 / rho;  // one division for both (the meridians read them, nothing else)
    return {p[0] * inverse, p[1] * inverse, p[2], rho, node_angle};
}

}  // namespace

Pole_Record Body_Pole(Body body) { return pole_table[Row(body)]; }

const Vector3& Body_Pole_Direction(Body body) { return pole_direction_table[Row(body)]; }

// 5 log10 x as ln x times 5 / ln 10 (a product where a quotient by ln 10 would divide).
constexpr double five_over_ln10 = 2.1714724095162590;

double Magnitude(Body body, double phase, double r, double delta) {
    const Mag_Record& c = mag_table[Row(body)];
    if (body == Body::Sun) return c.c0 + std::log(delta) * five_over_ln10;
    double p = c.c4;
    p = phase * p + c.c3;
    p = phase * p + c.c2;
    p = phase * p + c.c1;
    p = phase * p + c.c0;
    return std::log(r * delta) * five_over_ln10 + p;
}

void Pole_Aspect_Of(const Vector3& c, const Vector3& a, const Vector3& p, double& pa, double& b) {
    const double rho2 = c[0] * c[0] + c[1] * c[1];
    const double n_a = c[1] * a[0] - c[0] * a[1], d_a = c[2] * (c[0] * a[0] + c[1] * a[1]) - rho2 * a[2];
    const double n_p = c[1] * p[0] - c[0] * p[1], d_p = c[2] * (c[0] * p[0] + c[1] * p[1]) - rho2 * p[2];
    // b = angle(c, p) - 90 = -arctan(d / s), d = c.p and s = |c x p| = sqrt((1 - d)(1 + d)) for unit
    // vectors (1 - d and 1 + d are exact near the poles of p, where 1 - d^2 would lose bits; never below 0).
    // The product is held at +0 from below by a comparison, which the compiler keeps inline where it
    // calls std::fmax (the same value: the product is never -0, as neither factor is, and NaN gives 0 both
    // ways). The two arctangents at once.
    const double d = Dot(c, p);
    const double s2 = (1 - d) * (1 + d);
    double pa_rad, b_rad;
    Atan2_Pair<true, true>(n_p * d_a - d_p * n_a, d_p * d_a + n_p * n_a, d, std::sqrt(s2 > 0 ? s2 : 0.0),
                           pa_rad, b_rad);
    pa = Wrap_360(Rad_To_Deg_By_Product(pa_rad));
    if (pa > 180) pa -= 360;
    b = -Rad_To_Deg_By_Product(b_rad);
}

Body_Frame Body_Frame_Of(Body body) { return Frame_Of_Pole(Body_Pole_Direction(body), Node_Angle(body)); }

Body_Frame Moon_Frame(const Vector3& pole_dir) {
    Body_Frame f = Frame_Of_Pole(pole_dir, 0);
    // The equinox direction (ra 0, dec 0) at (270 - ra0) from the node: (-sin ra0, -cos ra0, 0).
    f.node_angle = Rad_To_Deg_By_Product(Frame_Lon(-f.sin_ra0, f.cos_tilt * -f.cos_ra0));
    return f;
}

// The direction from the body to the Earth, -dir, at ra + 180 - (ra0 + 90) from the node: its coordinates
// along the node and 90 degrees on along the equator, and along the pole, turned by the tilt.
double Central_Meridian_Dir(Body body, int system, double jd_ut, double delta_t, const Vector3& dir,
                            double delta, const Body_Frame& frame) {
    const int row = Rotation_Row(body, system);
    if (row < 0) return 0;
    const double x = dir[0] * frame.sin_ra0 - dir[1] * frame.cos_ra0;
    const double along = dir[0] * frame.cos_ra0 + dir[1] * frame.sin_ra0;
    const double lon = Frame_Lon_One_Division(x, frame.cos_tilt * along - frame.sin_tilt * dir[2]);
    return Meridian_Of(rot_table[row], jd_ut, delta_t, lon, frame.node_angle, delta);
}

double Node_Angle(Body body) { return node_angle_table[Row(body)]; }

namespace {

// The ecliptic longitude of the Moon's pole at jd (UT): the longitude of the mean ascending node plus 90
// degrees, in [0, 360).
double Moon_Pole_Lon(double jd) {
    double t = (jd - j2000_jd) / 36525;
    double n = ((0.000002 * t + 0.002071) * t - 1934.136261) * t + 125.044522 + 90.0;
    return Wrap_360(n);
}

}  // namespace

Vector3 Moon_Pole_Dir(double jd, const Matrix3& ecl_to_equ) {
    Vector3 v;
    Dir_To_Vec(Deg_To_Rad(Moon_Pole_Lon(jd)), Deg_To_Rad(90 - pole_table[Row(Body::Moon)].incl), v);
    Mat_Vec(ecl_to_equ, v);
    return v;
}
}  // namespace zorev::internal
