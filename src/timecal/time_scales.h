#pragma once
// Civil date and time to UT, Julian dates, local mean sidereal time and TT - UT.
#include <cstdint>
#include <string>

#include "timecal/clock.h"

// The moment of the computation. Changed only by the time unit's start-up, the option handlers (the civil
// date and time) and the driver's steps.
struct Moment {
    int cal_year = 2000, cal_month = 1;  // civil date (Cal_Date: the local date of the moment)
    int civil_day = 1;                   // day as read from the clock or given with option D
    int cal_day = 1;                     // UT day (0 and month length + 1 allowed)
    int clock_hour = 0, clock_min = 0, clock_sec = 0, clock_hund = 0;  // civil time of day
    std::string date_text, time_text;
    double ut_hours = 0.0;  // UT time of day, [0, 24)
    double jd_ut = 2451545.0;
    double mjd_ut = 51544.5;
    double lst_hours = 0.0;                              // local mean sidereal time, [0, 24)
    double delta_t = 0.0;                                // TT - UT, days
    Clock_Reading present_utc{2000, 1, 1, 12, 0, 0, 0};  // the clock at start-up, UTC
    // The parts of the civil moment that the options D and T fixed; the others come from the present.
    bool year_given = false, month_given = false, day_given = false, time_given = false;
};

extern Moment moment;

// Start-up of the time unit: default place, jd_ut = J2000 and its obliquity, the clock, the season rule.
void Time_Init();
// Reads the system clock (UTC) into present_utc, the present in the used time (UTC + ut_offset) into the
// civil date and time and their texts, then Clock_To_UT.
void Read_Clock();
// The parts of the civil moment that D and T left open, from the present in the used time (called once the
// options are read, so that the zone offset of UT or of the season rule is final).
void Complete_Moment();
// The instant of a UTC clock reading in a zone offset_hours ahead of UTC (to the hundredth of a second;
// Gregorian dates).
Clock_Reading Shift_Reading(const Clock_Reading& utc, double offset_hours);
// Civil date and time and ut_offset -> ut_hours, cal_day, jd_ut, mjd_ut, lst_hours.
void Clock_To_UT();
// From cal_year, cal_month, cal_day and ut (hours): jd and mjd_ut, and the local mean sidereal time (hours)
// at east longitude lon (radians).
void Sidereal_Time(double& lst, double& jd, double ut, double lon);

// The zone offset of the season rule: 2 h from April to October, 1 h otherwise.
double Season_Offset(int month);

// The years the computation can reach. The fastest angle of all, the rotation of Jupiter's System I
// (877.9 degrees a day from JD 2414120), leaves the range of Bas_Int about 2446000 days either side of that
// epoch (years -4800 and 8594); these years keep inside it with TT - UT and a TT option of ten days.
constexpr int computable_first_year = -4712, computable_last_year = 8499;
// The years in which the series hold their stated accuracy (every body's largest error within 1.6 times its
// largest error over 1900-2099, measured against PyEphem by 25-year spans: JD 2360234.5 to 2506331.5 UT);
// a moment outside them draws a warning.
constexpr int accurate_first_year = 1750, accurate_last_year = 2149;
// True when the moment jd lies from 1 January of first_year to the end of last_year (false for a NaN).
bool Within_Years(double jd, int first_year, int last_year);

// TT - UT in whole seconds (a wide integer, so that it never wraps), and in days.
std::int64_t Delta_T(double jd);
double Delta_T_Days(double jd);

void Reset_Time_State();
