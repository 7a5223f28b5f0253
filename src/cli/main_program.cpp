#include "cli/main_program.h"

#include <cmath>
#include <string>

#include "base/numtext.h"
#include "base/status.h"
#include "cli/events_option.h"
#include "cli/header.h"
#include "cli/moment.h"
#include "cli/number_read.h"
#include "cli/option_checks.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/precise_run.h"
#include "cli/program_end.h"
#include "cli/settings.h"
#include "cli/usage.h"
#include "cli/warning.h"
#include "cli/zone_time.h"
#include "coords/angles.h"
#include "rows/rows.h"
#include "timecal/calendar.h"
#include "timecal/date_text.h"
#include "timecal/time_scales.h"
#include "writers/record_writer.h"
#include "writers/table_writer.h"

namespace {

// The observer of the settings.
Observer_Place Observer_Of_Settings() {
    Observer_Place p;
    p.lon_rad = settings.obs_lon_rad;
    p.lat_rad = settings.obs_lat_rad;
    p.pressure = settings.pressure;
    p.temp_c = settings.temp_c;
    p.rel_hum = settings.rel_hum;
    return p;
}

// TT - UT (unless fixed by option TT) of the current moment, and the context of its rows; in the precise
// mode (source given) TT - UTC and the moment's precise quantities, kept in precise, from the moment's UTC
// as the Julian date utc_day plus the days utc_fraction (moment.jd_ut in one number loses up to 20
// microseconds, 0.3 mas of the Earth's rotation).
Moment_Context Derive_Moment_Quantities(const Precise_Source* source = nullptr,
                                        Precise_Moment* precise = nullptr, double utc_day = 0,
                                        double utc_fraction = 0) {
    if (!settings.tt_given)
        moment.delta_t = source ? Precise_Delta_T_Days(moment.jd_ut) : Delta_T_Days(moment.jd_ut);
    Moment_Context ctx =
        Make_Context(moment.jd_ut, moment.delta_t, moment.lst_hours, Observer_Of_Settings(), Calendar_Rule());
    if (source != nullptr) {
        *precise =
            Make_Precise_Moment(*source, utc_day, utc_fraction, moment.delta_t, precise_settings.dut1_s,
                                settings.obs_lon_rad, settings.obs_lat_rad, precise_settings.height_m);
        if (!precise->ok) {
            Out_Message(precise->message);
            End_Program(Error_Exit_Code(1));
        }
        ctx.precise = precise;
    }
    return ctx;
}

// The rows' part of the settings.
Row_Options Row_Options_Of_Settings() {
    Row_Options r;
    r.frame = settings.frame;
    for (int k = 0; k < body_count; ++k)
        r.bodies[static_cast<std::size_t>(k)] = settings.selected_bodies[static_cast<std::size_t>(k)];
    r.topocentric_moon = settings.topocentric_moon;
    r.moon_age = settings.moon_age_wanted;
    r.illumination = settings.illumination_wanted;
    r.horizontal_surface = settings.horizontal_surface;
    r.surface_normal = settings.surface_normal;
    r.zenith_extinction = settings.zenith_extinction;
    r.disc = Current_Output_Form() != Output_Form::Table;  // only the records show the discs
    return r;
}

// The table writer's part of the settings.
Table_Form Table_Form_Of_Settings() {
    Table_Form f;
    f.frame = settings.frame;
    f.babylonian = settings.babylonian_wanted;
    f.zodiac_signs = settings.zodiac_signs;
    f.mjd_mode = settings.mjd_mode;
    f.illumination = settings.illumination_wanted;
    f.air_mass = settings.air_mass_wanted;
    f.moon_age = settings.moon_age_wanted;
    f.first_column_title = settings.first_column_title;
    f.comment_prefix = settings.comment_prefix;
    f.selected_count = settings.selected_count;
    f.jupiter_selected = settings.selected_bodies[static_cast<std::size_t>(Body_No(Body::Jupiter))];
    return f;
}

}  // namespace

