// The day's nutation and equation of the equinoxes (ERFA, IAU 2000B) and the light times for the series'
// places.
#include "sources/series_apparent.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "coords/angles.h"

namespace zorev::internal {
Apparent_Reduction Reduction_Of_Day(double jd_tt) {
    Apparent_Reduction r;
    double dpsi = 0.0, deps = 0.0, n[3][3];
    eraNut00b(jd_tt, 0.0, &dpsi, &deps);
    const double epsa = eraObl06(jd_tt, 0.0);
    eraNumat(epsa, dpsi, deps, n);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.mean_to_true[i][j] = n[i][j];
    r.equation_of_equinoxes_hours = Rad_To_Deg(dpsi * std::cos(epsa)) / 15;
    return r;
}

double Light_Days(double distance_au) {
    constexpr double light_time_days_per_au = ERFA_AULT / ERFA_DAYSEC;
    return distance_au * light_time_days_per_au;
}
}  // namespace zorev::internal
