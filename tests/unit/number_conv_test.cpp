// The number conversion of option texts: the forms it takes and the position of the first bad character.
#include "base/number_conv.h"

#include <gtest/gtest.h>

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
