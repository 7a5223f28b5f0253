#include "timecal/calendar.h"

#include <cmath>

#include "base/mathx.h"
#include "base/numtext.h"
#include "base/settings.h"
#include "timecal/time_scales.h"

const char* const weekday_name_en[7] = {"Monday   ", "Tuesday  ", "Wednesday", "Thursday ",
                                        "Friday   ", "Saturday ", "Sunday   "};

double Jul_Date(int year, int month, int day) {
    double y = year, m = month, d = day;
    if (month == 1 || month == 2) {
        y -= 1;
        m += 12;
    }
    bool gregorian = (!settings.force_julian &&
                      (year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day > 14))))) ||
                     settings.force_gregorian;
    // The leap days the Gregorian calendar drops; floor-based, so that dates before year 0 of the
    // proleptic Gregorian calendar (option FG) are right too (the same as truncation from year 0 on).
    double b = 0;
    if (gregorian) {
        double a = std::floor(y / 100);
        b = 2 - a + std::floor(a / 4);
    }
    double jd = Trunc((m + 1) * 30.6001) + d + 1720994.5 + b;
    jd += y < 0 ? Trunc(y * 365.25 - 0.75) : Trunc(y * 365.25);
    return jd;
}

// The civil day number of the moment: the day count of its local date. Half a second is added, so that a
// moment whose time of day rounds to 24:00:00 (the whole seconds of the date and time lines) already has
// the next date, and one that rounds to 23:59:59 keeps its own.
static double Civil_Day_Number(double jd, double offset_hours) {
    constexpr double half_second = 0.5 / 86400;
    return std::floor(jd + offset_hours / 24 + 0.5 + half_second);
}

std::string Iso_Date_Text(int year, int month, int day) {
    auto zero_padded = [](long long n, std::size_t width) {
        std::string digits = std::to_string(n < 0 ? -n : n);
        if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
        return (n < 0 ? "-" : "") + digits;
    };
    return zero_padded(year, 4) + "-" + zero_padded(month, 2) + "-" + zero_padded(day, 2);
}

int Week_Day(double jd, double offset_hours) {
    double z = Civil_Day_Number(jd, offset_hours);
    double w = std::fmod(z - 7, 7.0);  // floor day number, remainder in 0..6
    if (w < 0) w += 7;
    return static_cast<int>(w) + 1;
}

// Floor-based integer parts: the same as truncation for every date from JD 0 on, and right before it.
void Day_Number_Date(double z, int& year_out, int& month_out, int& day_out) {
    bool julian = z < 2299161 ? !(settings.force_gregorian && !settings.force_julian) : settings.force_julian;
    double b;
    if (julian) {
        b = z + 1524;
    } else {
        double alpha = std::floor((z - 1867216.25) / 36524.25);
        b = z + 1 + alpha - std::floor(alpha / 4) + 1524;
    }
    double c = std::floor((b - 122.1) / 365.25);
    double d = std::floor(365.25 * c);
    double e = std::floor((b - d) / 30.6001);
    double day = b - d - std::floor(30.6001 * e);
    double month = e - 1;
    if (e > 13) month -= 12;
    double year = c - 4716;
    if (month < 3) year += 1;
    day_out = Trunc_Int32(day);
    month_out = Trunc_Int32(month);
    year_out = Trunc_Int32(year);
}

std::string Cal_Date(double jd, double offset_hours) {
    Day_Number_Date(Civil_Day_Number(jd, offset_hours), moment.cal_year, moment.cal_month, moment.cal_day);

    double x = jd + 0.5;
    moment.ut_hours = (x - std::floor(x)) * 24;
    double local = jd + offset_hours / 24 + 0.5;
    double local_hours = (local - std::floor(local)) * 24;
    moment.time_text = Sexa_Text(local_hours);
    std::int64_t h, m, s;
    Sexa_Fields(local_hours, h, m, s);
    moment.clock_hour = static_cast<int>(h);
    moment.clock_min = static_cast<int>(m);
    moment.clock_sec = static_cast<int>(s);
    moment.clock_hund = 0;
    return weekday_name_en[Week_Day(jd, offset_hours) - 1];
}
