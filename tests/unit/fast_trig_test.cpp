// The program's own sine, cosine and arctangents against the long double functions of the C library (64-bit
// mantissa, so their error is a few thousandths of a double's unit in the last place): a table of hard cases
// (zeros, tiny and subnormal arguments, the neighbours of multiples of pi/2, the bounds of the fast range and
// of the arctangent's intervals, infinities, NaN, every quadrant and axis) and a dense sweep over each
// range, each measuring the largest error in units in the last place against the bound of base/fast_trig.h.
// base/mathx.h first: its pi and the kernels' constants must not collide whatever the order of the headers.
#include "base/mathx.h"
// (kept apart from the block below so that the order stays)
#include "base/fast_trig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace zorev::internal;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallest = std::numeric_limits<double>::denorm_min();

// The error of got in units in the last place at the reference value: the spacing of the doubles between
// which the reference lies (that of the subnormals below 2^-1022).
double Ulp_Error(double got, long double ref) {
    const int exponent = ref == 0 ? -1022 : std::max(std::ilogb(ref), -1022);
    const long double ulp = std::ldexp(1.0L, exponent - 52);
    return static_cast<double>(std::fabs(static_cast<long double>(got) - ref) / ulp);
}

bool Same_Bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The largest error seen, and where (y, x for the arctangent of a quotient).
struct Worst {
    double ulp = 0, x = 0, y = 0;
    bool pair = false;
    void See(double error, double at_x) {
        if (error > ulp) *this = {error, at_x, 0, false};
    }
    void See(double error, double at_y, double at_x) {
        if (error > ulp) *this = {error, at_x, at_y, true};
    }
};

// Deterministic uniform doubles in [lo, hi) (xorshift64*).
struct Sampler {
    std::uint64_t state;
    double Unit() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return static_cast<double>((state * 2685821657736338717u) >> 11) * 0x1p-53;
    }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // A magnitude spread evenly in its logarithm over [2^lo, 2^hi), with a random sign.
    double Log_Uniform(double lo, double hi) {
        double m = std::exp2(Uniform(lo, hi));
        return Unit() < 0.5 ? -m : m;
    }
};

constexpr double sin_cos_bound = 1.0;  // ulp, over the fast range
constexpr double atan_bound = 1.0;
constexpr double atan2_bound = 2.0;

void Check_Sin_Cos(double x, Worst& sin_worst, Worst& cos_worst) {
    double s, c;
    Sin_Cos(x, s, c);
    const long double lx = x;
    sin_worst.See(Ulp_Error(s, std::sin(lx)), x);
    cos_worst.See(Ulp_Error(c, std::cos(lx)), x);
}

std::string Where(const char* what, const Worst& w) {
    char text[120];
    if (w.pair) {
        std::snprintf(text, sizeof text, "%s: largest error %.3f ulp at %.17g, %.17g", what, w.ulp, w.y, w.x);
    } else {
        std::snprintf(text, sizeof text, "%s: largest error %.3f ulp at %.17g", what, w.ulp, w.x);
    }
    return text;
}

// Values the C library gives exactly and this kernel must give bit for bit: signed zeros, arguments whose
// sine is the argument and cosine 1, those beyond the fast range (handed over), infinities and NaN.
TEST(FastTrig, SinCosKeepTheExactCasesOfTheLibrary) {
    const double cases[] = {0.0,       -0.0,    smallest, -smallest, 1e-300, -1e-300,
                            0x1p-1022, 1e-9,    -0x1p-28, 1647100.0, -2e6,   1e22,
                            -1e300,    largest, -largest, inf,       -inf,   nan_value};
    for (double x : cases) {
        double s, c;
        Sin_Cos(x, s, c);
        const double ls = std::sin(x), lc = std::cos(x);
        if (std::isnan(ls)) {
            EXPECT_TRUE(std::isnan(s)) << x;
            EXPECT_TRUE(std::isnan(c)) << x;
        } else {
            EXPECT_TRUE(Same_Bits(s, ls)) << x << ": " << s << " against " << ls;
            EXPECT_TRUE(Same_Bits(c, lc)) << x << ": " << c << " against " << lc;
        }
    }
}

