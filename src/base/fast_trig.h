#pragma once
// Sine and cosine together, arctangent and the arctangent of a quotient, inline, for the series and the
// coordinate turns that call them many times per moment (the C library's routines spend most of their time
// in their wrappers and in the paths for arguments of any size, which the program never gives).
//
//   Sin_Cos(x, s, c)  s = sin x, c = cos x, x in radians. |x| < 2^20 pi/2 (about 1.6e6 rad) is reduced here
//                     by pi/2 in up to three parts (Cody-Waite; the second and third only when the first
//                     leaves a remainder much smaller than x), so that the remainder keeps its accuracy near
//                     every multiple of pi/2 in that range; larger arguments, infinities and NaN go to
//                     std::sin and std::cos, with their results.
//   Atan(x)           arctan x in [-pi/2, pi/2]; +-0 kept, +-inf gives +-pi/2, NaN gives NaN.
//   Atan2(y, x)       the angle of (x, y) in [-pi, pi], with the C library's values at the zeros, the
//                     infinities and NaN: (+-0, +0) gives +-0, (+-0, -0) +-pi, (+-y, 0) +-pi/2,
//                     (+-inf, +inf) +-pi/4, (+-inf, -inf) +-3pi/4, (+-y, -inf) +-pi, (+-y, +inf) +-0.
//   Atan2_One_Division(y, x)   Atan2 with its two divisions in a row made one (see there); within the same
//                     bound, its last bit not always Atan2's.
//
// Accuracy (tests/unit/fast_trig_test.cpp measures it against the long double functions over a table of hard
// cases and a dense sweep, and fails above the bounds): sin and cos within 1 ulp over the fast range, Atan
// within 1 ulp, Atan2 within 2 ulp (its quotient y/x is rounded once before the arctangent). Measured over 8
// million arguments: sin 0.78 ulp, cos 0.78, Atan 0.85, Atan2 1.5; the reduction keeps the remainder to
// better than 2^-60 of itself, so that the neighbours of multiples of pi/2 come out within 0.5 ulp. The
// values differ from the C library's in the last bit for about 3% of the sines and cosines, 0.5% of the
// arctangents and 14% of the angles of a point.
//
// The polynomials and the reduction constants are those of the freely distributable fdlibm kernels (sine,
// cosine, arctangent and the reduction by pi/2), carrying the notice below; the code is this program's.
//
//   Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//   Developed at SunPro, a Sun Microsystems, Inc. business.
//   Permission to use, copy, modify, and distribute this software is freely granted, provided that this
//   notice is preserved.
#include <cmath>
#include <limits>

namespace zorev::internal {
namespace fast_trig {

// pi/2 in three parts of 33 bits each (p1, p2, p3) and the remainders after one and two of them (p1t, p2t,
// p3t): x - n pi/2 = x - n p1 - n p1t to about 85 bits, x - n p1 - n p2 - n p2t to about 118, and so on.
constexpr double two_over_pi = 6.36619772367581382433e-01;
constexpr double pio2_1 = 1.57079632673412561417e+00;
constexpr double pio2_1t = 6.07710050650619224932e-11;
constexpr double pio2_2 = 6.07710050630396597660e-11;
constexpr double pio2_2t = 2.02226624879595063154e-21;
constexpr double pio2_3 = 2.02226624871116645580e-21;
constexpr double pio2_3t = 8.47842766036889956997e-32;
// 1.5 * 2^52: adding and subtracting it rounds a double below 2^51 to the nearest integer.
constexpr double round_shift = 6755399441055744.0;
// Beyond this |x| (2^20 pi/2) the reduction's quotient no longer fits the parts of pi/2.
constexpr double fast_limit = 1647099.3291652855;

// sin(x + y) - x - y on |x + y| <= pi/4, y the tail of the remainder: x + x^3 (S1 + x^2 S2 + ...).
constexpr double s1 = -1.66666666666666324348e-01, s2 = 8.33333333332248946124e-03,
                 s3 = -1.98412698298579493134e-04, s4 = 2.75573137070700676789e-06,
                 s5 = -2.50507602534068634195e-08, s6 = 1.58969099521155010221e-10;
// cos(x + y) on |x + y| <= pi/4: 1 - x^2/2 + x^4 (C1 + x^2 C2 + ...).
constexpr double c1 = 4.16666666666666019037e-02, c2 = -1.38888888888741095749e-03,
                 c3 = 2.48015872894767294178e-05, c4 = -2.75573143513906633035e-07,
                 c5 = 2.08757232129817482790e-09, c6 = -1.13596475577881948265e-11;

// The sine of the remainder x + y (z = x^2).
inline double Kernel_Sin(double x, double y, double z) {
    const double v = z * x;
    const double r = s2 + z * (s3 + z * (s4 + z * (s5 + z * s6)));
    return x - ((z * (0.5 * y - v * r) - y) - v * s1);
}

// The cosine of the remainder x + y (z = x^2); 1 - z/2 is split so that its rounding error is kept.
inline double Kernel_Cos(double x, double y, double z) {
    const double w = z * z;
    const double r = z * (c1 + z * (c2 + z * c3)) + w * w * (c4 + z * (c5 + z * c6));
    const double hz = 0.5 * z;
    const double one_minus = 1.0 - hz;
    return one_minus + (((1.0 - one_minus) - hz) + (z * r - x * y));
}

// arctan of 0.5, 1, 1.5 and infinity, each as a head and a tail.
constexpr double atan_hi[4] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                               9.82793723247329054082e-01, 1.57079632679489655800e+00};
constexpr double atan_lo[4] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                               1.39033110312309984516e-17, 6.12323399573676603587e-17};
// arctan t = t - t^3 (A0 + t^2 A1 + ...) on |t| <= 7/16.
constexpr double a_t[11] = {
    3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
    -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
    6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
    -3.65315727442169155270e-02, 1.62858201153657823623e-02};

