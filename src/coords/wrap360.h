#pragma once
// An angle reduced into [0, 360) degrees, without Bas_Int's work where one addition does it.
#include "coords/angles.h"

namespace zorev::internal {
// Bas_Int(x, 360), the same double: for x in (-360, 720) one addition or subtraction (exact from 0 up) or
// none, -0 becoming +0 as there; Bas_Int itself elsewhere (and its refusal of a NaN).
inline double Wrap_360(double x) {
    if (x >= 0 && x < 360) return x + 0.0;
    if (x < 0 && x > -360) return x + 360;
    if (x >= 360 && x < 720) return x - 360;
    return Bas_Int(x, 360);
}
}  // namespace zorev::internal
