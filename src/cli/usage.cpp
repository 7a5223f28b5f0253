#include "cli/usage.h"

#include <string>

#include "cli/output.h"
#include "cli/program_end.h"
#include "cli/settings.h"

namespace zorev::cli {
namespace {

// clang-format off
// The first page; its last line, the prompt, is written without a line end.
const char* const page_one[] = {
    "",
    "             Coordinates of all (or selected) planets:",
    "",
    "Zorev dDD[.MM[.YY]] tHH[.MM[.SS]] UT# L# F# K# N# NE NT C#[:#[:#...]]",
    "",
    " D  date (initial value is the current one)",
    " T  time (default is the current one)",
    " UT is the t-UTC difference / 1 h (default 1 from Nov. to March, else 2)",
    " L  is the Longitude of the observing place, default that of Kelvora,",
    " F  is the latitude      -               \"                -  ",
    " F{G|J} forces Gregorian (Julian) dating even outside the standard interval",
    " TT#[unit] can force a Terrestric Time - UTC difference",
    "  (the default unit is second, may be m[in], h, d or s explicitly)",
    " K  the Kind of coordinates to be displayed:",
    "  1  heliocentric ecliptic coordinates",
    "  2  geocentric ecliptic coordinates (default)",
    "  3   -  \"  -  equatoreal coordinates",
    "  4  topocentric horizontal coordinates (azimuth and height)",
    "  5   -  \"  -    hour angle and declination",
    " M  express time as MJD (suitable just for a single body)",
    "                      ------------------ ",
};
const char* const page_one_prompt = " (press Q <Enter> to quit, just <Enter> to see the next page)";

const char* const page_two[] = {
    " N  Next days to be computed (default 0, i.e., just the given moment);",
    " S time step for each new position / 1 day (default 1 day)",
    "    (#h  for # / 1 hour, #m for time step in minutes, #s seconds, #d days)",
    " NE do not append Explanation of the columns of the table",
    " NB do not inlude Babylonian expression of coordinates",
    " NT (for K < 4): not Topocentric Moon, even when over horizon",
    " Z  longitude in Zodiac Signs instead of Babyl. longitudes (just for K=2)",
    " C write just one RA and Declination (as an input to another programme)",
    " CC<character> Prepend a comment character to non-data lines",
    " C#[:#...]] compute just planet(s) No # (0: Sun, 1: Mercury, ... 10: Moon)",
    "   (e.g., C0:2:5:10  would compute Sun, Venus, Jupiter and Moon only)",
    " A give Age of Moon instead of its faintness",
    "",
    "ZE  Zenith extinction / 1 cmag (default 20)",
    "ZM  give Air Mass instead of Faintness (for k>3, an alternative to ZE)",
    "I   give horiz. Illumination instead; nb and k4 is default for ZM and I options;",
    "  if k3 (k2, k1) is given, brightness is computed instead of illumination",
    "I#:# Illumination of a surface oriented to Azimuth_from_S/1deg:Height/1deg",
    "",
    "If needed, three parameters for computing refraction can be added:",
    " PR  pressure / 1013.25 hPa (default 0.97)",
    " CT  Celsius air temperature / 1 K (default 10)",
    " RH  Relative humidity of the air / 1 % (default 70)",
};

const char* const credits[] = {
    "Zorev computes the places of the Sun, the planets, Pluto and the Moon from short",
    "analytic series, for a moment or a run, seen from the Earth's centre or surface.",
    "A value with one point is decimal (UT5.30 is 5.3 h); sexagesimal needs \":\" or a",
    "second point (UT5:30, L16.18.0). Zorev " ZOREV_VERSION ": table (OT), CSV (OC), JSON (OJ).",
    "UTZ: the used time of the machine's time zone; UTZ=America/New_York of a named one.",
    "E  rising, transit, setting (ET twilight, EH# horizon height, ER air refraction)",
    "Y  almanac of N+1 days from D (no N: a year): YP phases, YS seasons, YM Moon,",
    "   YC planets (of C#: C4:5), YE eclipses, YT transits of the Sun; Y alone: all",
    "--ephemeris FILE apparent places from a JPL SPK file (--dut1 S: UT1 - UTC in",
    "seconds, --height M: metres above the WGS84 ellipsoid); --version; --help.",
    "L is East-positive and F North-positive: L74W is L-74, F33S is F-33.",
};
// clang-format on

// Erases the screen line that holds the prompt.
constexpr int prompt_erase_width = 76;

}  // namespace

// Waits for an answer only when someone can see the prompt; otherwise it goes on as at the end of the input.
void Page_Prompt() {
    std::string line;
    if (!Input_Is_Interactive() || !Read_Input_Line(line) || line.empty()) return;
    unsigned char first = static_cast<unsigned char>(line[0]);
    if (first == 'Q' || first == 'q' || first < 32) End_Program(0);
}

// One line ended by LF alone, as other programs answer --version, so that $(zorev --version) holds no CR.
void Version() {
    Set_Line_End(Line_End::Lf);
    Out_Line("zorev " ZOREV_VERSION);
    End_Program(0);
}

void Usage() {
    if (Current_Output_Form() != Output_Form::Table) {
        // After a message the run's fault is said; the note is for a usage text asked for (H, ?).
        if (!Message_Written()) Out_Message("the usage text is written in the table form only (option OT)");
        End_Program(machine_error_exit_code);
    }
    for (const char* line : page_one) Out_Line(line);
    Out_Text(page_one_prompt);
    Out_Flush();
    Page_Prompt();
    Out_Text("\r" + std::string(prompt_erase_width, ' ') + "\r");
    for (const char* line : page_two) Out_Line(line);
    Out_Line();
    for (const char* line : credits) Out_Line(line);
    End_Program(0);
}
}  // namespace zorev::cli
