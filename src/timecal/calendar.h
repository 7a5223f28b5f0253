#pragma once
// Calendar dates and Julian dates. With Calendar::Standard the Gregorian calendar applies from 15 October
// 1582 on and the Julian calendar before; Calendar::Julian and Calendar::Gregorian force one of them on every
// date. Years are astronomical (year 0 precedes year 1).
#include <string>

#include "base/bodies.h"

namespace zorev::internal {
constexpr double mjd_offset = 2400000.5;  // JD of MJD 0

// JD of 0h of the date; day 0 and days past the month's end carry into the neighbouring month.
double Jul_Date(int year, int month, int day, Calendar calendar);

// ISO 8601 text of the UTC moment jd (a Julian date of UT), rounded to the second, in the calendar of
// the calendar: "2026-12-24T19:00:00Z"; years outside 0..9999 with their sign: "-0044-03-15T12:00:00Z".
std::string Iso_Utc_Text(double jd, Calendar calendar);
// ISO 8601 text of the moment jd (UT) in a used time offset_hours ahead of UTC (-24..24), with that offset:
// "2027-01-05T22:00:00-05:00", "2026-12-24T19:00:00+00:00". The time is rounded to the second as the utc
// text is (an offset of whole seconds moves its second), the offset written to the minute.
std::string Iso_Time_Used_Text(double jd, double offset_hours, Calendar calendar);

// Day of the week 1..7 (Monday = 1) of the civil date of the moment jd (UT) in a zone offset_hours ahead.
int Week_Day(double jd, double offset_hours);

// The calendar date of the day whose noon is the Julian date z (a whole number), in the calendar that
// Jul_Date uses for it (Julian before 15 October 1582 unless forced).
void Day_Number_Date(double z, Calendar calendar, int& year, int& month, int& day);
// The date written as in ISO 8601: "2026-03-01", "-0999-12-31" (astronomical years).
std::string Iso_Date_Text(int year, int month, int day);

// The civil moment of jd (UT) in a zone offset_hours ahead of UT: its date, the UT time of day, the local
// time of day as text and as clock fields (whole seconds), and the English weekday name (9 characters,
// blank-padded).
struct Civil_Moment {
    int year = 0, month = 0, day = 0;
    double ut_hours = 0.0;
    std::string time_text;
    int hour = 0, min = 0, sec = 0;
    const char* weekday = "";
};
Civil_Moment Cal_Date(double jd, double offset_hours, Calendar calendar);

extern const char* const weekday_name_en[7];
}  // namespace zorev::internal
