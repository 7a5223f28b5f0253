#pragma once
// The angles of two points at once: Atan2 or Atan2_One_Division (base/fast_trig.h) of each, with the
// arctangent series of the two on the two lanes of one SSE2 register pair, for the rows' pairs of angles
// (altitude and azimuth, position angle and tilt of a pole, phase angle and longitude).
//
//   Atan2_Pair<one_division_0, one_division_1>(y0, x0, y1, x1, z0, z1)
//       z0 = Atan2(y0, x0), or Atan2_One_Division(y0, x0) with one_division_0; z1 likewise
//
// Every value is the scalar routine's, bit for bit: each point is reduced as the scalar routine reduces it
// (the same quotients), the two lanes run its series operation for operation (each lane's additions and
// products round as the scalar ones do), and each angle is formed from its lane as the scalar routine
// forms it; a point that the scalar routine takes another way (on an axis, infinite, NaN, or beyond the
// range of its reduction) sends both points to the scalar routines.
#include <cmath>
#include <limits>

#include "base/fast_trig.h"

namespace zorev::internal {
namespace atan2_pair {

typedef double Pair __attribute__((vector_size(16)));

// The series' coefficients in both lanes, read from memory as sin_cos_pair.h reads its constants.
struct Pair_Coefficients {
    Pair a[11];
};
constexpr Pair Both(double x) { return Pair{x, x}; }
alignas(16) inline constexpr Pair_Coefficients coefficients = {
    {Both(fast_trig::a_t[0]), Both(fast_trig::a_t[1]), Both(fast_trig::a_t[2]), Both(fast_trig::a_t[3]),
     Both(fast_trig::a_t[4]), Both(fast_trig::a_t[5]), Both(fast_trig::a_t[6]), Both(fast_trig::a_t[7]),
     Both(fast_trig::a_t[8]), Both(fast_trig::a_t[9]), Both(fast_trig::a_t[10])}};

__attribute__((always_inline)) inline const Pair_Coefficients& Coefficients() {
    const Pair_Coefficients* k = &coefficients;
    asm("" : "+r"(k));  // the same address, hidden from the optimiser
    return *k;
}

// How a point's angle in (0, pi/2] is formed from the series' argument t and value s: t itself, t - s,
// atan_hi[k] - ((s - atan_lo[k]) - t), or pi/2 (the x part lost in its last bit).
enum class Form : unsigned char { Argument, Small, Reduced, Right };

struct Lane {
    double t = 0.0;
    int k = 0;
    Form form = Form::Argument;
    bool west = false, south = false;
};

// The scalar routine's reduction of (x, y); false where it takes another way.
template <bool one_division>
__attribute__((always_inline)) inline bool Reduce(double y, double x, Lane& lane) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    lane.west = std::signbit(x);
    lane.south = std::signbit(y);
    if constexpr (one_division) {
        if (!(ax > 0x1p-1000 && ay > 0x1p-1000 && ax < 0x1p1000 && ay < 0x1p1000)) return false;
        if (ay > ax * 0x1p60) {
            lane.form = Form::Right;
        } else if (ay < ax * 0.4375) {
            lane.t = ay / ax;
            lane.form = ay < ax * 0x1p-27 ? Form::Argument : Form::Small;
        } else {
            lane.form = Form::Reduced;
            if (ay < ax * 1.1875) {
                if (ay < ax * 0.6875) {
                    lane.k = 0;
                    lane.t = (2.0 * ay - ax) / (2.0 * ax + ay);
                } else {
                    lane.k = 1;
                    lane.t = (ay - ax) / (ay + ax);
                }
            } else if (ay < ax * 2.4375) {
                lane.k = 2;
                lane.t = (ay - 1.5 * ax) / (ax + 1.5 * ay);
            } else {
                lane.k = 3;
                lane.t = -ax / ay;
            }
        }
    } else {
        constexpr double largest = std::numeric_limits<double>::max();
        if (!(ax > 0 && ay > 0 && ax <= largest && ay <= largest)) return false;
        const double q = ay / ax;  // Atan's argument, positive and finite
        if (q > 0x1p60) {
            lane.form = Form::Right;
        } else if (q < 0.4375) {
            lane.t = q;
            lane.form = q < 0x1p-27 ? Form::Argument : Form::Small;
        } else {
            lane.form = Form::Reduced;
            if (q < 1.1875) {
                if (q < 0.6875) {
                    lane.k = 0;
                    lane.t = (2.0 * q - 1.0) / (2.0 + q);
                } else {
                    lane.k = 1;
                    lane.t = (q - 1.0) / (q + 1.0);
                }
            } else if (q < 2.4375) {
                lane.k = 2;
                lane.t = (q - 1.5) / (1.0 + 1.5 * q);
            } else {
                lane.k = 3;
                lane.t = -1.0 / q;
            }
        }
    }
    return true;
}

// The angle of a lane from the series' value s at its argument.
__attribute__((always_inline)) inline double Angle(const Lane& lane, double s) {
    using namespace fast_trig;
    double z;
    switch (lane.form) {
        case Form::Argument:
            z = lane.t;
            break;
        case Form::Small:
            z = lane.t - s;
            break;
        case Form::Reduced:
            z = atan_hi[lane.k] - ((s - atan_lo[lane.k]) - lane.t);
            break;
        default:
            return lane.south ? -pi_2 : pi_2;
    }
    if (lane.west) z = pi_hi - (z - pi_lo);
    return lane.south ? -z : z;
}

template <bool one_division>
inline double Scalar(double y, double x) {
    return one_division ? Atan2_One_Division(y, x) : Atan2(y, x);
}

}  // namespace atan2_pair

template <bool one_division_0, bool one_division_1>
__attribute__((always_inline)) inline void Atan2_Pair(double y0, double x0, double y1, double x1, double& z0,
                                                      double& z1) {
    using namespace atan2_pair;
    Lane l0, l1;
    if (!Reduce<one_division_0>(y0, x0, l0) || !Reduce<one_division_1>(y1, x1, l1)) {
        z0 = Scalar<one_division_0>(y0, x0);
        z1 = Scalar<one_division_1>(y1, x1);
        return;
    }
    // Atan_Series on both lanes: t (odd + even), the odd and even powers summed apart.
    const Pair_Coefficients& c = Coefficients();
    const Pair t = {l0.t, l1.t};
    const Pair z = t * t, w = z * z;
    const Pair odd = z * (c.a[0] + w * (c.a[2] + w * (c.a[4] + w * (c.a[6] + w * (c.a[8] + w * c.a[10])))));
    const Pair even = w * (c.a[1] + w * (c.a[3] + w * (c.a[5] + w * (c.a[7] + w * c.a[9]))));
    const Pair s = t * (odd + even);
    z0 = Angle(l0, s[0]);
    z1 = Angle(l1, s[1]);
}
}  // namespace zorev::internal
