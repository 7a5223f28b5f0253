#include "cli/moment.h"

#include <cmath>

#include "cli/request.h"
#include "coords/angles.h"
#include "timecal/date_text.h"
#include "timecal/time_scales.h"

namespace zorev::cli {
using namespace zorev::internal;
namespace {

// Fills the civil fields (all, or only those that D and T left open) from the present in the used time.
void Present_Into_Moment(Request& rq, bool all) {
    Clock_Reading now = Shift_Reading(rq.moment.present_utc, rq.settings.ut_offset);
    if (all || !rq.moment.time_given) {
        rq.moment.time_text = Time_Now_Text(now, rq.moment.clock_hour, rq.moment.clock_min,
                                            rq.moment.clock_sec, rq.moment.clock_hund);
    }
    if (all) {
        rq.moment.date_text =
            Date_Now_Text(now, rq.moment.cal_year, rq.moment.cal_month, rq.moment.civil_day);
        return;
    }
    if (!rq.moment.year_given) rq.moment.cal_year = now.year;
    if (!rq.moment.month_given) rq.moment.cal_month = now.month;
    if (!rq.moment.day_given) rq.moment.civil_day = now.day;
    rq.moment.date_text = Date_Text(rq.moment.cal_year, rq.moment.cal_month, rq.moment.civil_day);
}

}  // namespace

void Time_Init(Request& rq) {
    rq.settings.obs_lon_deg = 16.6;  // Kelvora
    rq.settings.obs_lat_deg = 49.2;
    rq.moment.jd_ut = j2000_jd;
    // The season rule looks at the month of the used time: first with the month of UTC, then again with
    // the month that offset gives.
    rq.settings.ut_offset = 0.0;
    Read_Clock(rq);
    rq.settings.ut_offset = Season_Offset(rq.moment.cal_month);
    Present_Into_Moment(rq, true);
    rq.settings.ut_offset = Season_Offset(rq.moment.cal_month);
    Present_Into_Moment(rq, true);
    Clock_To_UT(rq);
}

void Read_Clock(Request& rq) {
    rq.moment.present_utc = Read_System_Clock();
    Present_Into_Moment(rq, true);
    Clock_To_UT(rq);
}

void Complete_Moment(Request& rq) { Present_Into_Moment(rq, false); }

void Clock_To_UT(Request& rq) {
    double u = ((rq.moment.clock_hund / 100.0 + rq.moment.clock_sec) / 60 + rq.moment.clock_min) / 60 +
               rq.moment.clock_hour - rq.settings.ut_offset;
    // A civil time and offset may lie more than a day apart: carry every whole day the hours hold.
    rq.moment.cal_day = rq.moment.civil_day + static_cast<int>(std::floor(u / 24));
    rq.moment.ut_hours = Bas_Int(u, 24);
    rq.moment.day_jd =
        Jul_Date(rq.moment.cal_year, rq.moment.cal_month, rq.moment.cal_day, Calendar_Rule(rq.settings));
    rq.moment.jd_ut = Jd_Of_Day(rq.moment.day_jd, rq.moment.ut_hours);
    rq.moment.lst_hours = Moment_Sidereal_Time(rq.moment.jd_ut, Deg_To_Rad(rq.settings.obs_lon_deg));
}

const char* Apply_Civil(Moment& moment, const Civil_Moment& civil) {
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
}  // namespace zorev::cli
