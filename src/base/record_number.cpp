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

namespace {

// The doubles nearest to 10^0 .. 10^303 (as the compiler reads the literals: correctly rounded).
constexpr double powers_of_ten[] = {
    1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,
    1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,
    1e30,  1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,  1e38,  1e39,  1e40,  1e41,  1e42,  1e43,  1e44,
    1e45,  1e46,  1e47,  1e48,  1e49,  1e50,  1e51,  1e52,  1e53,  1e54,  1e55,  1e56,  1e57,  1e58,  1e59,
    1e60,  1e61,  1e62,  1e63,  1e64,  1e65,  1e66,  1e67,  1e68,  1e69,  1e70,  1e71,  1e72,  1e73,  1e74,
    1e75,  1e76,  1e77,  1e78,  1e79,  1e80,  1e81,  1e82,  1e83,  1e84,  1e85,  1e86,  1e87,  1e88,  1e89,
    1e90,  1e91,  1e92,  1e93,  1e94,  1e95,  1e96,  1e97,  1e98,  1e99,  1e100, 1e101, 1e102, 1e103, 1e104,
    1e105, 1e106, 1e107, 1e108, 1e109, 1e110, 1e111, 1e112, 1e113, 1e114, 1e115, 1e116, 1e117, 1e118, 1e119,
    1e120, 1e121, 1e122, 1e123, 1e124, 1e125, 1e126, 1e127, 1e128, 1e129, 1e130, 1e131, 1e132, 1e133, 1e134,
    1e135, 1e136, 1e137, 1e138, 1e139, 1e140, 1e141, 1e142, 1e143, 1e144, 1e145, 1e146, 1e147, 1e148, 1e149,
    1e150, 1e151, 1e152, 1e153, 1e154, 1e155, 1e156, 1e157, 1e158, 1e159, 1e160, 1e161, 1e162, 1e163, 1e164,
    1e165, 1e166, 1e167, 1e168, 1e169, 1e170, 1e171, 1e172, 1e173, 1e174, 1e175, 1e176, 1e177, 1e178, 1e179,
    1e180, 1e181, 1e182, 1e183, 1e184, 1e185, 1e186, 1e187, 1e188, 1e189, 1e190, 1e191, 1e192, 1e193, 1e194,
    1e195, 1e196, 1e197, 1e198, 1e199, 1e200, 1e201, 1e202, 1e203, 1e204, 1e205, 1e206, 1e207, 1e208, 1e209,
    1e210, 1e211, 1e212, 1e213, 1e214, 1e215, 1e216, 1e217, 1e218, 1e219, 1e220, 1e221, 1e222, 1e223, 1e224,
    1e225, 1e226, 1e227, 1e228, 1e229, 1e230, 1e231, 1e232, 1e233, 1e234, 1e235, 1e236, 1e237, 1e238, 1e239,
    1e240, 1e241, 1e242, 1e243, 1e244, 1e245, 1e246, 1e247, 1e248, 1e249, 1e250, 1e251, 1e252, 1e253, 1e254,
    1e255, 1e256, 1e257, 1e258, 1e259, 1e260, 1e261, 1e262, 1e263, 1e264, 1e265, 1e266, 1e267, 1e268, 1e269,
    1e270, 1e271, 1e272, 1e273, 1e274, 1e275, 1e276, 1e277, 1e278, 1e279, 1e280, 1e281, 1e282, 1e283, 1e284,
    1e285, 1e286, 1e287, 1e288, 1e289, 1e290, 1e291, 1e292, 1e293, 1e294, 1e295, 1e296, 1e297, 1e298, 1e299,
    1e300, 1e301, 1e302, 1e303,
};
constexpr int largest_power = 303;
static_assert(sizeof powers_of_ten / sizeof powers_of_ten[0] == largest_power + 1);

// "00" "01" .. "99": two digits at a time.
struct Digit_Pairs {
    char text[200];
};
constexpr Digit_Pairs Make_Digit_Pairs() {
    Digit_Pairs pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs.text[2 * i] = static_cast<char>('0' + i / 10);
        pairs.text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}
constexpr Digit_Pairs digit_pairs = Make_Digit_Pairs();

void Put_Pair(char* out, std::uint64_t pair) { std::memcpy(out, digit_pairs.text + 2 * pair, 2); }

// The 8 digits of n < 10^8, leading zeros included. f is n / 10^6 in fixed point with 32 fraction bits,
// from above by less than 10^-6 (its product with 2^48 / 10^6 rounded up is too large by less than
// 10^8 / 2^16 < 1526 units of 2^-32, and the 1 added covers the truncation): its integer part is the first
// pair of digits, and each product of the fraction by 100 brings the next pair up into the integer part.
void Put_8_Digits(char* out, std::uint32_t n) {
    std::uint64_t f = ((std::uint64_t{n} * 281474977u) >> 16) + 1;
    Put_Pair(out, f >> 32);
    f = (f & 0xffffffffu) * 100;
    Put_Pair(out + 2, f >> 32);
    f = (f & 0xffffffffu) * 100;
    Put_Pair(out + 4, f >> 32);
    f = (f & 0xffffffffu) * 100;
    Put_Pair(out + 6, f >> 32);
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
    Put_Pair(out, static_cast<std::uint64_t>(e));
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
