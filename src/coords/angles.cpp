#include "coords/angles.h"

#include <cmath>
#include <cstdint>

#include "base/bodies.h"
#include "base/fast_trig.h"
#include "base/mathx.h"
#include "base/sin_cos_pair.h"
#include "base/status.h"

namespace zorev::internal {
void Bas_Int_Limit(double x) { throw Internal_Limit{x}; }

void Polar_To_Rect(double r, double phi, double& x, double& y) {
    double s, c;
    Sin_Cos(phi, s, c);
    x = r * c;
    y = r * s;
}

void Polar_To_Rect_Deg(double r, double phi, double& x, double& y) {
    Polar_To_Rect(r, Deg_To_Rad(phi), x, y);
}

void Rect_To_Sph(double x, double y, double z, double& r, double& lon, double& lat) {
    if (x == 0) {
        lon = y >= 0 ? pi / 2 : -pi / 2;
    } else {
        lon = Atan(y / x);
        if (x < 0) {
            lon += pi;
        } else if (y < 0) {
            lon += 2 * pi;
        }
    }
    double rho2 = x * x + y * y;
    if (rho2 == 0) {
        lat = z >= 0 ? pi / 2 : -pi / 2;
    } else {
        lat = Atan(z / std::sqrt(rho2));
    }
    r = std::sqrt(rho2 + z * z);
}

void Rect_To_Sph_Deg(double x, double y, double z, double& r, double& lon, double& lat) {
    Rect_To_Sph(x, y, z, r, lon, lat);
    lon = Rad_To_Deg(lon);
    lat = Rad_To_Deg(lat);
}

// The two angles' sines and cosines of Sph_To_Rect and Dir_To_Vec in one pair (Sin_Cos's values).
void Sph_To_Rect(double r, double lon, double lat, double& x, double& y, double& z) {
    double s_lon, c_lon, s_lat, c_lat;
    Sin_Cos_Pair(lon, lat, s_lon, c_lon, s_lat, c_lat);
    x = r * c_lon * c_lat;
    y = r * s_lon * c_lat;
    z = r * s_lat;
}

void Sph_To_Rect_Deg(double r, double lon, double lat, double& x, double& y, double& z) {
    Sph_To_Rect(r, Deg_To_Rad(lon), Deg_To_Rad(lat), x, y, z);
}

void Dir_To_Vec(double lon, double lat, Vector3& v) {
    double s_lon, c_lon, s_lat, c_lat;
    Sin_Cos_Pair(lon, lat, s_lon, c_lon, s_lat, c_lat);
    v = {c_lat * c_lon, c_lat * s_lon, s_lat};
}

void Vec_To_Dir(const Vector3& v, double& lon, double& lat) {
    double r;
    Rect_To_Sph(v[0], v[1], v[2], r, lon, lat);
}

void Rot_Matrix(Matrix3& m, int axis, double theta) {
    double s, c;
    Sin_Cos(theta, s, c);
    m = Matrix3{};
    int k = axis - 1;
    int a = axis % 3;        // the next axis, 0-based
    int b = (axis + 1) % 3;  // the one after it
    m[k][k] = 1;
    m[a][a] = c;
    m[a][b] = s;
    m[b][a] = -s;
    m[b][b] = c;
}

void Mat_Vec(const Matrix3& m, Vector3& v) {
    Vector3 w;
    for (int i = 0; i < 3; ++i) w[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    v = w;
}

void Rotate_X(double theta, double& lon, double& lat) {
    Vector3 v;
    Matrix3 m;
    Dir_To_Vec(lon, lat, v);
    Rot_Matrix(m, 1, theta);
    Mat_Vec(m, v);
    Vec_To_Dir(v, lon, lat);
}

void Rotate_West(double theta, double& a, double& b) {
    Matrix3 west_matrix;
    Vector3 v;
    Rot_Matrix(west_matrix, 2, theta);
    Dir_To_Vec(-a, b, v);
    Mat_Vec(west_matrix, v);
    double a1, b1;
    Vec_To_Dir(v, a1, b1);
    a = 2 * pi - a1;
    b = b1;
}

double Obliquity(double jd) {
    double t = (jd - j2000_jd) / 36525;
    return ((5.39e-7 * t - 1.64e-6) * t - 0.0130042) * t + 23.4392911;
}

void Ecl_To_Equ(double obliquity, double lambda, double beta, double& alpha, double& delta) {
    Vector3 v;
    Matrix3 m;
    Dir_To_Vec(Deg_To_Rad(lambda), Deg_To_Rad(beta), v);
    Rot_Matrix(m, 1, -obliquity);
    Mat_Vec(m, v);
    Vec_To_Dir(v, alpha, delta);
    alpha = Rad_To_Deg(alpha);
    delta = Rad_To_Deg(delta);
}

double Ang_Dist(double lon1, double lat1, double lon2, double lat2) {
    double a = Deg_To_Rad(lon2 - lon1), b = Deg_To_Rad(lat2);
    Rotate_West(Deg_To_Rad(90 - lat1), a, b);
    return 90 - Rad_To_Deg(b);
}

void Pos_Angle(double lon_c, double lat_c, double lon_a, double lat_a, double lon_b, double lat_b, double& pa,
               double& dist) {
    double a_b = Deg_To_Rad(lon_c - lon_b), b_b = Deg_To_Rad(lat_b);
    Rotate_West(Deg_To_Rad(90 - lat_c), a_b, b_b);
    double a_a = Deg_To_Rad(lon_c - lon_a), b_a = Deg_To_Rad(lat_a);
    Rotate_West(Deg_To_Rad(90 - lat_c), a_a, b_a);
    pa = Bas_Int(Rad_To_Deg(a_b - a_a), 360);
    dist = 90 - Rad_To_Deg(b_b);
}

void Great_Circle_Pole(double lon1, double lat1, double lon2, double lat2, double& lon_p, double& lat_p) {
    Vector3 u, w, c;
    Dir_To_Vec(lon1, lat1, u);
    Dir_To_Vec(lon2, lat2, w);
    Cross(u, w, c);
    Vec_To_Dir(c, lon_p, lat_p);
}
}  // namespace zorev::internal
