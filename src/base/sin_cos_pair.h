#pragma once
// The sines and cosines of two arguments at once: Sin_Cos (base/fast_trig.h) on the two lanes of one SSE2
// register pair, for the series' base arguments, which come two or more per series.
//
//   Sin_Cos_Pair(x0, x1, sin0, cos0, sin1, cos1)   the sines and cosines of x0 and x1
//
// Every value is Sin_Cos's, bit for bit: the two lanes run Sin_Cos's reduction and kernels operation for
// operation (each lane's additions and products round as the scalar ones do), and where Sin_Cos would take
// another path for either argument (beyond its fast range, infinite or NaN, or so near a multiple of pi/2
// that the reduction needs its further parts) both arguments go to Sin_Cos itself.
#include <cmath>

#include "base/fast_trig.h"

namespace zorev::internal {
namespace sin_cos_pair {

typedef double Pair __attribute__((vector_size(16)));

// Sin_Cos's constants in both lanes, together in memory. The compiler rebuilds a vector constant whose
// lanes are equal from a scalar load and a shuffle; read through a pointer that it cannot see through
// (Constants), each is an operand in memory of the instruction that uses it instead.
constexpr Pair Both(double x) { return Pair{x, x}; }
struct Pair_Constants {
    Pair two_over_pi, round_shift, pio2_1, pio2_1t;
    Pair s1, s2, s3, s4, s5, s6;
    Pair c1, c2, c3, c4, c5, c6;
    Pair half, one;
};
alignas(16) inline constexpr Pair_Constants pair_constants = {Both(fast_trig::two_over_pi),
                                                              Both(fast_trig::round_shift),
                                                              Both(fast_trig::pio2_1),
                                                              Both(fast_trig::pio2_1t),
                                                              Both(fast_trig::s1),
                                                              Both(fast_trig::s2),
                                                              Both(fast_trig::s3),
                                                              Both(fast_trig::s4),
                                                              Both(fast_trig::s5),
                                                              Both(fast_trig::s6),
                                                              Both(fast_trig::c1),
                                                              Both(fast_trig::c2),
                                                              Both(fast_trig::c3),
                                                              Both(fast_trig::c4),
                                                              Both(fast_trig::c5),
                                                              Both(fast_trig::c6),
                                                              Both(0.5),
                                                              Both(1.0)};

__attribute__((always_inline)) inline const Pair_Constants& Constants() {
    const Pair_Constants* k = &pair_constants;
    asm("" : "+r"(k));  // the same address, hidden from the optimiser
    return *k;
}

// The sine and cosine from the kernels' values sr, cr and the quadrant n (x = n pi/2 + the remainder):
// an odd quadrant exchanges them, quadrants 2 and 3 negate the sine, 1 and 2 the cosine.
inline void Quadrant(int n, double sr, double cr, double& s, double& c) {
    const double sine = (n & 1) ? cr : sr, cosine = (n & 1) ? sr : cr;
    s = (n & 2) ? -sine : sine;
    c = ((n + 1) & 2) ? -cosine : cosine;
}

}  // namespace sin_cos_pair

__attribute__((always_inline)) inline void Sin_Cos_Pair(double x0, double x1, double& sin0, double& cos0,
                                                        double& sin1, double& cos1) {
    using namespace sin_cos_pair;
    const double ax0 = std::fabs(x0), ax1 = std::fabs(x1);
    if (!(ax0 < fast_trig::fast_limit && ax1 < fast_trig::fast_limit)) {
        Sin_Cos(x0, sin0, cos0);
        Sin_Cos(x1, sin1, cos1);
        return;
    }
    const Pair_Constants& k = Constants();
    const Pair x = {x0, x1};
    const Pair fn = x * k.two_over_pi + k.round_shift - k.round_shift;
    const Pair r = x - fn * k.pio2_1;
    const Pair w = fn * k.pio2_1t;
    const Pair y0 = r - w;
    if (std::fabs(y0[0]) < ax0 * 0x1p-15 || std::fabs(y0[1]) < ax1 * 0x1p-15) {
        Sin_Cos(x0, sin0, cos0);
        Sin_Cos(x1, sin1, cos1);
        return;
    }
    const Pair y1 = (r - y0) - w;
    const Pair z = y0 * y0;
    // Kernel_Sin
    const Pair v = z * y0;
    const Pair rs = k.s2 + z * (k.s3 + z * (k.s4 + z * (k.s5 + z * k.s6)));
    const Pair sr = y0 - ((z * (k.half * y1 - v * rs) - y1) - v * k.s1);
    // Kernel_Cos
    const Pair zz = z * z;
    const Pair rc = z * (k.c1 + z * (k.c2 + z * k.c3)) + zz * zz * (k.c4 + z * (k.c5 + z * k.c6));
    const Pair hz = k.half * z;
    const Pair one_minus = k.one - hz;
    const Pair cr = one_minus + (((k.one - one_minus) - hz) + (z * rc - y0 * y1));
    Quadrant(static_cast<int>(fn[0]), sr[0], cr[0], sin0, cos0);
    Quadrant(static_cast<int>(fn[1]), sr[1], cr[1], sin1, cos1);
}
}  // namespace zorev::internal
