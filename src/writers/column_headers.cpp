#include "rows/rows.h"
#include "writers/table_writer.h"

namespace zorev::internal {
namespace {

// clang-format off
// Titles of the coordinate columns by coord_kind 1..5: long (Babylonian form) and short (plain form).
const char* const long_title[6] = {
    "",
    "      longitude       latitude   ",
    "      longitude       latitude   ",
    "   right ascension   declination ",
    "   azimuth from S   angul.height ",
    "     hour angle      declination ",
};
const char* const short_title[6] = {
    "",
    " longit.  latitude ",
    " longit.  latitude ",
    " R.A.  declination ",
    " from S  ang.height",
    " h.a.  declination ",
};
// clang-format on

// Title (line 1) and units (line 3) of the brightness column and the columns after it, by what the
// brightness column holds.
struct Brightness_Heading {
    const char* title;
    const char* units;
};
// clang-format off
constexpr Brightness_Heading air_mass_heading = {" L-LS  Air    b   PA  long. PhA",     "  degr. masses   d e g r e e"};
constexpr Brightness_Heading lux_heading      = {" L-LS  illumin.  b   PA  long. PhA",  "  degr.   lux        d e g r e e"};
constexpr Brightness_Heading bright_heading   = {" L-LS   bright    b   PA  long. PhA", "  degr.  lm/m^2      d e g r e e"};
constexpr Brightness_Heading faint_heading    = {" L-LS faint   b   PA  long. PhA",     "  degr. mag      d e g r e e"};
// clang-format on

// The first that applies: air mass (ZM, K > 3), illuminance in lux (I, K > 3), outside the atmosphere
// (I, K2 and K3), the magnitude or faintness.
const Brightness_Heading& Heading(const Table_Form& form) {
    int k = Frame_No(form.frame);
    if (form.air_mass && k > 3) return air_mass_heading;
    if (form.illuminance) return k > 3 ? lux_heading : bright_heading;
    return faint_heading;
}

}  // namespace

// The three column header lines for the table's form; sets header_just_printed.
void Table_Writer::Column_Headers() {
    const Table_Form& form = form_;
    int k = Frame_No(form.frame) < 1 || Frame_No(form.frame) > 5 ? 2 : Frame_No(form.frame);
    bool babylonian = form.babylonian;
    const std::string& prefix = form.comment_prefix;
    std::string indent = form.mjd_mode ? "  " : "";

    std::string line = prefix + form.first_column_title + indent;
    line += babylonian ? std::string(long_title[k]) + "    far " : std::string(short_title[k]) + " far";
    if (k > 1) line += Heading(form).title;
    out_.Line(line);

    line = prefix + indent;
    line += babylonian ? "         ---------------- --------------  -----" : "       -------- -------  ----";
    if (k > 1) {
        line += form.illuminance ? " ----  ------- ----- ----- --- " : " ---- ----- ---- ----- --- ";
        if (form.jupiter_selected) line += "II";
    }
    out_.Line(line);

    line = prefix + indent;
    if (k == 1) {
        line += babylonian ? "         degrees  hh:mm   degrees  dd:mm   AU" : "       degrees  degrees   AU";
    } else {
        if (!babylonian) {
            line += "       degrees  degrees   AU";
        } else if (form.zodiac_signs) {
            line += "         degrees -in Sign degrees  dd:mm   AU ";
        } else {
            line += "         degrees hh:mm:ss degrees  dd:mm   AU ";
        }
        line += Heading(form).units;
    }
    out_.Line(line);

    header_just_printed = true;
}
}  // namespace zorev::internal
