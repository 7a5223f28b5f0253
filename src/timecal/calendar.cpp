#include "timecal/calendar.h"

#include <cmath>

#include "base/mathx.h"
#include "base/numtext.h"

namespace zorev::internal {
const char* const weekday_name_en[7] = {"Monday   ", "Tuesday  ", "Wednesday", "Thursday ",
                                        "Friday   ", "Saturday ", "Sunday   "};

double Jul_Date(int year, int month, int day, Calendar calendar) {
    double y = year, m = month, d = day;
    if (month == 1 || month == 2) {
        y -= 1;
        m += 12;
    }
    bool gregorian = (calendar != Calendar::Julian &&
                      (year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day > 14))))) ||
                     calendar == Calendar::Gregorian;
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

namespace {

// Two digits of 0..99.
std::string Two_Digits(long long n) {
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// The ISO 8601 date and time of a count of whole seconds from the midnight of JD 0 (as UT or a used time):
// "2026-12-24T19:00:00"; years outside 0..9999 with their sign.
std::string Iso_Seconds_Text(double seconds, Calendar calendar) {
    double day_number = std::floor(seconds / 86400);
    auto of_day = static_cast<int>(seconds - day_number * 86400);
    int year, month, day;
    Day_Number_Date(day_number, calendar, year, month, day);
    if (year < 0 || year > 9999) {
        return (year > 9999 ? "+" : "") + Iso_Date_Text(year, month, day) + "T" + Two_Digits(of_day / 3600) +
               ":" + Two_Digits(of_day / 60 % 60) + ":" + Two_Digits(of_day % 60);
    }
    // The years of four digits, nearly every record's, straight into one text.
    char text[] = "0000-00-00T00:00:00";
    const auto put = [&text](int at, int n) {
        text[at] = static_cast<char>('0' + n / 10);
        text[at + 1] = static_cast<char>('0' + n % 10);
    };
    put(0, year / 100);
    put(2, year % 100);
    put(5, month);
    put(8, day);
    put(11, of_day / 3600);
    put(14, of_day / 60 % 60);
    put(17, of_day % 60);
    return std::string(text, sizeof text - 1);
}

// The seconds of jd from the midnight of JD 0, rounded to the whole second.
double Rounded_Seconds(double jd) { return std::floor((jd + 0.5) * 86400 + 0.5); }

}  // namespace

std::string Iso_Utc_Text(double jd, Calendar calendar) {
    return Iso_Seconds_Text(Rounded_Seconds(jd), calendar) + "Z";
}

std::string Iso_Time_Used_Text(double jd, double offset_hours, Calendar calendar) {
    const double offset_seconds = offset_hours * 3600;
    // A whole number of seconds moves the utc text's second; another offset the moment before it is rounded.
    const double seconds = offset_seconds == std::floor(offset_seconds)
                               ? Rounded_Seconds(jd) + offset_seconds
                               : std::floor((jd + 0.5) * 86400 + offset_seconds + 0.5);
    const long long minutes = std::llround(std::fabs(offset_hours) * 60);
    return Iso_Seconds_Text(seconds, calendar) + (offset_hours < 0 && minutes > 0 ? "-" : "+") +
           Two_Digits(minutes / 60) + ":" + Two_Digits(minutes % 60);
}

int Week_Day(double jd, double offset_hours) {
    double z = Civil_Day_Number(jd, offset_hours);
    double w = std::fmod(z - 7, 7.0);  // floor day number, remainder in 0..6
    if (w < 0) w += 7;
    return static_cast<int>(w) + 1;
}

// Floor-based integer parts: the same as truncation for every date from JD 0 on, and right before it.
void Day_Number_Date(double z, Calendar calendar, int& year_out, int& month_out, int& day_out) {
    bool julian = z < 2299161 ? calendar != Calendar::Gregorian : calendar == Calendar::Julian;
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

Civil_Moment Cal_Date(double jd, double offset_hours, Calendar calendar) {
    Civil_Moment c;
    Day_Number_Date(Civil_Day_Number(jd, offset_hours), calendar, c.year, c.month, c.day);

    double x = jd + 0.5;
    c.ut_hours = (x - std::floor(x)) * 24;
    double local = jd + offset_hours / 24 + 0.5;
    double local_hours = (local - std::floor(local)) * 24;
    c.time_text = Sexa_Text(local_hours);
    std::int64_t h, m, s;
    Sexa_Fields(local_hours, h, m, s);
    c.hour = static_cast<int>(h);
    c.min = static_cast<int>(m);
    c.sec = static_cast<int>(s);
    c.weekday = weekday_name_en[Week_Day(jd, offset_hours) - 1];
    return c;
}
}  // namespace zorev::internal
