#pragma once
// Angles, vectors and rotations. Routines ending in _Deg take and give degrees, the others radians unless
// stated. A direction is (longitude, latitude): longitude from the x axis toward y, latitude from the x-y
// plane toward z.
#include <cstdint>

#include "base/mathx.h"
#include "base/vector3.h"

namespace zorev::internal {
inline double Deg_To_Rad(double x) { return x * pi / 180; }
inline double Rad_To_Deg(double x) { return x * 180 / pi; }
// The same conversions as one product by the rounded factor (within an ulp of the above, which divide): for
// the values that only their own fields read (the bodies' aspects, phases, meridians), where the
// division's wait lies on a long chain. The places keep the forms above.
inline double Rad_To_Deg_By_Product(double x) { return x * (180 / pi); }
inline double Deg_To_Rad_By_Product(double x) { return x * (pi / 180); }

// x reduced into [0, n) keeping its fraction: Bas_Int(-30.5, 24) = 17.5. Outside the open interval
// (-2147483647, 2147483647), and for a NaN, it throws Internal_Limit{x} (base/status.h).
// Inline, so that the divisions by the constant n become products. The fraction x - whole is exact (whole
// is x toward zero, and |x| < 2^31), and equals x - trunc(x) but for the sign of a zero, which the sum
// with the integer remainder clears.
[[noreturn]] void Bas_Int_Limit(double x);  // throws Internal_Limit{x}
inline double Bas_Int(double x, int n) {
    if (!(-2147483647.0 < x && x < 2147483647.0)) Bas_Int_Limit(x);
    const auto whole = static_cast<std::int32_t>(x);  // toward zero
    double r = (x - static_cast<double>(whole)) + static_cast<double>(whole % n);
    if (r < 0) r += n;
    return r;
}

inline double Dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline void Cross(const Vector3& a, const Vector3& b, Vector3& c) {
    c = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

void Polar_To_Rect(double r, double phi, double& x, double& y);
void Polar_To_Rect_Deg(double r, double phi, double& x, double& y);

// Rectangular to spherical: lon in [0, 2pi) except x = 0, y < 0, which gives -pi/2; on the z axis
// lat = +-pi/2 and lon = pi/2.
void Rect_To_Sph(double x, double y, double z, double& r, double& lon, double& lat);
void Rect_To_Sph_Deg(double x, double y, double z, double& r, double& lon, double& lat);
void Sph_To_Rect(double r, double lon, double lat, double& x, double& y, double& z);
void Sph_To_Rect_Deg(double r, double lon, double lat, double& x, double& y, double& z);

void Dir_To_Vec(double lon, double lat, Vector3& v);  // unit vector
void Vec_To_Dir(const Vector3& v, double& lon, double& lat);

// Rotation about axis 1..3 by theta: turns the coordinate axes by theta, so a direction's coordinates turn
// by -theta when applied with Mat_Vec.
void Rot_Matrix(Matrix3& m, int axis, double theta);
void Mat_Vec(const Matrix3& m, Vector3& v);  // v <- m v

// Turns a direction about the first axis: with +obliquity equatorial -> ecliptic, with -obliquity back.
void Rotate_X(double theta, double& lon, double& lat);

// Rotation about the second axis with the longitude counted clockwise (westward). With theta = pi/2 - phi it
// turns hour angle a and declination b into azimuth from South (toward West) and altitude; with
// -(pi/2 - phi) back. The result a lies in (0, 2pi].
void Rotate_West(double theta, double& a, double& b);

// Mean obliquity of date in degrees for a Julian date (the moment's context passes UT).
double Obliquity(double jd);

// Ecliptic (lambda, beta) to equatorial (alpha, delta) of date for the obliquity (radians); degrees.
void Ecl_To_Equ(double obliquity, double lambda, double beta, double& alpha, double& delta);

// Angular distance of two directions, degrees.
double Ang_Dist(double lon1, double lat1, double lon2, double lat2);

// Position angle pa in [0, 360) of B relative to the reference direction A about the centre C, and the
// distance C-B; degrees.
void Pos_Angle(double lon_c, double lat_c, double lon_a, double lat_a, double lon_b, double lat_b, double& pa,
               double& dist);

// Pole of the great circle through two directions (direction of their cross product, in that order); radians.
void Great_Circle_Pole(double lon1, double lat1, double lon2, double lat2, double& lon_p, double& lat_p);
}  // namespace zorev::internal
