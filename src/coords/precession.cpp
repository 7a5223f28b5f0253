#include "coords/precession.h"

#include <cmath>
#include <utility>

#include "base/fast_trig.h"
#include "base/mathx.h"
#include "base/sin_cos_pair.h"
#include "coords/angles.h"

namespace zorev::internal {
namespace {

constexpr double deg_per_rad = 57.295779513;  // the conversion used throughout the precession
// The relative excess of the exact degree (180 / pi) over deg_per_rad: Prec_Apply's reading of an angle
// in degrees scales its radians by 1 + excess, its writing by 1 - excess (to first order).
constexpr double excess = (180 / pi - deg_per_rad) / deg_per_rad;

// arctan(t) for |t| <= 1 to 1e-5 rad (Abramowitz and Stegun 4.4.47): only ever multiplied by excess (about
// 1.4e-12), so that its error moves the result by 1.4e-17 at most, below a unit vector's last bit.
inline double Short_Atan_Unit(double t) {
    const double t2 = t * t;
    return t * (0.9998660 + t2 * (-0.3302995 + t2 * (0.1801410 + t2 * (-0.0851330 + t2 * 0.0208351))));
}

// arctan(t) for any t, likewise.
inline double Short_Atan(double t) {
    if (std::fabs(t) <= 1) return Short_Atan_Unit(t);
    return (t > 0 ? pi / 2 : -pi / 2) - Short_Atan_Unit(1 / t);
}

// The angle of (x, y) in [0, 2 pi), likewise; 0 at the origin.
inline double Short_Atan2_Positive(double y, double x) {
    if (x == 0 && y == 0) return 0;
    double a;
    if (std::fabs(x) >= std::fabs(y)) {
        a = Short_Atan_Unit(y / x);
        if (x < 0) a += pi;
    } else {
        a = pi / 2 - Short_Atan_Unit(x / y);
        if (y < 0) a += pi;
    }
    return a < 0 ? a + 2 * pi : a;
}

// v turned by d_lon about the z axis and moved by d_lat toward the z axis (radians, both tiny: first order),
// rho the distance of v from the z axis and inverse 1 / rho (0 on the axis).
Vector3 Nudge(const Vector3& v, double rho, double inverse, double d_lon, double d_lat) {
    const double c = rho > 0 ? v[0] * inverse : 1, s = rho > 0 ? v[1] * inverse : 0;
    return {v[0] - d_lon * v[1] - d_lat * v[2] * c, v[1] + d_lon * v[0] - d_lat * v[2] * s,
            v[2] + d_lat * rho};
}

void Set_Identity(Matrix3& m) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) m[i][j] = i == j ? 1.0 : 0.0;
    }
}

}  // namespace

// IAU 1976: zeta, z, theta in degrees as polynomials in Julian centuries from J2000.
void Prec_Matrix(double dt_years, Matrix3& m) {
    double t = dt_years / 100;
    double zeta = ((5.0e-6 * t + 8.39e-5) * t + 0.6406161) * t / deg_per_rad;
    double z = ((5.1e-6 * t + 0.0003041) * t + 0.6406161) * t / deg_per_rad;
    double theta = (0.556753 - (1.16e-5 * t + 0.0001185) * t) * t / deg_per_rad;
    double c_zeta, s_zeta, c_z, s_z, c_theta, s_theta;
    Sin_Cos_Pair(zeta, z, s_zeta, c_zeta, s_z, c_z);
    Sin_Cos(theta, s_theta, c_theta);
    m[0][0] = c_zeta * c_z * c_theta - s_zeta * s_z;
    m[0][1] = -s_zeta * c_z * c_theta - c_zeta * s_z;
    m[0][2] = -c_z * s_theta;
    m[1][0] = c_zeta * s_z * c_theta + s_zeta * c_z;
    m[1][1] = -s_zeta * s_z * c_theta + c_zeta * c_z;
    m[1][2] = -s_z * s_theta;
    m[2][0] = c_zeta * s_theta;
    m[2][1] = -s_zeta * s_theta;
    m[2][2] = c_theta;
}