// pi as the kernels' head and tail (named apart from the program's pi of base/mathx.h, so that the
// two headers may be included in either order).
constexpr double pi_hi = 3.1415926535897931160e+00;
constexpr double pi_lo = 1.2246467991473531772e-16;  // pi - pi_hi
constexpr double pi_2 = 1.5707963267948965580e+00;
constexpr double pi_4 = 7.8539816339744827900e-01;
constexpr double pi_3_4 = 2.3561944901923448370e+00;

// t - t^3 (A0 + t^2 A1 + ...): the polynomial part of arctan t, its odd and even powers summed apart.
inline double Atan_Series(double t) {
    const double z = t * t, w = z * z;
    const double odd = z * (a_t[0] + w * (a_t[2] + w * (a_t[4] + w * (a_t[6] + w * (a_t[8] + w * a_t[10])))));
    const double even = w * (a_t[1] + w * (a_t[3] + w * (a_t[5] + w * (a_t[7] + w * a_t[9]))));
    return t * (odd + even);
}

}  // namespace fast_trig

// s = sin x, c = cos x (radians).
inline void Sin_Cos(double x, double& s, double& c) {
    using namespace fast_trig;
    const double ax = std::fabs(x);
    if (!(ax < fast_limit)) {  // large, infinite or NaN
        s = std::sin(x);
        c = std::cos(x);
        return;
    }
    // x = n pi/2 + (y0 + y1), |y0 + y1| <= pi/4 (a little more where n rounds up from a half).
    const double fn = x * two_over_pi + round_shift - round_shift;
    const int n = static_cast<int>(fn);
    double r = x - fn * pio2_1;  // exact: fn has at most 21 bits, pio2_1 33
    double w = fn * pio2_1t;
    double y0 = r - w;
    if (std::fabs(y0) < ax * 0x1p-15) {  // x near a multiple of pi/2: the next 33 bits of pi/2
        double t = r;
        w = fn * pio2_2;
        r = t - w;
        w = fn * pio2_2t - ((t - r) - w);
        y0 = r - w;
        if (std::fabs(y0) < ax * 0x1p-48) {  // nearer still: the last 33
            t = r;
            w = fn * pio2_3;
            r = t - w;
            w = fn * pio2_3t - ((t - r) - w);
            y0 = r - w;
        }
    }
    const double y1 = (r - y0) - w;
    const double z = y0 * y0;
    const double sr = Kernel_Sin(y0, y1, z), cr = Kernel_Cos(y0, y1, z);
    switch (n & 3) {
        case 0:
            s = sr;
            c = cr;
            break;
        case 1:
            s = cr;
            c = -sr;
            break;
        case 2:
            s = -sr;
            c = -cr;
            break;
        default:
            s = -cr;
            c = sr;
            break;
    }
}

