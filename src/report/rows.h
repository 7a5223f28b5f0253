#pragma once
// The rows of a moment, first computed into records of values, then written by one of the writers: the
// fixed-width table, the RA/Dec line, CSV and JSON Lines. The computation reads the current moment, the
// settings and the precession of the moment; the writers only format what a record holds.
#include <optional>
#include <string>
#include <vector>

#include "base/bodies.h"

// The Sun's geocentric place of the moment (mean ecliptic and equinox of date), computed once per moment and
// handed to the rows that need it: the L-LS column and the Moon's phase, age and colongitude.
struct Sun_Place {
    double lon = 0.0;   // ecliptic longitude, degrees in [0, 360)
    double dist = 0.0;  // AU (the Earth's radius vector)
};

// One row of the table as values. Angles in degrees, distances as named. A field the row does not have is
// empty (std::nullopt).
struct Row_Record {
    Body body = Body::Sun;
    int frame = 2;  // the kind of coordinates, 1..5 (coord_kind)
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
    std::optional<double> colongitude;  // the Moon
    std::optional<bool> topocentric;    // the Moon: the topocentric correction was applied
    double hor_az = 0.0,
           hor_alt = 0.0;  // the Moon's apparent azimuth from South and altitude, when topocentric
};

// The rows of one moment in table order: the Sun (frames 2..5), Mercury, Venus, the Earth (frame 1),
// Mars .. Pluto, as selected; the Moon (frames 2..5) when selected.
struct Moment_Rows {
    std::vector<Row_Record> planets;
    std::optional<Row_Record> moon;
};

Sun_Place Sun_Of_Moment();
Moment_Rows Compute_Moment_Rows();
Row_Record Sun_Record(const Sun_Place& sun);
Row_Record Planet_Record(Body body, const Sun_Place& sun);  // Mercury .. Pluto, frames 2..5
Row_Record Heliocentric_Record(Body body);                  // Mercury .. Pluto and the Earth, frame 1
Row_Record Moon_Record(const Sun_Place& sun);

// The Moon's place of the moment: ecliptic of date (lon, lat; degrees), distance in Earth radii, right
// ascension in [0, 360) and declination of date. With topocentric_moon the place is reduced to the observer
// (parallax, and refraction when refraction_wanted), unless the Moon is more than 0.04 rad below the horizon
// outside K4; then topocentric is true and hor_az (from South, in (-180, 180]) and hor_alt hold the Moon's
// apparent horizontal place in degrees, and air_mass its air mass (0 below the horizon limit).
struct Moon_Place {
    double lon = 0.0, lat = 0.0, dist = 0.0;
    double ra = 0.0, dec = 0.0;
    double hor_az = 0.0, hor_alt = 0.0;
    bool topocentric = false;
    double air_mass = 0.0;
};
Moon_Place Moon_Position(bool refraction_wanted);

// The record of the RA/Dec line of option C: right ascension and declination of date (frame 3) and nothing
// else. The Earth has none (the caller runs the table instead).
Row_Record Radec_Record(Body body);

// Brightness values of a row from its magnitude: faintness and air mass in the topocentric frames, the
// illuminance with option I. hor_az, hor_alt: apparent azimuth from South and altitude, degrees (below the
// horizon limit only the sign of hor_alt counts).
void Fill_Brightness(Row_Record& rec, double magnitude, double air_mass, double hor_az, double hor_alt);

// ---- The table writer ----

struct Table_State {
    bool header_just_printed = false;  // set by Column_Headers, cleared by the driver
};
extern Table_State table_state;

void Column_Headers();
void Write_Table_Rows(const std::vector<Row_Record>& rows);  // the Sun and planet rows
void Write_Moon_Table_Rows(const Row_Record& moon);          // its own header line, the row, the note line
void Write_Radec_Line(const Row_Record& rec);                // "RA" ra 4:3 " De" dec 4:3

// x in the short scientific form of the illumination column: Sci_Text(1, 2.54e-6) = " 2.5E-6".
std::string Sci_Text(int n, double x);
// The 9-character illumination field: "   0     " when no light falls on the surface.
std::string Illumination_Text(double lux);

// The name in the table's first column, 7 characters: "SUN    ", "Mercury", ..., "Moon   ".
const char* Display_Name(Body body);

// The forms of the coordinate columns, chosen by coord_kind, babylonian_wanted and zodiac_signs.
// First column: the 7-character body name, or the MJD of the moment (8:3) in MJD mode.
std::string First_Column(const std::string& name);
// Longitude-like part: plain " " + lon 7:2; Babylonian ":" + lon 7:2 + " =" + hh:mm:ss of lon / 15
// (K1: " = " + hh:mm); zodiac zodiac_lead + lon 7:2 + " " + the sign and the place within it of sign_lon.
std::string Longitude_Part(double lon, double sign_lon, char zodiac_lead = ' ');
inline std::string Longitude_Part(double lon) { return Longitude_Part(lon, lon); }
// Latitude-like part: plain lat 7:2; Babylonian lat 7:2 + " =" + dd:mm (K1: " = " + dd:mm).
std::string Latitude_Part(double lat);
// The zodiac sign of an ecliptic longitude in [0, 360) and the longitude within it: 359.99 -> "Psc 29.99".
std::string Zodiac_Text(double lon);

// ---- The CSV and JSON Lines writers ----

// The names of the record fields, in their order (the CSV header line).
extern const char* const record_field_names[];
extern const int record_field_count;
void Write_Csv_Header();
void Write_Csv_Record(const Row_Record& rec);
void Write_Json_Record(const Row_Record& rec);
// The shortest decimal text that reads back as the same double ("0.1", "1e-07", "-0"); "null" if not finite.
std::string Shortest_Text(double x);

void Reset_Row_State();
