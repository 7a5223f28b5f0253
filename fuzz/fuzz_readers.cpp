// libFuzzer target: the readers of option values alone, with the properties every reader must have.
//   - What a reader accepts, it reads back the same way from the canonical text of what it read.
//   - It never accepts a text with junk after it, nor a sign after the first character (except an
//     exponent's sign, and the sign of a date's year).
//   - A rejected number is reported at a position within the text or just past its end.
// Byte 0 of the input chooses the reader, byte 1 the junk character, the rest is the text.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/number_conv.h"
#include "cli/clock.h"
#include "cli/main_program.h"
#include "cli/moment.h"
#include "cli/number_read.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/program_end.h"
#include "cli/request.h"
#include "cli/warning.h"
#include "run_checks.h"
#include "timecal/time_scales.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace {

constexpr const char junk_characters[] = "x#,;!%&*_=@~^|Q";

[[noreturn]] void Fault(const char* reader, const std::string& text, const std::string& what) {
    std::printf("zorev fuzz: %s on \"%s\": %s\n", reader, Shown_Text(text).c_str(), what.c_str());
    std::fflush(stdout);
    std::abort();
}

bool Is_Sign(char c) { return c == '+' || c == '-'; }
bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

// A sign after the first character; an exponent's sign counts when exponent_sign is true.
bool Late_Sign(const std::string& text, bool exponent_sign) {
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!Is_Sign(text[i])) continue;
        if (exponent_sign && (text[i - 1] == 'E' || text[i - 1] == 'e')) continue;
        return true;
    }
    return false;
}

std::string Shortest(double x) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

bool Same(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }
bool Same(int a, int b) { return a == b; }

void Check_Position(const char* reader, const std::string& text, int p) {
    if (p < 0 || static_cast<std::size_t>(p) > text.size() + 1)
        Fault(reader, text, "error position " + std::to_string(p) + " outside the text");
}

// The properties of one reader of values of type T: read(text, value) gives 0 when it accepts the text,
// otherwise the position it reports, which must lie within the text or just past its end; an accepted text
// has no late sign (an exponent's sign allowed with exponent_sign), the canonical text of its value reads
// back as the same value, and the text with junk after it is refused.
template <typename T, typename Read, typename Canonical>
void Check_Reader(const char* reader, const std::string& text, char junk, bool exponent_sign, Read read,
                  Canonical canonical_of) {
    T value;
    int p = read(text, value);
    Check_Position(reader, text, p);
    if (p != 0) return;
    if (Late_Sign(text, exponent_sign)) Fault(reader, text, "a sign after the first character is accepted");
    T again;
    std::string canonical = canonical_of(value);
    if (read(canonical, again) != 0 || !Same(value, again))
        Fault(reader, text, "its canonical text " + canonical + " does not read back");
    if (read(text + junk, again) == 0) Fault(reader, text, "junk after the value is accepted");
}

void Check_Real(const std::string& text, char junk) {
    Check_Reader<double>("real conversion", text, junk, true, Convert_Real, Shortest);
}

void Check_Int(const std::string& text, char junk) {
    Check_Reader<int>("whole-number conversion", text, junk, false, Convert_Int16,
                      [](int value) { return std::to_string(value); });
}

// The sexagesimal reader reports no position: a refused text counts as refused at its first character.
void Check_Sexagesimal(const std::string& text, char junk, char mode) {
    Check_Reader<double>(
        mode == 'H' ? "sexagesimal reader (hours)" : "sexagesimal reader (degrees)", text, junk, true,
        [mode](const std::string& t, double& value) { return Sexa_Value(t, value, mode) ? 0 : 1; }, Shortest);
}

// ---- The date and time options, on a fresh start with a fixed clock -------------------------------------

Clock_Reading Fixed_Clock() { return {2019, 11, 24, 10, 0, 0, 0}; }

// Whether the option is taken, read into a fresh request; moment receives the request's moment.
bool Option_Taken(const std::string& argument, Moment& moment) {
    Reset_Program_State();
    Set_Clock_Source(Fixed_Clock);
    Set_Output_Sink([](std::string_view) { return true; });
    Set_Input_Source([](std::string&) { return false; }, false);
    Set_Warning_Sink([](std::string_view) {});
    bool taken = true;
    try {
        Request rq;
        Time_Init(rq);
        Option_Step(rq, argument);
        moment = rq.moment;
    } catch (const Program_End&) {
        taken = false;
    }
    Reset_Output();
    Set_Output_Sink(nullptr);
    Set_Input_Source(nullptr);
    Set_Warning_Sink(nullptr);
    Set_Clock_Source(nullptr);
    return taken;
}

