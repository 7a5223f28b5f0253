#pragma once
// Three reals x, y, z (index 0..2) and a 3 x 3 matrix, element m[i][j] in row i, column j.
#include <array>

namespace zorev::internal {
using Vector3 = std::array<double, 3>;
using Matrix3 = std::array<std::array<double, 3>, 3>;
}  // namespace zorev::internal
