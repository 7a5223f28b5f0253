// The record numbers: 15 significant digits from one scaling by a power of ten (see record_number.h).
//
// For |x| in [2^-960, 2^49): e, the decimal exponent of x, is estimated from the binary one; the product
// s = x 10^(14-e) then lies in [10^14, 10^15) and is rounded to the integer n, whose 15 digits are the
// text's. The error: the power of ten of the table is the double nearest to it (relative error at most 2^-53,
// none up to 10^22) and the product is rounded once (at most 2^-53 again), so s is within 2 2^-53 10^15 <
// 0.23 of the exact product; rounding to n adds at most 0.5, and an estimate of e one too low costs a second
// product, not a larger error. So n is within 0.73 of the exact product, and the text (n units of the 15th
// digit) within 0.73 / 10^14 < 1e-14 of x, relatively. A double that reads back as a decimal d of at most 15
// digits lies within 2^-53 10^15 < 0.12 of d in units of the 15th digit: s lies within 0.35 of d and rounds
// to it, so such a number comes out as the same decimal as the shortest text.
#include "base/record_number.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "base/decimal_tables.h"

namespace zorev::internal {
namespace {

// The 8 digits of n < 10^8, leading zeros included. f is n / 10^6 in fixed point with 32 fraction bits,
// from above by less than 10^-6 (its product with 2^48 / 10^6 rounded up is too large by less than
// 10^8 / 2^16 < 1526 units of 2^-32, and the 1 added covers the truncation): its integer part is the first
// pair of digits, and each product of the fraction by 100 brings the next pair up into the integer part.
void Put_8_Digits(char* out, std::uint32_t n) {
    std::uint64_t f = ((std::uint64_t{n} * 281474977u) >> 16) + 1;
    Put_Digit_Pair(out, f >> 32);
    f = (f & 0xffffffffu) * 100;
    Put_Digit_Pair(out + 2, f >> 32);
    f = (f & 0xffffffffu) * 100;
    Put_Digit_Pair(out + 4, f >> 32);
    f = (f & 0xffffffffu) * 100;
    Put_Digit_Pair(out + 6, f >> 32);
}

// The decimal exponent of the scientific form after its 'e': a sign and two or three digits.
char* Put_Exponent(char* out, int e) {
    *out++ = 'e';
    *out++ = e < 0 ? '-' : '+';
    if (e < 0) e = -e;
    if (e >= 100) {
        *out++ = static_cast<char>('0' + e / 100);
        e %= 100;
    }
    Put_Digit_Pair(out, static_cast<std::uint64_t>(e));
    return out + 2;
}

constexpr int digits = 15;
constexpr std::uint64_t lowest_digits = 100000000000000;                     // 10^14: n has 15 digits
constexpr std::int64_t fast_lowest_exponent = -960, fast_end_exponent = 49;  // |x| in [2^-960, 2^49)

}  // namespace

char* Put_Shortest_Number(char* out, double x) { return std::to_chars(out, out + record_number_room, x).ptr; }

char* Put_Record_Number(char* out, double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const std::int64_t e2 = static_cast<std::int64_t>((bits >> 52) & 0x7ff) - 1023;  // 2^e2 <= |x| < 2^(e2+1)
    if (e2 < fast_lowest_exponent || e2 >= fast_end_exponent) {
        if (x == 0 && (bits >> 63) != 0) {
            std::memcpy(out, "-0", 2);
            return out + 2;
        }
        if (x == 0) {
            *out = '0';
            return out + 1;
        }
        return Put_Shortest_Number(out, x);
    }
    if (bits >> 63) {
        *out++ = '-';
        x = -x;
    }
    // e = floor(log10 |x|) is floor(e2 log10 2) or one more (78913 / 2^18 is log10 2 closely enough for any
    // e2 of a double); the scaling is redone for the larger one when the first product reaches 10^15.
    int e = static_cast<int>((e2 * 78913) >> 18);
    double s = x * powers_of_ten[digits - 1 - e];
    if (s >= 1e15) {
        ++e;
        s = x * powers_of_ten[digits - 1 - e];
    }
    auto n = static_cast<std::uint64_t>(static_cast<std::int64_t>(s + 0.5));  // s + 0.5 is exact below 2^52
    if (n >= 10 * lowest_digits) {  // rounded up to 10^15, as 9.999999999999999 to 10
        n = lowest_digits;
        ++e;
    }

    // The 15 digits at d + 1 (d[0] is the leading zero of the 16 that the two halves make), then their
    // count without the trailing zeros. The zeros after them let the fixed-size copies below read on.
    char d[32] = {};
    const auto high = static_cast<std::uint32_t>(n / 100000000);
    Put_8_Digits(d, high);
    Put_8_Digits(d + 8, static_cast<std::uint32_t>(n - std::uint64_t{high} * 100000000));
    const char* const digit = d + 1;
    int count = digits;
    while (digit[count - 1] == '0') --count;

    // The shorter of the fixed and the scientific forms, the fixed one when both are as long.
    const int scientific_length = count + (count > 1) + (e <= -100 || e >= 100 ? 5 : 4);
    const int fixed_length = e >= count - 1 ? e + 1 : e >= 0 ? count + 1 : count + 1 - e;
    if (fixed_length > scientific_length) {
        out[0] = digit[0];
        if (count == 1) return Put_Exponent(out + 1, e);
        out[1] = '.';
        std::memcpy(out + 2, digit + 1, 16);
        return Put_Exponent(out + count + 1, e);
    }
    if (e < 0) {  // 0.000ddd: the fixed form is the shorter only for e > -20
        std::memcpy(out, "0.00000000000000000000000", 24);
        std::memcpy(out + 1 - e, digit, 16);
        return out + fixed_length;
    }
    if (e >= count - 1) {  // an integer, of at most 15 digits below 2^49
        std::memcpy(out, digit, 16);
        return out + fixed_length;
    }
    std::memcpy(out, digit, 16);  // the integer part, then the point and the fraction after it
    std::memcpy(out + e + 2, digit + e + 1, 16);
    out[e + 1] = '.';
    return out + fixed_length;
}
}  // namespace zorev::internal
