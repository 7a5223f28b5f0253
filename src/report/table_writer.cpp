// The table writer: row records to the fixed-width lines of the table, and the RA/Dec line.
#include <string>

#include "base/mathx.h"
#include "base/number_conv.h"
#include "base/numtext.h"
#include "base/output.h"
#include "base/settings.h"
#include "coords/angles.h"
#include "report/rows.h"
#include "timecal/calendar.h"
#include "timecal/time_scales.h"

Table_State table_state;

void Reset_Row_State() { table_state = Table_State(); }

namespace {

const char* const display_names[body_count] = {"SUN    ", "Mercury", "Venus  ", "Earth  ",
                                               "Mars   ", "Jupiter", "Saturn ", "Uranus ",
                                               "Neptune", "Pluto  ", "Moon   "};

const char* const zodiac_abbrev[12] = {"Ari", "Tau", "Gem", "Cnc", "Leo", "Vir",
                                       "Lib", "Sco", "Sgr", "Cap", "Aqr", "Psc"};

// The value of the brightness column: the air mass (ZM), the faintness (K4, K5) or the magnitude.
double Brightness_Value(const Row_Record& rec) {
    if (settings.air_mass_wanted) return rec.air_mass.value_or(0);
    if (rec.faintness) return *rec.faintness;
    return rec.magnitude.value_or(0);
}

std::string Illumination_Field(const Row_Record& rec) {
    return Illumination_Text(rec.illuminance_lux.value_or(0));
}

// The line being built, kept from line to line: once it has grown, writing a line allocates nothing.
std::string line_buffer;

// The column forms, appended to a line (the texts of First_Column, Longitude_Part, Latitude_Part and
// Zodiac_Text).
void Add_First_Column(std::string& line, const char* name) {
    if (settings.mjd_mode) {
        Append_Fixed(line, moment.jd_ut - mjd_offset, 8, 3);
    } else {
        line += name;
    }
}

void Add_Zodiac(std::string& line, double lon) {
    std::int64_t i = Int_Div(Trunc_Int(lon), 30);
    if (i < 0) i = 0;  // lon is reduced into [0, 360) by the callers; keep the index in the table anyway
    if (i > 11) i = 11;
    line += zodiac_abbrev[i];
    Append_Fixed(line, lon - 30.0 * static_cast<double>(i), 6, 2);
}

void Add_Longitude_Part(std::string& line, double lon, double sign_lon, char zodiac_lead) {
    if (!settings.babylonian_wanted) {
        line += ' ';
        Append_Fixed(line, lon, 7, 2);
    } else if (settings.coord_kind == 1) {
        line += ':';
        Append_Fixed(line, lon, 7, 2);
        line += " = ";
        line += Hour_Min_Text(lon);
    } else if (settings.zodiac_signs) {
        line += zodiac_lead;
        Append_Fixed(line, lon, 7, 2);
        line += ' ';
        Add_Zodiac(line, sign_lon);
    } else {
        line += ':';
        Append_Fixed(line, lon, 7, 2);
        line += " =";
        line += Sexa_Text(Bas_Int(lon, 360) / 15);
    }
}

void Add_Latitude_Part(std::string& line, double lat) {
    Append_Fixed(line, lat, 7, 2);
    if (!settings.babylonian_wanted) return;
    line += settings.coord_kind == 1 ? " = " : " =";
    line += Deg_Min_Text(lat);
}

// The first columns of every row: the name or the MJD, the coordinate pair.
void Add_Row_Start(std::string& line, const Row_Record& rec, char zodiac_lead = ' ') {
    Add_First_Column(line, Display_Name(rec.body));
    Add_Longitude_Part(line, rec.lon, rec.sign_lon, zodiac_lead);
}

void Add_Sun_Line(std::string& line, const Row_Record& rec) {
    Add_Row_Start(line, rec);
    if (settings.coord_kind == 2) {
        line.append(settings.babylonian_wanted ? 16 : 8, ' ');
        Append_Fixed(line, *rec.distance_au, 6, 2);
    } else {
        Add_Latitude_Part(line, rec.lat);
        Append_Fixed(line, *rec.distance_au, 7, 2);
    }
    if (settings.illumination_wanted) {
        line += "     ";
        line += Illumination_Field(rec);
    } else {
        Append_Fixed(line, Brightness_Value(rec), 10, 1);
    }
    Append_Fixed(line, *rec.b, 6, 1);
    Append_Fixed(line, *rec.pa, 6, 1);
    Append_Fixed(line, *rec.cm, 6, 1);
}

void Add_Planet_Line(std::string& line, const Row_Record& rec) {
    Add_Row_Start(line, rec);
    Add_Latitude_Part(line, rec.lat);
    Append_Fixed(line, *rec.distance_au, 7, 2);
    if (rec.frame == 1) return;
    Append_Fixed(line, *rec.l_minus_ls, 5, 0);
    if (settings.illumination_wanted) {
        line += Illumination_Field(rec);
    } else {
        Append_Fixed(line, Brightness_Value(rec), 5, 1);
    }
    Append_Fixed(line, *rec.b, 6, 1);
    Append_Fixed(line, *rec.pa, 6, 1);
    if (rec.cm) {
        Append_Fixed(line, *rec.cm, 4, 0);
        if (rec.cm_ii) Append_Fixed(line, *rec.cm_ii, 4, 0);
    } else {
        line += "    ";
    }
    if (Body_No(rec.body) <= Body_No(Body::Mars)) Append_Fixed(line, *rec.phase_angle, 5, 0);
}

// The Moon's own header line over the distance ("Ea.R."), age ("old") and colongitude ("col.") columns.
const char* Moon_Header_Line() {
    // clang-format off
    if (settings.moon_age_wanted) {
        return settings.babylonian_wanted
                   ? "                                          Ea.R.       old                  col."
                   : "                        Ea.R.       old                  col.";
    }
    return settings.babylonian_wanted
               ? "                                          Ea.R.                            col."
               : "                        Ea.R.                            col.";
    // clang-format on
}

void Add_Moon_Line(std::string& line, const Row_Record& rec) {
    Add_Row_Start(line, rec, ':');
    Add_Latitude_Part(line, rec.lat);
    Append_Fixed(line, *rec.distance_earth_radii, 6, 1);
    Append_Fixed(line, *rec.l_minus_ls, 6, 0);
    if (settings.moon_age_wanted) {
        Append_Fixed(line, *rec.moon_age_days, 5, 1);
        line += 'd';
    } else if (settings.illumination_wanted) {
        line += Illumination_Field(rec);
        line += ' ';
    } else if (settings.air_mass_wanted) {
        Append_Fixed(line, Brightness_Value(rec), 5, 1);
        line += ' ';
    } else {
        Append_Fixed(line, Brightness_Value(rec), 6, 1);
    }
    Append_Fixed(line, *rec.b, 5, 1);
    Append_Fixed(line, *rec.pa, 6, 1);
    Append_Fixed(line, *rec.cm, 5, 1);
    Append_Fixed(line, *rec.colongitude, 6, 1);
}

}  // namespace

