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
    Prec_Setup(2000 + (moment.jd_ut - 2451545.0) / 365.25, 2000.0);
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

// Refuses a run with a moment (UT) beyond the years the computation can reach, before anything is written,
// naming the option that leads there. TT differs from UT by at most 16 days there (the TT - UT model at
// the ends of the years, or the ten days of option TT), which the margin of the years takes.
void Check_Computable_Run() {
    const std::string years = " the years [" + std::to_string(computable_first_year) + ".." +
                              std::to_string(computable_last_year) + "]";
    const double first = moment.jd_ut;
    if (!Computable(first)) {
        Param_Error("The moment of the D parameter is outside" + years);
        Usage();
    }
    if (settings.step_count == 0) return;
    const double last = first + settings.step_count * settings.time_step;
    if (!Computable(last)) {
        Param_Error("The N and S parameters lead outside" + years);
        Usage();
    }
}

// One warning when the first or the last moment of the run lies outside the years in which the series
// hold their stated accuracy (the moments between lie between those two).
void Warn_Outside_Accuracy() {
    const double last = moment.jd_ut + settings.step_count * settings.time_step;
    for (double jd : {moment.jd_ut, last}) {
        if (Within_Years(jd, accurate_first_year, accurate_last_year)) continue;
        int year, month, day;
        Day_Number_Date(std::floor(jd + 0.5), year, month, day);
        Warn("the moment " + Iso_Date_Text(year, month, day) + " lies outside the years " +
             std::to_string(accurate_first_year) + " to " + std::to_string(accurate_last_year) +
             ", in which the series hold their stated accuracy");
        return;
    }
}

// The single RA/Dec line of option C (equator and equinox of date), then the end with exit code 1.
[[noreturn]] void Write_Radec_Line() {
    double t = moment.jd_ut + moment.delta_t;
    double lon, lat, r, glon, glat, delta;
    std::string name;
    int body = settings.radec_body;
    if (body == 10) {
        Moon_Position();
    } else if (body == 0) {
        Planet_Helio(3, t, lon, lat, r, name);
        Ecl_To_Equ(lon + 180, 0, row_state.equ_ra, row_state.equ_dec);
    } else {
        Planet_Helio(body, t, lon, lat, r, name);
        Geocentric(t, lon, lat, r, glon, glat, delta);
        Ecl_To_Equ(glon, glat, row_state.equ_ra, row_state.equ_dec);
    }
    Out_Line("RA" + Fixed(row_state.equ_ra, 4, 3) + " De" + Fixed(row_state.equ_dec, 4, 3));
    End_Program(1);
}

}  // namespace

void Main_Program(const std::vector<std::string>& args) {
    Time_Init();
    Node_Angles_Init();
    for (const std::string& argument : args) Option_Step(argument);

    if (settings.mjd_mode) settings.first_column_title = " MJD  ";
    if (settings.kind_defaulted) {
        if (settings.air_mass_wanted || settings.illumination_wanted) settings.coord_kind = 4;
    } else if (settings.coord_kind < 4 && settings.air_mass_wanted) {
        Out_Line("Topocentric frame is needed to compute the air mass (k4 or k5)");
        Usage();
    }
    Complete_Moment();
    if (moment.day_given) Warn_Carried_Date();
    Clock_To_UT();
    Check_Computable_Run();
    Warn_Outside_Accuracy();
    Derive_Moment_Quantities();

    if (settings.radec_only) {
        if (settings.radec_body != 3) Write_Radec_Line();
        settings.radec_only = false;  // the Earth has no RA/Dec line: the run is a normal one
    }

    Write_Header();
    Column_Headers();
    Refraction(30.0, settings.pressure, settings.temp_c, settings.rel_hum);
    atmosphere_state.refr_factor_stale = false;
    Planet_Rows();
    if (settings.coord_kind > 1) Moon_Rows();

    for (int step_no = 1; step_no <= settings.step_count; ++step_no) {
        moment.jd_ut += settings.time_step;
        moment.lst_hours = Bas_Int(moment.lst_hours + settings.time_step * 24.065709823, 24);
        Derive_Moment_Quantities();
        header_state.text_buffer = Str_Edit(Cal_Date(moment.jd_ut, settings.ut_offset), 3);
        if (settings.selected_count > 2) Out_Line();
        if (!settings.mjd_mode) Write_Step_Line();
        Planet_Rows();
        if (step_no == settings.step_count && (settings.selected_count > 1 || settings.step_count > 6)) {
            Column_Headers();
        } else {
            row_state.header_just_printed = false;
        }
        if (settings.coord_kind > 1) Moon_Rows();
    }

    if (settings.legend_wanted) Write_Legend();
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
