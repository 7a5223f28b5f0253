#pragma once
// Civil date and time to UT, Julian dates, local mean sidereal time and TT - UT.
#include <cstdint>
#include <string>

#include "base/bodies.h"

// The moment of the computation. Changed only by the time unit's start-up, the option handlers (the civil
// date and time) and the driver's steps.
struct Moment {
    int cal_year = 2000, cal_month = 1;  // civil date (Cal_Date: the local date of the moment)
    int civil_day = 1;                   // day as read from the clock or given with option D
    int cal_day = 1;                     // UT day (0 and month length + 1 allowed)
    int clock_hour = 0, clock_min = 0, clock_sec = 0, clock_hund = 0;  // civil time of day
    std::string date_text, time_text;
    double ut_hours = 0.0;  // UT time of day, [0, 24)
    double jd_ut = j2000_jd;
    double mjd_ut = 51544.5;
    double lst_hours = 0.0;  // local mean sidereal time, [0, 24)
    double delta_t = 0.0;    // TT - UT, days
};

extern Moment moment;

// Start-up of the time unit: default place, jd_ut = J2000 and its obliquity, the clock, the season rule.
void Time_Init();
// Reads the system clock into the civil date and time and their texts, then Clock_To_UT.
void Read_Clock();
// Civil date and time and ut_offset -> ut_hours, cal_day, jd_ut, mjd_ut, lst_hours.
void Clock_To_UT();
// From cal_year, cal_month, cal_day and ut (hours): jd and mjd_ut, and the local mean sidereal time (hours)
// at east longitude lon (radians).
void Sidereal_Time(double& lst, double& jd, double ut, double lon);

// The zone offset of the season rule: 2 h from April to October, 1 h otherwise.
double Season_Offset(int month);

// TT - UT in whole seconds (a wide integer, so that it never wraps), and in days; jd is a Julian date of UT.
// The model does not depend on the calendar options FJ and FG.
std::int64_t Delta_T(double jd);
double Delta_T_Days(double jd);

void Reset_Time_State();
