// The number conversion of option texts: the forms it takes and the position of the first bad character.
#include "base/number_conv.h"

#include <gtest/gtest.h>

using namespace zorev::internal;

TEST(ConvertReal, AcceptsOnlyItsOwnForms) {
    struct Case {
        const char* text;
        int position;
        double value;
    } cases[] = {
        {"12", 0, 12},   {"-0.5", 0, -0.5},     {"+3", 0, 3},     {"12.", 0, 12}, {".5", 0, 0.5},
        {"1e5", 0, 1e5}, {"2.5E-3", 0, 2.5e-3}, {"1E-400", 0, 0}, {"", 1, 0},     {"+", 2, 0},
        {".", 2, 0},     {"-.", 3, 0},          {"1E", 3, 0},     {"1E+", 4, 0},  {"1Ex", 3, 0},
        {"1.2.3", 4, 0}, {"12a", 3, 0},         {" 1", 1, 0},     {"1 ", 2, 0},   {"inf", 1, 0},
        {"nan", 1, 0},   {"0x10", 2, 0},        {"1E400", 1, 0},  {"6X", 2, 0},   {"1,5", 2, 0},
    };
    for (const Case& c : cases) {
        double value = -1;
        EXPECT_EQ(Convert_Real(c.text, value), c.position) << '"' << c.text << '"';
        if (c.position == 0) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

TEST(ConvertInt16, RejectsWhatDoesNotFitSixteenBits) {
    struct Case {
        const char* text;
        int position;
        int value;  // the number read before the bad position
    } cases[] = {
        {"32767", 0, 32767},  {"-32768", 0, -32768}, {"+7", 0, 7},   {"32768", 5, 3276},
        {"-32769", 6, -3276}, {"100000", 6, 10000},  {"12a", 3, 12}, {"1.5", 2, 1},
        {"", 1, 0},           {"-", 2, 0},           {"a1", 1, 0},
    };
    for (const Case& c : cases) {
        int value = -1;
        EXPECT_EQ(Convert_Int16(c.text, value), c.position) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(SplitFields, OnlyDigitsSeparatorsAndASignWhereAllowed) {
    struct Case {
        const char* text;
        const char* separators;
        int max_fields, signed_field;
        bool ok;
        int count, first, last;  // when ok: the number of fields, the first (signed) and the last field
    };
    // clang-format off
    const Case cases[] = {
        {"12.30.15",   ".:",  4, -1, true,  3,  12, 15},
        {"1:2:3:4",    ".:",  4, -1, true,  4,   1,  4},
        {"-0.30",      ".:",  4, -1, true,  2,   0, 30},  // the sign of the whole value
        {"+7",         ".:",  4, -1, true,  1,   7,  7},
        {"5.3.-44",    "./-", 3,  2, true,  3,   5, -44},  // a sign before the year of a date
        {"1-1--999",   "./-", 3,  2, true,  3,   1, -999},
        {"32767",      ".:",  4, -1, true,  1, 32767, 32767},
        {"1:2:3:4:5",  ".:",  4, -1, false, 0,   0,  0},  // more fields than the form has
        {"16,5",       ".:",  4, -1, false, 0,   0,  0},  // no other separator
        {"1-2",        ".:",  4, -1, false, 0,   0,  0},  // a sign only first
        {"5.-3",       "./-", 3,  2, false, 0,   0,  0},
        {"12:",        ".:",  4, -1, false, 0,   0,  0},  // an empty field
        {"12..5",      ".:",  4, -1, false, 0,   0,  0},
        {"",           ".:",  4, -1, false, 0,   0,  0},
        {"0x10",       ".:",  4, -1, false, 0,   0,  0},
        {"24.12.2020x", "./-", 3, 2, false, 0,   0,  0},
        {"32768",      ".:",  4, -1, false, 0,   0,  0},  // beyond 16 bits
        {" 5",         ".:",  4, -1, false, 0,   0,  0},
    };
    // clang-format on
    for (const Case& c : cases) {
        Number_Fields f;
        ASSERT_EQ(Split_Fields(c.text, c.separators, c.max_fields, c.signed_field, f), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(f.count, c.count) << c.text;
        EXPECT_EQ(f.negative[0] ? -f.value[0] : f.value[0], c.first) << c.text;
        int k = f.count - 1;
        EXPECT_EQ(f.negative[k] ? -f.value[k] : f.value[k], c.last) << c.text;
    }
    Number_Fields f;
    ASSERT_TRUE(Split_Fields("-0.30", ".:", 4, -1, f));
    EXPECT_TRUE(f.negative[0]);  // minus half a degree, which the field 0 alone cannot carry
    ASSERT_TRUE(Split_Fields("2026-12-31", "./-", 3, 2, f));
    EXPECT_EQ(f.digits[0], 4u);
}
