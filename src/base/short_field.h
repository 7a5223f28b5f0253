#pragma once
// The usual fields of the table, formed inline where a line is written (numtext.h's Add_Short_Field is the
// same, out of line): a fixed-point field of 0 to 3 decimals, formed at the end of a row of blanks and copied
// into the line in one piece, or, for the rare value that this way leaves, Add_Fixed_Field.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/decimal_tables.h"
#include "base/numtext.h"

namespace zorev::internal {
// The widest field that the fast way forms in a buffer of its own, and that buffer: the text ends at
// short_field, and a copy of short_field characters from there back by the field's length stays inside.
inline constexpr int short_field = 16;
inline constexpr std::size_t short_field_room = 2 * short_field;

// Writes the digits of n ending at end, from the last one back, the point before the last `decimals`
// digits and at least one digit before the point; returns where the digits begin. Whole is the narrowest
// unsigned type that holds n (its divisions by 100 are the cheaper).
template <typename Whole>
[[gnu::always_inline]] inline char* Put_Digits_Back(char* end, Whole n, int decimals) {
    char* q = end;
    int d = decimals;
    for (; d >= 2; d -= 2, n /= 100) Put_Digit_Pair(q -= 2, n % 100);
    if (d == 1) {
        *--q = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    if (decimals > 0) *--q = '.';
    for (; n >= 100; n /= 100) Put_Digit_Pair(q -= 2, n % 100);
    if (n >= 10) {
        Put_Digit_Pair(q -= 2, n);
    } else {
        *--q = static_cast<char>('0' + n);
    }
    return q;
}

// The same with the decimals known to the compiler.
template <int decimals>
[[gnu::always_inline]] inline char* Put_Digits_Back(char* end, std::uint32_t n) {
    return Put_Digits_Back(end, n, decimals);
}

// The usual field of the fast way (0 to 3 decimals, known to the compiler with lead_blank, at most
// short_field characters wide, fewer than 9 digits): formed at the end of a row of blanks and copied out in
// one 16-byte piece. Returns nullptr for the other fields. It takes a part of the values that Fast_Whole
// takes, with the same digits: below short_y, y 2^-40 + 2^-60 stays under 2^-13, so that a fraction
// further than 2^-13 from one half lies beyond the bound of Fast_Whole too.
template <int decimals, bool lead_blank>
[[gnu::always_inline]] inline char* Put_Short_Fixed(char* p, double x, int width) {
    static_assert(decimals >= 0 && decimals <= 3, "the short field has 0 to 3 decimals");
    constexpr double scale = decimals == 0 ? 1e0 : decimals == 1 ? 1e1 : decimals == 2 ? 1e2 : 1e3;
    constexpr double short_y = 99999999.5;  // below it y rounds to at most 8 digits
    if (width > short_field) return nullptr;
    const double y = std::fabs(x) * scale;
    if (!(y < short_y)) return nullptr;  // NaN and the infinities too
    const auto whole = static_cast<std::int32_t>(y);
    const double fraction = y - static_cast<double>(whole);
    if (!(std::fabs(fraction - 0.5) > 0x1p-13)) return nullptr;
    const auto n = static_cast<std::uint32_t>(whole) + (fraction > 0.5 ? 1U : 0U);
    char field[short_field_room];
    std::memset(field, ' ', sizeof field);
    char* const end = field + short_field;
    char* first = Put_Digits_Back<decimals>(end, n);
    if (std::signbit(x)) *--first = '-';
    auto length = end - first;
    if (length < width) {
        length = width;
    } else if (lead_blank) {
        ++length;
    }
    std::memcpy(p, end - length, short_field);
    return p + length;
}

// The field where the line has room for it, else Add_Fixed_Field.
template <int decimals, bool lead_blank>
[[gnu::always_inline]] inline void Add_Short_Field_Inline(Text_Line& line, double x, int width) {
    if (line.Free() >= short_field_room) {
        if (const char* end = Put_Short_Fixed<decimals, lead_blank>(line.Tail(), x, width)) {
            line.End(end);
            return;
        }
    }
    Add_Fixed_Field(line, x, width, decimals, lead_blank);
}

// Add_Column's text, inline for the decimals 0 to 3.
[[gnu::always_inline]] inline void Add_Column_Inline(Text_Line& line, double x, int width, int decimals) {
    switch (decimals) {
        case 0:
            return Add_Short_Field_Inline<0, true>(line, x, width);
        case 1:
            return Add_Short_Field_Inline<1, true>(line, x, width);
        case 2:
            return Add_Short_Field_Inline<2, true>(line, x, width);
        case 3:
            return Add_Short_Field_Inline<3, true>(line, x, width);
        default:
            return Add_Fixed_Field(line, x, width, decimals, true);
    }
}
}  // namespace zorev::internal
