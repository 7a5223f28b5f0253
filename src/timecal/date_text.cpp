#include "timecal/date_text.h"

#include "base/number_conv.h"
#include "base/numtext.h"

std::string Date_Now_Text(const Clock_Reading& now, int& year, int& month, int& day) {
    year = now.year;
    month = now.month;
    day = now.day;
    return Int_Text(4, year) + "-" + Int_Text(2, month) + "-" + Int_Text(2, day);
}

std::string Time_Now_Text(const Clock_Reading& now, int& hour, int& min, int& sec, int& hund) {
    hour = now.hour;
    min = now.minute;
    sec = now.second;
    hund = now.hundredths;
    return Int_Text(2, hour) + ":" + Int_Text(2, min) + ":" + Int_Text(2, sec) + "." + Int_Text(2, hund);
}

std::string Str_Edit(const std::string& text, int mode) {
    if (mode == 3) {
        std::size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos) return {};
        std::size_t last = text.find_last_not_of(' ');
        return text.substr(first, last - first + 1);
    }
    if (mode == 4) {
        std::string upper = text;
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return upper;
    }
    return text;
}

bool Parse_Date(const std::string& text, int& year, int& month, int& day) {
    int a = 0, b = 0, c = 0;
    int p2 = 0, p3 = 0;
    bool fits = true;
    int p1 = Leading_Int16(text, a, fits);
    std::string r2;
    if (p1 > 0) {
        std::string r1 = Text_After(text, static_cast<std::size_t>(p1));
        p2 = Leading_Int16(r1, b, fits);
        if (p2 > 0) {
            r2 = Text_After(r1, static_cast<std::size_t>(p2));
            p3 = Leading_Int16(r2, c, fits);
        }
    }
    day = a;
    if (p1 > 0) {
        month = b;
        bool year_given = p2 > 0 && p3 == 0;
        year = year_given ? c : no_year;
        if (year_given && r2.size() <= 2 && year > 0 && year < 100) year += 1900;
    }
    return fits;
}

std::string Date_Text(int year, int month, int day) {
    return Int_Text(2, day) + "." + Int_Text(2, month) + "." + Int_Text(4, year);
}

bool Parse_Time(const std::string& text, int& hour, int& min, int& sec, int& hund) {
    min = sec = hund = 0;
    bool fits = true;  // a field beyond 16 bits is also beyond its range below
    int p1 = Leading_Int16(text, hour, fits);
    if (p1 > 1) {
        std::string r1 = Text_After(text, static_cast<std::size_t>(p1));
        int p2 = Leading_Int16(r1, min, fits);
        if (p2 > 0) {
            std::string r2 = Text_After(r1, static_cast<std::size_t>(p2));
            int p3 = Leading_Int16(r2, sec, fits);
            if (p3 > 0) Leading_Int16(Text_After(r2, static_cast<std::size_t>(p3)), hund, fits);
        }
    }
    // Fields compared as unsigned numbers: a negative field fails too.
    auto above = [](int field, int limit) { return field < 0 || field > limit; };
    return !(p1 == 1 || above(hour, 24) || above(min, 59) || above(sec, 59) || above(hund, 99));
}

std::string Time_Text(int hour, int min, int sec) {
    return Int_Text(2, hour) + ":" + Int_Text(2, min) + ":" + Int_Text(2, sec);
}
