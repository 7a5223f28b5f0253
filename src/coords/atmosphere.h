#pragma once

namespace zorev::internal {
// Refraction and air mass for the horizontal place.

constexpr double horizon_limit_rad = -0.04;  // a body counts as above the horizon above this altitude

// Scale of the standard refraction for relative pressure pr, temperature ct (Celsius) and relative humidity
// rh (percent); formed once per observer.
double Refraction_Factor(double pr, double ct, double rh);
// Apparent altitude (degrees) for the true altitude h (degrees): the standard refraction times factor.
double Refraction(double h, double factor);
// The same with the cotangent of h given (read only above 6.5 degrees, where the refraction is a function of
// it), for a caller that has it from a direction's coordinates (the distance from the vertical over the
// height).
double Refraction(double h, double cot_h, double factor);
// Air mass for the apparent altitude h (degrees); 0 at and below the horizon.
double Air_Mass(double h);
// The air mass for an apparent altitude of sine s (0 at and below the horizon): Air_Mass(h) for s = sin h.
double Air_Mass_Of_Sine(double s);
}  // namespace zorev::internal