// P(e2) P(e1)^T. Equal epochs give exactly the identity on both sides (and so no rounding from a matrix
// times its inverse).
Precession Prec_Setup(double e1, double e2) {
    Precession s;
    double d1 = e1 - 2000, d2 = e2 - 2000;
    if (d1 != 0 && d1 != d2) {
        Prec_Matrix(d1, s.prec_from);
    } else {
        Set_Identity(s.prec_from);
    }
    if (d2 != 0 && d1 != d2) {
        Prec_Matrix(d2, s.prec_to);
    } else {
        Set_Identity(s.prec_to);
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            s.turn[i][j] = s.prec_to[i][0] * s.prec_from[j][0] + s.prec_to[i][1] * s.prec_from[j][1] +
                           s.prec_to[i][2] * s.prec_from[j][2];
        }
    }
    return s;
}

namespace {

// P(e2) P(e1)^T u, in Prec_Apply's order.
Vector3 Prec_Turn(const Precession& s, const Vector3& u) {
    double v[3];
    Vector3 w;
    for (int j = 0; j < 3; ++j)
        v[j] = s.prec_from[0][j] * u[0] + s.prec_from[1][j] * u[1] + s.prec_from[2][j] * u[2];
    for (int i = 0; i < 3; ++i)
        w[i] = s.prec_to[i][0] * v[0] + s.prec_to[i][1] * v[1] + s.prec_to[i][2] * v[2];
    return w;
}

// The unit vector of a direction in degrees, by Prec_Apply's conversion.
Vector3 Prec_Vector(double lon, double lat) {
    double s_lon, c_lon, s_lat, c_lat;
    Sin_Cos_Pair(lon / deg_per_rad, lat / deg_per_rad, s_lon, c_lon, s_lat, c_lat);
    return {c_lat * c_lon, c_lat * s_lon, s_lat};
}

// The solution x of a x = b by Gaussian elimination with partial pivoting by columns (the first row with the
// largest magnitude; DECOMP and SOLVE of Forsythe, Malcolm and Moler), in their order of operations.
Vector3 Lu_Solution(Matrix3 a, Vector3 b) {
    for (int k = 0; k < 2; ++k) {
        int m = k;
        for (int i = k + 1; i < 3; ++i) {
            if (std::fabs(a[i][k]) > std::fabs(a[m][k])) m = i;
        }
        std::swap(a[m][k], a[k][k]);
        std::swap(b[m], b[k]);
        if (a[k][k] == 0) continue;
        for (int i = k + 1; i < 3; ++i) a[i][k] = -a[i][k] / a[k][k];
        for (int j = k + 1; j < 3; ++j) {
            std::swap(a[m][j], a[k][j]);
            if (a[k][j] == 0) continue;
            for (int i = k + 1; i < 3; ++i) a[i][j] += a[i][k] * a[k][j];
        }
        for (int i = k + 1; i < 3; ++i) b[i] += a[i][k] * b[k];
    }
    for (int k = 2; k >= 0; --k) {
        b[k] /= a[k][k];
        for (int i = 0; i < k; ++i) b[i] -= a[i][k] * b[k];
    }
    return b;
}

// The angles of w (degrees) as Prec_Apply writes them; on the z axis, or where pole says so, the pole
// (longitude 360, latitude +-90).
void Prec_Angles(const Vector3& w, bool pole, double& lon, double& lat) {
    // On the z axis the longitude is undefined; it is given as 360 there. Besides the exact poles this also
    // covers w1 = w2 = 0 with |w3| just below 1, where the quotients below would be 0/0.
    if (pole || (w[0] == 0 && w[1] == 0)) {
        lat = w[2] > 0 ? 90 : -90;
        lon = 360;
        return;
    }
    double rho = std::sqrt(w[0] * w[0] + w[1] * w[1]);
    if (w[2] >= 0.7) {
        lat = 90 - Atan(rho / w[2]) * deg_per_rad;
    } else {
        lat = Atan(w[2] / rho) * deg_per_rad;
    }
    if (std::fabs(w[0]) > std::fabs(w[1])) {
        lon = Atan(w[1] / w[0]) * deg_per_rad;
        if (w[0] < 0) {
            lon += 180;
        } else if (w[1] < 0) {
            lon += 360;
        }
    } else {
        lon = 90 - Atan(w[0] / w[1]) * deg_per_rad;
        if (w[1] < 0) lon += 180;
    }
}

}  // namespace