const char* Display_Name(Body body) { return display_names[Body_No(body)]; }

void Write_Table_Rows(const std::vector<Row_Record>& rows) {
    for (const Row_Record& rec : rows) {
        line_buffer.clear();
        if (rec.body == Body::Sun) {
            Add_Sun_Line(line_buffer, rec);
        } else {
            Add_Planet_Line(line_buffer, rec);
        }
        Out_Line(line_buffer);
    }
}

// The Moon's header line when more than one body is shown or a column header was just written, its row,
// and for a topocentric Moon outside K4 a note line with its azimuth and altitude; both lines after the
// comment prefix.
void Write_Moon_Table_Rows(const Row_Record& moon) {
    if (settings.selected_count > 1 || table_state.header_just_printed)
        Out_Line(settings.comment_prefix + Moon_Header_Line());
    line_buffer.clear();
    Add_Moon_Line(line_buffer, moon);
    Out_Line(line_buffer);
    if (moon.topocentric.value_or(false) && settings.coord_kind != 4) {
        Out_Line(settings.comment_prefix + "    (lunar coordinates are topocentric;  Azimuth = " +
                 Fixed(moon.hor_az, 6, 2) + ",  Height = " + Fixed(moon.hor_alt, 6, 2) + ")");
    }
}

void Write_Radec_Line(const Row_Record& rec) {
    Out_Line("RA" + Fixed(rec.lon, 4, 3) + " De" + Fixed(rec.lat, 4, 3));
}

// x as mantissa with n decimals in n + 3 characters, "E", the exponent's sign and its digits without leading
// zeros: 2.54e-6 -> " 2.5E-6". The mantissa is read from the 23-character scientific field, cut to 12
// decimals, so a mantissa that rounds up to 10 keeps its exponent (9.96e-5 -> "10.0E-5").
std::string Sci_Text(int n, double x) {
    std::string field = Sci_Field(x, 23);  // " d.ddddddddddddddE-dddd"
    std::size_t e = field.find('E');
    if (e == std::string::npos || e + 2 >= field.size()) return field;  // not finite: "NaN", "+Inf"
    std::string head = field.substr(0, 15);
    std::size_t first = head.find_first_not_of(' ');
    double mantissa = 0.0;
    if (first != std::string::npos) Convert_Real(head.substr(first), mantissa);
    std::string exponent = field.substr(e + 2);
    std::size_t nonzero = exponent.find_first_not_of('0');
    exponent = nonzero == std::string::npos ? "0" : exponent.substr(nonzero);
    return Fixed(mantissa, n + 3, n) + "E" + field[e + 1] + exponent;
}

// "  0     " when no light falls on the surface, else the short scientific form; widened to 8 characters
// for a one-digit exponent, then one blank in front.
std::string Illumination_Text(double lux) {
    std::string text = lux == 0 ? "  0     " : Sci_Text(1, lux);
    if (text.size() < 8) text += " ";
    text.insert(0, 1, ' ');
    return text;
}

std::string First_Column(const std::string& name) {
    std::string text;
    Add_First_Column(text, name.c_str());
    return text;
}

std::string Zodiac_Text(double lon) {
    std::string text;
    Add_Zodiac(text, lon);
    return text;
}

std::string Longitude_Part(double lon, double sign_lon, char zodiac_lead) {
    std::string text;
    Add_Longitude_Part(text, lon, sign_lon, zodiac_lead);
    return text;
}

std::string Latitude_Part(double lat) {
    std::string text;
    Add_Latitude_Part(text, lat);
    return text;
}
