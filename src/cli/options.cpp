#include "cli/options.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "base/number_conv.h"
#include "base/numtext.h"
#include "cli/almanac_option.h"
#include "cli/events_option.h"
#include "cli/moment.h"
#include "cli/number_read.h"
#include "cli/option_checks.h"
#include "cli/output.h"
#include "cli/request.h"
#include "cli/usage.h"
#include "cli/warning.h"
#include "cli/zone_time.h"
#include "coords/angles.h"
#include "timecal/date_text.h"
#include "timecal/time_scales.h"

namespace zorev::cli {
using namespace zorev::internal;
// Every handler reads the option text `arg` (upper-cased, without its "/" or "-" prefix, at most 255
// characters): its first letter names the option, the rest is the value. A handler returns true when the
// option was taken, false when it was rejected (its message, if any, already written).

namespace {

constexpr std::size_t max_argument_length = 255;

std::size_t Len(const std::string& arg) { return arg.size(); }

// The character at 1-based position k, or 0 past the end.
char Char_At(const std::string& arg, std::size_t k) { return k <= arg.size() ? arg[k - 1] : '\0'; }

bool Reject(const std::string& message) {
    Param_Error(message);
    return false;
}

// O#: the output form, "OT" the table, "OC" CSV, "OJ" JSON Lines; false for any other text.
bool Output_Form_Of(const std::string& arg, Output_Form& form) {
    if (arg == "OT") {
        form = Output_Form::Table;
    } else if (arg == "OC") {
        form = Output_Form::Csv;
    } else if (arg == "OJ") {
        form = Output_Form::Json;
    } else {
        return false;
    }
    return true;
}

struct Atmosphere_Input;

// The reading of one argument into the request: the option handlers, with the argument as the user typed it
// (for the warnings that name it).
class Option_Reader {
  public:
    Option_Reader(Request& request, const std::string& argument) : rq(request), current_argument(argument) {}
    bool Ignore();
    bool Dispatch(const std::string& arg);

  private:
    bool Switch(const std::string& arg, std::size_t letters, const char* description);
    bool Kind_Option(const std::string& arg);
    bool Steps_Option(const std::string& arg);
    void Step_Option(const std::string& arg);
    bool Body_List_Option(const std::string& arg);
    bool Illuminance_Option(const std::string& arg);
    void Warn_Two_Digit_Year(const std::string& text, int year);
    bool Date_Option(const std::string& arg);
    bool Take_Time(int hour, int min, int sec, int hund, const std::string& text);
    bool Time_Option(const std::string& arg);
    bool TT_Option(const std::string& arg);
    bool T_Dispatch(const std::string& arg);
    bool UT_Option(const std::string& arg);
    bool Long_Option(const std::string& arg);
    bool Lat_Option(const std::string& arg);
    bool Atmosphere_Option(const std::string& arg, const Atmosphere_Input& input);
    bool ZE_Option(const std::string& arg);
    bool Comment_Or_Bodies(const std::string& arg);
    bool N_Options(const std::string& arg);
    bool F_Options(const std::string& arg);
    bool Z_Options(const std::string& arg);

