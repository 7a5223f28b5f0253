#include "coords/precession.h"

#include <cmath>

namespace {

constexpr double deg_per_rad = 57.295779513;  // the conversion used throughout the precession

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
    double c_zeta = std::cos(zeta), s_zeta = std::sin(zeta);
    double c_z = std::cos(z), s_z = std::sin(z);
    double c_theta = std::cos(theta), s_theta = std::sin(theta);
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
    return s;
}

void Prec_Apply(const Precession& s, double& lon, double& lat) {
    double lon_r = lon / deg_per_rad, lat_r = lat / deg_per_rad;
    double u[3] = {std::cos(lat_r) * std::cos(lon_r), std::cos(lat_r) * std::sin(lon_r), std::sin(lat_r)};
    double v[3], w[3];
    for (int j = 0; j < 3; ++j)
        v[j] = s.prec_from[0][j] * u[0] + s.prec_from[1][j] * u[1] + s.prec_from[2][j] * u[2];
    for (int i = 0; i < 3; ++i)
        w[i] = s.prec_to[i][0] * v[0] + s.prec_to[i][1] * v[1] + s.prec_to[i][2] * v[2];

    // On the z axis the longitude is undefined; it is given as 360 there. Besides the exact poles this also
    // covers w1 = w2 = 0 with |w3| just below 1, where the quotients below would be 0/0.
    if (w[2] == 1 || w[2] == -1 || (w[0] == 0 && w[1] == 0)) {
        lat = w[2] > 0 ? 90 : -90;
        lon = 360;
        return;
    }
    double rho = std::sqrt(w[0] * w[0] + w[1] * w[1]);
    if (w[2] >= 0.7) {
        lat = 90 - std::atan(rho / w[2]) * deg_per_rad;
    } else {
        lat = std::atan(w[2] / rho) * deg_per_rad;
    }
    if (std::fabs(w[0]) > std::fabs(w[1])) {
        lon = std::atan(w[1] / w[0]) * deg_per_rad;
        if (w[0] < 0) {
            lon += 180;
        } else if (w[1] < 0) {
            lon += 360;
        }
    } else {
        lon = 90 - std::atan(w[0] / w[1]) * deg_per_rad;
        if (w[1] < 0) lon += 180;
    }
}
