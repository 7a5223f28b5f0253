#include "cli/events_option.h"

#include <bitset>
#include <cmath>
#include <memory>

#include "base/numtext.h"
#include "cli/main_program.h"
#include "cli/moment.h"
#include "cli/number_read.h"
#include "cli/option_checks.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/precise_run.h"
#include "cli/program_end.h"
#include "cli/progress.h"
#include "cli/request.h"
#include "cli/usage.h"
#include "cli/warning.h"
#include "cli/zone_time.h"
#include "coords/angles.h"
#include "coords/atmosphere.h"
#include "search/events.h"
#include "timecal/calendar.h"
#include "timecal/date_text.h"
#include "writers/event_writers.h"

namespace zorev::cli {
using namespace zorev::internal;
namespace {

constexpr double max_horizon_height = 10.0;  // degrees

// The choices of the E options of a command line.
struct Event_Choice {
    bool wanted = false;
    bool twilight = false;             // ET
    double horizon_height = 0.0;       // EH#, degrees
    bool refraction_from_air = false;  // ER
    bool step_given = false;           // an S option stands among the arguments
};

bool Reject(const std::string& message) {
    Param_Error(message);
    return false;
}

// One E option into the choice; false with its message when it is none.
bool Take_Event_Option(const std::string& arg, Event_Choice& choice) {
    choice.wanted = true;
    if (arg == "E") return true;
    if (arg == "ET") {
        choice.twilight = true;
        return true;
    }
    if (arg == "ER") {
        choice.refraction_from_air = true;
        return true;
    }
    if (arg.size() >= 2 && arg[1] == 'H') {
        if (arg.size() == 2)
            return Reject("The EH parameter (height of the local horizon / 1 degree) is empty.");
        const double height = Number_Value_At(arg, 3);
        if (!(std::fabs(height) <= max_horizon_height))
            return Reject(
                "The EH parameter (height of the local horizon / 1 degree) is not in the <-10,10> interval.");
        choice.horizon_height = height;
        return true;
    }
    return Reject(
        "The E parameter \"" + Printable_Text(arg) +
        "\" is none of E, ET, ER and EH# (rising and setting, twilight, refraction, horizon height).");
}

Event_Choice Choice_Of(const std::vector<std::string>& args) {
    Event_Choice choice;
    for (const std::string& argument : args) {
        const std::string arg = Normalised_Option(argument);
        if (arg.empty()) continue;
        if (arg[0] == 'E') Take_Event_Option(arg, choice);
        if (arg[0] == 'S') choice.step_given = true;
    }
    return choice;
}

bool Table_Output(const Request& rq) { return rq.form == Output_Form::Table; }

// The bodies of the C list (all without one); the Earth, which has no events, left out with a warning when
// the list names it.
std::vector<Body> Event_Bodies(const Request& rq) {
    std::vector<Body> bodies;
    for (int number = 0; number < body_count; ++number) {
        if (!rq.settings.selected_bodies.test(static_cast<std::size_t>(number))) continue;
        if (number == Body_No(Body::Earth)) {
            if (!rq.settings.radec_body_unset) Warn("the Earth has no rising and setting: it is left out");
            continue;
        }
        bodies.push_back(Body_Of(number));
    }
    return bodies;
}

// The options that E does not read or cannot be used with.
void Check_Event_Combinations(const Request& rq, const Event_Choice& choice) {
    if (!rq.settings.kind_defaulted && rq.settings.frame == Frame::Heliocentric_Ecliptic) {
        Param_Error(
            "The E parameter (rising and setting) needs a horizon, which the heliocentric frame (K1) "
            "has not; give K2..K5 or no K.");
        Usage();
    }
    if (choice.step_given) Warn("the step S is not read with E: the events are of whole days");
}

// The k-th day of the run (0: the day of D). With a time zone (UTZ) its offset is the zone's at its 0 h, and
// its end's the zone's at the next 0 h where that differs (a change of daylight-saving time: a day of 23
// or 25 hours).
zorev::Event_Day Day_Of_Run(const Request& rq, int k) {
    zorev::Event_Day day;
    day.year = rq.moment.cal_year;
    day.month = rq.moment.cal_month;
    day.day = rq.moment.civil_day + k;
    day.ut_offset_hours = rq.settings.ut_offset;
    if (rq.settings.zone_wanted) {
        const double midnight = Jul_Date(day.year, day.month, day.day, Calendar_Rule(rq.settings));
        const int start = Zone_At_Civil_Midnight(rq.settings, midnight).offset_seconds;
        const int end = Zone_At_Civil_Midnight(rq.settings, midnight + 1).offset_seconds;
        day.ut_offset_hours = start / 3600.0;
        if (end != start) day.end_ut_offset_hours = end / 3600.0;
    }
    if (rq.settings.tt_given) day.tt_minus_ut_seconds = rq.moment.delta_t * 86400;
    day.calendar = Calendar_Rule(rq.settings);
    day.dut1_seconds = rq.precise.dut1_s;
    return day;
}

// With a time zone (UTZ) the k-th day of the run takes the zone's offset and abbreviation at its 0 h into
// the settings; without one the offset stays.
void Take_Zone_Of_Day(Request& rq, int k) {
    if (!rq.settings.zone_wanted) return;
    const zorev::Event_Day civil = Day_Of_Run(rq, k);
    Zone_At_Moment(rq.settings,
                   Jul_Date(civil.year, civil.month, civil.day, civil.calendar) - civil.ut_offset_hours / 24);
}

// The time of day of jd after day_start_jd as "1:00", "13:05" (for a sentence; the rows' fields are
// blank-padded).
std::string Clock_Text(double jd, double day_start_jd) {
    std::string text = Event_Time_Text(jd, day_start_jd);
    if (text[0] == ' ') text.erase(0, 1);
    for (char& c : text)
        if (c == ' ') c = '0';
    return text;
}

// A day's events as its table shows them: after a change of the zone's offset within the day their moments
// are moved by the change, so that their times of day are those of the new offset. The note of the date
// line names the change: " (America/New_York, EDT; from 1:00 EST, -5.00 h)".
// The moment (JD of UT) of the change of the zone's offset within a day that starts at day_start and has one
// (day.end_ut_offset_hours given).
double Change_Within_Day(const Request& rq, const zorev::Event_Day& day, double day_start) {
    const double shift_days = (*day.end_ut_offset_hours - day.ut_offset_hours) / 24;
    return Zone_Change_Jd(rq.settings, day_start, day_start + 1 - shift_days);
}

std::vector<zorev::Event> Shown_On_The_Day_Clock(const Request& rq, const zorev::Event_Day& day,
                                                 const std::vector<zorev::Event>& events, double day_start,
                                                 std::string& zone_note) {
    zone_note = Zone_Note(rq.settings);
    if (!day.end_ut_offset_hours) return events;
    const double shift_days = (*day.end_ut_offset_hours - day.ut_offset_hours) / 24;
    const double change = Change_Within_Day(rq, day, day_start);
    Settings after = rq.settings;
    Zone_At_Moment(after, change);
    zone_note = " (" + rq.settings.zone_label + ", " + rq.settings.zone_abbreviation + "; from " +
                Clock_Text(change + shift_days, day_start) + " " + after.zone_abbreviation + ", " +
                Fixed(*day.end_ut_offset_hours, 5, 2) + " h)";
    std::vector<zorev::Event> shown = events;
    for (zorev::Event& e : shown)
        if (e.jd_ut && *e.jd_ut >= change) *e.jd_ut += shift_days;
    return shown;
}

// The start of a day of the run (JD of UT) and its civil date.
double Day_Start(const zorev::Event_Day& day, int& year, int& month, int& date_day) {
    const double jd = Jul_Date(day.year, day.month, day.day, day.calendar);
    Day_Number_Date(jd + 0.5, day.calendar, year, month, date_day);
    return jd - day.ut_offset_hours / 24;
}

// The events of a day, from the ephemeris file of the run (null: the series).
zorev::Event_Result Events_Of_Day(const Request& rq, const zorev::Event_Day& day,
                                  const zorev::Event_Options& options, const Precise_Source* source) {
    zorev::Event_Result result = zorev::Compute_Events_From(day, Observer_Of(rq), options, source);
    if (result.status == zorev::Status::Ephemeris_Unusable) {
        Ephemeris_Error(result.message);
    }
    if (result.status == zorev::Status::Internal_Limit) {
        Out_Message("an angle left the range of the reductions");
        End_Program(internal_limit_exit_code);
    }
    if (result.status != zorev::Status::Ok) {  // not reached: the options were checked
        Out_Message(std::string(zorev::Status_Text(result.status)));
        End_Program(Error_Exit_Code(0));
    }
    return result;
}

// The day's event records; after a change of the zone's offset within the day, their time_used in the new
// offset (the library writes every event of the day with the offset of its start).
void Write_Records(const Request& rq, const zorev::Event_Day& day, std::vector<zorev::Event> events) {
    if (day.end_ut_offset_hours) {
        int year, month, date_day;
        const double change = Change_Within_Day(rq, day, Day_Start(day, year, month, date_day));
        for (zorev::Event& e : events) {
            if (e.jd_ut && *e.jd_ut >= change)
                e.time_used = Iso_Time_Used_Text(*e.jd_ut, *day.end_ut_offset_hours, day.calendar);
        }
    }
    std::string line;
    for (const zorev::Event& e : events) {
        line.clear();
        if (rq.form == Output_Form::Csv) {
            zorev::Append_Event_Csv(line, e);
        } else {
            zorev::Append_Event_Json(line, e);
        }
        Out_Line(line);
    }
}

Event_Table_Form Table_Form_Of(const Request& rq, const Event_Choice& choice,
                               const zorev::Event_Options& options) {
    Event_Table_Form form;
    form.lon_deg = Header_Degrees(rq.settings.obs_lon_deg);
    form.lat_deg = Header_Degrees(rq.settings.obs_lat_deg);
    form.ut_offset = rq.settings.ut_offset;
    form.comment_prefix = rq.settings.comment_prefix;
    form.horizon_height = options.horizon_height_deg;
    form.refraction_from_air = choice.refraction_from_air;
    if (choice.refraction_from_air)
        form.horizon_refraction = Refraction_At_Height(
            options.horizon_height_deg,
            Refraction_Factor(rq.settings.pressure, rq.settings.temp_c, rq.settings.rel_hum));
    return form;
}

// The line of option C (or the first body's records in the CSV and JSON forms): the first day only.
[[noreturn]] void Event_Line_Run(const Request& rq, zorev::Event_Options options,
                                 const Precise_Source* source) {
    const Body body = Body_Of(rq.settings.radec_body);
    options.bodies = {body};
    const zorev::Event_Day day = Day_Of_Run(rq, 0);
    const zorev::Event_Result result = Events_Of_Day(rq, day, options, source);
    if (!Table_Output(rq)) {
        if (rq.form == Output_Form::Csv) Out_Line(zorev::Event_Csv_Header());
        Write_Records(rq, day, result.events);
        End_Program(0);
    }
    int year, month, date_day;
    const double day_start = Day_Start(day, year, month, date_day);
    std::string zone_note;
    Out_Line(
        Event_Line(Shown_On_The_Day_Clock(rq, day, result.events, day_start, zone_note), body, day_start));
    End_Program(1);
}

// The bodies of the events as a set.
std::bitset<body_count> Body_Set(const std::vector<Body>& bodies) {
    std::bitset<body_count> set;
    for (Body b : bodies) set.set(static_cast<std::size_t>(Body_No(b)));
    return set;
}

// The precise mode: the file's coverage of every day of the run (days + 1 of them, each from 3 hours before
// it to 3 hours after it), before any line is written; a day outside it: the message with the file's span,
// and the end with the error exit code. The zone's readings of the days are taken as the run takes them,
// into rq, a copy of the run's request.
void Check_Days_Covered(Request rq, const Precise_Source& source, const std::vector<Body>& bodies, int days) {
    Event_Setup setup;
    setup.precise = &source;
    setup.tt_fixed = rq.settings.tt_given;
    setup.tt_minus_ut_days = rq.moment.delta_t;
    for (int k = 0; k <= days; ++k) {
        Take_Zone_Of_Day(rq, k);
        int year, month, date_day;
        const std::string message = Day_Coverage_Message(
            setup, Day_Start(Day_Of_Run(rq, k), year, month, date_day), Body_Set(bodies));
        if (!message.empty()) {
            Ephemeris_Error(message);
        }
    }
}

}  // namespace

bool Events_Option(const std::string& arg) {
    Event_Choice choice;
    return Take_Event_Option(arg, choice);
}

bool Events_Wanted(const std::vector<std::string>& args) {
    for (const std::string& argument : args) {
        const std::string arg = Normalised_Option(argument);
        if (!arg.empty() && arg[0] == 'E') return true;
    }
    return false;
}

void Events_Program(Request& rq, const std::vector<std::string>& args) {
    const Event_Choice choice = Choice_Of(args);
    Check_Event_Combinations(rq, choice);
    Settle_First_Moment(rq);
    const bool line_run = rq.settings.radec_only && rq.settings.radec_body != Body_No(Body::Earth);
    if (line_run) {
        rq.settings.step_count = 0;
    } else {
        Refuse_Negative_Steps(rq.settings);
    }
    // The run covers the days of D to D + N: their starts in UT.
    int year, month, date_day;
    rq.moment.jd_ut = Day_Start(Day_Of_Run(rq, 0), year, month, date_day);
    rq.settings.time_step = 1.0;
    Check_Computable_Run(rq);
    // The ephemeris file: opened, the bodies of the run in it (named when not), its span over the days.
    const std::unique_ptr<Precise_Source> source = Open_Run_Ephemeris(rq, rq.moment.jd_ut, 1.0, 0);
    if (source) {
        Warn_Past_Leap_Seconds(rq);
    } else {
        Warn_Outside_Accuracy(rq);
    }

    zorev::Event_Options options;
    options.twilight = choice.twilight;
    options.horizon_height_deg = choice.horizon_height;
    options.refraction_from_air = choice.refraction_from_air;
    if (line_run) {
        if (source) Check_Days_Covered(rq, *source, {Body_Of(rq.settings.radec_body)}, 0);
        Event_Line_Run(rq, options, source.get());
    }
    options.bodies = Event_Bodies(rq);
    if (options.bodies.empty()) {
        Out_Message("no body of the C list has a rising and setting");
        End_Program(Error_Exit_Code(0));
    }
    if (source) Check_Days_Covered(rq, *source, options.bodies, rq.settings.step_count);

    Event_Table_Form form = Table_Form_Of(rq, choice, options);
    if (source) {
        form.source_lines = {Precise_Header_Text(rq.precise, *source),
                             Precise_Places_Text(source->codes, Body_Set(options.bodies))};
    }
    if (rq.form == Output_Form::Csv) Out_Line(zorev::Event_Csv_Header());
    Progress progress("days", rq.settings.step_count + 1);
    for (int k = 0; k <= rq.settings.step_count; ++k) {
        progress.Done(k);
        Take_Zone_Of_Day(rq, k);
        form.ut_offset = rq.settings.ut_offset;
        const zorev::Event_Day day = Day_Of_Run(rq, k);
        const zorev::Event_Result result = Events_Of_Day(rq, day, options, source.get());
        if (!Table_Output(rq)) {
            Write_Records(rq, day, result.events);
            continue;
        }
        if (k > 0) Out_Line();
        const double day_start = Day_Start(day, year, month, date_day);
        const std::vector<zorev::Event> shown =
            Shown_On_The_Day_Clock(rq, day, result.events, day_start, form.zone_note);
        Write_Event_Day(Output_Text(), form, shown, year, month, date_day, day_start);
        form.source_lines.clear();  // the first day's block names the ephemeris
    }
    if (rq.settings.legend_wanted && Table_Output(rq))
        Write_Event_Legend(Output_Text(), form, choice.twilight);
}
}  // namespace zorev::cli
