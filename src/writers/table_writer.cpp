// The table writer: rows to the fixed-width lines of the table, and the RA/Dec line.
#include <cmath>
#include <string>
#include <string_view>

#include "base/bodies.h"
#include "base/decimal_tables.h"
#include "base/mathx.h"
#include "base/number_conv.h"
#include "base/numtext.h"
#include "base/short_field.h"
#include "coords/angles.h"
#include "rows/rows.h"
#include "timecal/calendar.h"
#include "timecal/time_scales.h"
#include "writers/table_writer.h"

namespace zorev::internal {
namespace {

const char* const zodiac_abbrev[12] = {"Ari", "Tau", "Gem", "Cnc", "Leo", "Vir",
                                       "Lib", "Sco", "Sgr", "Cap", "Aqr", "Psc"};

// The value of the brightness column: the air mass (ZM), the faintness (K4, K5) or the magnitude.
double Brightness_Value(const Table_Form& form, const zorev::Record& rec) {
    if (form.air_mass) return rec.air_mass.value_or(0);
    if (rec.faintness) return *rec.faintness;
    return rec.magnitude.value_or(0);
}

// The first three digits of lux (as d.dd in mantissa) and its decimal exponent, for a value whose digits
// leave no doubt: 100 lux / 10^exponent lies further than 10^-6 from a whole number. Then the first three
// digits of its 15-digit scientific text are those of the value itself (no rounding of the later digits
// carries into them, nor into the exponent), and the short scientific form, which rounds that text's
// mantissa to one decimal, is the mantissa d.dd rounded to one decimal with the same exponent. False for
// the other values (and for 0, the negative and the non-finite ones, and those outside 1e-28 to 1e28).
bool Plain_Mantissa(double lux, int& exponent, double& mantissa) {
    if (!(lux >= 1e-28 && lux < 1e28)) return false;
    // From the binary exponent b (2^b <= lux < 2^(b+1)) the decimal one is floor(b log10 2) or one more.
    int b = 0;
    std::frexp(lux, &b);
    int e = ((b - 1) * 78913) >> 18;  // floor((b - 1) log10 2): 78913 / 2^18 ~ log10 2, a shift that floors
    if (e + 1 >= 0 ? lux >= powers_of_ten[e + 1] : lux * powers_of_ten[-(e + 1)] >= 1) ++e;
    // 100 <= q < 1000 unless the exponent is a near miss (q within an ulp of lux / 10^(e - 2) either way).
    const double q = e - 2 >= 0 ? lux / powers_of_ten[e - 2] : lux * powers_of_ten[2 - e];
    const auto n = static_cast<int>(q);
    const double fraction = q - n;
    constexpr double margin = 1e-6;
    if (n < 100 || n > 999 || !(fraction > margin && fraction < 1 - margin)) return false;
    exponent = e;
    mantissa = n / 100.0;
    return true;
}

// The illuminance field of a row (Illuminance_Text), added to the line; the usual value without the
// texts that Illuminance_Text forms on its way.
void Add_Illuminance_Field(Text_Line& line, const zorev::Record& rec) {
    const double lux = rec.illuminance_lux.value_or(0);
    int exponent = 0;
    double mantissa = 0;
    if (!Plain_Mantissa(lux, exponent, mantissa)) {
        line.Add(Illuminance_Text(lux));
        return;
    }
    line.Add(' ');
    const std::size_t start = line.Size();
    Add_Fixed(line, mantissa, 4, 1);
    line.Add('E');
    line.Add(exponent < 0 ? '-' : '+');
    Add_Int(line, 0, exponent < 0 ? -exponent : exponent);
    if (line.Size() - start < 8) line.Add(' ');
}

// Every name of the table's first column has 7 characters, so that a row copies its name without
// measuring it.
constexpr std::size_t table_name_length = 7;
constexpr bool Table_Names_Have_Their_Length() {
    for (const Body_Names& names : body_names) {
        if (std::char_traits<char>::length(names.table) != table_name_length) return false;
    }
    return true;
}
static_assert(Table_Names_Have_Their_Length(), "a name of the table's first column is not 7 characters");

std::string_view Table_Name(Body body) { return {Display_Name(body), table_name_length}; }

// The line end of the output (one or two characters) after a line of the moment's text.
void Add_Line_End(Text_Line& line, std::string_view line_end) {
    char* p = line.Room(line_end.size());
    for (char c : line_end) *p++ = c;
    line.End(p);
}

// The column forms, appended to a line (the texts of First_Column, Longitude_Part, Latitude_Part and
// Zodiac_Text).
void Add_First_Column(const Table_Form& form, Text_Line& line, double jd_ut, std::string_view name) {
    if (form.mjd_mode) {
        Add_Fixed(line, jd_ut - mjd_offset, 8, 3);
    } else {
        line.Add(name);
    }
}

void Add_Zodiac(Text_Line& line, double lon) {
    std::int64_t i = Int_Div(Trunc_Int(lon), 30);
    if (i < 0) i = 0;  // lon is reduced into [0, 360) by the callers; keep the index in the table anyway
    if (i > 11) i = 11;
    line.Add(zodiac_abbrev[i]);
    Add_Fixed(line, lon - 30.0 * static_cast<double>(i), 6, 2);
}

void Add_Longitude_Part(const Table_Form& form, Text_Line& line, double lon, double sign_lon,
                        char zodiac_lead) {
    if (!form.babylonian) {
        line.Add(' ');
        Add_Fixed(line, lon, 7, 2);
    } else if (form.frame == Frame::Heliocentric_Ecliptic) {
        line.Add(':');
        Add_Fixed(line, lon, 7, 2);
        line.Add(" = ");
        Add_Hour_Min(line, lon);
    } else if (form.zodiac_signs) {
        line.Add(zodiac_lead);
        Add_Fixed(line, lon, 7, 2);
        line.Add(' ');
        Add_Zodiac(line, sign_lon);
    } else {
        line.Add(':');
        Add_Short_Field_Inline<2, false>(line, lon, 7);
        line.Add(" =");
        Add_Sexa(line, Bas_Int(lon, 360) / 15);
    }
}

void Add_Latitude_Part(const Table_Form& form, Text_Line& line, double lat) {
    Add_Column_Inline(line, lat, 7, 2);
    if (!form.babylonian) return;
    line.Add(form.frame == Frame::Heliocentric_Ecliptic ? " = " : " =");
    Add_Deg_Min(line, lat);
}

// The first columns of every row: the name or the MJD, the coordinate pair.
void Add_Row_Start(const Table_Form& form, Text_Line& line, const Row& row, char zodiac_lead = ' ') {
    Add_First_Column(form, line, row.record.jd_ut, Table_Name(row.record.body));
    Add_Longitude_Part(form, line, row.lon, row.sign_lon, zodiac_lead);
}

void Add_Sun_Line(const Table_Form& form, Text_Line& line, const Row& row) {
    const zorev::Record& rec = row.record;
    Add_Row_Start(form, line, row);
    if (form.frame == Frame::Geocentric_Ecliptic) {
        line.Add_Blanks(form.babylonian ? 16 : 8);
        Add_Column_Inline(line, *rec.distance_au, 6, 2);
    } else {
        Add_Latitude_Part(form, line, row.lat);
        Add_Column_Inline(line, *rec.distance_au, 7, 2);
    }
    if (form.illuminance) {
        line.Add("     ");
        Add_Illuminance_Field(line, rec);
    } else {
        Add_Column_Inline(line, Brightness_Value(form, rec), 10, 1);
    }
    Add_Column_Inline(line, *rec.b, 6, 1);
    Add_Column_Inline(line, *rec.pa, 6, 1);
    Add_Column_Inline(line, *rec.cm, 6, 1);
}

void Add_Planet_Line(const Table_Form& form, Text_Line& line, const Row& row) {
    const zorev::Record& rec = row.record;
    Add_Row_Start(form, line, row);
    Add_Latitude_Part(form, line, row.lat);
    Add_Column_Inline(line, *rec.distance_au, 7, 2);
    if (rec.frame == Frame::Heliocentric_Ecliptic) return;
    Add_Column_Inline(line, *rec.l_minus_ls, 5, 0);
    if (form.illuminance) {
        Add_Illuminance_Field(line, rec);
    } else {
        Add_Column_Inline(line, Brightness_Value(form, rec), 5, 1);
    }
    Add_Column_Inline(line, *rec.b, 6, 1);
    Add_Column_Inline(line, *rec.pa, 6, 1);
    if (rec.cm) {
        Add_Column_Inline(line, *rec.cm, 4, 0);
        if (rec.cm_ii) Add_Column_Inline(line, *rec.cm_ii, 4, 0);
    } else {
        line.Add("    ");
    }
    if (Body_No(rec.body) <= Body_No(Body::Mars)) Add_Column_Inline(line, *rec.phase_angle, 5, 0);
}

// The Moon's own header line over the distance ("Ea.R."), age ("old") and colongitude ("col.") columns.
const char* Moon_Header_Line(const Table_Form& form) {
    // clang-format off
    if (form.moon_age) {
        return form.babylonian
                   ? "                                          Ea.R.       old                  col."
                   : "                        Ea.R.       old                  col.";
    }
    return form.babylonian
               ? "                                          Ea.R.                            col."
               : "                        Ea.R.                            col.";
    // clang-format on
}

void Add_Moon_Line(const Table_Form& form, Text_Line& line, const Row& row) {
    const zorev::Record& rec = row.record;
    Add_Row_Start(form, line, row, ':');
    Add_Latitude_Part(form, line, row.lat);
    Add_Column_Inline(line, *rec.distance_earth_radii, 6, 1);
    Add_Column_Inline(line, *rec.l_minus_ls, 6, 0);
    if (form.moon_age) {
        Add_Column_Inline(line, *rec.moon_age_days, 5, 1);
        line.Add('d');
        // The planets' illuminance column is 4 characters wider than the age: keep the Moon's b, PA, cm
        // and colongitude under the planets' columns and the header.
        if (form.illuminance) line.Add("    ");
    } else if (form.illuminance) {
        Add_Illuminance_Field(line, rec);
        line.Add(' ');
    } else if (form.air_mass) {
        Add_Column_Inline(line, Brightness_Value(form, rec), 5, 1);
        line.Add(' ');
    } else {
        Add_Column_Inline(line, Brightness_Value(form, rec), 6, 1);
    }
    Add_Column_Inline(line, *rec.b, 5, 1);
    Add_Column_Inline(line, *rec.pa, 6, 1);
    Add_Column_Inline(line, *rec.cm, 5, 1);
    Add_Column_Inline(line, *rec.colongitude, 6, 1);
}

}  // namespace

const char* Display_Name(Body body) { return Names_Of(body).table; }

// The rows of a moment are formed in one text, line ends included, and handed to the output at once.
void Table_Writer::Rows(const std::vector<Row>& rows) {
    if (rows.empty()) return;
    const std::string_view line_end = out_.Line_End();
    line_.Clear();
    for (const Row& row : rows) {
        if (row.record.body == Body::Sun) {
            Add_Sun_Line(form_, line_, row);
        } else {
            Add_Planet_Line(form_, line_, row);
        }
        Add_Line_End(line_, line_end);
    }
    out_.Text(line_.View());
}

// The header and the note line after the comment prefix; the lines go out in one text.
void Table_Writer::Moon_Rows(const Row& moon) {
    const std::string_view line_end = out_.Line_End();
    line_.Clear();
    if (form_.selected_count > 1 || header_just_printed) {
        line_.Add(form_.comment_prefix);
        line_.Add(Moon_Header_Line(form_));
        Add_Line_End(line_, line_end);
    }
    Add_Moon_Line(form_, line_, moon);
    Add_Line_End(line_, line_end);
    if (moon.record.topocentric.value_or(false) && form_.frame != Frame::Topocentric_Horizontal) {
        line_.Add(form_.comment_prefix);
        line_.Add("    (lunar coordinates are topocentric;  Azimuth = ");
        Add_Fixed(line_, moon.hor_az, 6, 2);
        line_.Add(",  Height = ");
        Add_Fixed(line_, moon.hor_alt, 6, 2);
        line_.Add(")");
        Add_Line_End(line_, line_end);
    }
    out_.Text(line_.View());
}

void Table_Writer::Radec_Line(const Row& row) {
    out_.Line("RA" + Fixed(row.lon, 4, 3) + " De" + Fixed(row.lat, 4, 3));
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
std::string Illuminance_Text(double lux) {
    std::string text = lux == 0 ? "  0     " : Sci_Text(1, lux);
    if (text.size() < 8) text += " ";
    text.insert(0, 1, ' ');
    return text;
}

std::string First_Column(const Table_Form& form, double jd_ut, const std::string& name) {
    Text_Line text;
    Add_First_Column(form, text, jd_ut, name);
    return std::string(text.View());
}

std::string Zodiac_Text(double lon) {
    Text_Line text;
    Add_Zodiac(text, lon);
    return std::string(text.View());
}

std::string Longitude_Part(const Table_Form& form, double lon, double sign_lon, char zodiac_lead) {
    Text_Line text;
    Add_Longitude_Part(form, text, lon, sign_lon, zodiac_lead);
    return std::string(text.View());
}

std::string Latitude_Part(const Table_Form& form, double lat) {
    Text_Line text;
    Add_Latitude_Part(form, text, lat);
    return std::string(text.View());
}
}  // namespace zorev::internal
