#pragma once
// Truncation helpers with the program's definitions: Trunc rounds toward zero, Frac keeps the sign of its
// argument (x = Trunc(x) + Frac(x)), and Int_Div / Int_Mod divide toward zero, the remainder taking the sign
// of the dividend. Conversions to integers saturate instead of overflowing; NaN becomes 0.
#include <cmath>
#include <cstdint>
#include <limits>

namespace zorev::internal {
constexpr double pi = 3.141592653589793;

// ln 10, computed once at start-up, for the magnitude formulas (10^x as exp(x ln 10), log10 x as ln x / ln
// 10).
inline const double ln10 = std::log(10.0);

inline double Trunc(double x) { return std::trunc(x); }
inline double Frac(double x) { return x - std::trunc(x); }

// Trunc(x) as a 64-bit integer, saturated to +-2^62 (far beyond every value the program prints).
inline std::int64_t Trunc_Int(double x) {
    constexpr double limit = 4611686018427387904.0;  // 2^62
    if (std::isnan(x)) return 0;
    if (x >= limit) return static_cast<std::int64_t>(limit);
    if (x <= -limit) return -static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(x);
}

// Trunc(x) as a 32-bit integer, saturated to its range.
inline int Trunc_Int32(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return 2147483647;
    if (x <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(x);
}

inline std::int64_t Int_Div(std::int64_t a, std::int64_t b) { return a / b; }  // toward zero
inline std::int64_t Int_Mod(std::int64_t a, std::int64_t b) { return a % b; }  // sign of a
}  // namespace zorev::internal
