#include "driver/main_program.h"

#include <cmath>
#include <string>

#include "base/numtext.h"
#include "base/output.h"
#include "base/program_end.h"
#include "base/settings.h"
#include "base/warning.h"
#include "coords/angles.h"
#include "coords/atmosphere.h"
#include "coords/precession.h"
#include "driver/header.h"
#include "driver/number_read.h"
#include "driver/option_checks.h"
#include "driver/options.h"
#include "driver/usage.h"
#include "ephem/physical.h"
#include "ephem/series.h"
#include "report/rows.h"
#include "timecal/calendar.h"
#include "timecal/date_text.h"
#include "timecal/time_scales.h"

namespace {

// TT - UT (unless fixed by option TT), the obliquity and the precession to J2000 of the current moment.
void Derive_Moment_Quantities() {
    if (!settings.tt_given) moment.delta_t = Delta_T_Days(moment.jd_ut);
    Obliquity(moment.jd_ut);
    Prec_Setup(2000 + (moment.jd_ut - j2000_jd) / 365.25, 2000.0);
    precession_state.pole_lon = 0;
    precession_state.pole_lat = 90;
    Prec_Apply(precession_state.pole_lon, precession_state.pole_lat);
}

// A date whose day or month lies outside the calendar is carried into another month or year by the
// Julian-date arithmetic; the warning gives the date used.
void Warn_Carried_Date() {
    int year, month, day;
    Day_Number_Date(Jul_Date(moment.cal_year, moment.cal_month, moment.civil_day) + 0.5, year, month, day);
    if (year == moment.cal_year && month == moment.cal_month && day == moment.civil_day) return;
    Warn("the date " + Iso_Date_Text(moment.cal_year, moment.cal_month, moment.civil_day) +
         " does not exist; the date used is " + Iso_Date_Text(year, month, day));
}

bool Computable(double jd) { return Within_Years(jd, computable_first_year, computable_last_year); }

// The Julian date (UT) of the last moment of the run; the moments between lie between it and the first.
double Last_Moment() { return moment.jd_ut + settings.step_count * settings.time_step; }

// Refuses a run with a moment (UT) beyond the years the computation can reach, before anything is written,
// naming the option that leads there. TT differs from UT by at most 16 days there (the TT - UT model at
// the ends of the years, or the ten days of option TT), which the margin of the years takes.
void Check_Computable_Run() {
    const std::string years = " the years [" + std::to_string(computable_first_year) + ".." +
                              std::to_string(computable_last_year) + "]";
    if (!Computable(moment.jd_ut)) {
        Param_Error("The moment of the D parameter is outside" + years);
        Usage();
    }
    if (settings.step_count == 0) return;
    if (!Computable(Last_Moment())) {
        Param_Error("The N and S parameters lead outside" + years);
        Usage();
    }
}

// One warning when the first or the last moment of the run lies outside the years in which the series
// hold their stated accuracy.
void Warn_Outside_Accuracy() {
    for (double jd : {moment.jd_ut, Last_Moment()}) {
        if (Within_Years(jd, accurate_first_year, accurate_last_year)) continue;
        int year, month, day;
        Day_Number_Date(std::floor(jd + 0.5), year, month, day);
        Warn("the moment " + Iso_Date_Text(year, month, day) + " lies outside the years " +
             std::to_string(accurate_first_year) + " to " + std::to_string(accurate_last_year) +
             ", in which the series hold their stated accuracy");
        return;
    }
}

// The rows of the current moment in the table: the Sun and planet rows, the column headers once more on the
// last further step of a run with more than one body or more than 6 steps, the Moon's rows.
void Write_Moment_Table(const Moment_Rows& rows, int step_no) {
    Write_Table_Rows(rows.planets);
    if (step_no > 0) {
        if (step_no == settings.step_count && (settings.selected_count > 1 || settings.step_count > 6)) {
            Column_Headers();
        } else {
            table_state.header_just_printed = false;
        }
    }
    if (rows.moon) Write_Moon_Table_Rows(*rows.moon);
}

bool Table_Form() { return settings.output_form == Output_Form::Table; }

// One CSV or JSON Lines record.
void Write_Record(const Row_Record& rec) {
    if (settings.output_form == Output_Form::Csv) {
        Write_Csv_Record(rec);
    } else {
        Write_Json_Record(rec);
    }
}

// The rows of the current moment in the form of the output.
void Write_Moment(const Moment_Rows& rows, int step_no) {
    if (Table_Form()) {
        Write_Moment_Table(rows, step_no);
        return;
    }
    for (const Row_Record& rec : rows.planets) Write_Record(rec);
    if (rows.moon) Write_Record(*rows.moon);
}

}  // namespace

