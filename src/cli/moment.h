#pragma once
// The civil moment of the command line: the clock at start-up, the date and time that D and T give, the
// zone offset of the used time, and UT, the Julian date and the sidereal time derived from them.
#include <string>

#include "base/bodies.h"
#include "cli/clock.h"
#include "timecal/calendar.h"

namespace zorev::cli {
using namespace zorev::internal;
struct Request;

// Changed only by the start-up, the option handlers (the civil date and time) and the main program's steps.
struct Moment {
    int cal_year = 2000, cal_month = 1;  // civil date (after Apply_Civil: the local date of the moment)
    int civil_day = 1;                   // day as read from the clock or given with option D
    int cal_day = 1;                     // UT day (0 and month length + 1 allowed)
    int clock_hour = 0, clock_min = 0, clock_sec = 0, clock_hund = 0;  // civil time of day
    std::string date_text, time_text;
    double ut_hours = 0.0;           // UT time of day, [0, 24)
    double day_jd = j2000_jd - 0.5;  // JD of 0 h UT of the UT day
    double jd_ut = j2000_jd;
    double lst_hours = 0.0;                              // local mean sidereal time, [0, 24)
    double delta_t = 0.0;                                // TT - UT, days
    Clock_Reading present_utc{2000, 1, 1, 12, 0, 0, 0};  // the clock at start-up, UTC
    // The parts of the civil moment that the options D and T fixed; the others come from the present.
    bool year_given = false, month_given = false, day_given = false, time_given = false;
    std::string weekday;  // the weekday name of the moment in the used time, for the header and step lines
};

// Start-up: default place, the clock, the season rule.
void Time_Init(Request& rq);
// Reads the system clock (UTC) into present_utc, the present in the used time (UTC + ut_offset) into the
// civil date and time and their texts, then Clock_To_UT.
void Read_Clock(Request& rq);
// The parts of the civil moment that D and T left open, from the present in the used time (called once the
// options are read, so that the zone offset of UT or of the season rule is final).
void Complete_Moment(Request& rq);
// Civil date and time and ut_offset -> ut_hours, cal_day, day_jd, jd_ut, lst_hours.
void Clock_To_UT(Request& rq);
// Takes a civil moment of Cal_Date into the moment (date, UT and local time of day, clock fields) and gives
// its weekday name.
const char* Apply_Civil(Moment& moment, const Civil_Moment& civil);
}  // namespace zorev::cli