// arctan x in radians, [-pi/2, pi/2].
inline double Atan(double x) {
    using namespace fast_trig;
    double ax = std::fabs(x);
    if (!(ax < 0x1p66)) {  // arctan is pi/2 to the last bit beyond 2^66; NaN stays NaN
        if (std::isnan(x)) return x + x;
        return std::copysign(atan_hi[3] + atan_lo[3], x);
    }
    if (ax < 0.4375) {
        if (ax < 0x1p-27) return x;  // x^3/3 below half an ulp of x
        return x - Atan_Series(x);
    }
    // arctan |x| = arctan c + arctan t with c = 0.5, 1, 1.5 or infinity and |t| <= 7/16.
    int k;
    if (ax < 1.1875) {
        if (ax < 0.6875) {
            k = 0;
            ax = (2.0 * ax - 1.0) / (2.0 + ax);
        } else {
            k = 1;
            ax = (ax - 1.0) / (ax + 1.0);
        }
    } else if (ax < 2.4375) {
        k = 2;
        ax = (ax - 1.5) / (1.0 + 1.5 * ax);
    } else {
        k = 3;
        ax = -1.0 / ax;
    }
    const double z = atan_hi[k] - ((Atan_Series(ax) - atan_lo[k]) - ax);
    return x < 0 ? -z : z;
}

// The angle of the point (x, y) from the positive x axis in radians, [-pi, pi], as atan2(y, x).
inline double Atan2(double y, double x) {
    using namespace fast_trig;
    const double ax = std::fabs(x), ay = std::fabs(y);
    const bool west = std::signbit(x), south = std::signbit(y);
    constexpr double largest = std::numeric_limits<double>::max();
    if (ax > 0 && ay > 0 && ax <= largest && ay <= largest) {
        const double q = ay / ax;
        double z;
        if (q > 0x1p60) {
            z = pi_2;  // the x part is lost in the last bit of pi/2 on either side
        } else {
            z = Atan(q);
            if (west) z = pi_hi - (z - pi_lo);
        }
        return south ? -z : z;
    }
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (ay == 0) {
        if (!west) return y;            // +-0 toward +0, a positive x or +inf
        return south ? -pi_hi : pi_hi;  // toward -0, a negative x or -inf
    }
    if (ax == 0) return south ? -pi_2 : pi_2;
    if (std::isinf(x)) {
        if (std::isinf(y)) return south ? (west ? -pi_3_4 : -pi_4) : (west ? pi_3_4 : pi_4);
        if (west) return south ? -pi_hi : pi_hi;
        return south ? -0.0 : 0.0;
    }
    return south ? -pi_2 : pi_2;  // y infinite, x finite
}

// The angle of (x, y) as Atan2, with one division where Atan2 has two in a row (y / x, then Atan's
// reduction of the quotient): the reduction's quotient is formed from y and x themselves, (2|y| - |x|) /
// (2|x| + |y|) and so on, which rounds once fewer (within 2 ulp as well; the last bit differs from Atan2's
// for some points). For the rows' angles that only their own fields read, where the second division would
// wait for the first. Points on the axes, infinite, NaN or beyond 2^+-1000 go to Atan2.
inline double Atan2_One_Division(double y, double x) {
    using namespace fast_trig;
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (!(ax > 0x1p-1000 && ay > 0x1p-1000 && ax < 0x1p1000 && ay < 0x1p1000)) return Atan2(y, x);
    const bool west = std::signbit(x), south = std::signbit(y);
    double z;
    if (ay > ax * 0x1p60) {
        z = pi_2;
    } else {
        if (ay < ax * 0.4375) {
            const double t = ay / ax;
            z = ay < ax * 0x1p-27 ? t : t - Atan_Series(t);
        } else {
            int k;
            double t;
            if (ay < ax * 1.1875) {
                if (ay < ax * 0.6875) {
                    k = 0;
                    t = (2.0 * ay - ax) / (2.0 * ax + ay);
                } else {
                    k = 1;
                    t = (ay - ax) / (ay + ax);
                }
            } else if (ay < ax * 2.4375) {
                k = 2;
                t = (ay - 1.5 * ax) / (ax + 1.5 * ay);
            } else {
                k = 3;
                t = -ax / ay;
            }
            z = atan_hi[k] - ((Atan_Series(t) - atan_lo[k]) - t);
        }
        if (west) z = pi_hi - (z - pi_lo);
    }
    return south ? -z : z;
}
}  // namespace zorev::internal