// A sign in a date other than the first character, or than the first of its year (the third field of a
// day-first date; a date whose first field has four or more digits is year-first). A "-" after a digit
// separates fields, as "." and "/" do.
bool Late_Date_Sign(const std::string& text) {
    std::size_t start = !text.empty() && Is_Sign(text[0]) ? 1 : 0, end = start;
    while (end < text.size() && Is_Digit(text[end])) ++end;
    bool year_first = end - start >= 4;
    int field = 0;
    bool field_start = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (Is_Digit(c)) {
            field_start = false;
        } else if (Is_Sign(c) && field_start) {
            if (i > 0 && (year_first || field != 2)) return true;
            field_start = false;
        } else if (c == '+') {
            return true;
        } else if (c == '-' || c == '.' || c == '/') {
            ++field;
            field_start = true;
        }
    }
    return false;
}

// The canonical text of the date the D option read: the fields that were given, day first, or year first
// when the day has four or more digits (as a day-first date with such a day reads year-first). None when
// that day also carries a sign, which only a day-first date can hold.
bool Canonical_Date(const Moment& moment, std::string& text) {
    int year = moment.cal_year, month = moment.cal_month, day = moment.civil_day;
    std::string day_text = std::to_string(day), month_text = std::to_string(month);
    if (!moment.month_given) {
        text = day_text;
        return true;
    }
    if (!moment.year_given) {
        text = day_text + "." + month_text;
        return true;
    }
    std::string year_text = std::to_string(year < 0 ? -year : year);
    if (year_text.size() < 4) year_text.insert(0, 4 - year_text.size(), '0');
    if (year < 0) year_text.insert(0, 1, '-');
    if (day <= -1000) return false;
    text = day >= 1000 ? year_text + "-" + month_text + "-" + day_text
                       : day_text + "." + month_text + "." + year_text;
    return true;
}

void Check_Date(const std::string& text, char junk) {
    const char* reader = "date reader";
    Moment moment;
    if (!Option_Taken("D" + text, moment)) return;
    int year = moment.cal_year, month = moment.cal_month, day = moment.civil_day;
    if (Late_Date_Sign(text)) Fault(reader, text, "a sign after the first character is accepted");
    std::string canonical;
    if (Canonical_Date(moment, canonical) &&
        (!Option_Taken("D" + canonical, moment) || moment.cal_year != year || moment.cal_month != month ||
         moment.civil_day != day))
        Fault(reader, text, "its canonical text " + canonical + " does not read back");
    if (Option_Taken("D" + text + junk, moment)) Fault(reader, text, "junk after the date is accepted");
}

void Check_Time(const std::string& text, char junk) {
    const char* reader = "time reader";
    if (text.empty() || text[0] == 'T' || text[0] == 't') return;  // TT, another option
    Moment moment;
    if (!Option_Taken("T" + text, moment)) return;
    int h = moment.clock_hour, m = moment.clock_min, s = moment.clock_sec, hu = moment.clock_hund;
    // Decimal hours are a real number, which may have an exponent.
    if (Late_Sign(text, true)) Fault(reader, text, "a sign after the first character is accepted");
    std::string canonical =
        std::to_string(h) + "." + std::to_string(m) + "." + std::to_string(s) + "." + std::to_string(hu);
    if (!Option_Taken("T" + canonical, moment) || moment.clock_hour != h || moment.clock_min != m ||
        moment.clock_sec != s || moment.clock_hund != hu)
        Fault(reader, text, "its canonical text " + canonical + " does not read back");
    if (Option_Taken("T" + text + junk, moment)) Fault(reader, text, "junk after the time is accepted");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    char junk = junk_characters[data[1] % (sizeof junk_characters - 1)];
    std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    if (text.size() > 250) return 0;  // the options keep 255 characters
    switch (data[0] % 6) {
        case 0:
            Check_Real(text, junk);
            break;
        case 1:
            Check_Int(text, junk);
            break;
        case 2:
            Check_Sexagesimal(text, junk, 'D');
            break;
        case 3:
            Check_Sexagesimal(text, junk, 'H');
            break;
        case 4:
            Check_Date(text, junk);
            break;
        default:
            Check_Time(text, junk);
            break;
    }
    return 0;
}
