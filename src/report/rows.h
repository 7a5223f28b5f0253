#pragma once
// The rows of a moment, first computed into records of values from the moment's context and the row
// options, then written by one of the writers: the fixed-width table, the RA/Dec line, CSV and JSON Lines.
// The writers only format what a record holds, in the form their settings give.
#include <optional>
#include <string>
#include <vector>

#include "base/bodies.h"
#include "base/numtext.h"
#include "report/context.h"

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

// ---- The table writer ----

// The form of the table, as the options chose it.
struct Table_Form {
    Frame frame = Frame::Geocentric_Ecliptic;
    bool babylonian = true;     // sexagesimal expression of the coordinates
    bool zodiac_signs = false;  // longitudes in zodiac signs (K2 only)
    bool mjd_mode = false;      // the first column shows the MJD
    bool illumination = false;  // the illumination column (option I)
    bool air_mass = false;      // the air-mass column (option ZM)
    bool moon_age = false;      // the Moon's age column (option A)
    std::string first_column_title = "Planet";
    std::string comment_prefix;  // at most one character, before every line that is not a row
    int selected_count = 11;     // items of the C list
    bool jupiter_selected = true;
};

// Writes the table's lines through the output writer (base/output.h). One per run: it keeps its line
// buffer and whether a column header was just written.
class Table_Writer {
  public:
    explicit Table_Writer(const Table_Form& form) : form_(form) {}

    // The three column header lines.
    void Column_Headers();
    // The Sun and planet rows.
    void Rows(const std::vector<Row_Record>& rows);
    // The Moon's own header line (when more than one body is shown or a column header was just written),
    // its row, and for a topocentric Moon outside K4 a note line with its azimuth and altitude.
    void Moon_Rows(const Row_Record& moon);
    // "RA" ra 4:3 " De" dec 4:3.
    void Radec_Line(const Row_Record& rec);

    bool header_just_printed = false;  // set by Column_Headers; the driver clears it

  private:
    const Table_Form& form_;
    Text_Line line_;
};

// x in the short scientific form of the illumination column: Sci_Text(1, 2.54e-6) = " 2.5E-6".
std::string Sci_Text(int n, double x);
// The 9-character illumination field: "   0     " when no light falls on the surface.
std::string Illumination_Text(double lux);

// The name in the table's first column, 7 characters: "SUN    ", "Mercury", ..., "Moon   ".
const char* Display_Name(Body body);

// The forms of the coordinate columns, chosen by the frame, babylonian and zodiac_signs.
// First column: the 7-character body name, or the MJD of the moment jd_ut (8:3) in MJD mode.
std::string First_Column(const Table_Form& form, double jd_ut, const std::string& name);
// Longitude-like part: plain " " + lon 7:2; Babylonian ":" + lon 7:2 + " =" + hh:mm:ss of lon / 15
// (K1: " = " + hh:mm); zodiac zodiac_lead + lon 7:2 + " " + the sign and the place within it of sign_lon.
std::string Longitude_Part(const Table_Form& form, double lon, double sign_lon, char zodiac_lead = ' ');
inline std::string Longitude_Part(const Table_Form& form, double lon) {
    return Longitude_Part(form, lon, lon);
}
// Latitude-like part: plain lat 7:2; Babylonian lat 7:2 + " =" + dd:mm (K1: " = " + dd:mm).
std::string Latitude_Part(const Table_Form& form, double lat);
// The zodiac sign of an ecliptic longitude in [0, 360) and the longitude within it: 359.99 -> "Psc 29.99".
std::string Zodiac_Text(double lon);

// ---- The CSV and JSON Lines writers ----

// A record of the library (the CSV and JSON fields) from a row; utc in the context's calendar.
zorev::Record Library_Record(const Row_Record& row, Calendar calendar);
// The same without the utc text (left as it was).
void Fill_Library_Record(const Row_Record& row, zorev::Record& record);

// Writes records as CSV or JSON lines through the output writer; keeps its line buffer and the utc text of
// the last moment (the records of one moment share it).
class Record_Writer {
  public:
    explicit Record_Writer(Calendar calendar) : calendar_(calendar) {}
    void Csv_Header();
    void Csv(const Row_Record& row);
    void Json(const Row_Record& row);

  private:
    const zorev::Record& Record_Of(const Row_Record& row);
    void Write(const Row_Record& row, bool json);
    Calendar calendar_;
    zorev::Record record_;
    double utc_jd_ = 0.0;
    bool utc_formed_ = false;
    std::string moment_text_;  // the text of the fields the rows of a moment share, for these dates and form
    double moment_text_jd_ut_ = 0.0;
    double moment_text_jd_tt_ = 0.0;
    bool moment_text_json_ = false;
    bool moment_text_formed_ = false;
    std::string line_;
};

// The shortest decimal text that reads back as the same double ("0.1", "1e-07", "-0"); "null" if not finite.
std::string Shortest_Text(double x);
