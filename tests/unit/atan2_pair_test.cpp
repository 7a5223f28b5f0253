// The paired angles against Atan2 and Atan2_One_Division, bit for bit, lane by lane, for each of the four
// pairings of the two routines: every point of a table of hard cases (the axes and zeros of either sign,
// subnormal, tiny and huge coordinates, infinities, NaN, the bounds of the reductions' branches and their
// neighbours, every quadrant) paired with every other in both lanes, and a dense sweep of random points.
#include "base/atan2_pair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "kernel_checks.h"

using namespace zorev::internal;

namespace {

struct Point {
    double y, x;
};

template <bool one_division>
double Single(const Point& p) {
    return one_division ? Atan2_One_Division(p.y, p.x) : Atan2(p.y, p.x);
}

template <bool d0, bool d1>
::testing::AssertionResult Pair_As_Single(const Point& p0, const Point& p1) {
    double z0, z1;
    Atan2_Pair<d0, d1>(p0.y, p0.x, p1.y, p1.x, z0, z1);
    const double e0 = Single<d0>(p0), e1 = Single<d1>(p1);
    if (kernel_checks::Same_Value(z0, e0) && kernel_checks::Same_Value(z1, e1))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << std::hexfloat << "one division " << d0 << d1 << " at (" << p0.y << ", " << p0.x << "), ("
           << p1.y << ", " << p1.x << "): " << z0 << ", " << z1 << " against " << e0 << ", " << e1;
}

std::vector<Point> Hard_Cases() {
    const double inf = std::numeric_limits<double>::infinity();
    const double coordinates[] = {0.0,
                                  std::numeric_limits<double>::denorm_min(),
                                  0x1p-1000,
                                  1e-300,
                                  0x1p-60,
                                  1e-9,
                                  0.3,
                                  1.0,
                                  2.5,
                                  1e9,
                                  0x1p60,
                                  1e300,
                                  std::numeric_limits<double>::max(),
                                  inf,
                                  std::numeric_limits<double>::quiet_NaN()};
    std::vector<Point> cases;
    for (double y : coordinates) {
        for (double x : coordinates) {
            for (double sy : {1.0, -1.0}) {
                for (double sx : {1.0, -1.0}) cases.push_back({sy * y, sx * x});
            }
        }
    }
    // The bounds of the branches of the reductions (|y| / |x| at 2^-27, 7/16, 11/16, 19/16, 39/16, 2^60) and
    // the neighbours of each quotient.
    for (double ratio : {0x1p-27, 0.4375, 0.6875, 1.1875, 2.4375, 0x1p60}) {
        for (double x : {1.0, 3.0, 1e-200}) {
            const double y = ratio * x;
            for (double near : {std::nextafter(y, 0.0), y, std::nextafter(y, inf)}) {
                cases.push_back({near, x});
                cases.push_back({-near, -x});
            }
        }
    }
    return cases;
}

template <bool d0, bool d1>
void Hard_Cases_Paired() {
    const std::vector<Point> cases = Hard_Cases();
    for (const Point& p0 : cases) {
        for (const Point& p1 : cases) ASSERT_TRUE((Pair_As_Single<d0, d1>(p0, p1)));
    }
}

TEST(Atan2_Pair, HardCasesPairedWithEachOtherAsTheScalarRoutines) {
    Hard_Cases_Paired<false, false>();
    Hard_Cases_Paired<false, true>();
    Hard_Cases_Paired<true, false>();
    Hard_Cases_Paired<true, true>();
}

TEST(Atan2_Pair, DenseSweepAsTheScalarRoutines) {
    kernel_checks::Sweep sweep;
    const auto uniform = [&sweep](double range) { return sweep.Uniform(range); };
    for (double range : {1e-3, 1.0, 1e6}) {
        for (int i = 0; i < 100000; ++i) {
            const Point p0{uniform(range), uniform(range)}, p1{uniform(1.0), uniform(range)};
            ASSERT_TRUE((Pair_As_Single<false, false>(p0, p1)));
            ASSERT_TRUE((Pair_As_Single<false, true>(p0, p1)));
            ASSERT_TRUE((Pair_As_Single<true, false>(p0, p1)));
            ASSERT_TRUE((Pair_As_Single<true, true>(p0, p1)));
        }
    }
}

}  // namespace
