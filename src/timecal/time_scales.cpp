#include "timecal/time_scales.h"

#include <erfa.h>

#include <cmath>

#include "base/numtext.h"
#include "coords/angles.h"
#include "timecal/calendar.h"
#include "timecal/leap_seconds.h"

namespace zorev::internal {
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

double Jd_Of_Day(double j0, double ut) {
    double mjd = j0 - mjd_offset + ut / 24;
    return mjd + mjd_offset;
}

double Sidereal_Time(double j0, double ut, double lon) {
    double t = (j0 - j2000_jd) / 36525;
    double theta0 = 6.697374558 + t * (2400.05133691 + t * (2.58622e-5 - t * 1.7e-9));
    return Bas_Int(theta0 + 1.0027379093 * ut + Rad_To_Deg(lon) / 15, 24);
}

double Sidereal_Time_At(double jd, double lon) {
    const double j0 = std::floor(jd - 0.5) + 0.5;
    return Sidereal_Time(j0, (jd - j0) * 24, lon);
}

Ut_Day Ut_Day_Of(double jd) {
    constexpr double hundredths_per_hour = 360000;
    const double j0 = std::floor(jd - 0.5) + 0.5;
    const double hours = (jd - j0) * 24;
    // A step of a run, the first moment plus k steps, is rounded up to three times: it lies within two
    // units of jd's last place (at most 80 microseconds, far less than a hundredth) of its moment.
    const double grid = std::nearbyint(hours * hundredths_per_hour) / hundredths_per_hour;
    const double unit = std::nextafter(jd, HUGE_VAL) - jd;
    if (grid < 24 && std::fabs(grid - hours) / 24 <= 2 * unit) return Ut_Day{j0, grid};
    return Ut_Day{j0, hours};
}

double Moment_Jd(double jd) {
    const Ut_Day d = Ut_Day_Of(jd);
    return Jd_Of_Day(d.day_jd, d.ut_hours);
}

double Moment_Sidereal_Time(double jd, double lon) {
    const Ut_Day d = Ut_Day_Of(jd);
    return Sidereal_Time(d.day_jd, d.ut_hours, lon);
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

bool Within_Years(double jd, int first_year, int last_year, Calendar calendar) {
    return jd >= Jul_Date(first_year, 1, 1, calendar) && jd < Jul_Date(last_year + 1, 1, 1, calendar);
}

double Delta_T_Days(double jd) { return static_cast<double>(Delta_T(jd)) / 3600 / 24; }

namespace {

// TT - UT of Espenak and Meeus (2006) for a decimal year, seconds; before 1600 and after 2150 their long-term
// parabola.
double Espenak_Meeus_Seconds(double y) {
    const double u = (y - 1820) / 100;
    if (y < 1600 || y >= 2150) return -20 + 32 * u * u;
    if (y < 1700) {
        const double t = y - 1600;
        return 120 - 0.9808 * t - 0.01532 * t * t + t * t * t / 7129;
    }
    if (y < 1800) {
        const double t = y - 1700;
        return 8.83 + 0.1603 * t - 0.0059285 * t * t + 0.00013336 * t * t * t - t * t * t * t / 1174000;
    }
    if (y < 1860) {
        const double t = y - 1800;
        return 13.72 - 0.332447 * t + 0.0068612 * t * t + 0.0041116 * std::pow(t, 3) -
               0.00037436 * std::pow(t, 4) + 0.0000121272 * std::pow(t, 5) - 0.0000001699 * std::pow(t, 6) +
               0.000000000875 * std::pow(t, 7);
    }
    if (y < 1900) {
        const double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * std::pow(t, 3) -
               0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
    }
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * std::pow(t, 3) -
               0.000197 * std::pow(t, 4);
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * std::pow(t, 3);
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + std::pow(t, 3) / 2547;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - std::pow(t, 3) / 718;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * std::pow(t, 3) +
               0.000651814 * std::pow(t, 4) + 0.00002373599 * std::pow(t, 5);
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

}  // namespace

double Precise_Tt_Minus_Utc_Seconds(double jd_utc) {
    if (jd_utc >= leap_seconds_first_jd && jd_utc < leap_seconds_last_jd)
        return 32.184 + Tai_Minus_Utc_Seconds(jd_utc, System_Leap_List());
    return Espenak_Meeus_Seconds(2000 + (jd_utc - 2451544.5) / 365.2425);
}
}  // namespace zorev::internal