void Main_Program(const std::vector<std::string>& args) {
    Time_Init();
    Node_Angles_Init();
    Scan_Output_Form(args);
    if (settings.output_form == Output_Form::Json) Set_Line_End(Line_End::Lf);
    for (const std::string& argument : args) Option_Step(argument);

    if (settings.mjd_mode) settings.first_column_title = " MJD  ";
    if (settings.kind_defaulted) {
        if (settings.air_mass_wanted || settings.illumination_wanted) settings.coord_kind = 4;
    } else if (settings.coord_kind < 4 && settings.air_mass_wanted) {
        Out_Message("Topocentric frame is needed to compute the air mass (k4 or k5)");
        Usage();
    }
    Check_Option_Combinations();
    Complete_Moment();
    if (moment.day_given) Warn_Carried_Date();
    Clock_To_UT();
    Check_Computable_Run();
    Warn_Outside_Accuracy();
    Derive_Moment_Quantities();

    if (settings.output_form == Output_Form::Csv) Write_Csv_Header();
    if (settings.radec_only) {
        if (settings.radec_body != Body_No(Body::Earth)) {
            // The single RA/Dec line (equator and equinox of date), then the end with exit code 1; in the CSV
            // and JSON forms one record, and exit code 0.
            Row_Record rec = Radec_Record(Body_Of(settings.radec_body));
            if (!Table_Form()) {
                Write_Record(rec);
                End_Program(0);
            }
            Write_Radec_Line(rec);
            End_Program(1);
        }
        settings.radec_only = false;  // the Earth has no RA/Dec line: the run is a normal one
    }

    Settle_Frame_Settings();

    if (Table_Form()) {
        Write_Header();
        Column_Headers();
    }
    Refraction(30.0, settings.pressure, settings.temp_c, settings.rel_hum);
    atmosphere_state.refr_factor_stale = false;
    Write_Moment(Compute_Moment_Rows(), 0);

    for (int step_no = 1; step_no <= settings.step_count; ++step_no) {
        moment.jd_ut += settings.time_step;
        moment.lst_hours = Bas_Int(moment.lst_hours + settings.time_step * 24.065709823, 24);
        Derive_Moment_Quantities();
        header_state.text_buffer = Str_Edit(Cal_Date(moment.jd_ut, settings.ut_offset), 3);
        if (Table_Form()) {
            if (settings.selected_count > 2) Out_Line();
            if (!settings.mjd_mode) Write_Step_Line();
        }
        Write_Moment(Compute_Moment_Rows(), step_no);
    }

    if (settings.legend_wanted && Table_Form()) Write_Legend();
}

void Settle_Frame_Settings() {
    if (settings.coord_kind > 3) settings.topocentric_moon = true;
    if (settings.coord_kind != 2) settings.zodiac_signs = false;
}

void Reset_Program_State() {
    Reset_Output();
    Reset_Settings();
    Reset_Time_State();
    Reset_Angle_State();
    Reset_Precession_State();
    Reset_Atmosphere_State();
    Reset_Series_State();
    Reset_Physical_State();
    Reset_Row_State();
    Reset_Header_State();
}

int Run_Zorev(const std::vector<std::string>& args) {
    Reset_Program_State();
    try {
        Main_Program(args);
        Out_Flush();
        return 0;
    } catch (const Program_End& end) {
        return end.code;
    }
}
