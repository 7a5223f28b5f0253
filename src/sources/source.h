#pragma once
// A source of places: what the rows read of a body at one moment, whatever computes it (the embedded
// series, a JPL file with its reductions; later the elements of small bodies, stars, satellites).
//
// Contract of every source:
//   moment   one moment per source object: its per-moment state (the Sun's place, the Earth's state, the
//            precession-nutation, the sidereal time) is formed once, when it is made or at its first use, and
//            only read after; the places are those of the source's time scale (TT for the series, TDB for
//            a file). A source belongs to one computation: it is never shared between threads.
//   frame    the printed pair of a place is in the frame the rows ask for: the ecliptic of date (K2), right
//            ascension and declination of date (K3), azimuth from South (positive West) and apparent
//            altitude (K4), hour angle and declination of date after the refraction (K5); the equator and
//            ecliptic of date are the mean ones for the series, the true ones for a file. The aspect's
//            direction is on the J2000 (GCRS) axes of the pole tables.
//   kind     geometric or apparent, as each source says: the series give geometric places (no light time,
//            no aberration); a file gives apparent places (light time, deflection, aberration).
//   station  the Sun and the planets from the geocentre in K2 and K3 and from the observer in K4 and K5 (a
//            source that neglects their parallax, the series, gives the geocentric place for both); the
//            Moon by its rule (Moon_Topocentric): at the observer in K4, and in K2, K3 and K5 while its
//            geocentric direction stands above the horizon limit, unless the rows ask for the geocentre.
// A place the source cannot give (a body or a moment the file lacks) throws Ephemeris_Failure.
#include <string>

#include "base/bodies.h"
#include "base/vector3.h"
#include "coords/atmosphere.h"

namespace zorev::internal {
// A state that a source could not give at a row (a record of the file that cannot be read, a body it lacks):
// turned into a status or the program's message. The run's moments are checked against the file's coverage
// before any row, so that a run never stops half-written for a moment outside it.
struct Ephemeris_Failure {
    std::string message;
};

// What the rows ask of a place: the frame of the printed pair, whether the azimuth is wanted outside K4 (a
// tilted surface's illuminance in K5), and for the Moon whether it may be topocentric and refracted.
struct Place_Request {
    Frame frame = Frame::Geocentric_Ecliptic;
    bool azimuth_wanted = false;
    bool topocentric_moon = true;
    bool refraction = true;
};

// A body's place at the moment of a source.
//   lon, lat          the printed pair of request.frame, degrees
//   ecl_lon           ecliptic longitude of date, degrees in [0, 360) (L - LS, the Moon's age and sign)
//   j2000             unit vector of the direction on the J2000 (GCRS) axes
//   distance_au       from the station; the Moon also in Earth radii
//   sun_distance_au   of the body from the Sun (0 for the Sun); phase_angle Sun-body-station, degrees
//   hor_az, hor_alt   apparent azimuth from South (positive West) and altitude, degrees, in K4 and K5 (for
//                     the brightness); the Moon's when topocentric (a Moon left geocentric, below the
//                     horizon limit, keeps its geocentric direction's, unrefracted, in degrees too)
//   air_mass          in K4 and K5 (the Moon: when topocentric), 0 below the horizon limit
//   ha                the hour angle of the unrefracted place, degrees in [0, 360), where the source forms
//                     it (a file; the series leave 0)
//   topocentric       the Moon: reduced to the observer
struct Source_Place {
    double lon = 0.0, lat = 0.0, ecl_lon = 0.0;
    Vector3 j2000{};
    double distance_au = 0.0, distance_earth_radii = 0.0;
    double sun_distance_au = 0.0, phase_angle = 0.0;
    double hor_az = 0.0, hor_alt = 0.0, air_mass = 0.0;
    double ha = 0.0;
    bool topocentric = false;
};

// The Moon's rule: whether its place is reduced to the observer, from the altitude of its geocentric
// direction (radians).
inline bool Moon_Topocentric(const Place_Request& request, double geocentric_alt_rad) {
    return request.topocentric_moon &&
           (request.frame == Frame::Topocentric_Horizontal || geocentric_alt_rad > horizon_limit_rad);
}

// The printed pair of a frame from the Moon's coordinates in each: ecliptic of date (K2), right ascension and
// declination (K3), azimuth and altitude (K4), hour angle and declination (K5); degrees.
inline void Moon_Pair(Frame frame, double ecl_lon, double ecl_lat, double ra, double dec, double ha,
                      double az, double alt, Source_Place& place) {
    switch (frame) {
        case Frame::Geocentric_Equatorial:
            place.lon = ra, place.lat = dec;
            break;
        case Frame::Topocentric_Horizontal:
            place.lon = az, place.lat = alt;
            break;
        case Frame::Topocentric_Hour_Angle:
            place.lon = ha, place.lat = dec;
            break;
        default:
            place.lon = ecl_lon, place.lat = ecl_lat;
            break;
    }
}

// The series' name in the records, as one text: the rows leave the record's default where a source gives
// this very pointer.
inline constexpr const char* series_source_name = "series";

class Source {
  public:
    virtual ~Source() = default;
    // The name of the records' field ephemeris: series_source_name ("series", the records' default), or the
    // file's name (held by the source's owner,
    // which outlives the rows).
    virtual const char* Name() const = 0;
    // The Sun's geocentric ecliptic longitude of date (degrees in [0, 360)) and distance (AU), which the L-LS
    // column and the Moon's age and colongitude count from.
    virtual void Sun_Lon_Dist(double& lon, double& dist) const = 0;
    // The place of body (not the Earth) in frames 2..5.
    virtual Source_Place Place(Body body, const Place_Request& request) const = 0;
    // The right ascension and declination of date (degrees) of the RA/Dec line: the Moon by its rule for
    // request.frame, without the refraction.
    virtual void Radec(Body body, const Place_Request& request, double& ra, double& dec) const = 0;
    // The heliocentric place of a body or the Earth on the ecliptic of date: lon in [0, 360) and lat in
    // degrees, r in AU.
    virtual void Heliocentric(Body body, double& lon, double& lat, double& r) const = 0;
};
}  // namespace zorev::internal
