#pragma once
// The rows of a moment, computed into records of values from the moment's context and the row options; the
// writers (writers/) turn them into text.
#include <optional>
#include <string>
#include <vector>

#include "base/bodies.h"
#include "context/context.h"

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
    // The source of the places (Source::Name): "series", or the ephemeris file's name (held by the opened
    // file, which outlives the rows).
    const char* ephemeris = "series";
};

// The rows of one moment in table order: the Sun (frames 2..5), Mercury, Venus, the Earth (frame 1),
// Mars .. Pluto, as selected; the Moon (frames 2..5) when selected.
struct Moment_Rows {
    std::vector<Row_Record> planets;
    std::optional<Row_Record> moon;
};

// The rows of the moment of ctx over its source of places: the series, or the ephemeris file of ctx.precise
// (whose places are apparent, of date). A state the file cannot give throws Ephemeris_Failure
// (sources/source.h).
Moment_Rows Compute_Moment_Rows(const Moment_Context& ctx, const Row_Options& opt);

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