// A date whose day or month lies outside the calendar is carried into another month or year by the
// Julian-date arithmetic; the warning gives the date used.
void Warn_Carried_Date() {
    int year, month, day;
    Day_Number_Date(Jul_Date(moment.cal_year, moment.cal_month, moment.civil_day, Calendar_Rule()) + 0.5,
                    Calendar_Rule(), year, month, day);
    if (year == moment.cal_year && month == moment.cal_month && day == moment.civil_day) return;
    Warn("the date " + Iso_Date_Text(moment.cal_year, moment.cal_month, moment.civil_day) +
         " does not exist; the date used is " + Iso_Date_Text(year, month, day));
}

bool Computable(double jd) {
    return Within_Years(jd, computable_first_year, computable_last_year, Calendar_Rule());
}

// The Julian date (UT) of the last moment of the run; the moments between lie between it and the first.
double Last_Moment() { return moment.jd_ut + settings.step_count * settings.time_step; }

// The moment of D and T completed from the present (or the zone), the carried-date warning, and UT.
void Settle_First_Moment() {
    if (settings.zone_wanted) {
        Settle_Zone_Of_First_Moment();
    } else {
        Complete_Moment();
    }
    if (moment.day_given) Warn_Carried_Date();
    Clock_To_UT();
}

// Refuses a run with a moment (UT) beyond the years the computation can reach, before anything is written,
// naming the option that leads there. TT differs from UT by at most 16 days there (the TT - UT model at
// the ends of the years, or the ten days of option TT), which the margin of the years takes.
void Check_Computable_Run() {
    // The message is formed only for a run that is refused.
    const auto refuse = [](const char* what) {
        Param_Error(std::string(what) + " the years [" + std::to_string(computable_first_year) + ".." +
                    std::to_string(computable_last_year) + "]");
        Usage();
    };
    if (!Computable(moment.jd_ut)) refuse("The moment of the D parameter is outside");
    if (settings.step_count == 0) return;
    if (!Computable(Last_Moment())) refuse("The N and S parameters lead outside");
}

// One warning when the first or the last moment of the run lies outside the years in which the series
// hold their stated accuracy.
void Warn_Outside_Accuracy() {
    for (double jd : {moment.jd_ut, Last_Moment()}) {
        if (Within_Years(jd, accurate_first_year, accurate_last_year, Calendar_Rule())) continue;
        int year, month, day;
        Day_Number_Date(std::floor(jd + 0.5), Calendar_Rule(), year, month, day);
        Warn("the moment " + Iso_Date_Text(year, month, day) + " lies outside the years " +
             std::to_string(accurate_first_year) + " to " + std::to_string(accurate_last_year) +
             ", in which the series hold their stated accuracy");
        return;
    }
}