void Prec_Apply(const Precession& s, double& lon, double& lat) {
    const Vector3 w = Prec_Turn(s, Prec_Vector(lon, lat));
    Prec_Angles(w, w[2] == 1 || w[2] == -1, lon, lat);
}

void Prec_Pole(const Precession& s, double& lon, double& lat) {
    const Vector3 v = Prec_Vector(0, 90);
    const Vector3 x = Lu_Solution(s.prec_from, v);
    const double z = s.prec_to[2][0] * x[0] + s.prec_to[2][1] * x[1] + s.prec_to[2][2] * x[2];
    Prec_Angles(Prec_Turn(s, v), z == 1 || z == -1, lon, lat);
}

// Prec_Apply's steps on vectors: the angles it reads, scaled by 1 + excess, turn e about z by excess * lon
// and move it by excess * lat; the angles it writes, each the arctangent of one of its branches (theta)
// plus a whole multiple of 90 degrees, come back through the exact degree as theta (1 - excess).
Vector3 Prec_Apply_Dir(const Precession& s, const Vector3& e) {
    const auto turn = [&s](const Vector3& v) -> Vector3 {
        return {s.turn[0][0] * v[0] + s.turn[0][1] * v[1] + s.turn[0][2] * v[2],
                s.turn[1][0] * v[0] + s.turn[1][1] * v[1] + s.turn[1][2] * v[2],
                s.turn[2][0] * v[0] + s.turn[2][1] * v[1] + s.turn[2][2] * v[2]};
    };
    // The reciprocals of the distances from the z axis serve both the quotients of the arctangents, which
    // are only multiplied by excess, and the nudges.
    const double rho_e = std::sqrt(e[0] * e[0] + e[1] * e[1]);
    const double inverse_e = rho_e > 0 ? 1 / rho_e : 0;
    const double lat_e = rho_e > 0 ? Short_Atan(e[2] * inverse_e) : (e[2] < 0 ? -pi / 2 : pi / 2);
    const Vector3 w =
        turn(Nudge(e, rho_e, inverse_e, excess * Short_Atan2_Positive(e[1], e[0]), excess * lat_e));
    if (w[2] == 1 || w[2] == -1 || (w[0] == 0 && w[1] == 0)) {  // Prec_Apply's pole: 360, +-90
        Vector3 pole;
        Dir_To_Vec(Deg_To_Rad(360), Deg_To_Rad(w[2] > 0 ? 90 : -90), pole);
        return pole;
    }
    // The written angles' nudge is read from e turned without its own nudge, which differs from w by
    // 1e-11 rad at most: the nudge moves by 1e-23 and need not wait for the first one.
    const Vector3 w0 = turn(e);
    const double rho0 = std::sqrt(w0[0] * w0[0] + w0[1] * w0[1]);
    const double inverse0 = rho0 > 0 ? 1 / rho0 : 0;
    const double d_lat =
        w0[2] >= 0.7 ? excess * Short_Atan(rho0 / w0[2]) : -excess * Short_Atan(w0[2] * inverse0);
    const double d_lon = std::fabs(w0[0]) > std::fabs(w0[1]) ? -excess * Short_Atan_Unit(w0[1] / w0[0])
                                                             : excess * Short_Atan_Unit(w0[0] / w0[1]);
    return Nudge(w, rho0, inverse0, d_lon, d_lat);
}
}  // namespace zorev::internal
