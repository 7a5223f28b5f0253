// An ephemeris file as a source of places: the apparent places of precise_places.cpp in the frame of the
// rows, refracted above the horizon limit.
#include <cmath>

#include "coords/angles.h"
#include "coords/atmosphere.h"
#include "sources/directions.h"
#include "sources/precise_places.h"

namespace zorev::internal {
namespace {

Apparent_Place Place_Of(const Precise_Moment& pm, Body body, bool topocentric) {
    Apparent_Place place;
    std::string message;
    if (!Apparent(pm, body, topocentric, place, message)) throw Ephemeris_Failure{message};
    return place;
}

// The refracted horizontal place of a topocentric place: az, alt (degrees) and the air mass, above the
// horizon limit; below it the unrefracted altitude and air mass 0.
struct Seen_Place {
    double az, alt, air_mass;
    bool above;
};
Seen_Place Seen(double refr_factor, const Apparent_Place& p) {
    Seen_Place s{p.az, p.alt, 0, p.alt * pi / 180 > horizon_limit_rad};
    if (s.above) {
        s.alt = Refraction(p.alt, refr_factor);
        s.air_mass = Air_Mass(s.alt);
    }
    return s;
}

// The unit vector of the place's direction on the GCRS axes.
Vector3 Gcrs_Of(const Apparent_Place& p) { return Unit_Deg(p.ra_gcrs, p.dec_gcrs); }

}  // namespace

File_Places::File_Places(const Precise_Moment& pm, double refr_factor) : pm_(pm), refr_factor_(refr_factor) {}

const Apparent_Place& File_Places::Sun_Geocentric() const {
    if (!sun_geo_) sun_geo_ = Place_Of(pm_, Body::Sun, false);
    return *sun_geo_;
}

void File_Places::Sun_Lon_Dist(double& lon, double& dist) const {
    lon = Sun_Geocentric().lon;
    dist = Sun_Geocentric().distance;
}

Source_Place File_Places::Place(Body body, const Place_Request& request) const {
    if (body == Body::Moon) return Moon_Place_Of(request);
    const Apparent_Place p = Topocentric_Frame(request.frame) ? Place_Of(pm_, body, true)
                             : body == Body::Sun              ? Sun_Geocentric()
                                                              : Place_Of(pm_, body, false);
    Source_Place place;
    switch (request.frame) {
        case Frame::Geocentric_Equatorial:
            place.lon = p.ra, place.lat = p.dec;
            break;
        case Frame::Topocentric_Horizontal:
        case Frame::Topocentric_Hour_Angle: {
            const Seen_Place seen = Seen(refr_factor_, p);
            place.hor_az = seen.az, place.hor_alt = seen.alt, place.air_mass = seen.air_mass;
            if (request.frame == Frame::Topocentric_Horizontal) {
                place.lon = seen.az, place.lat = seen.alt;
            } else {
                place.lon = p.ha, place.lat = p.dec;
                double ra, lon, lat;
                if (seen.above)
                    Refracted_Equatorial(pm_, seen.az, seen.alt, place.lon, place.lat, ra, lon, lat);
            }
            break;
        }
        default:
            place.lon = p.lon, place.lat = p.lat;
            break;
    }
    place.ecl_lon = p.lon;
    place.ha = p.ha;
    place.j2000 = Gcrs_Of(p);
    place.distance_au = p.distance;
    place.sun_distance_au = p.helio_r;
    place.phase_angle = p.phase_angle;
    return place;
}

// The Moon by its rule: topocentric, and refracted above the horizon limit; a Moon left geocentric keeps its
// geocentric direction's horizontal place (degrees), as the series' places keep it.
Source_Place File_Places::Moon_Place_Of(const Place_Request& request) const {
    Source_Place place;
    const Apparent_Place geo = Place_Of(pm_, Body::Moon, false);
    Apparent_Place p = geo;
    place.ha = geo.ha;
    Seen_Place seen{0, 0, 0, false};
    if (request.topocentric_moon) {
        const Apparent_Place topo = Place_Of(pm_, Body::Moon, true);
        seen = Seen(refr_factor_, topo);
        if (Moon_Topocentric(request, geo.alt * pi / 180)) {
            p = topo;
            place.ha = topo.ha;
            place.topocentric = true;
            place.hor_az = seen.az;
            place.hor_alt = seen.alt;
            place.air_mass = seen.air_mass;
            if (seen.above) Refracted_Equatorial(pm_, seen.az, seen.alt, p.ha, p.dec, p.ra, p.lon, p.lat);
        } else {
            place.hor_az = geo.az;
            place.hor_alt = geo.alt;
            seen = Seen_Place{0, 0, 0, false};
        }
    }
    Moon_Pair(request.frame, p.lon, p.lat, p.ra, p.dec, p.ha, seen.az, seen.alt, place);
    place.ecl_lon = p.lon;
    place.j2000 = Gcrs_Of(p);
    place.distance_au = p.distance;
    place.distance_earth_radii = p.distance * au_m / earth_radius_m;
    place.sun_distance_au = p.helio_r;
    place.phase_angle = p.phase_angle;
    return place;
}

void File_Places::Radec(Body body, const Place_Request& request, double& ra, double& dec) const {
    Apparent_Place p = Place_Of(pm_, body, false);
    if (body == Body::Moon && request.topocentric_moon && p.alt * pi / 180 > horizon_limit_rad)
        p = Place_Of(pm_, body, true);
    ra = p.ra;
    dec = p.dec;
}

void File_Places::Heliocentric(Body body, double& lon, double& lat, double& r) const {
    std::string message;
    if (!internal::Heliocentric(pm_, body, lon, lat, r, message)) throw Ephemeris_Failure{message};
}
}  // namespace zorev::internal
