#pragma once
// Calendar dates and Julian dates. The Gregorian calendar applies from 15 October 1582 on and the Julian
// calendar before, unless settings.force_gregorian or settings.force_julian say otherwise. Years are
// astronomical (year 0 precedes year 1).
#include <string>

constexpr double mjd_offset = 2400000.5;  // JD of MJD 0

// JD of 0h of the date; day 0 and days past the month's end carry into the neighbouring month.
double Jul_Date(int year, int month, int day);

// Day of the week 1..7 (Monday = 1) of the civil date of the moment jd (UT) in a zone offset_hours ahead.
int Week_Day(double jd, double offset_hours);

// The calendar date of the day whose noon is the Julian date z (a whole number), in the calendar that
// Jul_Date uses for it (Julian before 15 October 1582 unless forced).
void Day_Number_Date(double z, int& year, int& month, int& day);
// The date written as in ISO 8601: "2026-03-01", "-0999-12-31" (astronomical years).
std::string Iso_Date_Text(int year, int month, int day);

// The English weekday name (9 characters, blank-padded) of the civil date of jd in a zone offset_hours ahead
// of UT. Sets moment.cal_year, cal_month, cal_day to that civil date, moment.ut_hours to the UT time of day,
// moment.time_text to the local time of day and the clock fields from it.
std::string Cal_Date(double jd, double offset_hours);

extern const char* const weekday_name_en[7];
