#include "cli/number_read.h"

#include <cstdlib>
#include <string_view>

#include "base/number_conv.h"
#include "cli/output.h"
#include "cli/program_end.h"
#include "cli/warning.h"

namespace zorev::cli {
using namespace zorev::internal;
namespace {

// The text from 1-based position k on (empty when k lies past the end).
std::string From_Position(const std::string& text, int k) {
    return Text_After(text, k > 1 ? static_cast<std::size_t>(k - 1) : 0);
}

// The two-line message of a number that cannot be read, then the end of the program (exit code 0; 2 in the
// CSV and JSON forms).
// `introduced` is the text that stands between "introduced by " and the quoted introducing characters.
[[noreturn]] void Report_Bad_Number(const std::string& text, const std::string& introduced, int position) {
    Out_Message("Parameter \"" + Printable_Text(text) + "\" gives no number introduced by " +
                Printable_Text(introduced));
    Out_Message(" - the " + std::to_string(position) + "-th character is bad.");
    End_Program(Error_Exit_Code(0));
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The characters before 1-based position k: the letters that introduce the number.
std::string Before_Position(const std::string& text, int k) {
    return text.substr(0, static_cast<std::size_t>(k > 1 ? k - 1 : 0));
}

// The position of the separator sep in s (1-based, 0 when absent); a blank separator also stops at a tab.
std::size_t Separator_Position(const std::string& s, char sep) {
    std::size_t p = s.find(sep);
    if (sep == ' ') {
        std::size_t tab = s.find('\t');
        if (tab < p) p = tab;
    }
    return p == std::string::npos ? 0 : p + 1;
}

}  // namespace

void Number_Error(const std::string& text, int k, int position) {
    Report_Bad_Number(
        text, k == 2 ? "character " + Quoted(text.substr(0, 1)) : Quoted(Before_Position(text, k)), position);
}

void Param_Error(const std::string& text) { Out_Message(text); }

double Number_Value_Silent(const std::string& text) {
    double value;
    return Convert_Real(text, value) == 0 ? value : 0.0;
}

double Number_Value(const std::string& text) {
    double value;
    int p = Convert_Real(From_Position(text, 2), value);
    if (p != 0) Report_Bad_Number(text, "character " + Quoted(text.substr(0, 1)), p);
    return value;
}

double Number_Value_At(const std::string& text, int k) {
    double value;
    int p = Convert_Real(From_Position(text, k), value);
    if (p != 0) Report_Bad_Number(text, Quoted(Before_Position(text, k)), p);
    return value;
}

int Number_Value_Int(const std::string& text, int k) {
    int value;
    int p = Convert_Int16(From_Position(text, k), value);
    if (p != 0) Report_Bad_Number(text, Quoted(Before_Position(text, k)), p);
    return value;
}

std::string Trim_Left(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

int Item_Count(char sep, const std::string& text) {
    std::string s = Trim_Left(text);
    int n = 0;
    while (!s.empty()) {
        ++n;
        std::size_t p = Separator_Position(s, sep);
        s = p > 0 ? Trim_Left(s.substr(p)) : std::string();
    }
    return n;
}

std::string Item_Text(const std::string& text, char sep, int k) {
    if (k < 1 || Item_Count(sep, text) < k) return {};
    std::string s = Trim_Left(text);
    for (int i = 1;; ++i) {
        std::size_t p = Separator_Position(s, sep);
        if (i == k) return p > 0 ? s.substr(0, p - 1) : s;
        s = Trim_Left(s.substr(p));
    }
}

bool Sexa_Value(const std::string& text, double& value, char mode) {
    char m = (mode >= 'a' && mode <= 'z') ? static_cast<char>(mode - 'a' + 'A') : mode;
    bool valid = Convert_Real(text, value) == 0;
    if (!valid) {
        int d, mi, s, h;
        valid = Sexa_Parse(text, d, mi, s, h, value, 'D');
    }
    if (m == 'H') return valid && std::abs(value) < 25;
    if (m == 'D') return valid && std::abs(value) < 361;
    return valid;
}

bool Sexa_Parse(const std::string& text, int& d, int& m, int& s, int& h, double& value, char mode) {
    d = m = s = h = 0;
    value = 0.0;
    // Fields separated by "." or ":", a sign only before the first: '-0.30' is minus half a degree.
    Number_Fields f;
    if (!Split_Fields(text, ".:", 4, -1, f)) return false;
    d = f.value[0];
    m = f.value[1];
    s = f.value[2];
    h = f.value[3];
    return Sexa_Compose(f.negative[0] ? -1 : 1, d, m, s, h, value, mode);
}

bool Sexa_Compose(int sign, int d, int m, int s, int h, double& value, char mode) {
    // Fields compared as unsigned numbers: a negative field is invalid too.
    auto above = [](int field, int limit) { return field < 0 || field > limit; };
    if (above(m, 59) || above(s, 59) || above(h, 99)) return false;
    if ((mode == 'H' || mode == 'h') && (above(d, 24) || sign == -1)) return false;
    value = sign * (d + (m + (s + h / 100.0) / 60) / 60);
    return true;
}
}  // namespace zorev::cli
