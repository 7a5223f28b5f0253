#include "cli/almanac_option.h"

#include <cmath>
#include <memory>

#include "cli/main_program.h"
#include "cli/moment.h"
#include "cli/number_read.h"
#include "cli/option_checks.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/precise_run.h"
#include "cli/program_end.h"
#include "cli/request.h"
#include "cli/usage.h"
#include "cli/warning.h"
#include "cli/zone_time.h"
#include "search/almanac.h"
#include "timecal/calendar.h"
#include "timecal/date_text.h"
#include "timecal/time_scales.h"
#include "writers/almanac_writers.h"

namespace zorev::cli {
using namespace zorev::internal;
namespace {

// The choices of the Y options of a command line: the kinds (none named: all of them).
struct Almanac_Choice {
    bool named = false;
    bool phases = false, seasons = false, moon_orbit = false, planets = false, eclipses = false,
         transits = false;
    bool events = false;   // an E option stands among the arguments
    bool step = false;     // an S option
    bool frame = false;    // a K option
    bool n_given = false;  // an N option with a number
};

bool Take_Almanac_Option(const std::string& arg, Almanac_Choice& choice) {
    for (std::size_t k = 1; k < arg.size(); ++k) {
        choice.named = true;
        switch (arg[k]) {
            case 'P':
                choice.phases = true;
                break;
            case 'S':
                choice.seasons = true;
                break;
            case 'M':
                choice.moon_orbit = true;
                break;
            case 'C':
                choice.planets = true;
                break;
            case 'E':
                choice.eclipses = true;
                break;
            case 'T':
                choice.transits = true;
                break;
            default:
                Param_Error("The Y parameter \"" + Printable_Text(arg) +
                            "\" has a letter that is none of P, S, M, C, E and T (the Moon's phases, the "
                            "seasons, the Moon's orbit, the planets' phenomena, eclipses, transits; Y alone: "
                            "all of them).");
                return false;
        }
    }
    return true;
}

Almanac_Choice Choice_Of(const std::vector<std::string>& args) {
    Almanac_Choice choice;
    for (const std::string& argument : args) {
        const std::string arg = Normalised_Option(argument);
        if (arg.empty()) continue;
        if (arg[0] == 'Y') Take_Almanac_Option(arg, choice);
        if (arg[0] == 'E') choice.events = true;
        if (arg[0] == 'S') choice.step = true;
        if (arg[0] == 'K') choice.frame = true;
        if (arg[0] == 'N' && arg.size() > 1 &&
            std::string_view("0123456789+-").find(arg[1]) != std::string_view::npos)
            choice.n_given = true;
    }
    if (!choice.named)
        choice.phases = choice.seasons = choice.moon_orbit = choice.planets = choice.eclipses =
            choice.transits = true;
    return choice;
}

// The options that Y cannot be used with: a clear message and the usage's exit.
void Check_Almanac_Combinations(const Request& rq, const Almanac_Choice& choice) {
    const auto refuse = [](const std::string& message) {
        Param_Error(message);
        Usage();
    };
    if (choice.events)
        refuse("The Y parameter (almanac) and the E parameter (rising and setting) are two runs: give one.");
    if (rq.settings.radec_only)
        refuse(
            "The Y parameter (almanac) has no line of option C: give C with a body list (C4,5) to pick the "
            "planets of YC.");
    if (choice.step)
        refuse("The Y parameter (almanac) reads no step S: its span is of whole days from D, N + 1 of them.");
    if (choice.frame) Warn("the frame K is not read with Y: the almanac's places are apparent geocentric");
}

std::string Kinds_Text(const Almanac_Choice& c) {
    std::string text;
    const auto add = [&](bool wanted, const char* what) {
        if (!wanted) return;
        if (!text.empty()) text += ", ";
        text += what;
    };
    add(c.phases, "the Moon's phases");
    add(c.seasons, "the seasons");
    add(c.moon_orbit, "the Moon's perigee, apogee and nodes");
    add(c.planets, "the planets' phenomena");
    add(c.eclipses, "eclipses");
    add(c.transits, "transits");
    return text;
}

// The planets of YC: those of the C list (every one without a list). A list with none of them refused.
std::vector<Body> Planets_Of(const Request& rq, const Almanac_Choice& choice) {
    std::vector<Body> bodies;
    if (rq.settings.radec_body_unset || !choice.planets) return bodies;
    for (int b = 1; b <= 9; ++b)
        if (b != Body_No(Body::Earth) && rq.settings.selected_bodies.test(static_cast<std::size_t>(b)))
            bodies.push_back(Body_Of(b));
    if (bodies.empty()) {
        Param_Error(
            "The C list names no planet for the planets' phenomena of Y (Mercury 1 .. Pluto 9, "
            "not the Earth 3).");
        Usage();
    }
    return bodies;
}

// The events of the span from the run's ephemeris file (null: the series); a failure ends the run before
// any line is written.
zorev::Almanac_Result Compute(const zorev::Almanac_Span& span, const zorev::Almanac_Options& options,
                              const Precise_Source* source) {
    const zorev::Almanac_Result result = zorev::Compute_Almanac_From(span, options, source);
    if (result.status == zorev::Status::Ephemeris_Unusable) Ephemeris_Error(result.message);
    if (result.status == zorev::Status::Outside_Computable_Years) {
        Param_Error(
            "The span of the D and N parameters, with the 17 days that the almanac reads beyond "
            "either end, is outside the years [" +
            std::to_string(computable_first_year) + ".." + std::to_string(computable_last_year) + "]");
        Usage();
    }
    if (result.status != zorev::Status::Ok) {
        Out_Message(std::string(zorev::Status_Text(result.status)));
        End_Program(Error_Exit_Code(internal_limit_exit_code));
    }
    return result;
}

}  // namespace

bool Almanac_Option(const std::string& arg) {
    Almanac_Choice choice;
    return Take_Almanac_Option(arg, choice);
}

bool Almanac_Wanted(const std::vector<std::string>& args) {
    for (const std::string& argument : args) {
        const std::string arg = Normalised_Option(argument);
        if (!arg.empty() && arg[0] == 'Y') return true;
    }
    return false;
}

void Almanac_Program(Request& rq, const std::vector<std::string>& args) {
    const Almanac_Choice choice = Choice_Of(args);
    Check_Almanac_Combinations(rq, choice);
    Settle_First_Moment(rq);
    Refuse_Negative_Steps(rq.settings);
    const Calendar calendar = Calendar_Rule(rq.settings);

    zorev::Almanac_Span span;
    span.year = rq.moment.cal_year;
    span.month = rq.moment.cal_month;
    span.day = rq.moment.civil_day;
    const double midnight = Jul_Date(span.year, span.month, span.day, calendar);
    if (rq.settings.zone_wanted) Zone_At_Moment(rq.settings, midnight - rq.settings.ut_offset / 24);
    span.ut_offset_hours = rq.settings.ut_offset;
    if (choice.n_given) span.days = rq.settings.step_count + 1;
    if (rq.settings.tt_given) span.tt_minus_ut_seconds = rq.moment.delta_t * 86400;
    span.calendar = calendar;
    span.dut1_seconds = rq.precise.dut1_s;
    const int days =
        span.days ? *span.days
                  : static_cast<int>(Jul_Date(span.year + 1, span.month, span.day, calendar) - midnight);

    zorev::Almanac_Options options;
    options.moon_phases = choice.phases;
    options.seasons = choice.seasons;
    options.moon_orbit = choice.moon_orbit;
    options.planet_phenomena = choice.planets;
    options.bodies = Planets_Of(rq, choice);
    options.eclipses = choice.eclipses;
    options.transits = choice.transits;
    options.observer = Observer_Of(rq);  // the solar eclipses seen there too

    rq.moment.jd_ut = midnight - span.ut_offset_hours / 24;
    rq.settings.time_step = 1.0;
    rq.settings.step_count = days - 1;
    Check_Computable_Run(rq);
    const std::unique_ptr<Precise_Source> source = Open_Run_Ephemeris(rq, rq.moment.jd_ut, 1.0, 0);
    const zorev::Almanac_Result result = Compute(span, options, source.get());
    if (source) {
        Warn_Past_Leap_Seconds(rq);
    } else {
        Warn_Outside_Accuracy(rq);
    }

    Almanac_Table_Form form;
    const bool table = rq.form == Output_Form::Table;
    if (table) {
        form.comment_prefix = rq.settings.comment_prefix;
        form.kinds_text = Kinds_Text(choice);
        int y, m, d;
        Day_Number_Date(midnight + 0.5, calendar, y, m, d);
        form.first_date = Iso_Date_Text(y, m, d);
        Day_Number_Date(midnight + days - 1 + 0.5, calendar, y, m, d);
        form.last_date = Iso_Date_Text(y, m, d);
        form.days = days;
        form.eclipses = choice.eclipses || choice.transits;
        form.ut_offset = span.ut_offset_hours;
        form.zone_note =
            rq.settings.zone_wanted ? " (" + rq.settings.zone_label + ", at each event its offset)" : "";
        if (source) {
            std::bitset<body_count> planets;
            for (Body b : options.bodies) planets.set(static_cast<std::size_t>(Body_No(b)));
            if (choice.planets && options.bodies.empty()) planets = std::bitset<body_count>(0x3F6);
            form.source_lines = {"Ephemeris " + source->name +
                                 ": apparent geocentric places (light time, deflection, aberration, "
                                 "IAU 2006 precession, IAU 2000B nutation, true equinox)"};
            if (planets.any()) form.source_lines.push_back(Precise_Places_Text(source->codes, planets));
        } else {
            form.source_lines = {"Places: the series, apparent (light time, aberration, nutation)"};
        }
        Write_Almanac_Header(Output_Text(), form);
    } else if (rq.form == Output_Form::Csv) {
        Out_Line(zorev::Almanac_Csv_Header());
    }
    std::string line;
    for (zorev::Almanac_Event e : result.events) {
        // The used time at the event: the zone's offset there, or the fixed one.
        double offset = span.ut_offset_hours;
        if (rq.settings.zone_wanted) {
            Zone_At_Moment(rq.settings, e.jd_ut);
            offset = rq.settings.ut_offset;
        }
        int y, m, d;
        Day_Number_Date(std::floor(e.jd_ut + offset / 24 + 0.5), calendar, y, m, d);
        e.date = Iso_Date_Text(y, m, d);
        e.time_used = Iso_Time_Used_Text(e.jd_ut, offset, calendar);
        if (table) {
            Write_Almanac_Line(Output_Text(), e, Jul_Date(y, m, d, calendar) - offset / 24, offset);
            continue;
        }
        line.clear();
        if (rq.form == Output_Form::Csv) {
            zorev::Append_Almanac_Csv(line, e);
        } else {
            zorev::Append_Almanac_Json(line, e);
        }
        Out_Line(line);
    }
    if (table && rq.settings.legend_wanted) Write_Almanac_Legend(Output_Text(), form);
}
}  // namespace zorev::cli
