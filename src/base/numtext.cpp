#include "base/numtext.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "base/decimal_tables.h"
#include "base/mathx.h"
#include "base/short_field.h"

namespace zorev::internal {
namespace {

constexpr double sixty = 60.0;  // minutes per unit

// The longest text of the fast way beyond its width: 16 digits (below 2^52), the point, the sign and the
// leading blank.
constexpr std::size_t fast_field_room = 24;
// The number of decimal digits of n (0 for 0).
int Digit_Count(std::uint64_t n) {
    static constexpr std::uint64_t powers[] = {1ULL,
                                               10ULL,
                                               100ULL,
                                               1000ULL,
                                               10000ULL,
                                               100000ULL,
                                               1000000ULL,
                                               10000000ULL,
                                               100000000ULL,
                                               1000000000ULL,
                                               10000000000ULL,
                                               100000000000ULL,
                                               1000000000000ULL,
                                               10000000000000ULL,
                                               100000000000000ULL,
                                               1000000000000000ULL,
                                               10000000000000000ULL,
                                               100000000000000000ULL,
                                               1000000000000000000ULL,
                                               10000000000000000000ULL};
    // log10(2) ~ 1233 / 4096: the bit length gives the count or one less than it.
    const int bits = 64 - __builtin_clzll(n | 1);
    const int t = (bits * 1233) >> 12;
    return t + (n >= powers[t] ? 1 : 0);
}

// Writes "[-]digits[.decimals]" of the whole number n (the value n 10^-decimals) right-aligned in at least
// `width` characters at p, with lead_blank one blank before a text that fills its width or needs more;
// returns the end. The room at p holds width + fast_field_room characters and at least 8.
char* Put_Number(char* p, std::uint64_t n, bool negative, int width, int decimals, bool lead_blank) {
    int digits = Digit_Count(n);
    if (digits <= decimals) digits = decimals + 1;  // a zero before the point
    const int length = digits + (decimals > 0 ? 1 : 0) + (negative ? 1 : 0);
    if (length < width) {
        // The blanks in one 8-byte store where they fit (the room holds it).
        const auto pad = static_cast<std::size_t>(width - length);
        if (pad <= 8) {
            std::memcpy(p, "        ", 8);
        } else {
            std::memset(p, ' ', pad);
        }
        p += pad;
    } else if (lead_blank) {
        *p++ = ' ';
    }
    char* const end = p + length;
    char* const first = n <= 0xFFFFFFFFU ? Put_Digits_Back(end, static_cast<std::uint32_t>(n), decimals)
                                         : Put_Digits_Back(end, n, decimals);
    if (negative) first[-1] = '-';
    return end;
}

std::string Pad_Left(std::string text, int width) {
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// Appends the text [p, end) right-aligned in at least `width` characters, the blanks written into the room
// [buffer, p) before the text where they fit, so that the field goes out in one piece.
void Append_Padded(std::string& out, int width, char* buffer, char* p, const char* end) {
    auto pad = static_cast<std::ptrdiff_t>(width) - (end - p);
    if (pad > 0 && pad <= p - buffer) {
        p -= pad;
        std::memset(p, ' ', static_cast<std::size_t>(pad));
    } else if (pad > 0) {
        out.append(static_cast<std::size_t>(pad), ' ');
    }
    out.append(p, static_cast<std::size_t>(end - p));
}

// " 0" " 1" ... " 9" "10" ... "99": a number below 100 in two characters, blank-padded.
constexpr char padded_pairs[] =
    " 0 1 2 3 4 5 6 7 8 9101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// n from -99 to 999 right-aligned in at least `width` (at most 3) characters at p, formed at the end of four
// blanks and copied out in one 4-character piece (the room at p holds it); returns the end.
char* Put_Small_Int(char* p, int width, int n) {
    char text[8];
    std::memcpy(text, "        ", 8);
    char* const end = text + 4;
    const auto a = static_cast<unsigned>(n < 0 ? -n : n);
    char* first;
    if (a >= 100) {
        first = end - 3;
        first[0] = static_cast<char>('0' + a / 100);
        Put_Digit_Pair(first + 1, a % 100);
    } else if (a >= 10) {
        Put_Digit_Pair(first = end - 2, a);
    } else {
        first = end - 1;
        *first = static_cast<char>('0' + a);
    }
    if (n < 0) *--first = '-';
    auto length = end - first;
    if (length < width) length = width;
    std::memcpy(p, end - length, 4);
    return p + length;
}

// Writes n right-aligned in at least `width` characters (a small width: the callers' buffers hold 20 digits
// and a sign per field besides, and 8 characters at p) at p; returns the end. The fields of the sexagesimal
// texts take the short way.
char* Put_Int(char* p, int width, std::int64_t n) {
    if (n >= 0 && n < 100 && width <= 2) {
        if (n >= 10) {
            std::memcpy(p, digit_pairs + 2 * n, 2);
            return p + 2;
        }
        if (width == 2) *p++ = ' ';
        *p++ = static_cast<char>('0' + n);
        return p;
    }
    if (n > -100 && n < 1000 && width <= 3) return Put_Small_Int(p, width, static_cast<int>(n));
    const bool negative = n < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    return Put_Number(p, magnitude, negative, width, 0, false);
}

// The room that Put_Lead_And_Minutes and Put_Sexa may fill.
constexpr std::size_t sexa_room = 80;

// "lead:mm" with lead the text of whole (in `width` characters), or "-0" right-aligned in `width` when
// negative_zero is set, at p; returns the end: the hour and minute and the degree and minute texts.
char* Put_Lead_And_Minutes(char* p, int width, std::int64_t whole, bool negative_zero, std::int64_t minutes) {
    if (negative_zero) {
        for (int i = 2; i < width; ++i) *p++ = ' ';
        *p++ = '-';
        *p++ = '0';
    } else {
        p = Put_Int(p, width, whole);
    }
    *p++ = ':';
    return Put_Int(p, 2, minutes);
}

std::string Non_Finite_Text(double x) {
    if (std::isnan(x)) return "NaN";
    return x > 0 ? "+Inf" : "-Inf";
}

// Rounds the decimal text "[-]digits[.digits]" to `decimals` decimals, halves away from zero.
std::string Round_Decimal(const std::string& text, int decimals) {
    bool negative = text[0] == '-';
    std::string digits = text.substr(negative ? 1 : 0);
    std::size_t point = digits.find('.');
    std::string whole = point == std::string::npos ? digits : digits.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    auto kept = static_cast<std::size_t>(decimals);
    bool round_up = fraction.size() > kept && fraction[kept] >= '5';
    fraction.resize(kept, '0');
    std::string all = whole + fraction;
    if (round_up) {
        std::size_t i = all.size();
        while (i > 0 && all[i - 1] == '9') all[--i] = '0';
        if (i == 0) {
            all.insert(0, 1, '1');
        } else {
            ++all[i - 1];
        }
    }
    std::string result = all.substr(0, all.size() - kept);
    if (kept > 0) result += "." + all.substr(all.size() - kept);
    return negative ? "-" + result : result;
}

}  // namespace

// The shortest decimal text that reads back as x is rounded, so that a value typed as 30.25 is written
// with one decimal as 30.3, as a reader of the table expects.
std::string Fixed_By_Text(double x, int width, int decimals) {
    if (!std::isfinite(x)) return Pad_Left(Non_Finite_Text(x), width);
    char buffer[1100];  // the shortest fixed text of any double fits
    auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    if (result.ec != std::errc()) return Pad_Left("?", width);
    return Pad_Left(Round_Decimal(std::string(buffer, result.ptr), decimals < 0 ? 0 : decimals), width);
}

namespace {

// The fast way: y = |x| 10^d rounded half away from zero as a whole number. The shortest text s of x lies
// within half a unit in the last place of x, and y carries at most another half unit of its own, so the two
// roundings agree unless the fraction of y lies within about 2^-52 y of one half; within 2^-40 y (or when y
// is too large for exact whole numbers) the text is formed by Fixed_By_Text instead.
// With lead_blank, a text that fills its width or needs more gets one blank before it (Append_Column).
// Writes the field at p (room for width + fast_field_room characters) and returns its end, or nullptr when
// the text is Fixed_By_Text's to form.
// The rounding of the fast way: n = y rounded, false when the text is Fixed_By_Text's to form.
[[gnu::always_inline]] inline bool Fast_Whole(double x, int decimals, std::uint64_t& n) {
    constexpr double max_fast_y =
        4503599627370496.0;  // 2^52: below it, whole numbers and fractions are exact
    const double y = std::fabs(x) * powers_of_ten[decimals];
    if (!(y < max_fast_y)) return false;              // NaN and the infinities too
    const auto whole = static_cast<std::int64_t>(y);  // 0 <= y < 2^52: truncation is the floor
    const double fraction = y - static_cast<double>(whole);
    if (!(std::fabs(fraction - 0.5) > y * 0x1p-40 + 0x1p-60)) return false;
    n = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}

// The fast way for every field (the string forms, and the fields of a line that the short way leaves).
char* Put_Fixed_Fast(char* p, double x, int width, int decimals, bool lead_blank) {
    constexpr int max_fast_decimals = 9;
    if (decimals < 0) decimals = 0;
    if (decimals > max_fast_decimals) return nullptr;
    std::uint64_t n;
    if (!Fast_Whole(x, decimals, n)) return nullptr;
    return Put_Number(p, n, std::signbit(x), width, decimals, lead_blank);
}

void Append_Fixed_Field(std::string& out, double x, int width, int decimals, bool lead_blank) {
    constexpr int max_buffered_width = 64;
    char field[max_buffered_width + fast_field_room];
    if (width <= max_buffered_width) {
        if (const char* end = Put_Fixed_Fast(field, x, width, decimals, lead_blank)) {
            out.append(field, static_cast<std::size_t>(end - field));
            return;
        }
    }
    const std::string text = Fixed_By_Text(x, width, decimals);
    if (lead_blank && text[0] != ' ') out += ' ';
    out += text;
}

}  // namespace

void Add_Fixed_Field(Text_Line& line, double x, int width, int decimals, bool lead_blank) {
    char* p = line.Room(static_cast<std::size_t>(width > 0 ? width : 0) + fast_field_room);
    if (const char* end = Put_Fixed_Fast(p, x, width, decimals, lead_blank)) {
        line.End(end);
        return;
    }
    const std::string text = Fixed_By_Text(x, width, decimals);
    if (lead_blank && text[0] != ' ') line.Add(' ');
    line.Add(text);
}

// The short field where the line has room for it, else Add_Fixed_Field (a call that the short way needs not
// keep registers for).
template <int decimals, bool lead_blank>
void Add_Short_Field(Text_Line& line, double x, int width) {
    Add_Short_Field_Inline<decimals, lead_blank>(line, x, width);
}

template void Add_Short_Field<0, false>(Text_Line&, double, int);
template void Add_Short_Field<1, false>(Text_Line&, double, int);
template void Add_Short_Field<2, false>(Text_Line&, double, int);
template void Add_Short_Field<3, false>(Text_Line&, double, int);
template void Add_Short_Field<0, true>(Text_Line&, double, int);
template void Add_Short_Field<1, true>(Text_Line&, double, int);
template void Add_Short_Field<2, true>(Text_Line&, double, int);
template void Add_Short_Field<3, true>(Text_Line&, double, int);

void Text_Line::Grow(std::size_t n) {
    std::size_t wanted = size_ + n;
    text_.resize(wanted < 2 * text_.size() ? 2 * text_.size() : wanted + 128);
}

void Append_Fixed(std::string& out, double x, int width, int decimals) {
    Append_Fixed_Field(out, x, width, decimals, false);
}

void Append_Column(std::string& out, double x, int width, int decimals) {
    Append_Fixed_Field(out, x, width, decimals, true);
}

std::string Fixed(double x, int width, int decimals) {
    std::string text;
    Append_Fixed(text, x, width, decimals);
    return text;
}

void Append_Int(std::string& out, int width, std::int64_t n) {
    char digits[64];
    char* const end = digits + sizeof digits;
    char* p = end - 24;
    char* text_end = std::to_chars(p, end, n).ptr;
    Append_Padded(out, width, digits, p, text_end);
}

void Add_Int(Text_Line& line, int width, std::int64_t n) {
    line.End(Put_Int(line.Room(static_cast<std::size_t>(width > 0 ? width : 0) + fast_field_room), width, n));
}

std::string Int_Text(int width, std::int64_t n) {
    std::string text;
    Append_Int(text, width, n);
    return text;
}

std::string Sci_Field(double x, int width) {
    if (!std::isfinite(x)) return Pad_Left(Non_Finite_Text(x), width);
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
    if (result.ec != std::errc()) return Pad_Left("?", width);
    std::string text(buffer, result.ptr);  // "-d.dddddddddddddde-dd"
    std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    int exponent = std::atoi(text.c_str() + e + 1);
    if (mantissa[0] != '-') mantissa.insert(0, 1, ' ');
    std::string digits = std::to_string(std::abs(exponent));
    digits.insert(0, digits.size() < 4 ? 4 - digits.size() : 0, '0');
    return Pad_Left(mantissa + "E" + (exponent < 0 ? "-" : "+") + digits, width);
}

std::int64_t Nearest_Int(double x) {
    std::int64_t t = Trunc_Int(x);
    double f = Frac(x);
    if (std::isnan(f) || std::fabs(x) >= 4611686018427387904.0) return t;
    if (f >= 0.5) return t + 1;
    if (f < -0.5) return t - 1;
    return t;
}

namespace {

// The whole numbers of the sexagesimal texts: for the values that the table shows the conversions need
// neither the saturation nor the NaN test of Trunc_Int and Nearest_Int, and take the plain ones (the same
// numbers: truncation, and halves upward).
constexpr double plain_limit = 2147483648.0;  // 2^31

[[gnu::always_inline]] inline std::int64_t Sexa_Trunc(double x) {
    return std::fabs(x) < plain_limit ? static_cast<std::int64_t>(x) : Trunc_Int(x);
}

[[gnu::always_inline]] inline std::int64_t Sexa_Nearest(double x) {
    if (!(std::fabs(x) < plain_limit)) return Nearest_Int(x);
    const auto t = static_cast<std::int64_t>(x);
    const double f = x - static_cast<double>(t);
    return t + (f >= 0.5 ? 1 : 0) - (f < -0.5 ? 1 : 0);
}

[[gnu::always_inline]] inline void Sexa_Fields_Of(double x, std::int64_t& h, std::int64_t& m,
                                                  std::int64_t& s) {
    h = Sexa_Trunc(x);
    double rest = x - static_cast<double>(h);
    m = Sexa_Trunc(rest * sixty);
    s = Sexa_Nearest((rest - static_cast<double>(m) / sixty) * 3600);
    if (s == 60) {
        s = 0;
        ++m;
    }
    if (m == 60) {
        m = 0;
        ++h;
    }
}

char* Put_Sexa(char* p, double x) {
    std::int64_t h, m, s;
    Sexa_Fields_Of(x, h, m, s);
    if (h >= 0 && h < 100 && m >= 0 && m < 100 && s >= 0 && s < 100) {
        // The usual text, "hh:mm:ss" with blank-padded fields, in one 8-character piece.
        char text[8];
        std::memcpy(text, padded_pairs + 2 * h, 2);
        text[2] = ':';
        std::memcpy(text + 3, padded_pairs + 2 * m, 2);
        text[5] = ':';
        std::memcpy(text + 6, padded_pairs + 2 * s, 2);
        std::memcpy(p, text, 8);
        return p + 8;
    }
    p = Put_Int(p, 2, h);
    *p++ = ':';
    p = Put_Int(p, 2, m);
    *p++ = ':';
    return Put_Int(p, 2, s);
}

}  // namespace

void Sexa_Fields(double x, std::int64_t& h, std::int64_t& m, std::int64_t& s) { Sexa_Fields_Of(x, h, m, s); }

std::string Sexa_Text(double x) {
    char buffer[sexa_room];
    return std::string(buffer, Put_Sexa(buffer, x));
}

void Add_Sexa(Text_Line& line, double x) { line.End(Put_Sexa(line.Room(sexa_room), x)); }

std::string Sexa_Split(double x, int& h, int& m, int& s, int& hs) {
    std::int64_t hh = Trunc_Int(x);
    double rest = x - static_cast<double>(hh);
    std::int64_t mm = Trunc_Int(rest * sixty);
    std::int64_t ss = Trunc_Int((rest - static_cast<double>(mm) / sixty) * 3600);
    std::int64_t hu =
        Nearest_Int((rest - static_cast<double>(mm) / sixty - static_cast<double>(ss) / 3600) * 360000);
    if (hu == 100) {
        hu = 0;
        if (++ss == 60) {
            ss = 0;
            if (++mm == 60) {
                mm = 0;
                ++hh;
            }
        }
    }
    h = static_cast<int>(hh);
    m = static_cast<int>(mm);
    s = static_cast<int>(ss);
    hs = static_cast<int>(hu);
    return Sexa_Text(x);
}

namespace {

char* Put_Hour_Min(char* p, double x) {
    double hours = x / 15;
    std::int64_t h = Trunc_Int(hours);
    std::int64_t m = Nearest_Int(std::fabs(Frac(hours)) * sixty);
    if (m == 60) {
        m = 0;
        h += x > 0 ? 1 : -1;
    }
    return Put_Lead_And_Minutes(p, 2, h, x < 0 && h == 0, m);
}

char* Put_Deg_Min(char* p, double x) {
    const double a = std::fabs(x);
    if (a < 99) {
        // The usual text, " dd:mm" or "-dd:mm", in one 8-character piece (6 of them the text); the same
        // numbers as below (plain conversions of values below 99, the minutes rounded halves upward).
        auto d = static_cast<int>(a);
        const double v = (a - static_cast<double>(d)) * sixty;
        auto m = static_cast<int>(v);
        if (v - static_cast<double>(m) >= 0.5) ++m;
        if (m == 60) {
            m = 0;
            ++d;
        }
        const char sign = x < 0 ? '-' : ' ';  // "-0" for a negative value of no whole degree
        char text[8];
        if (d >= 10) {
            text[0] = sign;
            Put_Digit_Pair(text + 1, d);
        } else {
            text[0] = ' ';
            text[1] = sign;
            text[2] = static_cast<char>('0' + d);
        }
        text[3] = ':';
        std::memcpy(text + 4, padded_pairs + 2 * m, 2);
        std::memcpy(p, text, 8);
        return p + 6;
    }
    std::int64_t d = Sexa_Trunc(x);
    std::int64_t m = Sexa_Nearest(Frac(std::fabs(x)) * sixty);
    if (m == 60) {
        m = 0;
        d += x > 0 ? 1 : -1;
    }
    const bool negative_zero = x < 0 && d == 0;
    if (d > -100 && d < 1000 && m >= 0 && m < 100) {
        // The usual text, "ddd:mm", in one 8-character piece (6 of them the text).
        char text[8];
        if (negative_zero) {
            std::memcpy(text, " -0", 3);
        } else {
            Put_Small_Int(text, 3, static_cast<int>(d));
        }
        text[3] = ':';
        std::memcpy(text + 4, padded_pairs + 2 * m, 2);
        std::memcpy(p, text, 8);
        return p + 6;
    }
    return Put_Lead_And_Minutes(p, 3, d, negative_zero, m);
}

}  // namespace

std::string Hour_Min_Text(double x) {
    char buffer[sexa_room];
    return std::string(buffer, Put_Hour_Min(buffer, x));
}

void Add_Hour_Min(Text_Line& line, double x) { line.End(Put_Hour_Min(line.Room(sexa_room), x)); }

std::string Deg_Min_Text(double x) {
    char buffer[sexa_room];
    return std::string(buffer, Put_Deg_Min(buffer, x));
}

void Add_Deg_Min(Text_Line& line, double x) { line.End(Put_Deg_Min(line.Room(sexa_room), x)); }
}  // namespace zorev::internal
