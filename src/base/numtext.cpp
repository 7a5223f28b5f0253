#include "base/numtext.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "base/mathx.h"

namespace {

constexpr double sixty = 60.0;  // minutes per unit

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

// Writes n right-aligned in at least `width` characters (a small width: the callers' buffers hold 20 digits
// and a sign per field besides) at p; returns the end. The fields of the sexagesimal texts take the short
// way.
char* Put_Int(char* p, int width, std::int64_t n) {
    if (n >= 0 && n < 100 && width <= 2) {
        if (width == 2 || n >= 10) *p++ = n >= 10 ? static_cast<char>('0' + n / 10) : ' ';
        *p++ = static_cast<char>('0' + n % 10);
        return p;
    }
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    for (auto length = static_cast<int>(end - digits); length < width; ++length) *p++ = ' ';
    for (const char* d = digits; d < end; ++d) *p++ = *d;
    return p;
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

// The longest text of the fast way beyond its width: 16 digits (below 2^52), the point, the sign and the
// leading blank.
constexpr std::size_t fast_field_room = 24;

// The fast way: y = |x| 10^d rounded half away from zero as a whole number. The shortest text s of x lies
// within half a unit in the last place of x, and y carries at most another half unit of its own, so the two
// roundings agree unless the fraction of y lies within about 2^-52 y of one half; within 2^-40 y (or when y
// is too large for exact whole numbers) the text is formed by Fixed_By_Text instead.
// With lead_blank, a text that fills its width or needs more gets one blank before it (Append_Column).
// Writes the field at p (room for width + fast_field_room characters) and returns its end, or nullptr when
// the text is Fixed_By_Text's to form.
char* Put_Fixed_Fast(char* p, double x, int width, int decimals, bool lead_blank) {
    static constexpr double powers_of_ten[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    static constexpr std::uint64_t whole_powers[] = {1ULL,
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
                                                     10000000000000000ULL};
    constexpr int max_fast_decimals = 9;
    constexpr int max_digits = 17;  // of a whole number up to 2^52
    constexpr double max_fast_y =
        4503599627370496.0;  // 2^52: below it, whole numbers and fractions are exact
    if (decimals < 0) decimals = 0;
    if (decimals > max_fast_decimals) return nullptr;
    double y = std::fabs(x) * powers_of_ten[decimals];
    if (!(y < max_fast_y)) return nullptr;       // NaN and the infinities too
    auto whole = static_cast<std::uint64_t>(y);  // y >= 0: truncation is the floor
    double fraction = y - static_cast<double>(whole);
    if (!(std::fabs(fraction - 0.5) > y * 0x1p-40 + 0x1p-60)) return nullptr;
    std::uint64_t n = whole + (fraction > 0.5 ? 1 : 0);
    int digits = 1;
    while (digits < max_digits && n >= whole_powers[digits]) ++digits;
    if (digits <= decimals) digits = decimals + 1;  // a zero before the point
    const bool negative = std::signbit(x);
    const int length = digits + (decimals > 0 ? 1 : 0) + (negative ? 1 : 0);
    if (lead_blank && length >= width) {
        *p++ = ' ';
    } else if (length < width) {
        // The blanks in one 8-byte store where they fit (the room holds it).
        const auto pad = static_cast<std::size_t>(width - length);
        std::memcpy(p, "        ", 8);
        if (pad > 8) std::memset(p + 8, ' ', pad - 8);
        p += pad;
    }
    if (negative) *p++ = '-';
    char* const end = p + (length - (negative ? 1 : 0));
    char* q = end;
    for (int i = 0; i < decimals; ++i, n /= 10) *--q = static_cast<char>('0' + n % 10);
    if (decimals > 0) *--q = '.';
    while (q > p) {
        *--q = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    return end;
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

}  // namespace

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

void Add_Fixed(Text_Line& line, double x, int width, int decimals) {
    Add_Fixed_Field(line, x, width, decimals, false);
}

void Add_Column(Text_Line& line, double x, int width, int decimals) {
    Add_Fixed_Field(line, x, width, decimals, true);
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

void Sexa_Fields(double x, std::int64_t& h, std::int64_t& m, std::int64_t& s) {
    h = Trunc_Int(x);
    double rest = x - static_cast<double>(h);
    m = Trunc_Int(rest * sixty);
    s = Nearest_Int((rest - static_cast<double>(m) / sixty) * 3600);
    if (s == 60) {
        s = 0;
        ++m;
    }
    if (m == 60) {
        m = 0;
        ++h;
    }
}

namespace {

char* Put_Sexa(char* p, double x) {
    std::int64_t h, m, s;
    Sexa_Fields(x, h, m, s);
    p = Put_Int(p, 2, h);
    *p++ = ':';
    p = Put_Int(p, 2, m);
    *p++ = ':';
    return Put_Int(p, 2, s);
}

}  // namespace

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
    std::int64_t d = Trunc_Int(x);
    std::int64_t m = Nearest_Int(Frac(std::fabs(x)) * sixty);
    if (m == 60) {
        m = 0;
        d += x > 0 ? 1 : -1;
    }
    return Put_Lead_And_Minutes(p, 3, d, x < 0 && d == 0, m);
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
