// The apparent disc of a row's body: its angular diameter and the illuminated fraction of the disc.
#include <cmath>

#include "base/fast_trig.h"
#include "coords/angles.h"
#include "rows/rows.h"

namespace zorev::internal {
namespace {

// Equatorial radii in km, in the body numbering (the Earth's is unused: no row sees it from outside).
// The Sun: the nominal solar radius of IAU 2015 Resolution B3. Mercury .. Pluto: the equatorial radii of
// the IAU Working Group on Cartographic Coordinates and Rotational Elements, report for 2015 (Archinal et
// al., Celest. Mech. Dyn. Astr. 130:22, 2018), Saturn's disc without its rings. The Moon: its mean radius
// in the same report.
constexpr double radius_km[body_count] = {695700.0, 2440.53, 6051.8,  6378.1366, 3396.19, 71492.0,
                                          60268.0,  25559.0, 24764.0, 1188.3,    1737.4};
constexpr double au_km = au_m / 1000;
constexpr double earth_radius_km = earth_radius_m / 1000;
constexpr double arcsec_per_degree = 3600.0;

}  // namespace

void Fill_Disc(zorev::Record& rec) {
    if (rec.frame == Frame::Heliocentric_Ecliptic || rec.body == Body::Earth) return;
    // The distance from the Earth's centre or the observer, km.
    double distance_km = 0.0;
    if (rec.body == Body::Moon && rec.distance_earth_radii) {
        distance_km = *rec.distance_earth_radii * earth_radius_km;
    } else if (rec.distance_au) {
        distance_km = *rec.distance_au * au_km;
    }
    const double radius = radius_km[Body_No(rec.body)];
    if (distance_km > radius) {
        // The half angle's sine q = radius / distance, its arcsine as the arctangent of q / sqrt(1 - q^2).
        const double q = radius / distance_km;
        const double half = Atan(q / std::sqrt((1 - q) * (1 + q)));
        rec.angular_diameter_arcsec = 2 * Rad_To_Deg(half) * arcsec_per_degree;
    }
    // The Sun shines with its whole disc; a planet or the Moon shows the part (1 + cos i) / 2 lit, i the
    // phase angle.
    if (rec.body == Body::Sun) {
        rec.illuminated_fraction = 1.0;
    } else if (rec.phase_angle) {
        double s, c;
        Sin_Cos(Deg_To_Rad(*rec.phase_angle), s, c);
        rec.illuminated_fraction = (1 + c) / 2;
    }
}
}  // namespace zorev::internal