    Request& rq;
    const std::string& current_argument;
};

// An argument that no option reads: it stays without effect, and a warning names it.
bool Option_Reader::Ignore() {
    if (current_argument.empty()) {
        Warn("an empty argument is ignored");
    } else {
        Warn("the argument \"" + Printable_Text(current_argument) + "\" is read by no option; it is ignored");
    }
    return true;
}

// A switch option of `letters` letters, taken with whatever follows them ("MOON" is M); a warning names
// the option read when letters follow.
bool Option_Reader::Switch(const std::string& arg, std::size_t letters, const char* description) {
    if (Len(arg) > letters)
        Warn("\"" + Printable_Text(current_argument) + "\" is read as option " + arg.substr(0, letters) +
             " (" + description + ")");
    return true;
}

// O#: already taken by Scan_Output_Form; here only its text is checked.
bool Output_Option(const std::string& arg) {
    Output_Form form;
    if (!Output_Form_Of(arg, form)) return Reject("The O parameter (output form) is not T, C or J.");
    return true;
}

// K#: the kind of coordinates, 1..5.
bool Option_Reader::Kind_Option(const std::string& arg) {
    int kind;
    if (Convert_Int16(Text_After(arg, 1), kind) != 0 || kind < 1 || kind > 5)
        return Reject("The /K parameter is outside [1..5]");
    rq.settings.frame = Frame_Of(kind);
    rq.settings.kind_defaulted = false;
    return true;
}

// N#: the number of further moments, 0 to 32767. A whole number beyond 16 bits is out of that range, not a
// text that is no number; a negative one is refused by the checks, unless C makes the run one moment.
bool Option_Reader::Steps_Option(const std::string& arg) {
    const std::string text = Text_After(arg, 1);
    int count;
    if (Convert_Int16(text, count) != 0) {
        const std::size_t first = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
        const bool digits =
            text.size() > first && text.find_first_not_of("0123456789", first) == std::string::npos;
        return Reject(digits ? steps_range_message : "The /N parameter is not a number of days.");
    }
    rq.settings.step_count = count;
    return true;
}

// The length of a unit at 0-based position p of an option text: "MIN" for minutes, else the letter; the
// unit must end the text.
bool Unit_Ends_Text(const std::string& arg, std::size_t p) {
    std::size_t length = arg.compare(p, 3, "MIN") == 0 ? 3 : 1;
    return p + length == arg.size();
}

// S#, S#D, S#H, S#M[IN], S#S: the step between moments in days (also with the unit D), hours, minutes or
// seconds; nothing may follow the unit.
void Option_Reader::Step_Option(const std::string& arg) {
    std::size_t unit = arg.find_first_of("DHMS", 1);
    if (unit != std::string::npos && !Unit_Ends_Text(arg, unit)) {
        // Reported at the first character after the unit letter, counted within the number part.
        Number_Error(arg, 2, static_cast<int>(unit) + 1);
    }
    if (unit == std::string::npos) {
        rq.settings.time_step = Number_Value(arg);
        return;
    }
    const double value = Number_Value(arg.substr(0, unit));
    switch (arg[unit]) {
        case 'D':
            rq.settings.time_step = value;
            break;
        case 'H':
            rq.settings.time_step = value / 24;
            break;
        case 'M':
            rq.settings.time_step = value / 24 / 60;
            break;
        default:
            rq.settings.time_step = value / 86400;
            break;
    }
}

// One item of a C list: its text (leading blanks dropped) and where it starts in the option text (0-based).
struct List_Item {
    std::string text;
    std::size_t start;
};

// The ":"-separated items of the list that starts at `start` in `arg`, as Item_Count and Item_Text count
// them: empty items between two separators count, a separator at the end adds none.
std::vector<List_Item> List_Items(const std::string& arg, std::size_t start) {
    std::vector<List_Item> items;
    std::size_t p = start;
    while (true) {
        while (p < arg.size() && arg[p] == ' ') ++p;
        if (p >= arg.size()) break;
        std::size_t end = arg.find(':', p);
        items.push_back({arg.substr(p, end == std::string::npos ? std::string::npos : end - p), p});
        if (end == std::string::npos) break;
        p = end + 1;
    }
    return items;
}

// A body of a C list: its number 0..10 or its English name ("MARS", any case as typed); a text that is
// neither ends the program with the message that names the option and the character within the item.
int Body_Of_Item(const std::string& arg, const List_Item& item) {
    int body = Body_Number_Of_Name(item.text);
    if (body >= 0) return body;
    int p = Convert_Int16(item.text, body);
    if (p != 0) Number_Error(arg, static_cast<int>(item.start) + 1, p);
    return body;
}

// C#[:#...]: the bodies to compute; the first body of the last list is also the body of option C.
bool Option_Reader::Body_List_Option(const std::string& arg) {
    const std::vector<List_Item> items = List_Items(arg, 1);
    const bool replaces = !rq.settings.radec_body_unset;
    rq.settings.selected_bodies.reset();
    rq.settings.selected_count = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        int body = Body_Of_Item(arg, items[k]);
        if (body < 0 || body > 10) return Reject("The /C parameter (planet number) is outside [0..10]");
        if (k == 0) {
            rq.settings.radec_body = body;
            rq.settings.radec_body_unset = false;
        }
        rq.settings.selected_bodies.set(static_cast<std::size_t>(body));
        ++rq.settings.selected_count;
    }
    if (replaces) Warn("the body list \"" + Printable_Text(current_argument) + "\" replaces the earlier one");
    return true;
}

// Whether the text after the option letter begins as a number does (a digit, a sign or a point).
bool Number_Follows(const std::string& arg) {
    return Len(arg) > 1 && std::string_view("0123456789+-.").find(arg[1]) != std::string_view::npos;
}

// I, I#:#: the illuminance of a horizontal surface, or of one turned to an azimuth (from South, within one
// turn either way) and a height (-90 to 90), both in degrees. Letters after I alone are a switch's tail.
bool Option_Reader::Illuminance_Option(const std::string& arg) {
    rq.settings.illuminance_wanted = true;
    rq.settings.air_mass_wanted = false;
    rq.settings.babylonian_wanted = false;
    const char* const invalid = "The I parameter is no valid surface orientation.";
    if (arg.find(':') == std::string::npos) {
        if (Number_Follows(arg)) return Reject(invalid);
        return Switch(arg, 1, "illumination");
    }
    if (Item_Count(':', arg) != 2) return Reject(invalid);
    rq.settings.horizontal_surface = false;
    rq.settings.surface_azimuth = Number_Value(Item_Text(arg, ':', 1));
    double height;
    if (Convert_Real(Item_Text(arg, ':', 2), height) != 0) return Reject(invalid);
    rq.settings.surface_height = height;
    // The azimuth's range first, then the height's (a height of 400 once drew the azimuth's message).
    if (std::fabs(rq.settings.surface_azimuth) > 360)
        return Reject("The I parameter (surface orientation) is not in the <-360,360> interval.");
    if (std::fabs(rq.settings.surface_height) > 90)
        return Reject("The I parameter (surface height) is not in the <- 90, 90> interval.");
    return true;
}

const char* const date_invalid = "The D parameter is no valid Date.";

// A day-first date whose year has one or two digits (D24.12.26) means a year of the 1900s; the warning
// gives the year used. `year` is the year read from `text`.
void Option_Reader::Warn_Two_Digit_Year(const std::string& text, int year) {
    std::string_view fields = text;
    if (fields.size() > 1 && fields.back() == '.') fields.remove_suffix(1);
    Number_Fields f;
    if (!Split_Fields(fields, "./-", 3, 2, f) || f.count != 3 || f.digits[0] >= 4 || f.digits[2] > 2) return;
    if (year < 1900 || year > 1999) return;
    Warn("\"" + Printable_Text(current_argument) + "\" has a year of two digits, read as " +
         std::to_string(year));
}

// D: day, day.month or day.month.year; the season rule then sets the zone offset unless UT was given.
bool Option_Reader::Date_Option(const std::string& arg) {
    if (Len(arg) < 2) {
        Reject("The date is empty.");
        Warn("the date follows the letter in the same argument: d2027-01-05, d5.1.2027");
        return false;
    }
    std::string text = Text_After(arg, 1);
    int day;
    int p = Convert_Int16(text, day);
    if (p == 0) {
        rq.moment.civil_day = day;
    } else {
        // A date begins with its day; a day that leaves the 16-bit range is no date either.
        char first = text[0];
        bool starts_with_number =
            (first >= '0' && first <= '9') ||
            ((first == '-' || first == '+') && Char_At(text, 2) >= '0' && Char_At(text, 2) <= '9');
        int year = rq.moment.cal_year, month = rq.moment.cal_month;
        if (!starts_with_number || !Parse_Date(text, year, month, day)) return Reject(date_invalid);
        bool month_given = year != no_year || month != 0;
        if (month_given && (month < 1 || month > 12))
            return Reject("The month of the D parameter is outside [1..12]");
        if (year != no_year) rq.moment.cal_year = year;
        if (month_given) rq.moment.cal_month = month;
        rq.moment.civil_day = day;
        if (year != no_year) Warn_Two_Digit_Year(text, year);
        // "01/05/2027" is 1 May here, where some would read 5 January.
        if (month_given && text.find('/') != std::string::npos && day >= 1 && day <= 12 && day != month)
            Warn("\"" + Printable_Text(current_argument) + "\" is read as day/month: " +
                 Iso_Date_Text(year != no_year ? year : rq.moment.cal_year, month, day));
        rq.moment.year_given = rq.moment.year_given || year != no_year;
        rq.moment.month_given = rq.moment.month_given || month_given;
    }
    rq.moment.day_given = true;
    rq.moment.date_text = Date_Text(rq.moment.cal_year, rq.moment.cal_month, rq.moment.civil_day);
    if (!rq.settings.ut_offset_given) rq.settings.ut_offset = Season_Offset(rq.moment.cal_month);
    return true;
}

const char* const time_invalid = "The T (Time) parameter is no hh.mi.ss";

// The time of day of option T: its fields and their text.
bool Option_Reader::Take_Time(int hour, int min, int sec, int hund, const std::string& text) {
    rq.moment.clock_hour = hour;
    rq.moment.clock_min = min;
    rq.moment.clock_sec = sec;
    rq.moment.clock_hund = hund;
    rq.moment.time_text = text;
    rq.moment.time_given = true;
    return true;
}

// T#: decimal hours (a number with a point) or hh[.mm[.ss[.hh]]].
bool Option_Reader::Time_Option(const std::string& arg) {
    if (Len(arg) <= 1) return Reject("The T parameter (Time) is empty.");
    std::string text = Text_After(arg, 1);
    double hours;
    int hour, min, sec, hund;
    if (text.find('.') != std::string::npos && Convert_Real(text, hours) == 0) {
        if (!(hours >= 0 && hours < 25)) return Reject(time_invalid);
        std::string text_of_hours = Sexa_Split(hours, hour, min, sec, hund);
        // Rounded to the hundredth of a second, a value just below 25 h becomes 25:00:00.00, which the
        // hh.mm.ss form cannot hold either.
        if (hour > 24) return Reject(time_invalid);
        return Take_Time(hour, min, sec, hund, text_of_hours);
    }
    // An hour of more than two digits ('T0020') is no hh.mi.ss either.
    Number_Fields f;
    if (Split_Fields(text, ".:", 4, -1, f) && f.digits[0] > 2) return Reject(time_invalid);
    if (!Parse_Time(text, hour, min, sec, hund)) return Reject(time_invalid);
    return Take_Time(hour, min, sec, hund, Time_Text(hour, min, sec));
}

// TT#[unit]: TT - UT, in seconds unless a unit letter follows (S, M[IN], H, D); at most ten days either way.
constexpr double max_tt_seconds = 10 * 86400.0;

bool Option_Reader::TT_Option(const std::string& arg) {
    if (Len(arg) <= 2) return Reject("The TT parameter (Time_Terestrique-UTC) is empty.");
    const char* const invalid = "The TT parameter is no valid Time_Terestrique-UTC.";
    std::string text = Text_After(arg, 2);
    double value;
    int p = Convert_Real(text, value);
    double unit = 1.0;
    if (p > 0) {
        // The number must stand complete before the unit letter ("1E" or "-" alone is none).
        if (p == 1 ||
            Convert_Real(std::string_view(text).substr(0, static_cast<std::size_t>(p - 1)), value) != 0 ||
            static_cast<std::size_t>(p) > text.size())
            return Reject(invalid);
        const std::size_t at = static_cast<std::size_t>(p - 1);
        // Nothing may follow the unit letter (or "MIN").
        if (std::string_view("SMHD").find(text[at]) != std::string_view::npos && !Unit_Ends_Text(text, at))
            return Reject(invalid);
        switch (text[at]) {
            case 'S':
                unit = 1.0;
                break;
            case 'M':
                unit = 60.0;
                break;
            case 'H':
                unit = 3600.0;
                break;
            case 'D':
                unit = 86400.0;
                break;
            default:
                return Reject("The TT parameter unit is unknown.");
        }
    }
    double seconds = value * unit;
    if (!(std::fabs(seconds) <= max_tt_seconds)) return Reject(invalid);
    rq.moment.delta_t = seconds / 86400;
    rq.settings.tt_given = true;
    return true;
}

// T: TT#[unit] when a second "T" follows, else the time of day.
bool Option_Reader::T_Dispatch(const std::string& arg) {
    if (Len(arg) <= 1) return Reject("The T parameter (Time) is empty.");
    return Char_At(arg, 2) == 'T' ? TT_Option(arg) : Time_Option(arg);
}

// The value of UT, L and F from position `start` on: degrees or hours, plain or sexagesimal, within
// +-bound. L and F may end with a hemisphere letter instead of a sign: `negative` (W, S) and `positive`
// (E, N), 0 for none.
bool Ranged_Param(std::size_t start, const std::string& arg, const std::string& name,
                  const std::string& description, double& value, char mode, int bound, char positive = 0,
                  char negative = 0) {
    if (Len(arg) < start) return Reject("The " + name + " parameter (" + description + ") is empty.");
    std::string text = Text_After(arg, start - 1);
    int hemisphere = 0;
    if (positive != 0 && (text.back() == positive || text.back() == negative)) {
        hemisphere = text.back() == positive ? 1 : -1;
        text.pop_back();
    }
    const std::string invalid = "The " + name + " parameter is no valid " + description + ".";
    if (hemisphere != 0 && (text.empty() || text[0] == '-' || text[0] == '+')) return Reject(invalid);
    if (!Sexa_Value(text, value, mode)) return Reject(invalid);
    if (hemisphere < 0) value = -value;
    if (std::fabs(value) <= bound) return true;
    std::string b = Int_Text(3, bound);
    return Reject("The " + name + " parameter (" + description + ") is not in the <-" + b + "," + b +
                  "> interval.");
}

bool Option_Reader::UT_Option(const std::string& arg) {
    if (arg.compare(0, 3, "UTZ") == 0 && (arg.size() == 3 || arg[3] == '='))
        return Zone_Option(rq.settings, current_argument);
    double value = rq.settings.ut_offset;
    bool ok = Ranged_Param(3, arg, "UT", "Time-UTC", value, 'H', 24);
    rq.settings.ut_offset = value;
    if (ok) {
        rq.settings.ut_offset_given = true;
        rq.settings.zone_wanted = false;  // the later of UT# and UTZ holds
    }
    return ok;
}

bool Option_Reader::Long_Option(const std::string& arg) {
    double value;
    if (!Ranged_Param(2, arg, "L", "Longitude", value, 'D', 360, 'E', 'W')) return false;
    rq.settings.obs_lon_deg = value;
    return true;
}

bool Option_Reader::Lat_Option(const std::string& arg) {
    double value;
    if (!Ranged_Param(2, arg, "F", "Latitude", value, 'D', 90, 'N', 'S')) return false;
    rq.settings.obs_lat_deg = value;
    return true;
}

// PR#, RH#, CT#: a refraction input after its two letters, within its limits. The refraction formula
// divides by 1 + 0.00368 CT, so the temperature keeps well away from -271.7 degrees; a pressure above twice
// the standard one is taken for hPa given by mistake.
struct Atmosphere_Input {
    char second;          // the second letter of the option
    const char* empty;    // the message of an option without a value
    const char* invalid;  // the message of a value outside the limits, followed by the option text
    double lower_limit, upper_limit;
    double Settings::*field;
};

// clang-format off
constexpr Atmosphere_Input pressure_input    {'R', "The PR parameter (relative atm. pressure) is empty.",
                                              "PR gives no valid pressure divided by 1013.25 hPa: ",  0.02,    2.0,
                                              &Settings::pressure};
constexpr Atmosphere_Input humidity_input    {'H', "The RH parameter (relative humidity / 1 %) is empty.",
                                              "RH gives no valid relative humidity: ",               0.01,  100.0,
                                              &Settings::rel_hum};
constexpr Atmosphere_Input temperature_input {'T', "The CT parameter (Celsius temperature / 1 degree) is empty.",
                                              "CT gives no valid Celsius temperature / 1 K: ",     -100.0,  100.0,
                                              &Settings::temp_c};
// clang-format on

bool Option_Reader::Atmosphere_Option(const std::string& arg, const Atmosphere_Input& input) {
    if (Len(arg) < 2) return Reject(input.empty);
    if (arg[1] != input.second) return false;
    double value = Number_Value_At(arg, 3);
    rq.settings.*input.field = value;
    // PR0: no atmosphere, no refraction (airless places, to compare with other programs).
    if (input.field == &Settings::pressure && value == 0) return true;
    if (value < input.lower_limit || value > input.upper_limit)
        return Reject(input.invalid + Printable_Text(arg));
    return true;
}

// ZE#, ZM: the zenith extinction (at least 15 cmag) or the air mass.
bool Option_Reader::ZE_Option(const std::string& arg) {
    if (Len(arg) <= 1) return Reject("The ZE parameter (Zenith extinction / 1 cmag) is empty.");
    switch (arg[1]) {
        case 'E':
            // Above 5 magnitudes per air mass the faintness and the illuminance of a body near the horizon
            // (40 air masses) would leave their columns.
            rq.settings.zenith_extinction = Number_Value_Int(arg, 3);
            if (rq.settings.zenith_extinction < 15)
                return Reject("Zenith extinction cannot be under 15 cmag.");
            if (rq.settings.zenith_extinction > 500)
                return Reject("Zenith extinction cannot be over 500 cmag.");
            return true;
        case 'M':
            rq.settings.air_mass_wanted = true;
            return Switch(arg, 2, "air mass");
        default:
            return false;
    }
}

bool Option_Reader::Comment_Or_Bodies(const std::string& arg) {
    if (Len(arg) == 1) {
        rq.settings.radec_only = true;
        return true;
    }
    switch (arg[1]) {
        case 'C':
            // One printable character other than the blank, so that a comment line can be told apart.
            if (Len(arg) != 3 || arg[2] <= ' ' || arg[2] > '~')
                return Reject("The CC parameter (comment character) is not one printable character.");
            rq.settings.comment_prefix = Text_After(arg, 2);
            return true;
        case 'T':
            return Atmosphere_Option(arg, temperature_input);
        default:
            return Body_List_Option(arg);
    }
}

bool Option_Reader::N_Options(const std::string& arg) {
    if (Len(arg) == 1) return Ignore();
    switch (arg[1]) {
        case 'T':
            rq.settings.topocentric_moon = false;
            return Switch(arg, 2, "geocentric Moon");
        case 'E':
            rq.settings.legend_wanted = false;
            return Switch(arg, 2, "no legend");
        case 'B':
            rq.settings.babylonian_wanted = false;
            return Switch(arg, 2, "no sexagesimal forms");
        default:
            return Steps_Option(arg);
    }
}

bool Option_Reader::F_Options(const std::string& arg) {
    if (Len(arg) == 1) return Ignore();
    switch (arg[1]) {
        case 'J':  // the later of FJ and FG holds
            rq.settings.force_julian = true;
            rq.settings.force_gregorian = false;
            return Switch(arg, 2, "Julian calendar");
        case 'G':
            rq.settings.force_gregorian = true;
            rq.settings.force_julian = false;
            return Switch(arg, 2, "Gregorian calendar");
        default:
            return Lat_Option(arg);
    }
}

bool Option_Reader::Z_Options(const std::string& arg) {
    if (Len(arg) == 1) {
        rq.settings.zodiac_signs = true;
        return true;
    }
    if (!ZE_Option(arg)) return false;
    if (rq.settings.air_mass_wanted) {
        rq.settings.illuminance_wanted = false;
        rq.settings.babylonian_wanted = false;
    }
    return true;
}

// Runs the option named by the first letter; unknown letters are ignored.
bool Option_Reader::Dispatch(const std::string& arg) {
    switch (arg[0]) {
        case '?':
        case '-':
        case 'H':
            Usage();
        case 'A':
            rq.settings.moon_age_wanted = true;
            return Switch(arg, 1, "Moon's age");
        case 'C':
            return Comment_Or_Bodies(arg);
        case 'D':
            return Date_Option(arg);
        case 'E':
            return Events_Option(arg);
        case 'Y':
            return Almanac_Option(arg);
        case 'F':
            return F_Options(arg);
        case 'I':
            return Illuminance_Option(arg);
        case 'K':
            return Kind_Option(arg);
        case 'L':
            return Long_Option(arg);
        case 'M':
            rq.settings.mjd_mode = true;
            return Switch(arg, 1, "MJD column");
        case 'N':
            return N_Options(arg);
        case 'O':
            return Output_Option(arg);
        case 'P':
            return Atmosphere_Option(arg, pressure_input);
        case 'R':
            return Atmosphere_Option(arg, humidity_input);
        case 'S':
            Step_Option(arg);
            return true;
        case 'T':
            return T_Dispatch(arg);
        case 'U':
            return UT_Option(arg);
        case 'Z':
            return Z_Options(arg);
        default:
            return Ignore();
    }
}

}  // namespace

