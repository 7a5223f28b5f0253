#include "timecal/date_text.h"

#include "base/number_conv.h"
#include "base/numtext.h"

namespace zorev::internal {
namespace {

// Three numbers, each right-aligned in its width, with the separator between them: the date and time
// texts, formed in one string (the start-up forms several of them).
std::string Three_Fields(int width1, int n1, char separator, int width2, int n2, int width3, int n3) {
    std::string text;
    Append_Int(text, width1, n1);
    text += separator;
    Append_Int(text, width2, n2);
    text += separator;
    Append_Int(text, width3, n3);
    return text;
}

}  // namespace

std::string Date_Now_Text(const Clock_Reading& now, int& year, int& month, int& day) {
    year = now.year;
    month = now.month;
    day = now.day;
    return Three_Fields(4, year, '-', 2, month, 2, day);
}

std::string Time_Now_Text(const Clock_Reading& now, int& hour, int& min, int& sec, int& hund) {
    hour = now.hour;
    min = now.minute;
    sec = now.second;
    hund = now.hundredths;
    std::string text = Three_Fields(2, hour, ':', 2, min, 2, sec);
    text += '.';
    Append_Int(text, 2, hund);
    return text;
}

std::string Trimmed_Text(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string Upper_Text(const std::string& text) {
    std::string upper = text;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

bool Parse_Date(const std::string& text, int& year, int& month, int& day) {
    // Up to three fields separated by ".", "/" or "-"; a sign before the first field or before the year.
    // One "." may close the date, as in '5.3.'.
    std::string_view fields_text = text;
    if (fields_text.size() > 1 && fields_text.back() == '.') fields_text.remove_suffix(1);
    Number_Fields f;
    if (!Split_Fields(fields_text, "./-", 3, 2, f)) return false;
    auto signed_value = [&](int k) { return f.negative[k] ? -f.value[k] : f.value[k]; };
    if (f.count == 3 && f.digits[0] >= 4) {  // year-month-day (ISO 8601), '2026-12-31', '-0999-1-1'
        // The sign of a year-first date is the year's: none before the month or the day, not even "+".
        if (f.negative[1] || f.negative[2] || fields_text.find('+', 1) != std::string_view::npos)
            return false;
        year = signed_value(0);
        month = f.value[1];
        day = f.value[2];
        return true;
    }
    day = signed_value(0);
    month = f.count >= 2 ? f.value[1] : 0;
    year = no_year;
    if (f.count == 3) {
        year = signed_value(2);
        if (f.digits[2] <= 2 && !f.negative[2] && year > 0 && year < 100) year += 1900;
    }
    return true;
}

std::string Date_Text(int year, int month, int day) { return Three_Fields(2, day, '.', 2, month, 4, year); }

bool Parse_Time(const std::string& text, int& hour, int& min, int& sec, int& hund) {
    hour = min = sec = hund = 0;
    Number_Fields f;
    if (!Split_Fields(text, ".:", 4, -1, f) || f.negative[0]) return false;
    hour = f.value[0];
    min = f.value[1];
    sec = f.value[2];
    hund = f.value[3];
    return hour <= 24 && min <= 59 && sec <= 59 && hund <= 99;
}

std::string Time_Text(int hour, int min, int sec) { return Three_Fields(2, hour, ':', 2, min, 2, sec); }
}  // namespace zorev::internal
