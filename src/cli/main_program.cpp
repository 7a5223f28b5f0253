#include "cli/main_program.h"

#include <cmath>
#include <string>

#include "api/moment_records.h"
#include "base/numtext.h"
#include "base/status.h"
#include "cli/almanac_option.h"
#include "cli/clock.h"
#include "cli/events_option.h"
#include "cli/header.h"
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
#include "timecal/calendar.h"
#include "timecal/date_text.h"
#include "timecal/time_scales.h"
#include "writers/record_writer.h"
#include "writers/table_writer.h"

namespace zorev::cli {
using namespace zorev::internal;
namespace {

// TT - UT (unless fixed by option TT) of the request's current moment, and the context of its rows; in the
// precise mode (source given) TT - UTC and the moment's precise quantities, kept in precise, from the
// moment's UTC as the Julian date utc_day plus the days utc_fraction (jd_ut in one number loses up to 20
// microseconds, 0.3 mas of the Earth's rotation).
Moment_Context Derive_Moment_Quantities(Request& rq, const Precise_Source* source, Precise_Moment& precise,
                                        double utc_day, double utc_fraction) {
    Moment& moment = rq.moment;
    const Settings& settings = rq.settings;
    if (!settings.tt_given)
        moment.delta_t = source ? Precise_Delta_T_Days(moment.jd_ut) : Delta_T_Days(moment.jd_ut);
    const Observer_Place place = Place_Of(Observer_Of(rq));
    Moment_Context ctx =
        Make_Context(moment.jd_ut, moment.delta_t, moment.lst_hours, place, Calendar_Rule(settings));
    if (source != nullptr) {
        precise = Make_Precise_Moment(*source, utc_day, utc_fraction, moment.delta_t, rq.precise.dut1_s,
                                      place.lon_rad, place.lat_rad, rq.precise.height_m);
        if (!precise.ok) {
            Ephemeris_Error(precise.message);
        }
        ctx.precise = &precise;
    }
    return ctx;
}

}  // namespace

zorev::Observer Observer_Of(const Request& rq) {
    const Settings& s = rq.settings;
    // In the members' order: longitude, latitude, pressure ratio, temperature, humidity, height.
    return zorev::Observer{s.obs_lon_deg, s.obs_lat_deg, s.pressure,
                           s.temp_c,      s.rel_hum,     rq.precise.height_m};
}

// The rows' options of the request (its one conversion to them), through the library's options; beside
// what those say, the bodies as the settings' set (which an empty C list leaves empty, where the library's
// empty list means every body), the Moon's rule as the settings hold it (the RA/Dec line reads it before
// the frame settles it), the discs only for the records.
Row_Options Row_Options_Of(const Request& rq) {
    const Settings& settings = rq.settings;
    zorev::Options options;
    options.frame = settings.frame;
    options.topocentric_moon = settings.topocentric_moon;
    options.moon_age = settings.moon_age_wanted;
    options.illuminance = settings.illuminance_wanted;
    options.surface_horizontal = settings.horizontal_surface;
    options.surface_azimuth_deg = settings.surface_azimuth;
    options.surface_height_deg = settings.surface_height;
    options.zenith_extinction_cmag = settings.zenith_extinction;
    Row_Options r = internal::Row_Options_Of(options);
    for (int k = 0; k < body_count; ++k)
        r.bodies[static_cast<std::size_t>(k)] = settings.selected_bodies[static_cast<std::size_t>(k)];
    r.topocentric_moon = settings.topocentric_moon;
    r.disc = rq.form != Output_Form::Table;  // only the records show the discs
    return r;
}

namespace {

// The table writer's part of the settings.
Table_Form Table_Form_Of(const Settings& settings) {
    Table_Form f;
    f.frame = settings.frame;
    f.babylonian = settings.babylonian_wanted;
    f.zodiac_signs = settings.zodiac_signs;
    f.mjd_mode = settings.mjd_mode;
    f.illuminance = settings.illuminance_wanted;
    f.air_mass = settings.air_mass_wanted;
    f.moon_age = settings.moon_age_wanted;
    f.first_column_title = settings.first_column_title;
    f.comment_prefix = settings.comment_prefix;
    f.selected_count = settings.selected_count;
    f.jupiter_selected = settings.selected_bodies[static_cast<std::size_t>(Body_No(Body::Jupiter))];
    return f;
}

bool Computable(const Settings& settings, double jd) {
    return Within_Years(jd, computable_first_year, computable_last_year, Calendar_Rule(settings));
}

// The Julian date (UT) of the last moment of the run; the moments between lie between it and the first.
double Last_Moment(const Request& rq) {
    return rq.moment.jd_ut + rq.settings.step_count * rq.settings.time_step;
}

}  // namespace

// A date whose day or month lies outside the calendar is carried into another month or year by the
// Julian-date arithmetic; the warning gives the date used.
void Warn_Carried_Date(const Request& rq) {
    const Moment& m = rq.moment;
    const Calendar calendar = Calendar_Rule(rq.settings);
    int year, month, day;
    Day_Number_Date(Jul_Date(m.cal_year, m.cal_month, m.civil_day, calendar) + 0.5, calendar, year, month,
                    day);
    if (year == m.cal_year && month == m.cal_month && day == m.civil_day) return;
    Warn("the date " + Iso_Date_Text(m.cal_year, m.cal_month, m.civil_day) +
         " does not exist; the date used is " + Iso_Date_Text(year, month, day));
}

// The moment of D and T completed from the present (or the zone), the carried-date warning, and UT.
namespace {

// "UTC + 1 h", "UTC - 5 h", "UTC + 5.5 h".
std::string Offset_Text(double hours) {
    return std::string("UTC ") + (hours < 0 ? "- " : "+ ") + Shortest_Text(std::fabs(hours)) + " h";
}

// A date or time given in the used time of the season rule (no UT, no UTZ) on a machine whose zone has
// another offset at that moment: one warning, naming both offsets and UTZ. A machine in UTC says nothing of
// where its user is (a server, a container), so it draws none.
void Warn_Machine_Zone(const Request& rq) {
    if (rq.settings.ut_offset_given || !(rq.moment.day_given || rq.moment.time_given)) return;
    const Zone_Reading machine = Zone_Reading_At("", rq.moment.jd_ut);
    const double rule_seconds = std::round(rq.settings.ut_offset * 3600);
    if (!machine.found || machine.offset_seconds == 0 || machine.offset_seconds == rule_seconds) return;
    Warn("the date and time are read in the used time " + Offset_Text(rq.settings.ut_offset) +
         " (the season rule); this machine's zone " + Printable_Text(machine.name) + " is " +
         Offset_Text(machine.offset_seconds / 3600.0) + " then: UTZ reads them in it, UT# at an offset");
}

}  // namespace

void Settle_First_Moment(Request& rq) {
    if (rq.settings.zone_wanted) {
        Settle_Zone_Of_First_Moment(rq);
    } else {
        Complete_Moment(rq);
    }
    if (rq.moment.day_given) Warn_Carried_Date(rq);
    Clock_To_UT(rq);
    Warn_Machine_Zone(rq);
}

// Refuses a run with a moment (UT) beyond the years the computation can reach, before anything is written,
// naming the option that leads there. TT differs from UT by at most 16 days there (the TT - UT model at
// the ends of the years, or the ten days of option TT), which the margin of the years takes.
void Check_Computable_Run(const Request& rq) {
    // The message is formed only for a run that is refused.
    const auto refuse = [](const char* what) {
        Param_Error(std::string(what) + " the years [" + std::to_string(computable_first_year) + ".." +
                    std::to_string(computable_last_year) + "]");
        Usage();
    };
    if (!Computable(rq.settings, rq.moment.jd_ut)) refuse("The moment of the D parameter is outside");
    if (rq.settings.step_count == 0) return;
    if (!Computable(rq.settings, Last_Moment(rq))) refuse("The N and S parameters lead outside");
}

// One warning when the first or the last moment of the run lies outside the years in which the series
// hold their stated accuracy.
void Warn_Outside_Accuracy(const Request& rq) {
    const Calendar calendar = Calendar_Rule(rq.settings);
    for (double jd : {rq.moment.jd_ut, Last_Moment(rq)}) {
        if (Within_Years(jd, accurate_first_year, accurate_last_year, calendar)) continue;
        int year, month, day;
        Day_Number_Date(std::floor(jd + 0.5), calendar, year, month, day);
        Warn("the moment " + Iso_Date_Text(year, month, day) + " lies outside the years " +
             std::to_string(accurate_first_year) + " to " + std::to_string(accurate_last_year) +
             ", in which the series hold their stated accuracy");
        return;
    }
}

// One warning when the precise mode's last moment lies past the leap-second table, where TT - UTC is held
// at the table's last value (unless option TT gives it).
void Warn_Past_Leap_Seconds(const Request& rq) {
    const double expires_jd = zorev::Leap_Seconds_Expire_Jd();
    if (rq.settings.tt_given || !(Last_Moment(rq) >= expires_jd)) return;
    int year, month, day;
    Day_Number_Date(std::floor(expires_jd - 0.5), Calendar::Gregorian, year, month, day);
    Warn("the leap seconds are known to " + Iso_Date_Text(year, month, day) +
         "; after it TT - UTC is held at " + Shortest_Text(zorev::Precise_Tt_Minus_Utc_Seconds(expires_jd)) +
         " s, and a leap second announced since is missed (option TT gives TT - UTC)");
}

void Settle_Frame_Settings(Settings& settings) {
    if (Topocentric_Frame(settings.frame)) settings.topocentric_moon = true;
    if (settings.frame != Frame::Geocentric_Ecliptic) settings.zodiac_signs = false;
}

void Read_Request(const std::vector<std::string>& args, Request& rq, std::vector<std::string>& options) {
    rq = Request();
    Time_Init(rq);
    rq.form = Scan_Output_Form(args);
    Set_Output_Form(rq.form);
    options = Take_Long_Options(args, rq.precise);
    for (const std::string& argument : options) Option_Step(rq, argument);
}

namespace {

// The checks of the table's request, once every option is read: the frame that ZM and I choose when K was
// not given (air mass needs a topocentric one), the MJD column's title, the options taken together, the
// first moment and the run's years.
void Check_Table_Request(Request& rq) {
    Settings& settings = rq.settings;
    if (settings.mjd_mode) settings.first_column_title = " MJD  ";
    if (settings.kind_defaulted) {
        if (settings.air_mass_wanted || settings.illuminance_wanted)
            settings.frame = Frame::Topocentric_Horizontal;
    } else if (!Topocentric_Frame(settings.frame) && settings.air_mass_wanted) {
        Out_Message("Topocentric frame is needed to compute the air mass (k4 or k5)");
        Usage();
    }
    Check_Option_Combinations(settings);
    Settle_First_Moment(rq);
    Check_Computable_Run(rq);
}

// The rows of the current moment in the table: the Sun and planet rows, the column headers once more on the
// last further step of a run with more than one body or more than 6 steps, the Moon's rows.
void Write_Moment_Table(const Settings& settings, Table_Writer& table, const Moment_Rows& rows, int step_no) {
    table.Rows(rows.planets);
    if (step_no > 0) {
        if (step_no == settings.step_count && (settings.selected_count > 1 || settings.step_count > 6)) {
            table.Column_Headers();
        } else {
            table.header_just_printed = false;
        }
    }
    if (rows.moon) table.Moon_Rows(*rows.moon);
}

// One CSV or JSON Lines record.
void Write_Record(Output_Form form, Record_Writer& records, const Row& row) {
    if (form == Output_Form::Csv) {
        records.Csv(row.record);
    } else {
        records.Json(row.record);
    }
}

// The rows of the current moment in the form of the output.
void Write_Moment(const Request& rq, Table_Writer& table, Record_Writer& records, const Moment_Rows& rows,
                  int step_no) {
    if (rq.form == Output_Form::Table) {
        Write_Moment_Table(rq.settings, table, rows, step_no);
        return;
    }
    for (const Row& row : rows.planets) Write_Record(rq.form, records, row);
    if (rows.moon) Write_Record(rq.form, records, *rows.moon);
}

// The table's run (or its records) of a checked request: the ephemeris file of the precise mode, the
// RA/Dec line of option C, else the header and every moment's rows, the legend. The request's moment moves
// from step to step.
void Table_Program(Request& rq) {
    Settings& settings = rq.settings;
    const bool table_output = rq.form == Output_Form::Table;
    const std::unique_ptr<Precise_Source> source = Open_Run_Ephemeris(
        rq, rq.moment.jd_ut, settings.time_step, settings.radec_only ? 0 : settings.step_count);
    if (source) {
        Warn_Past_Leap_Seconds(rq);
    } else {
        Warn_Outside_Accuracy(rq);
    }
    Precise_Moment precise;
    const double first_day = rq.moment.day_jd, first_fraction = rq.moment.ut_hours / 24;
    Moment_Context ctx = Derive_Moment_Quantities(rq, source.get(), precise, first_day, first_fraction);

    Record_Writer records(Calendar_Rule(settings), Output_Text());
    if (rq.form == Output_Form::Csv) records.Csv_Header();
    if (settings.radec_only) {
        if (settings.radec_body != Body_No(Body::Earth)) {
            // The single RA/Dec line (equator and equinox of date), then the end with exit code 1; in the CSV
            // and JSON forms one record, and exit code 0.
            const Row rec = Compute_Radec_Record(ctx, Row_Options_Of(rq), Body_Of(settings.radec_body));
            if (!table_output) {
                Write_Record(rq.form, records, rec);
                End_Program(0);
            }
            Table_Writer(Table_Form_Of(settings), Output_Text()).Radec_Line(rec);
            End_Program(1);
        }
        settings.radec_only = false;  // the Earth has no RA/Dec line: the run is a normal one
    }

    Settle_Frame_Settings(settings);
    const Row_Options row_options = Row_Options_Of(rq);
    const Table_Form form = Table_Form_Of(settings);  // the writer keeps a reference to it
    Table_Writer table(form, Output_Text());

    if (table_output) {
        Write_Header(rq);
        if (source) {
            Out_Line(settings.comment_prefix + Precise_Header_Text(rq.precise, *source));
            Out_Line(settings.comment_prefix + Precise_Places_Text(source->codes, row_options.bodies));
        }
        table.Column_Headers();
    }
    Write_Moment(rq, table, records, Compute_Records(ctx, row_options), 0);

    // Step k lies at the first moment + k steps, so that no rounding of the steps adds up over a run.
    Moment& moment = rq.moment;
    const double first_jd = moment.jd_ut;
    Progress progress("moments", settings.step_count + 1);
    for (int step_no = 1; step_no <= settings.step_count; ++step_no) {
        progress.Done(step_no);
        moment.jd_ut = first_jd + step_no * settings.time_step;
        moment.lst_hours = Sidereal_Time_At(moment.jd_ut, ctx.observer.lon_rad);
        if (settings.zone_wanted) Zone_At_Moment(settings, moment.jd_ut);
        ctx = Derive_Moment_Quantities(rq, source.get(), precise, first_day,
                                       first_fraction + step_no * settings.time_step);
        moment.weekday = Trimmed_Text(
            Apply_Civil(moment, Cal_Date(moment.jd_ut, settings.ut_offset, Calendar_Rule(settings))));
        if (table_output) {
            if (settings.selected_count > 2) Out_Line();
            if (!settings.mjd_mode) Write_Step_Line(rq);
        }
        Write_Moment(rq, table, records, Compute_Records(ctx, row_options), step_no);
    }

    if (settings.legend_wanted && table_output) Write_Legend(rq);
}

}  // namespace

void Main_Program(const std::vector<std::string>& args, Request& rq) {
    std::vector<std::string> options;
    Read_Request(args, rq, options);
    if (Almanac_Wanted(options)) return Almanac_Program(rq, options);
    if (Events_Wanted(options)) return Events_Program(rq, options);
    Check_Table_Request(rq);
    Table_Program(rq);
}

void Reset_Program_State() { Reset_Output(); }

namespace {

// The run of Run_Zorev: the exit code.
int Run_On(const std::vector<std::string>& args, Request& rq) {
    try {
        try {
            Main_Program(args, rq);
        } catch (const Ephemeris_Failure& failure) {
            // A state the file could not give after its checks (a record that cannot be read now).
            Ephemeris_Error(failure.message);
        } catch (const Internal_Limit& limit) {
            // The computation met its range limit: what was written stands, then the message and exit
            // code 70.
            Out_Message("an argument of Bas_Int was outside -2147483647 to 2147483647 limit: " +
                        Sci_Field(limit.value, 23));
            End_Program(internal_limit_exit_code);
        }
        Out_Flush();
        return 0;
    } catch (const Program_End& end) {
        return end.code;
    }
}

}  // namespace

int Run_Zorev(const std::vector<std::string>& args, Request* ended_with) {
    Reset_Program_State();
    Request rq;
    const int code = Run_On(args, rq);
    if (ended_with != nullptr) *ended_with = rq;
    return code;
}
}  // namespace zorev::cli