std::string Normalised_Option(const std::string& argument) {
    std::string arg = Upper_Text(argument.substr(0, max_argument_length));
    if (!arg.empty() && (arg[0] == '/' || arg[0] == '-')) arg.erase(0, 1);
    return arg;
}

Output_Form Scan_Output_Form(const std::vector<std::string>& args) {
    Output_Form last = Output_Form::Table;
    for (const std::string& argument : args) {
        // O# has two letters, after at most one "/" or "-": a longer argument names no output form.
        if (argument.size() > 3) continue;
        std::string arg = Normalised_Option(argument);
        Output_Form form;
        if (Output_Form_Of(arg, form)) last = form;
    }
    return last;
}

void Option_Step(Request& rq, const std::string& argument) {
    if (argument.size() > max_argument_length) {
        Param_Error("The argument \"" + Printable_Text(argument.substr(0, 16)) + "...\" is longer than " +
                    std::to_string(max_argument_length) + " characters.");
        Usage();
    }
    std::string arg = Upper_Text(argument);
    if (arg == "-") Usage();
    if (arg == "--VERSION") Version();
    if (arg == "--HELP") Usage();
    // A long option that is none of the program's (the precise mode's were taken before), "--" alone and
    // "---...": named, then the usage text.
    if (arg.size() >= 2 && arg.compare(0, 2, "--") == 0) {
        const std::string name = argument.substr(0, argument.find('='));
        Param_Error("The option " + Printable_Text(name) +
                    " is unknown (the long options: --ephemeris, --dut1, --height, --version, --help).");
        Usage();
    }
    if (!arg.empty() && (arg[0] == '/' || arg[0] == '-')) arg.erase(0, 1);
    Option_Reader reader(rq, argument);
    if (arg.empty()) {
        reader.Ignore();
        return;
    }
    // A body's name alone is a body list without its letter, whatever option it then reads as ("SUN" as
    // S, "MOON" as M, "JUPITER" as none).
    const int named_body = Body_Number_Of_Name(arg);
    if (named_body >= 0)
        Warn("a body is chosen with C: C" + Printable_Text(argument) + " (or its number, C" +
             std::to_string(named_body) + ")");
    if (!reader.Dispatch(arg)) Usage();
}
}  // namespace zorev::cli
