#pragma once
// Directions as rectangular coordinates, turned by the rotations of a moment and read back as angles: the
// few operations that the sources and the rows share. An angle is formed only where it is printed or
// tabulated, with the program's own arctangent (base/fast_trig.h).
#include <cmath>

#include "base/fast_trig.h"
#include "base/vector3.h"
#include "coords/angles.h"

namespace zorev::internal {
// m v.
inline Vector3 Times(const Matrix3& m, const Vector3& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// m^T v: the inverse of a rotation.
inline Vector3 Times_T(const Matrix3& m, const Vector3& v) {
    return {m[0][0] * v[0] + m[1][0] * v[1] + m[2][0] * v[2],
            m[0][1] * v[0] + m[1][1] * v[1] + m[2][1] * v[2],
            m[0][2] * v[0] + m[1][2] * v[1] + m[2][2] * v[2]};
}

inline double Norm(const Vector3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The distance of v from the z axis (for the directions and places of the rows, far from overflow, so
// without std::hypot's scaling).
inline double Rho(const Vector3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1]); }

// Longitude of a direction, degrees in [0, 360).
inline double Lon_Deg(const Vector3& v) {
    double lon = Rad_To_Deg(Atan2(v[1], v[0]));
    return lon < 0 ? lon + 360 : lon;
}

// Latitude of a direction, degrees (any length of v).
inline double Lat_Deg(const Vector3& v) { return Rad_To_Deg(Atan2(v[2], Rho(v))); }

// The unit vector of longitude lon and latitude lat, degrees.
inline Vector3 Unit_Deg(double lon, double lat) {
    Vector3 v;
    Dir_To_Vec(Deg_To_Rad(lon), Deg_To_Rad(lat), v);
    return v;
}

// The angle between two directions, degrees in [0, 180]; atan2 of the sine and cosine keeps it accurate near
// 0 and 180 as well. (For the phase angles and the Moon's elongation, which only their own fields read:
// the form of one division.)
inline double Angle_Deg(const Vector3& a, const Vector3& b) {
    Vector3 c;
    Cross(a, b, c);
    return Rad_To_Deg_By_Product(Atan2_One_Division(Norm(c), Dot(a, b)));
}
}  // namespace zorev::internal