// The neighbours of n pi/2 lose most of their bits in the reduction; the parts of pi/2 must keep them. Every
// n up to 4096 and a spread of n up to 2^20, both signs, the nearest double and one unit on either side; the
// nearest approaches to a multiple of pi/2 in the fast range (found by a scan of every n: remainders of about
// 2^-70 of the argument, which need the third part of pi/2); the bounds of the quarter periods and of the
// fast range.
TEST(FastTrig, SinCosNearMultiplesOfHalfPi) {
    const long double half_pi = 1.570796326794896619231321691639751442L;
    std::vector<long> multiples;
    for (long n = 1; n <= 4096; ++n) multiples.push_back(n);
    for (long n = 4097; n < (1L << 20); n += 997) multiples.push_back(n);
    multiples.push_back((1L << 20) - 1);
    Worst sin_worst, cos_worst;
    for (long n : multiples) {
        const double x = static_cast<double>(n * half_pi);
        for (double near : {std::nextafter(x, 0.0), x, std::nextafter(x, inf)}) {
            Check_Sin_Cos(near, sin_worst, cos_worst);
            Check_Sin_Cos(-near, sin_worst, cos_worst);
        }
    }
    const double bounds[] = {413441.44719405076,
                             826882.89438810153,
                             229174.47169039503,
                             0.78539816339744828,
                             0.78539816339744839,
                             2.3561944901923448,
                             3.9269908169872414,
                             1e5,
                             1647099.3291652853,
                             -1647099.3291652853,
                             0x1p-27,
                             0.5,
                             1.0,
                             3.0};
    for (double x : bounds) Check_Sin_Cos(x, sin_worst, cos_worst);
    EXPECT_LE(sin_worst.ulp, sin_cos_bound) << Where("sin", sin_worst);
    EXPECT_LE(cos_worst.ulp, sin_cos_bound) << Where("cos", cos_worst);
    std::printf("near multiples of pi/2: %s\n                        %s\n", Where("sin", sin_worst).c_str(),
                Where("cos", cos_worst).c_str());
}

// Uniform arguments over growing ranges up to the end of the fast range: every quadrant, both signs.
TEST(FastTrig, SinCosDenseSweep) {
    Sampler sampler{0x9e3779b97f4a7c15u};
    Worst sin_worst, cos_worst;
    for (double range : {0.7853981633974483, 6.283185307179586, 1e3, 1e5, 1647099.0}) {
        for (int i = 0; i < 200000; ++i) Check_Sin_Cos(sampler.Uniform(-range, range), sin_worst, cos_worst);
    }
    EXPECT_LE(sin_worst.ulp, sin_cos_bound) << Where("sin", sin_worst);
    EXPECT_LE(cos_worst.ulp, sin_cos_bound) << Where("cos", cos_worst);
    std::printf("sweep: %s\n       %s\n", Where("sin", sin_worst).c_str(), Where("cos", cos_worst).c_str());
}

// The arctangent: signed zeros, tiny and subnormal arguments, both sides of the bounds of its intervals
// (7/16, 11/16, 19/16, 39/16, 2^66), the largest doubles, infinities (pi/2 as the library gives it) and NaN,
// then a sweep of magnitudes from 2^-30 to 2^70.
TEST(FastTrig, AtanHardCasesAndSweep) {
    for (double x :
         {0.0, -0.0, smallest, -smallest, 1e-300, 0x1p-28, -0x1p-28, largest, -largest, inf, -inf}) {
        EXPECT_TRUE(Same_Bits(Atan(x), std::atan(x))) << x << ": " << Atan(x) << " against " << std::atan(x);
    }
    EXPECT_TRUE(std::isnan(Atan(nan_value)));
    Worst worst;
    for (double bound : {0x1p-27, 0.4375, 0.6875, 1.0, 1.1875, 1.5, 2.4375, 0x1p66}) {
        for (double x : {std::nextafter(bound, 0.0), bound, std::nextafter(bound, inf)}) {
            for (double signed_x : {x, -x})
                worst.See(Ulp_Error(Atan(signed_x), std::atan(static_cast<long double>(signed_x))), signed_x);
        }
    }
    Sampler sampler{0x2545f4914f6cdd1du};
    for (int i = 0; i < 600000; ++i) {
        const double x = sampler.Log_Uniform(-30, 70);
        worst.See(Ulp_Error(Atan(x), std::atan(static_cast<long double>(x))), x);
    }
    EXPECT_LE(worst.ulp, atan_bound) << Where("atan", worst);
    std::printf("%s\n", Where("atan", worst).c_str());
}

