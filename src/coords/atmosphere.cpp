#include "coords/atmosphere.h"

#include <cmath>

#include "base/fast_trig.h"
#include "coords/angles.h"

namespace zorev::internal {
namespace {

// Standard refraction in degrees for the true altitude h (degrees) of cotangent cot_h: the cotangent form
// above 6.5 degrees, a quartic in h down to -2 degrees (exclusive), none below. The two forms do not join
// continuously at 6.5.
double Standard_Refraction(double h, double cot_h) {
    if (h > 6.5) return (60.236 - 0.07 * cot_h * cot_h) * cot_h / 3600;
    if (h > -2) {
        double h2 = h * h;
        return (505.28 - 152.78 * h + 29.775 * h2 - 3.3643 * h2 * h + 0.16082 * h2 * h2) / 1000;
    }
    return 0;
}

}  // namespace

// Through the water-vapour pressure e (hPa).
double Refraction_Factor(double pr, double ct, double rh) {
    double ct2 = ct * ct;
    double e = rh * 0.0001 * (605 + 44.94 * ct + 1.0279 * ct2 + 0.0279 * ct2 * ct + 0.00034 * ct2 * ct2);
    return pr * (1 - 0.000152 * e - 5.5e-6 * e * e) / (1 + 0.00368 * ct);
}

double Refraction(double h, double factor) {
    double cot_h = 0;
    if (h > 6.5) {
        double s_h, c_h;
        Sin_Cos(Deg_To_Rad(h), s_h, c_h);
        cot_h = c_h / s_h;
    }
    return Refraction(h, cot_h, factor);
}

double Refraction(double h, double cot_h, double factor) {
    return h + Standard_Refraction(h, cot_h) * factor;
}

double Air_Mass(double h) {
    if (!(h > 0)) return 0;  // a NaN too
    double s, c;
    Sin_Cos(Deg_To_Rad(h), s, c);
    return Air_Mass_Of_Sine(s);
}

double Air_Mass_Of_Sine(double s) {
    if (!(s > 0)) return 0;  // a NaN too
    return 1 / (s + 0.025 * std::exp(-11 * s));
}
}  // namespace zorev::internal
