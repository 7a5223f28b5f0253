#pragma once
// The rows of a moment, computed into records of values from the moment's context and the row options; the
// writers (writers/) turn them into text.
#include <optional>
#include <string>
#include <vector>

#include "base/bodies.h"
#include "context/context.h"

// The Sun's geocentric place of the moment (mean ecliptic and equinox of date), computed once per moment and
// handed to the rows that need it: the L-LS column and the Moon's phase, age and colongitude.
struct Sun_Place {
    double lon = 0.0;                     // ecliptic longitude, degrees in [0, 360)
    double dist = 0.0;                    // AU (the Earth's radius vector)
    Vector3 dir{};                        // the unit vector of (lon, 0), ecliptic of date
    double earth_x = 0.0, earth_y = 0.0;  // the Earth's heliocentric ecliptic place, AU (z is 0)
};

// One row of the table as values. Angles in degrees, distances as named. A field the row does not have is
// empty (std::nullopt).
struct Row_Record {
    Body body = Body::Sun;
    Frame frame = Frame::Geocentric_Ecliptic;
    double jd_ut = 0.0, jd_tt = 0.0;
    // The pair the table prints: ecliptic longitude and latitude (frames 1 and 2; heliocentric in 1), right
    // ascension and declination of date (3), azimuth from South (positive West, in (-180, 180]) and apparent
    // altitude (4), hour angle in [0, 360) and declination (5).
    double lon = 0.0, lat = 0.0;
    double sign_lon = 0.0;  // the ecliptic longitude whose zodiac sign the table shows (frame 2)
    std::optional<double> distance_au;
    std::optional<double> distance_earth_radii;  // the Moon (from the observer when topocentric)
    std::optional<double> l_minus_ls;            // ecliptic longitude less the Sun's, in [-180, 180)
    std::optional<double> magnitude;             // outside the atmosphere (Saturn with its rings)
    std::optional<double> faintness;             // behind zenith_extinction cmag per air mass (frames 4, 5)
    std::optional<double> air_mass;              // frames 4, 5; 0 below the horizon limit
    std::optional<double> illuminance_lux;       // option I: lux (frames 4, 5) or lm/m^2 (2, 3); 0 when dark
    std::optional<double> moon_age_days;         // option A, the Moon
    std::optional<double> b, pa;  // the Earth's planetocentric latitude, the pole's position angle
    std::optional<double> cm;     // central meridian (Jupiter: System I; the Moon in (-180, 180])
    std::optional<double> cm_ii;  // Jupiter, System II
    std::optional<double> phase_angle;
    std::optional<double> colongitude;              // the Moon
    std::optional<bool> topocentric;                // the Moon: the topocentric correction was applied
    std::optional<double> angular_diameter_arcsec;  // the disc's equatorial diameter (frames 2..5)
    std::optional<double> illuminated_fraction;     // of the disc, 0..1 (frames 2..5)
    double hor_az = 0.0,
           hor_alt = 0.0;  // the Moon's apparent azimuth from South and altitude, when topocentric
    // The source of the places: "series", or the ephemeris file's name (held by the precise source, which
    // outlives the rows).
    const char* ephemeris = "series";
};

// The rows of one moment in table order: the Sun (frames 2..5), Mercury, Venus, the Earth (frame 1),
// Mars .. Pluto, as selected; the Moon (frames 2..5) when selected.
struct Moment_Rows {
    std::vector<Row_Record> planets;
    std::optional<Row_Record> moon;
};

Sun_Place Sun_Of_Moment(const Moment_Context& ctx);
// The precise mode's rows (ctx.precise set): places from the ephemeris file, apparent, of date
// (report/precise_rows.cpp); Compute_Moment_Rows and Radec_Record hand over to them. A state the file
// cannot give throws Ephemeris_Failure (report/precise_places.h).
Moment_Rows Precise_Moment_Rows(const Moment_Context& ctx, const Row_Options& opt);
Row_Record Precise_Radec_Record(const Moment_Context& ctx, const Row_Options& opt, Body body);
Moment_Rows Compute_Moment_Rows(const Moment_Context& ctx, const Row_Options& opt);
Row_Record Sun_Record(const Moment_Context& ctx, const Row_Options& opt, const Sun_Place& sun);
// Mercury .. Pluto, frames 2..5.
Row_Record Planet_Record(const Moment_Context& ctx, const Row_Options& opt, Body body, const Sun_Place& sun);
// Mercury .. Pluto and the Earth, frame 1.
Row_Record Heliocentric_Record(const Moment_Context& ctx, const Row_Options& opt, Body body);
Row_Record Moon_Record(const Moment_Context& ctx, const Row_Options& opt, const Sun_Place& sun);

// The Moon's place of the moment: ecliptic of date (lon, lat; degrees), distance in Earth radii, right
// ascension in [0, 360) and declination of date, and the directions of these two places. With
// opt.topocentric_moon the place is reduced to the observer (parallax, and refraction when
// refraction_wanted), unless the Moon is more than 0.04 rad below the horizon outside K4; then topocentric is
// true and hor_az (from South, in (-180, 180]) and hor_alt hold the Moon's apparent horizontal place in
// degrees, and air_mass its air mass (0 below the horizon limit).
struct Moon_Place {
    double lon = 0.0, lat = 0.0, dist = 0.0;
    double ra = 0.0, dec = 0.0;
    Vector3 ecl{}, equ{};  // the place's direction (any length): ecliptic and equator of date
    double hor_az = 0.0, hor_alt = 0.0;
    bool topocentric = false;
    double air_mass = 0.0;
};
// Of the angles, those the pair of the frame `printed` does not show are formed only where the other fields
// need them: ra and dec only for K3 and K5 (else 0), and lat of a topocentric place only for K1 and K2 (else
// the geocentric latitude).
Moon_Place Moon_Position(const Moment_Context& ctx, const Row_Options& opt, bool refraction_wanted,
                         Frame printed);

// The record of the RA/Dec line of option C: right ascension and declination of date (frame 3) and nothing
// else. The Earth has none (the caller runs the table instead).
Row_Record Radec_Record(const Moment_Context& ctx, const Row_Options& opt, Body body);

// The disc of a row's body in frames 2..5: its angular diameter in arcseconds from the row's distance (the
// equatorial radius; Saturn without its rings; the Moon from its distance in Earth radii) and the
// illuminated fraction from the phase angle (the Sun: 1). Rows of frame 1 and the Earth get neither.
void Fill_Disc(Row_Record& rec);

// Brightness values of a row from its magnitude: faintness and air mass in the topocentric frames, the
// illuminance with option I. hor_az, hor_alt: apparent azimuth from South and altitude, degrees (below the
// horizon limit only the sign of hor_alt counts).
void Fill_Brightness(const Row_Options& opt, Row_Record& rec, double magnitude, double air_mass,
                     double hor_az, double hor_alt);
