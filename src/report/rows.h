#pragma once
// The table: column headers, the Sun and planet rows, the Moon rows and the brightness column.
#include <string>

#include "base/bodies.h"

// Working values of the current row, overwritten row by row (degrees and AU unless stated).
struct Row_State {
    double cur_lon = 0.0, cur_lat = 0.0, cur_dist = 0.0;  // heliocentric place, then the printed pair
    double geo_lon = 0.0, geo_lat = 0.0, geo_dist = 0.0;  // geocentric ecliptic place
    double sun_lon = 0.0, sun_dist = 0.0;                 // the Sun of the current moment
    double phase_angle = 0.0;
    double equ_ra = 0.0, equ_dec = 0.0;  // of date; after Prec_Apply in the J2000 frame
    double hor_az = 0.0, hor_alt = 0.0;  // azimuth from South and apparent altitude
    double pole_pa = 0.0, pole_b = 0.0;
    double brightness = 0.0;           // magnitude, then faintness or air mass
    std::string brightness_text;       // the illumination field, 9 characters
    bool moon_topocentric = false;     // the Moon's topocentric correction was applied
    bool header_just_printed = false;  // set by Column_Headers, cleared by the driver
};
extern Row_State row_state;

void Column_Headers();
void Planet_Rows();
void Planet_Row(int body);
void Horizon_Frame();
void Moon_Position();
void Moon_Rows();
void Brightness_Column();
// x in the short scientific form of the illumination column: Sci_Text(1, 2.54e-6) = " 2.5E-6".
std::string Sci_Text(int n, double x);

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

void Reset_Row_State();