namespace {

// The rows of the current moment in the table: the Sun and planet rows, the column headers once more on the
// last further step of a run with more than one body or more than 6 steps, the Moon's rows.
void Write_Moment_Table(Table_Writer& table, const Moment_Rows& rows, int step_no) {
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

bool Table_Output() { return Current_Output_Form() == Output_Form::Table; }

// One CSV or JSON Lines record.
void Write_Record(Record_Writer& records, const Row_Record& rec) {
    if (Current_Output_Form() == Output_Form::Csv) {
        records.Csv(rec);
    } else {
        records.Json(rec);
    }
}

// The rows of the current moment in the form of the output.
void Write_Moment(Table_Writer& table, Record_Writer& records, const Moment_Rows& rows, int step_no) {
    if (Table_Output()) {
        Write_Moment_Table(table, rows, step_no);
        return;
    }
    for (const Row_Record& rec : rows.planets) Write_Record(records, rec);
    if (rows.moon) Write_Record(records, *rows.moon);
}

}  // namespace

void Main_Program(const std::vector<std::string>& args) {
    Time_Init();
    Scan_Output_Form(args);
    const std::vector<std::string> options = Take_Long_Options(args);
    for (const std::string& argument : options) Option_Step(argument);
    if (Events_Wanted(options)) return Events_Program(options);

    if (settings.mjd_mode) settings.first_column_title = " MJD  ";
    if (settings.kind_defaulted) {
        if (settings.air_mass_wanted || settings.illumination_wanted)
            settings.frame = Frame::Topocentric_Horizontal;
    } else if (!Topocentric_Frame(settings.frame) && settings.air_mass_wanted) {
        Out_Message("Topocentric frame is needed to compute the air mass (k4 or k5)");
        Usage();
    }
    Check_Option_Combinations();
    Settle_First_Moment();
    Check_Computable_Run();
    const std::unique_ptr<Precise_Source> source =
        Open_Run_Ephemeris(moment.jd_ut, settings.time_step, settings.radec_only ? 0 : settings.step_count);
    if (!source) Warn_Outside_Accuracy();
    Precise_Moment precise;
    const double first_day = moment.day_jd, first_fraction = moment.ut_hours / 24;
    Moment_Context ctx = Derive_Moment_Quantities(source.get(), &precise, first_day, first_fraction);

    Record_Writer records(Calendar_Rule(), Output_Text());
    if (Current_Output_Form() == Output_Form::Csv) records.Csv_Header();
    if (settings.radec_only) {
        if (settings.radec_body != Body_No(Body::Earth)) {
            // The single RA/Dec line (equator and equinox of date), then the end with exit code 1; in the CSV
            // and JSON forms one record, and exit code 0.
            Row_Record rec = Radec_Record(ctx, Row_Options_Of_Settings(), Body_Of(settings.radec_body));
            if (!Table_Output()) {
                Write_Record(records, rec);
                End_Program(0);
            }
            const Table_Form form = Table_Form_Of_Settings();
            Table_Writer(form, Output_Text()).Radec_Line(rec);
            End_Program(1);
        }
        settings.radec_only = false;  // the Earth has no RA/Dec line: the run is a normal one
    }

    Settle_Frame_Settings();
    const Row_Options row_options = Row_Options_Of_Settings();
    const Table_Form form = Table_Form_Of_Settings();
    Table_Writer table(form, Output_Text());

    if (Table_Output()) {
        Write_Header();
        if (source) {
            Out_Line(settings.comment_prefix + Precise_Header_Text(*source));
            Out_Line(settings.comment_prefix + Precise_Places_Text(source->codes, row_options.bodies));
        }
        table.Column_Headers();
    }
    Write_Moment(table, records, Compute_Moment_Rows(ctx, row_options), 0);

    // Step k lies at the first moment + k steps, so that no rounding of the steps adds up over a run.
    const double first_jd = moment.jd_ut;
    for (int step_no = 1; step_no <= settings.step_count; ++step_no) {
        moment.jd_ut = first_jd + step_no * settings.time_step;
        moment.lst_hours = Sidereal_Time_At(moment.jd_ut, settings.obs_lon_rad);
        if (settings.zone_wanted) Zone_At_Moment(moment.jd_ut);
        ctx = Derive_Moment_Quantities(source.get(), &precise, first_day,
                                       first_fraction + step_no * settings.time_step);
        header_state.text_buffer =
            Trimmed_Text(Apply_Civil(Cal_Date(moment.jd_ut, settings.ut_offset, Calendar_Rule())));
        if (Table_Output()) {
            if (settings.selected_count > 2) Out_Line();
            if (!settings.mjd_mode) Write_Step_Line();
        }
        Write_Moment(table, records, Compute_Moment_Rows(ctx, row_options), step_no);
    }

    if (settings.legend_wanted && Table_Output()) Write_Legend();
}

void Settle_Frame_Settings() {
    if (Topocentric_Frame(settings.frame)) settings.topocentric_moon = true;
    if (settings.frame != Frame::Geocentric_Ecliptic) settings.zodiac_signs = false;
}

void Reset_Program_State() {
    Reset_Output();
    Reset_Settings();
    Reset_Time_State();
    Reset_Header_State();
    Reset_Precise_Settings();
}

int Run_Zorev(const std::vector<std::string>& args) {
    Reset_Program_State();
    try {
        try {
            Main_Program(args);
        } catch (const Ephemeris_Failure& failure) {
            // A state the file could not give after its checks (a record that cannot be read now).
            Out_Message(failure.message);
            End_Program(Error_Exit_Code(1));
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
