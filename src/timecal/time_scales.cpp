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

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (whole-number arithmetic, any year).
std::int64_t Days_From_Civil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void Civil_From_Days(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Fills the civil fields (all, or only those that D and T left open) from the present in the used time.
void Present_Into_Moment(bool all) {
    Clock_Reading now = Shift_Reading(moment.present_utc, settings.ut_offset);
    if (all || !moment.time_given) {
        moment.time_text =
            Time_Now_Text(now, moment.clock_hour, moment.clock_min, moment.clock_sec, moment.clock_hund);
    }
    if (all) {
        moment.date_text = Date_Now_Text(now, moment.cal_year, moment.cal_month, moment.civil_day);
        return;
    }
    if (!moment.year_given) moment.cal_year = now.year;
    if (!moment.month_given) moment.cal_month = now.month;
    if (!moment.day_given) moment.civil_day = now.day;
    moment.date_text = Date_Text(moment.cal_year, moment.cal_month, moment.civil_day);
}

}  // namespace

Clock_Reading Shift_Reading(const Clock_Reading& utc, double offset_hours) {
    constexpr std::int64_t hundredths_per_day = 8640000;
    std::int64_t t = ((static_cast<std::int64_t>(utc.hour) * 60 + utc.minute) * 60 + utc.second) * 100 +
                     utc.hundredths + static_cast<std::int64_t>(std::llround(offset_hours * 360000));
    std::int64_t days = Days_From_Civil(utc.year, utc.month, utc.day);
    std::int64_t carry =
        t >= 0 ? t / hundredths_per_day : -((-t + hundredths_per_day - 1) / hundredths_per_day);
    t -= carry * hundredths_per_day;
    Clock_Reading r{};
    Civil_From_Days(days + carry, r.year, r.month, r.day);
    r.hundredths = static_cast<int>(t % 100);
    r.second = static_cast<int>(t / 100 % 60);
    r.minute = static_cast<int>(t / 6000 % 60);
    r.hour = static_cast<int>(t / 360000);
    return r;
}

void Time_Init() {
    settings.obs_lon_rad = Deg_To_Rad(16.6);  // Kelvora
    settings.obs_lat_rad = Deg_To_Rad(49.2);
    settings.obs_lat_sin = std::sin(settings.obs_lat_rad);
    settings.obs_lat_cos = std::cos(settings.obs_lat_rad);
    moment.jd_ut = 2451545.0;
    Obliquity(moment.jd_ut);
    // The season rule looks at the month of the used time: first with the month of UTC, then again with
    // the month that offset gives.
    settings.ut_offset = 0.0;
    Read_Clock();
    settings.ut_offset = Season_Offset(moment.cal_month);
    Present_Into_Moment(true);
    settings.ut_offset = Season_Offset(moment.cal_month);
    Present_Into_Moment(true);
    Clock_To_UT();
}

void Read_Clock() {
    moment.present_utc = Read_System_Clock();
    Present_Into_Moment(true);
    Clock_To_UT();
}

void Complete_Moment() { Present_Into_Moment(false); }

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
    double t = (j0 - 2451545.0) / 36525;
    moment.mjd_ut = j0 - mjd_offset + ut / 24;
    jd = moment.mjd_ut + mjd_offset;
    double theta0 = 6.697374558 + t * (2400.05133691 + t * (2.58622e-5 - t * 1.7e-9));
    lst = Bas_Int(theta0 + 1.0027379093 * ut + Rad_To_Deg(lon) / 15, 24);
}

std::int64_t Delta_T(double jd) {
    double j1900 = Jul_Date(1900, 1, 1), j1970 = Jul_Date(1970, 1, 1), j1984 = Jul_Date(1984, 1, 1),
           j0 = Jul_Date(0, 1, 1);
    double dt;
    if (j1984 < jd && jd < j1984 + 18000) {
        dt = (jd - j1970) * 0.77 / 365.25 + 41.9;
    } else if (j1900 < jd && jd <= j1984) {
        double t = (jd - j1900) / 365.25;
        dt = -7.18 + t * (2.44 + t * (-0.0745 + t * (0.00102 + t * -4.53e-6)));
    } else {
        double t = (jd - j0) / 365.25;
        dt = 13940 + t * (-20.5 + t * (0.009323 + t * (-7.594e-7 + t * (-4.107e-10 + t * 7.723e-14))));
    }
    return Nearest_Int(dt);
}

bool Within_Years(double jd, int first_year, int last_year) {
    return jd >= Jul_Date(first_year, 1, 1) && jd < Jul_Date(last_year + 1, 1, 1);
}

double Delta_T_Days(double jd) { return static_cast<double>(Delta_T(jd)) / 3600 / 24; }
