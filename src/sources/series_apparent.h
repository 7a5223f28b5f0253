#pragma once
// What the series' places (geometric, on the mean equator and equinox of date) lack of the apparent place,
// for the searches that compare altitudes with the horizon: the nutation and the equation of the equinoxes
// of a day, and the light times of the bodies.
#include <array>

#include "base/bodies.h"
#include "base/vector3.h"

namespace zorev::internal {
// The reductions of a day. The nutation of the day's middle (IAU 2000B) serves the whole day: it changes by
// less than 0.2" in a day. The light time and the annual aberration of the Sun and the planets come together
// from the body's geometric place at the moment less its light time (the Earth's motion over that time is
// the aberration, to 0.01"); the Moon's place is used as the series give it (light_days 0).
struct Apparent_Reduction {
    Matrix3 mean_to_true{};                       // mean equator and equinox of date -> true equator of date
    double equation_of_equinoxes_hours = 0.0;     // apparent less mean sidereal time
    std::array<double, body_count> light_days{};  // by body number
};

// The nutation and the equation of the equinoxes at TT jd_tt (the light times left 0).
Apparent_Reduction Reduction_Of_Day(double jd_tt);

// The light time in days of a body distance_au away.
double Light_Days(double distance_au);
}  // namespace zorev::internal
