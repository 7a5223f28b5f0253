// The record numbers: 15 significant digits in the layout of the shortest text, the shortest text itself
// outside the range of the fast path.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <regex>
#include <string>

#include "base/record_number.h"

using namespace zorev::internal;

namespace {

std::string Record_Number(double x) {
    char text[record_number_room];
    return {text, Put_Record_Number(text, x)};
}

std::string Shortest(double x) {
    char text[record_number_room];
    return {text, Put_Shortest_Number(text, x)};
}

// The significant digits of a number text, without leading and trailing zeros ("0" for zero).
std::string Significant_Digits(const std::string& text) {
    std::string digits;
    for (char c : text.substr(0, text.find('e')))
        if (c >= '0' && c <= '9') digits += c;
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    digits.erase(0, first);
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

bool Valid_Json_Number(const std::string& text) {
    static const std::regex number("-?(0|[1-9][0-9]*)(\\.[0-9]+)?(e[-+][0-9]{2,3})?");
    return std::regex_match(text, number);
}

bool In_Fast_Range(double x) {
    return std::fabs(x) >= std::ldexp(1.0, -960) && std::fabs(x) < std::ldexp(1.0, 49);
}

// The documented bound: within 1e-14 of x, relatively, on the fast path; exactly x elsewhere.
void Expect_Within_Bound(double x, const std::string& text) {
    double back = std::strtod(text.c_str(), nullptr);
    if (In_Fast_Range(x)) {
        EXPECT_LE(std::fabs(back - x), 1e-14 * std::fabs(x)) << x << " as " << text;
    } else {
        EXPECT_EQ(back, x) << text;
    }
}

TEST(RecordNumbers, HardCases) {
    struct Case {
        double x;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {-1.0, "-1"},
        {0.1, "0.1"},
        {12.5, "12.5"},
        {-271.3, "-271.3"},
        {0.30000000000000004, "0.3"},  // 17 digits to read back as itself, 15 are 0.3
        {1e-7, "1e-07"},  // the layout of the shortest text: the shorter form, exponent of 2 digits
        {0.0001, "1e-04"},
        {0.001, "0.001"},
        {100000.0, "1e+05"},
        {10000.0, "10000"},  // as long as 1e+04: the fixed form
        {123456789012345.0, "123456789012345"},
        {161.54590685343817, "161.545906853438"},
        {-178.33956663499595, "-178.339566634996"},
        {0.0023627363602314187, "0.00236273636023142"},
        {-9.784276916299065e-08, "-9.78427691629907e-08"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3 * 1e-280, "6.66666666666667e-281"},
        {4.4e-20, "4.4e-20"},
        // Rounding up into the next power of ten, or across it to a shorter text.
        {9.9999999999999999, "10"},  // the double 10
        {std::nextafter(10.0, 0.0), "10"},
        {std::nextafter(1.0, 0.0), "1"},
        {std::nextafter(1.0, 2.0), "1"},
        {std::nextafter(1000.0, 0.0), "1000"},
        {99999999999999.98, "1e+14"},
        {0.0009999999999999998, "0.001"},
        {1951.0966534570819, "1951.09665345708"},
        // The ends of the fast path and beyond: the shortest text, every bit.
        {562949953421311.0, "562949953421311"},  // 2^49 - 1, the largest integer of the fast path
        {562949953421312.0, "562949953421312"},
        {9007199254740992.0, "9007199254740992"},  // 2^53
        {999999999999999.9, "999999999999999.9"},
        {12345678901234567890.0, "12345678901234567168"},
        {1e300, "1e+300"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {-DBL_MAX, "-1.7976931348623157e+308"},
        {1.1e-289, "1.1e-289"},
        {std::ldexp(1.0, -960), "1.02613420032459e-289"},
        {1e-300, "1e-300"},
        {5e-324, "5e-324"},
        {-2.2250738585072014e-308, "-2.2250738585072014e-308"},
    };
    for (const Case& c : cases) {
        std::string text = Record_Number(c.x);
        EXPECT_EQ(text, c.text) << c.x;
        EXPECT_TRUE(Valid_Json_Number(text)) << text;
        Expect_Within_Bound(c.x, text);
    }
}

// Over random doubles of every magnitude, doubles near the powers of ten and short decimals: every text a
// valid JSON number within the bound; the shortest text itself whenever that has at most 15 significant
// digits (and outside the fast path), else at most 15.
TEST(RecordNumbers, SweepAgainstTheShortestText) {
    std::mt19937_64 random(20261231);
    long same_as_shortest = 0;
    auto check = [&](double x) {
        if (!std::isfinite(x)) return;
        std::string text = Record_Number(x);
        ASSERT_TRUE(Valid_Json_Number(text)) << text;
        Expect_Within_Bound(x, text);
        std::string shortest = Shortest(x);
        if (Significant_Digits(shortest).size() <= 15 || !In_Fast_Range(x)) {
            ASSERT_EQ(text, shortest) << x;
            ++same_as_shortest;
        } else {
            ASSERT_LE(Significant_Digits(text).size(), 15u) << text;
        }
    };
    for (int i = 0; i < 40000; ++i) {  // any bits
        std::uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        check(x);
    }
    for (int i = 0; i < 40000; ++i) {  // the magnitudes of the rows' values, of either sign
        double x = std::ldexp(1.0 + std::ldexp(static_cast<double>(random() >> 11), -53),
                              static_cast<int>(random() % 100) - 60);
        check(i % 2 == 0 ? x : -x);
    }
    for (int k = -289; k <= 14; ++k) {  // around the powers of ten, the digit count changing
        double p = std::pow(10.0, k);
        for (double x :
             {p, std::nextafter(p, 0.0), std::nextafter(p, 2 * p), p * (1 - 4e-16), p * (1 + 4e-16)})
            check(x);
    }
    for (int i = 0; i < 40000; ++i) {  // short decimals: 1 to 15 digits, exponents -40 .. 19
        int digits = 1 + static_cast<int>(random() % 15);
        std::uint64_t mantissa = random() % static_cast<std::uint64_t>(std::pow(10.0, digits));
        std::string text =
            std::to_string(mantissa) + "e" + std::to_string(static_cast<int>(random() % 60) - 40);
        check(std::strtod(text.c_str(), nullptr));
    }
    for (std::uint64_t n = 0; n < 2000; ++n) check(static_cast<double>(n * n * n * 65537));  // integers
    EXPECT_GT(same_as_shortest, 40000);
}

}  // namespace
