// The series as a source of places: the planets' and the Moon's series, reduced to the frame of the rows with
// the rotations of the moment. The places carry rectangular coordinates between their steps; an angle is
// formed only where a row prints or tabulates it, once, with the program's own arctangent.
#include "sources/series_places.h"

#include <cmath>

#include "base/atan2_pair.h"
#include "base/fast_trig.h"
#include "base/sin_cos_pair.h"
#include "coords/angles.h"
#include "coords/atmosphere.h"
#include "coords/wrap360.h"
#include "sources/directions.h"
#include "sources/series.h"

namespace zorev::internal {
namespace {

// Times(hour_to_hor, ha) without the products by the zeros of this rotation about the y axis by the
// latitude: the same doubles (but for the sign of a zero coordinate). (equ_to_hour is a full matrix where
// the events' search puts the nutation into it.)
Vector3 Horizontal_Of(const Matrix3& m, const Vector3& ha) {
    return {m[0][0] * ha[0] + m[0][2] * ha[2], ha[1], m[2][0] * ha[0] + m[2][2] * ha[2]};
}

// To azimuth from South and apparent altitude (K4, azimuth in (-180, 180]) or refracted hour angle and
// declination (K5) from the direction e on the equator of date, into place's printed pair; hor_az (in
// [0, 360)), hor_alt and the air mass for the brightness. Refraction and air mass only above the horizon
// limit; below it the hour angle and the declination stay unrefracted (K5).
void Horizon_Frame(const Series_Moment& mo, const Place_Request& request, const Vector3& e,
                   Source_Place& place) {
    const Vector3 ha = Times(*mo.equ_to_hour, e);
    const Vector3 hor = Horizontal_Of(*mo.hour_to_hor, ha);
    const double rho = Rho(hor);
    // The azimuth: printed in K4; in K5 only a tilted surface's illuminance reads it.
    const bool az_wanted = request.frame == Frame::Topocentric_Horizontal || request.azimuth_wanted;
    double alt_rad, az_rad = 0;
    if (az_wanted) {
        Atan2_Pair<false, false>(hor[2], rho, hor[1], hor[0], alt_rad, az_rad);
    } else {
        alt_rad = Atan2(hor[2], rho);
    }
    place.hor_az = az_wanted ? Rad_To_Deg(az_rad) : 0;
    place.hor_alt = Rad_To_Deg(alt_rad);
    place.air_mass = 0;
    const bool above = alt_rad > horizon_limit_rad;
    double sin_alt = 0, cos_alt = 1;  // of the apparent altitude, above the horizon limit
    if (above) {
        // The cotangent of the true altitude straight from the vector (the refraction's form above 6.5
        // degrees reads it; at and below the horizon it is not read).
        const double cot_alt = hor[2] > 0 ? rho / hor[2] : 0;
        place.hor_alt = Refraction(place.hor_alt, cot_alt, mo.refr_factor);
        Sin_Cos(Deg_To_Rad(place.hor_alt), sin_alt, cos_alt);
        place.air_mass = Air_Mass_Of_Sine(sin_alt);
    }
    if (request.frame == Frame::Topocentric_Horizontal) {
        place.lon = place.hor_az;
        place.lat = place.hor_alt;
    } else if (above) {  // the refracted direction back to the hour-angle frame
        const double cos_az = rho > 0 ? hor[0] / rho : 1, sin_az = rho > 0 ? hor[1] / rho : 0;
        const Vector3 seen = Times_T(*mo.hour_to_hor, {cos_alt * cos_az, cos_alt * sin_az, sin_alt});
        place.lon = Lon_Deg(seen);
        place.lat = Lat_Deg(seen);
    } else {
        place.lon = Lon_Deg(ha);
        place.lat = Lat_Deg(ha);
    }
    if (place.hor_az < 0) place.hor_az += 360;
}

// The printed pair of frames 3..5 from the direction e on the equator of date, with the horizontal place for
// the brightness (left at zero in frame 3, where nothing reads it).
void Equatorial_Pair(const Series_Moment& mo, const Place_Request& request, const Vector3& e,
                     Source_Place& place) {
    if (Topocentric_Frame(request.frame)) {
        Horizon_Frame(mo, request, e, place);
    } else {
        place.lon = Lon_Deg(e);
        place.lat = Lat_Deg(e);
    }
}

// A planet's heliocentric and geocentric place at TT jd, and its direction on the equator of date.
struct Planet_Place {
    double lon, lat, r;  // heliocentric ecliptic, AU
    double delta;        // geocentric distance, AU
    Vector3 helio;       // heliocentric ecliptic of date, AU
    Vector3 geo;         // geocentric ecliptic of date, AU
    Vector3 equ;         // geocentric unit vector, equator of date
};

Planet_Place Planet_Place_At(const Series_Moment& mo, Body body, const Sun_Place& sun) {
    Planet_Place p;
    Planet_Helio(body, mo.jd_tt, p.lon, p.lat, p.r);
    Sph_To_Rect_Deg(p.r, p.lon, p.lat, p.helio[0], p.helio[1], p.helio[2]);
    p.geo = {p.helio[0] - sun.earth_x, p.helio[1] - sun.earth_y, p.helio[2]};
    p.delta = Norm(p.geo);
    const Vector3 g = Times(*mo.ecl_to_equ, p.geo);
    p.equ = {g[0] / p.delta, g[1] / p.delta, g[2] / p.delta};
    return p;
}

// The Moon's place of the moment: ecliptic of date (lon, lat; degrees), distance in Earth radii, right
// ascension in [0, 360) and declination of date, and the directions of these two places. By the Moon's rule
// the place is reduced to the observer (parallax, and refraction when request.refraction); then topocentric
// is true and hor_az (from South, in (-180, 180]) and hor_alt hold the Moon's apparent horizontal place in
// degrees, and air_mass its air mass (0 below the horizon limit); a Moon left geocentric (with
// request.topocentric_moon) has its geocentric direction's, in degrees too. Of the angles, those the pair of
// the frame `printed` does not show are formed only where the other fields need them: ra and dec only for K3
// and K5 (else 0), and lat of a topocentric place only for K1 and K2 (else the geocentric latitude).
struct Moon_Place {
    double lon = 0.0, lat = 0.0, dist = 0.0;
    double ra = 0.0, dec = 0.0;
    Vector3 ecl{}, equ{};  // the place's direction (any length): ecliptic and equator of date
    double hor_az = 0.0, hor_alt = 0.0;
    bool topocentric = false;
    double air_mass = 0.0;
};

Moon_Place Moon_Position(const Series_Moment& mo, const Place_Request& request, Frame printed) {
    const bool equatorial_wanted =
        printed == Frame::Geocentric_Equatorial || printed == Frame::Topocentric_Hour_Angle;
    Moon_Place m;
    double age;
    Moon_Series(mo.jd_tt, m.lon, m.lat, m.dist, age);
    m.ecl = Unit_Deg(m.lon, m.lat);
    const Vector3 e = Times(*mo.ecl_to_equ, m.ecl);
    m.equ = e;
    if (equatorial_wanted) {
        m.ra = Lon_Deg(e);
        m.dec = Lat_Deg(e);
    }
    if (!request.topocentric_moon) return m;

    const Vector3 hor = Times(*mo.equ_to_hor, e);
    const double rho_hor = Rho(hor);
    double az, h;  // azimuth from South, westward, and altitude
    Atan2_Pair<false, false>(hor[1], hor[0], hor[2], rho_hor, az, h);
    if (!Moon_Topocentric(request, h)) {
        m.hor_az = Rad_To_Deg(az);  // the geocentric direction's, for a Moon left geocentric
        m.hor_alt = Rad_To_Deg(h);
        return m;
    }

    m.topocentric = true;
    const double length = Norm(hor);
    double rho = m.dist - hor[2] / length;  // distance from the observer, Earth radii
    m.dist = rho;
    h -= Atan(rho_hor / length / rho);  // parallax in altitude
    double alt = h;
    const bool refracted = h > horizon_limit_rad && request.refraction;
    if (refracted) alt = Deg_To_Rad(Refraction(Rad_To_Deg(h), mo.refr_factor));
    double sin_alt, cos_alt;
    Sin_Cos(alt, sin_alt, cos_alt);
    if (refracted) m.air_mass = Air_Mass_Of_Sine(sin_alt);
    m.hor_az = Rad_To_Deg(az);
    m.hor_alt = Rad_To_Deg(alt);

    // The topocentric direction back to the equator (right ascension, declination) and the ecliptic of date.
    const double cos_az = rho_hor > 0 ? hor[0] / rho_hor : 1, sin_az = rho_hor > 0 ? hor[1] / rho_hor : 0;
    const Vector3 topo = Times_T(*mo.equ_to_hor, {cos_alt * cos_az, cos_alt * sin_az, sin_alt});
    const Vector3 ecl = Times_T(*mo.ecl_to_equ, topo);
    m.ecl = ecl;
    m.equ = topo;
    m.lon = Lon_Deg(ecl);
    if (printed == Frame::Geocentric_Ecliptic || printed == Frame::Heliocentric_Ecliptic)
        m.lat = Lat_Deg(ecl);
    if (equatorial_wanted) {
        m.ra = Lon_Deg(topo);
        m.dec = Lat_Deg(topo);
    }
    return m;
}

}  // namespace

Sun_Place Sun_Of_Moment(double jd_tt) {
    double lon, lat, r;
    Planet_Helio(Body::Earth, jd_tt, lon, lat, r);
    Sun_Place sun;
    sun.lon = Wrap_360(lon + 180);
    sun.dist = r;
    sun.dir = Unit_Deg(sun.lon, 0);
    Polar_To_Rect_Deg(r, lon, sun.earth_x, sun.earth_y);
    return sun;
}

Series_Places::Series_Places(const Series_Moment& m) : m_(m), sun_(Sun_Of_Moment(m.jd_tt)) {}

void Series_Places::Sun_Lon_Dist(double& lon, double& dist) const {
    lon = sun_.lon;
    dist = sun_.dist;
}

Source_Place Series_Places::Place(Body body, const Place_Request& request) const {
    if (body == Body::Sun) return Sun_Place_Of(request);
    if (body == Body::Moon) return Moon_Place_Of(request);
    return Planet_Place_Of(body, request);
}

Source_Place Series_Places::Sun_Place_Of(const Place_Request& request) const {
    Source_Place place;
    place.distance_au = sun_.dist;
    place.ecl_lon = sun_.lon;
    const Vector3 e = Times(*m_.ecl_to_equ, sun_.dir);
    if (request.frame == Frame::Geocentric_Ecliptic) {
        place.lon = sun_.lon;
        place.lat = 0;
    } else {
        Equatorial_Pair(m_, request, e, place);
    }
    // The J2000 direction as the unit vector of Prec_Apply's angles, whose arithmetic defines the J2000
    // places of the rows (its degree constant moves them by about 1.4e-12 of their size, which a plain
    // rotation of the vector would not).
    place.j2000 = Prec_Apply_Dir(*m_.prec, e);
    return place;
}

Source_Place Series_Places::Planet_Place_Of(Body body, const Place_Request& request) const {
    Source_Place place;
    const Planet_Place p = Planet_Place_At(m_, body, sun_);
    // Angle_Deg(p.helio, p.geo) and Lon_Deg(p.geo), their two arctangents at once.
    Vector3 c;
    Cross(p.helio, p.geo, c);
    double phase_rad, lon_rad;
    Atan2_Pair<true, false>(Norm(c), Dot(p.helio, p.geo), p.geo[1], p.geo[0], phase_rad, lon_rad);
    place.phase_angle = Rad_To_Deg_By_Product(phase_rad);
    place.ecl_lon = Rad_To_Deg(lon_rad);
    if (place.ecl_lon < 0) place.ecl_lon += 360;
    if (request.frame == Frame::Geocentric_Ecliptic) {
        place.lon = place.ecl_lon;
        place.lat = Lat_Deg(p.geo);
    } else {
        Equatorial_Pair(m_, request, p.equ, place);
    }
    place.distance_au = p.delta;
    place.sun_distance_au = p.r;
    place.j2000 = Prec_Apply_Dir(*m_.prec, p.equ);
    return place;
}

Source_Place Series_Places::Moon_Place_Of(const Place_Request& request) const {
    Source_Place place;
    const Moon_Place m = Moon_Position(m_, request, request.frame);
    const double ha =
        request.frame == Frame::Topocentric_Hour_Angle ? Wrap_360(m_.lst_hours * 360 / 24 - m.ra) : 0;
    Moon_Pair(request.frame, m.lon, m.lat, m.ra, m.dec, ha, m.hor_az, m.hor_alt, place);
    place.ecl_lon = m.lon;
    place.topocentric = m.topocentric;
    place.hor_az = m.hor_az;
    place.hor_alt = m.hor_alt;
    place.air_mass = m.air_mass;
    place.j2000 = Prec_Apply_Dir(*m_.prec, m.equ);
    const double d = m.dist * earth_radius_m / au_m;  // AU
    const double big_r = sun_.dist;
    const double elongation = Angle_Deg(m.ecl, sun_.dir);
    // The Sun's direction seen from the Moon differs from that seen from the Earth by about (d/R) sin E
    // radians; taken in degrees.
    double sin_e, cos_e;
    Sin_Cos(Deg_To_Rad_By_Product(elongation), sin_e, cos_e);
    const double correction = Rad_To_Deg_By_Product(d / big_r * sin_e);
    place.phase_angle = 180 - elongation - correction;
    double sin_i, cos_i;
    Sin_Cos(Deg_To_Rad_By_Product(place.phase_angle), sin_i, cos_i);
    place.sun_distance_au = big_r + d * cos_i;
    place.distance_au = d;
    place.distance_earth_radii = m.dist;
    return place;
}

void Series_Places::Radec(Body body, const Place_Request& request, double& ra, double& dec) const {
    if (body == Body::Moon) {
        Place_Request geometric = request;
        geometric.refraction = false;
        const Moon_Place m = Moon_Position(m_, geometric, Frame::Geocentric_Equatorial);
        ra = m.ra;
        dec = m.dec;
    } else if (body == Body::Sun) {
        Ecl_To_Equ(m_.obliquity, sun_.lon, 0, ra, dec);
    } else {
        const Planet_Place p = Planet_Place_At(m_, body, sun_);
        ra = Lon_Deg(p.equ);
        dec = Lat_Deg(p.equ);
    }
}

void Series_Places::Heliocentric(Body body, double& lon, double& lat, double& r) const {
    Planet_Helio(body, m_.jd_tt, lon, lat, r);
}
}  // namespace zorev::internal