// The two forms of the angle of a point: Atan2 and Atan2_One_Division, to the same bounds.
struct Atan2_Form {
    const char* name;
    double (*angle)(double, double);
};
const Atan2_Form atan2_forms[] = {{"atan2", Atan2}, {"atan2 (one division)", Atan2_One_Division}};

// The angle of a point on an axis, at infinity, at a zero or so near an axis that the angle is that of the
// axis to the last bit (one coordinate beyond 2^60 times the other): the library's values bit for bit
// (signed zeros, +-pi, +-pi/2, +-pi/4, +-3pi/4, a tiny quotient); a NaN in either place gives NaN; every
// other pair within the bound, the pairs of the smallest and largest magnitudes in every quadrant included.
TEST(FastTrig, Atan2AxesZerosInfinitiesAndNaN) {
    const double values[] = {0.0, -0.0, smallest, -smallest, 0x1p-1022, 1e-30,    -1e-30, 1.0,  -1.0,
                             3.5, -3.5, 1e300,    -1e300,    largest,   -largest, inf,    -inf, nan_value};
    for (const Atan2_Form& form : atan2_forms) {
        Worst worst;
        for (double y : values) {
            for (double x : values) {
                const double got = form.angle(y, x), lib = std::atan2(y, x);
                if (std::isnan(x) || std::isnan(y)) {
                    EXPECT_TRUE(std::isnan(got)) << form.name << " " << y << ", " << x;
                } else if (x == 0 || y == 0 || std::isinf(x) || std::isinf(y) ||
                           std::fabs(y) > 0x1p60 * std::fabs(x) || std::fabs(x) > 0x1p60 * std::fabs(y)) {
                    EXPECT_TRUE(Same_Bits(got, lib))
                        << form.name << " " << y << ", " << x << ": " << got << " against " << lib;
                } else {
                    worst.See(
                        Ulp_Error(got, std::atan2(static_cast<long double>(y), static_cast<long double>(x))),
                        y, x);
                }
            }
        }
        EXPECT_LE(worst.ulp, atan2_bound) << Where(form.name, worst);
    }
}

// Pairs of magnitudes spread from 2^-40 to 2^40 with random signs (every quadrant), their ratio from 2^-80 to
// 2^80, the diagonals y = +-x, and the bounds of the arctangent's intervals (7/16, 11/16, 19/16, 39/16 as
// the ratio |y / x|, where the one-division form picks its interval by a product).
TEST(FastTrig, Atan2DenseSweep) {
    for (const Atan2_Form& form : atan2_forms) {
        Sampler sampler{0x853c49e6748fea9bu};
        Worst worst;
        const auto see = [&](double y, double x) {
            worst.See(Ulp_Error(form.angle(y, x),
                                std::atan2(static_cast<long double>(y), static_cast<long double>(x))),
                      y, x);
        };
        for (int i = 0; i < 600000; ++i) see(sampler.Log_Uniform(-40, 40), sampler.Log_Uniform(-40, 40));
        for (int i = 0; i < 10000; ++i) {
            const double x = sampler.Log_Uniform(-40, 40);
            see(i % 2 == 0 ? x : -x, x);
        }
        // (Atan2 picks the interval from the quotient itself.)
        if (form.angle == Atan2) {
            EXPECT_LE(worst.ulp, atan2_bound) << Where(form.name, worst);
            std::printf("%s\n", Where(form.name, worst).c_str());
            continue;
        }
        for (double bound : {0.4375, 0.6875, 1.1875, 2.4375}) {
            for (int i = 0; i < 10000; ++i) {
                const double x = sampler.Log_Uniform(-40, 40);
                double y = x * bound;
                for (int step = 0; step < 4; ++step) y = std::nextafter(y, i % 2 == 0 ? 0.0 : 2 * y);
                see(y, x);
                see(x * bound, -x);
            }
        }
        EXPECT_LE(worst.ulp, atan2_bound) << Where(form.name, worst);
    }
}

}  // namespace
