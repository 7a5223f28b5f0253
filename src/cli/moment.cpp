#include "cli/moment.h"

#include <cmath>

#include "cli/settings.h"
#include "coords/angles.h"
#include "timecal/date_text.h"
#include "timecal/time_scales.h"

Moment moment;

void Reset_Time_State() { moment = Moment(); }

Calendar Calendar_Rule() {
    if (settings.force_julian) return Calendar::Julian;
    if (settings.force_gregorian) return Calendar::Gregorian;
    return Calendar::Standard;
}

namespace {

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

void Time_Init() {
    settings.obs_lon_rad = Deg_To_Rad(16.6);  // Kelvora
    settings.obs_lat_rad = Deg_To_Rad(49.2);
    moment.jd_ut = j2000_jd;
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
    moment.day_jd = Jul_Date(moment.cal_year, moment.cal_month, moment.cal_day, Calendar_Rule());
    moment.jd_ut = Jd_Of_Day(moment.day_jd, moment.ut_hours);
    moment.lst_hours = Sidereal_Time(moment.day_jd, moment.ut_hours, settings.obs_lon_rad);
}

const char* Apply_Civil(const Civil_Moment& civil) {
    moment.cal_year = civil.year;
    moment.cal_month = civil.month;
    moment.cal_day = civil.day;
    moment.ut_hours = civil.ut_hours;
    moment.time_text = civil.time_text;
    moment.clock_hour = civil.hour;
    moment.clock_min = civil.min;
    moment.clock_sec = civil.sec;
    moment.clock_hund = 0;
    return civil.weekday;
}
