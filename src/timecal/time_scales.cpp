#include "timecal/time_scales.h"

#include <cmath>

#include "base/numtext.h"
#include "base/settings.h"
#include "coords/angles.h"
#include "timecal/calendar.h"
#include "timecal/date_text.h"

Moment moment;

void Reset_Time_State() { moment = Moment(); }

double Season_Offset(int month) { return (month >= 4 && month <= 10) ? 2.0 : 1.0; }

void Time_Init() {
    settings.obs_lon_rad = Deg_To_Rad(16.6);  // Kelvora
    settings.obs_lat_rad = Deg_To_Rad(49.2);
    moment.jd_ut = j2000_jd;
    Obliquity(moment.jd_ut);
    Read_Clock();
    settings.ut_offset = Season_Offset(moment.cal_month);
    Read_Clock();
}

void Read_Clock() {
    moment.date_text = Date_Now_Text(moment.cal_year, moment.cal_month, moment.civil_day);
    moment.time_text =
        Time_Now_Text(moment.clock_hour, moment.clock_min, moment.clock_sec, moment.clock_hund);
    Clock_To_UT();
}

void Clock_To_UT() {
    double u = ((moment.clock_hund / 100.0 + moment.clock_sec) / 60 + moment.clock_min) / 60 +
               moment.clock_hour - settings.ut_offset;
    // A civil time and offset may lie more than a day apart: carry every whole day the hours hold.
    moment.cal_day = moment.civil_day + static_cast<int>(std::floor(u / 24));
    moment.ut_hours = Bas_Int(u, 24);
    Sidereal_Time(moment.lst_hours, moment.jd_ut, moment.ut_hours, settings.obs_lon_rad);
}

void Sidereal_Time(double& lst, double& jd, double ut, double lon) {
    double j0 = Jul_Date(moment.cal_year, moment.cal_month, moment.cal_day);
    double t = (j0 - j2000_jd) / 36525;
    moment.mjd_ut = j0 - mjd_offset + ut / 24;
    jd = moment.mjd_ut + mjd_offset;
    double theta0 = 6.697374558 + t * (2400.05133691 + t * (2.58622e-5 - t * 1.7e-9));
    lst = Bas_Int(theta0 + 1.0027379093 * ut + Rad_To_Deg(lon) / 15, 24);
}

// The epochs of the TT - UT model, JD of 0h: 1900, 1970 and 1984 January 1 (Gregorian) and year 0 January 1
// (Julian calendar). Fixed numbers, so that a calendar forced on the dates (FJ, FG) does not move them.
constexpr double j1900 = 2415020.5, j1970 = 2440587.5, j1984 = 2445700.5, j_year0 = 1721057.5;

std::int64_t Delta_T(double jd) {
    double dt;
    if (j1984 < jd && jd < j1984 + 18000) {
        dt = (jd - j1970) * 0.77 / 365.25 + 41.9;
    } else if (j1900 < jd && jd <= j1984) {
        double t = (jd - j1900) / 365.25;
        dt = -7.18 + t * (2.44 + t * (-0.0745 + t * (0.00102 + t * -4.53e-6)));
    } else {
        double t = (jd - j_year0) / 365.25;
        dt = 13940 + t * (-20.5 + t * (0.009323 + t * (-7.594e-7 + t * (-4.107e-10 + t * 7.723e-14))));
    }
    return Nearest_Int(dt);
}

double Delta_T_Days(double jd) { return static_cast<double>(Delta_T(jd)) / 3600 / 24; }
