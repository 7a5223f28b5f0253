#include "timecal/date_text.h"

#include "base/number_conv.h"
#include "base/numtext.h"
#include "timecal/clock.h"

std::string Date_Now_Text(int& year, int& month, int& day) {
    Clock_Reading now = Read_System_Clock();
    year = now.year;
    month = now.month;
    day = now.day;
    return Int_Text(4, year) + "-" + Int_Text(2, month) + "-" + Int_Text(2, day);
}

std::string Time_Now_Text(int& hour, int& min, int& sec, int& hund) {
    Clock_Reading now = Read_System_Clock();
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

namespace {

// Reads text as a whole number; returns the failing position (0: the whole text) and leaves in value the
// number of the characters before that position.
int Split_Field(const std::string& text, int& value) {
    int p = Convert_Int16(text, value);
    if (p > 0) Convert_Int16(std::string_view(text).substr(0, static_cast<std::size_t>(p - 1)), value);
    return p;
}

std::string After(const std::string& text, int position) {
    return static_cast<std::size_t>(position) < text.size() ? text.substr(static_cast<std::size_t>(position))
                                                            : std::string();
}

bool Is_Digit_At(const std::string& text, int position) {
    std::size_t i = static_cast<std::size_t>(position - 1);
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

}  // namespace

bool Parse_Date(const std::string& text, int& year, int& month, int& day) {
    int a = 0, b = 0, c = 0;
    int p2 = 0, p3 = 0;
    int p1 = Split_Field(text, a);
    bool fits = !Is_Digit_At(text, p1);
    std::string r2;
    if (p1 > 0) {
        std::string r1 = After(text, p1);
        p2 = Split_Field(r1, b);
        fits = fits && !Is_Digit_At(r1, p2);
        if (p2 > 0) {
            r2 = After(r1, p2);
            p3 = Split_Field(r2, c);
            fits = fits && !Is_Digit_At(r2, p3);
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
    int p1 = Split_Field(text, hour);
    if (p1 > 1) {
        std::string r1 = After(text, p1);
        int p2 = Split_Field(r1, min);
        if (p2 > 0) {
            std::string r2 = After(r1, p2);
            int p3 = Split_Field(r2, sec);
            if (p3 > 0) Split_Field(After(r2, p3), hund);
        }
    }
    // Fields compared as unsigned numbers: a negative field fails too.
    auto above = [](int field, int limit) { return field < 0 || field > limit; };
    return !(p1 == 1 || above(hour, 24) || above(min, 59) || above(sec, 59) || above(hund, 99));
}

std::string Time_Text(int hour, int min, int sec) {
    return Int_Text(2, hour) + ":" + Int_Text(2, min) + ":" + Int_Text(2, sec);
}
