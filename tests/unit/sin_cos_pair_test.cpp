// The paired sine and cosine against Sin_Cos, bit for bit, lane by lane: every argument of a table of hard
// cases (zeros, tiny and subnormal values, the neighbours of multiples of pi/2 that need the further parts
// of the reduction, the bounds of the quadrants and of the fast range, beyond it, infinities, NaN) paired
// with every other, in both lanes, and a dense sweep of pairs over growing ranges.
#include "base/sin_cos_pair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kernel_checks.h"

using namespace zorev::internal;

namespace {

// Sin_Cos_Pair(x0, x1) gives Sin_Cos(x0) and Sin_Cos(x1), NaN for NaN.
::testing::AssertionResult Pair_As_Single(double x0, double x1) {
    double s0, c0, s1, c1, e_s0, e_c0, e_s1, e_c1;
    Sin_Cos_Pair(x0, x1, s0, c0, s1, c1);
    Sin_Cos(x0, e_s0, e_c0);
    Sin_Cos(x1, e_s1, e_c1);
    using kernel_checks::Same_Value;
    if (Same_Value(s0, e_s0) && Same_Value(c0, e_c0) && Same_Value(s1, e_s1) && Same_Value(c1, e_c1))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << std::hexfloat << "at (" << x0 << ", " << x1 << "): (" << s0 << ", " << c0 << ", " << s1 << ", "
           << c1 << ") against (" << e_s0 << ", " << e_c0 << ", " << e_s1 << ", " << e_c1 << ")";
}

std::vector<double> Hard_Cases() {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> cases = {0.0,
                                 -0.0,
                                 std::numeric_limits<double>::denorm_min(),
                                 0x1p-1022,
                                 1e-300,
                                 -0x1p-28,
                                 0x1p-27,
                                 0.5,
                                 0.78539816339744828,
                                 0.78539816339744839,
                                 2.3561944901923448,
                                 3.9269908169872414,
                                 -1.0,
                                 3.0,
                                 1e5,
                                 229174.47169039503,
                                 413441.44719405076,
                                 826882.89438810153,
                                 1647099.3291652853,
                                 -1647099.3291652853,
                                 1647100.0,
                                 -2e6,
                                 1e22,
                                 std::numeric_limits<double>::max(),
                                 inf,
                                 -inf,
                                 std::numeric_limits<double>::quiet_NaN()};
    // n pi/2 and its neighbours: the second and third parts of the reduction.
    const long double half_pi = 1.570796326794896619231321691639751442L;
    for (long n : {1L, 2L, 3L, 4L, 7L, 100L, 4095L, 65537L, (1L << 20) - 1}) {
        const double x = static_cast<double>(n * half_pi);
        for (double near : {std::nextafter(x, 0.0), x, std::nextafter(x, inf)}) {
            cases.push_back(near);
            cases.push_back(-near);
        }
    }
    return cases;
}

TEST(Sin_Cos_Pair, HardCasesPairedWithEachOtherAsSinCos) {
    const std::vector<double> cases = Hard_Cases();
    for (double x0 : cases) {
        for (double x1 : cases) ASSERT_TRUE(Pair_As_Single(x0, x1));
    }
}

TEST(Sin_Cos_Pair, DenseSweepAsSinCos) {
    kernel_checks::Sweep sweep;
    for (double range : {0.7853981633974483, 6.283185307179586, 1e3, 1e5, 1647099.0}) {
        for (int i = 0; i < 100000; ++i)
            ASSERT_TRUE(Pair_As_Single(sweep.Uniform(range), sweep.Uniform(range)));
    }
}

}  // namespace
