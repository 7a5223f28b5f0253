#include "coords/wrap360.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/status.h"

using namespace zorev::internal;

namespace {

// Wrap_360 is Bas_Int(x, 360) to the bit, the sign of a zero included: on both sides of each of its bounds,
// for values whose one addition rounds (tiny negatives), and beyond its short range, where Bas_Int runs;
// a NaN is refused as Bas_Int refuses it.
TEST(Wrap360, SameDoubleAsBasInt) {
    const double cases[] = {0.0,
                            -0.0,
                            1e-300,
                            -1e-300,
                            1e-17,
                            -1e-17,
                            179.99999999999997,
                            359.999,
                            360.0,
                            -360.0,
                            -359.99,
                            719.999,
                            720.0,
                            -720.5,
                            1e6,
                            -1e6,
                            123.456,
                            -0.3,
                            540.25,
                            std::nextafter(360.0, 0.0),
                            std::nextafter(-360.0, 0.0),
                            std::nextafter(720.0, 0.0)};
    for (double x : cases) {
        const double want = Bas_Int(x, 360), got = Wrap_360(x);
        EXPECT_EQ(got, want) << x;
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << x;
    }
    EXPECT_THROW(Wrap_360(std::numeric_limits<double>::quiet_NaN()), Internal_Limit);
}

}  // namespace
