#include <cmath>
#include <cstdlib>

#include "base/mathx.h"
#include "base/number_conv.h"
#include "base/numtext.h"
#include "base/settings.h"
#include "coords/angles.h"
#include "coords/atmosphere.h"
#include "report/rows.h"

namespace {

constexpr double lux_of_magnitude_0 = 2.54e-6;  // illuminance of a source of magnitude 0, lux

}  // namespace

// x as mantissa with n decimals in n + 3 characters, "E", the exponent's sign and its digits without leading
// zeros: 2.54e-6 -> " 2.5E-6". The mantissa is read from the 23-character scientific field, cut to 12
// decimals, so a mantissa that rounds up to 10 keeps its exponent (9.96e-5 -> "10.0E-5").
std::string Sci_Text(int n, double x) {
    std::string field = Sci_Field(x, 23);  // " d.ddddddddddddddE-dddd"
    std::size_t e = field.find('E');
    if (e == std::string::npos || e + 2 >= field.size()) return field;  // not finite: "NaN", "+Inf"
    std::string head = field.substr(0, 15);
    std::size_t first = head.find_first_not_of(' ');
    double mantissa = 0.0;
    if (first != std::string::npos) Convert_Real(head.substr(first), mantissa);
    std::string exponent = field.substr(e + 2);
    std::size_t nonzero = exponent.find_first_not_of('0');
    exponent = nonzero == std::string::npos ? "0" : exponent.substr(nonzero);
    return Fixed(mantissa, n + 3, n) + "E" + field[e + 1] + exponent;
}

// Turns the magnitude in brightness into the value of the brightness column: the air mass (ZM), the
// faintness behind zenith_extinction cmag per air mass (K4, K5), and with option I the illuminance in
// brightness_text: lux on the horizontal or oriented surface through the atmosphere (K4, K5), lm/m^2 on a
// surface facing the body outside it (K2, K3).
void Brightness_Column() {
    Row_State& r = row_state;
    if (settings.air_mass_wanted) {
        r.brightness = atmosphere_state.air_mass;
        return;
    }
    bool topocentric = settings.coord_kind > 3;
    if (topocentric) r.brightness += settings.zenith_extinction * atmosphere_state.air_mass / 100;
    if (!settings.illumination_wanted) return;

    r.brightness_text = "  0     ";
    double flux = lux_of_magnitude_0 * std::exp(-r.brightness * ln10 / 2.5);
    if (topocentric) {
        if (r.hor_alt > 0) {
            if (settings.horizontal_surface) {
                r.brightness_text = Sci_Text(1, flux * std::sin(Deg_To_Rad(r.hor_alt)));
            } else {
                Vector3 u;
                Dir_To_Vec(Deg_To_Rad(r.hor_az), Deg_To_Rad(r.hor_alt), u);
                double incidence = Dot(u, settings.surface_normal);
                if (incidence > 0) r.brightness_text = Sci_Text(1, flux * incidence);
            }
        }
    } else {
        r.brightness_text = Sci_Text(1, flux);
    }
    if (r.brightness_text.size() < 8) r.brightness_text += " ";
    r.brightness_text.insert(0, 1, ' ');
}
