#pragma once
// Zone offsets, Julian dates of UT, local mean sidereal time and TT - UT.
#include <cstdint>

#include "base/bodies.h"
#include "timecal/clock_reading.h"

namespace zorev::internal {
// The instant of a UTC clock reading in a zone offset_hours ahead of UTC (to the hundredth of a second;
// Gregorian dates).
Clock_Reading Shift_Reading(const Clock_Reading& utc, double offset_hours);

// The Julian date of UT ut hours after the 0 h UT of the day whose JD is j0, formed through the MJD (the
// program's moments are this sum, bit for bit).
double Jd_Of_Day(double j0, double ut);
// The local mean sidereal time in hours, [0, 24), at ut hours of UT after the 0 h UT of the day j0 (a JD),
// at east longitude lon (radians).
double Sidereal_Time(double j0, double ut, double lon);
// The same for the moment jd (UT) alone: split into the 0 h UT of its day and the hours since.
double Sidereal_Time_At(double jd, double lon);

// The moment of the Julian date jd (UT) as the Julian date of the 0 h UT of its day and the hours since: the
// one form of a moment's day and hours, from which its sidereal time and its precise quantities are formed,
// so that the same jd_ut gives the same records whether a civil date and time, a step of a run or a Julian
// date reached it. A Julian date holds a moment to about 20 microseconds only (half its last bit): the hours
// are those of the whole hundredth of a second of UT within two units of jd's last place, where there is
// one (every moment that the options D, T and S give on whole hundredths), else jd's own.
struct Ut_Day {
    double day_jd;
    double ut_hours;  // [0, 24)
};
Ut_Day Ut_Day_Of(double jd);
// The Julian date of the moment of jd, Jd_Of_Day of its Ut_Day_Of: a step of a run, the first moment plus k
// steps, takes the Julian date that its date and time give the first moment of a run.
double Moment_Jd(double jd);
// The local mean sidereal time of the moment jd (UT) at east longitude lon (radians), from its Ut_Day_Of:
// the sidereal time of every moment of the rows (the searches' places take Sidereal_Time_At).
double Moment_Sidereal_Time(double jd, double lon);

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
// True when the moment jd lies from 1 January of first_year to the end of last_year in the calendar (false
// for a NaN).
bool Within_Years(double jd, int first_year, int last_year, Calendar calendar);

// TT - UT in whole seconds (a wide integer, so that it never wraps), and in days; jd is a Julian date of UT.
// The model does not depend on the calendar options FJ and FG.
std::int64_t Delta_T(double jd);
double Delta_T_Days(double jd);

// TT - UTC of the precise mode, seconds, for a Julian date of UTC: from 1960 to 2100, 32.184 s + TAI - UTC
// of the table of leap seconds (timecal/leap_seconds.h: ERFA's, or the system's list where it is valid for
// longer; past the table's validity its last value, as Skyfield and astropy hold it); before 1960 and from
// 2100 on, TT - UT from the polynomials of Espenak and Meeus (2006; NASA's Five Millennium Canon), whose
// uncertainty is about 1 s in 1900, 5 s in 1700 and grows as the square of the centuries beyond. The joins
// step: at 1960 by about 0.03 s (33.10 s of the model, 32.184 + 0.94 s of the table), at 2100 by about 134 s
// (the held 69.184 s against the model's 202.7 s, which predicts the Earth's rotation as UTC would have
// followed it with leap seconds).
constexpr double leap_seconds_first_jd = 2436934.5, leap_seconds_last_jd = 2488069.5;  // 1960, 2100 Jan 1
double Precise_Tt_Minus_Utc_Seconds(double jd_utc);
}  // namespace zorev::internal
