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
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/decimal_tables.h"

namespace zorev::internal {
namespace {

#if !defined(__SSE2__)
// The 8 decimal digits of n < 10^8, leading zeros included, as the bytes of a word: the first digit in the
// lowest byte, each byte the digit's value.
// The halves n / 10^4 and n % 10^4 go into the word's two 32-bit lanes, each lane is split by 100 into two
// 16-bit lanes and each of those by 10 into two bytes, all lanes at once: a quotient by 100 of a lane below
// 10^4 is its product by 5243 shifted by 19 (exact below 43699), by 10 of one below 100 its product by 103
// shifted by 10 (exact below 179), and no product reaches into the next lane.
std::uint64_t Digit_Bytes(std::uint32_t n) {
    const std::uint64_t x = (n / 10000) | (std::uint64_t{n % 10000} << 32);
    const std::uint64_t hundreds = ((x * 5243) >> 19) & 0x0000007F0000007FULL;
    const std::uint64_t y = hundreds | ((x - hundreds * 100) << 16);
    const std::uint64_t tens = ((y * 103) >> 10) & 0x000F000F000F000FULL;
    return tens | ((y - tens * 10) << 8);
}

// The digits of Digit_Bytes as characters, written at out in one 8-byte piece (the lowest byte first: a
// big-endian machine turns the word around).
void Put_Digit_Bytes(char* out, std::uint64_t digit_bytes) {
    std::uint64_t text = digit_bytes + 0x3030303030303030ULL;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    text = __builtin_bswap64(text);
#endif
    std::memcpy(out, &text, sizeof text);
}

// The number of digits of Digit_Bytes's word up to its last one that is not zero (0 for a word of zeros).
int Significant_Bytes(std::uint64_t digit_bytes) {
    return digit_bytes == 0 ? 0 : 8 - __builtin_clzll(digit_bytes) / 8;
}
#endif

#if defined(__SSE2__)
// The 8 decimal digits of n < 10^8 as the 16-bit lanes of a register, the first digit in lane 0: n is split
// by 10^4 (its product by 0xd1b71759 shifted by 45), each half spread over four lanes as four times itself,
// whose products by the lanes' factors keep the half's first 1, 2, 3 and 4 digits (the factors' quotients
// by 10^3, 10^2, 10 and 1, exact below 10^4); each lane less ten times the lane before is then one digit.
__m128i Digit_Lanes(std::uint32_t n) {
    const __m128i value = _mm_cvtsi32_si128(static_cast<int>(n));
    const __m128i first =
        _mm_srli_epi64(_mm_mul_epu32(value, _mm_set1_epi32(static_cast<int>(0xd1b71759))), 45);
    const __m128i second = _mm_sub_epi32(value, _mm_mul_epu32(first, _mm_set1_epi32(10000)));
    const __m128i halves = _mm_slli_epi64(_mm_unpacklo_epi16(first, second), 2);
    const __m128i spread =
        _mm_unpacklo_epi32(_mm_unpacklo_epi16(halves, halves), _mm_unpacklo_epi16(halves, halves));
    const __m128i leading = _mm_mulhi_epu16(
        _mm_mulhi_epu16(spread, _mm_setr_epi16(8389, 5243, 13108, -32768, 8389, 5243, 13108, -32768)),
        _mm_setr_epi16(1 << 7, 1 << 11, 1 << 13, -32768, 1 << 7, 1 << 11, 1 << 13, -32768));
    return _mm_sub_epi16(leading, _mm_slli_epi64(_mm_mullo_epi16(leading, _mm_set1_epi16(10)), 16));
}
#endif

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
    // count without the trailing zeros, from the bytes of the digits' values. The zeros after them let the
    // fixed-size copies below read on.
    char d[32] = {};
    const auto high = static_cast<std::uint32_t>(n / 100000000);
    const auto low = static_cast<std::uint32_t>(n - std::uint64_t{high} * 100000000);
#if defined(__SSE2__)
    const __m128i digit_values = _mm_packus_epi16(Digit_Lanes(high), Digit_Lanes(low));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_add_epi8(digit_values, _mm_set1_epi8('0')));
    // Bit i of the mask is set for a digit i that is not zero; the last such bit is the last digit kept.
    const auto nonzero =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(digit_values, _mm_setzero_si128())) ^ 0xffff);
    const int count = 31 - __builtin_clz(nonzero);  // d[0] is 0, d[1] is not (n >= 10^14)
#else
    const std::uint64_t high_bytes = Digit_Bytes(high), low_bytes = Digit_Bytes(low);
    Put_Digit_Bytes(d, high_bytes);
    Put_Digit_Bytes(d + 8, low_bytes);
    const int count = low_bytes != 0 ? 7 + Significant_Bytes(low_bytes) : Significant_Bytes(high_bytes) - 1;
#endif
    const char* const digit = d + 1;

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
