#pragma once
// The fixed-width table and the RA/Dec line: the writer formats what a row's record holds, in the form the
// options chose.
#include <string>
#include <vector>

#include "base/numtext.h"
#include "rows/rows.h"
#include "writers/text_sink.h"

namespace zorev::internal {
// The form of the table, as the options chose it.
struct Table_Form {
    Frame frame = Frame::Geocentric_Ecliptic;
    bool babylonian = true;     // sexagesimal expression of the coordinates
    bool zodiac_signs = false;  // longitudes in zodiac signs (K2 only)
    bool mjd_mode = false;      // the first column shows the MJD
    bool illuminance = false;   // the illuminance column (option I)
    bool air_mass = false;      // the air-mass column (option ZM)
    bool moon_age = false;      // the Moon's age column (option A)
    std::string first_column_title = "Planet";
    std::string comment_prefix;  // at most one character, before every line that is not a row
    int selected_count = 11;     // items of the C list
    bool jupiter_selected = true;
};

// Writes the table's lines into a text sink. One per run: it keeps its line buffer and whether a column
// header was just written.
class Table_Writer {
  public:
    Table_Writer(const Table_Form& form, Text_Sink& out) : form_(form), out_(out) {}

    // The three column header lines.
    void Column_Headers();
    // The Sun and planet rows.
    void Rows(const std::vector<Row>& rows);
    // The Moon's own header line (when more than one body is shown or a column header was just written),
    // its row, and for a topocentric Moon outside K4 a note line with its azimuth and altitude.
    void Moon_Rows(const Row& moon);
    // "RA" ra 4:3 " De" dec 4:3.
    void Radec_Line(const Row& row);

    bool header_just_printed = false;  // set by Column_Headers; the driver clears it

  private:
    const Table_Form& form_;
    Text_Sink& out_;
    Text_Line line_;
};

// x in the short scientific form of the illuminance column: Sci_Text(1, 2.54e-6) = " 2.5E-6".
std::string Sci_Text(int n, double x);
// The 9-character illuminance field: "   0     " when no light falls on the surface.
std::string Illuminance_Text(double lux);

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
}  // namespace zorev::internal
