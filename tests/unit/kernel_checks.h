#pragma once
// Shared by the tests of the paired kernels against their scalar routines: the comparison of two doubles
// bit for bit (any NaN matching any NaN) and the random arguments of their sweeps.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kernel_checks {

inline bool Same_Value(double a, double b) {
    std::uint64_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y || (std::isnan(a) && std::isnan(b));
}

// Uniform doubles in (-range, range) from a xorshift generator of fixed seed.
class Sweep {
  public:
    double Uniform(double range) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return (static_cast<double>(state_ >> 11) / 9007199254740992.0 * 2 - 1) * range;
    }

  private:
    std::uint64_t state_ = 0x9e3779b97f4a7c15u;
};

}  // namespace kernel_checks
