// The readers of option values: plain numbers with their two-line message, ":"-separated items, and the
// sexagesimal values of UT, L and F.
#include <gtest/gtest.h>

#include <string>

#include "cli/number_read.h"
#include "test_support.h"

using namespace zorev::internal;
using namespace zorev::cli;

using test_support::Capture;

namespace {

std::string Bad_Number(const std::string& option, const std::string& introduced, int position) {
    return "Parameter \"" + option + "\" gives no number introduced by " + introduced + "\r\n - the " +
           std::to_string(position) + "-th character is bad.\r\n";
}

}  // namespace

TEST(NumberValue, ReadsTheNumberAfterItsLetters) {
    struct Case {
        const char* text;
        int k;  // 0: Number_Value, else Number_Value_At(text, k)
        double value;
    };
    // clang-format off
    const Case cases[] = {
        {"S6",     0, 6.0},   {"S-1",    0, -1.0},  {"S12.",   0, 12.0}, {"S.5", 0, 0.5},
        {"S1E2",   0, 100.0}, {"S+2.5",  0, 2.5},   {"S1E-400", 0, 0.0},
        {"PR0.97", 3, 0.97},  {"CT-273", 3, -273.0}, {"RH70",  3, 70.0},
    };
    // clang-format on
    for (const Case& c : cases) {
        double value = -99;
        auto run = Capture([&] { value = c.k == 0 ? Number_Value(c.text) : Number_Value_At(c.text, c.k); });
        EXPECT_FALSE(run.ended) << c.text;
        EXPECT_EQ(run.output, "") << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST(NumberValue, ATextThatIsNoNumberIsReportedAndEndsTheProgram) {
    struct Case {
        const char* text;
        int k;  // 0: Number_Value, -1: Number_Value_Int(text, 3), else Number_Value_At(text, k)
        std::string expected;
    };
    const std::string by_s = "character \"S\"";
    const Case cases[] = {
        {"S6X", 0, Bad_Number("S6X", by_s, 2)},
        {"S", 0, Bad_Number("S", by_s, 1)},
        {"S1E", 0, Bad_Number("S1E", by_s, 3)},        // ends too early: just past the end
        {"S1E400", 0, Bad_Number("S1E400", by_s, 1)},  // too large for a double
        {"S.", 0, Bad_Number("S.", by_s, 2)},          // a point without a digit
        {"PR0.9X", 3, Bad_Number("PR0.9X", "\"PR\"", 4)},
        {"CT", 3, Bad_Number("CT", "\"CT\"", 1)},
        {"ZE", -1, Bad_Number("ZE", "\"ZE\"", 1)},
        {"ZE1.5", -1, Bad_Number("ZE1.5", "\"ZE\"", 2)},
        {"ZE99999", -1, Bad_Number("ZE99999", "\"ZE\"", 5)},  // the digit that leaves 16 bits
        {"ZE32768", -1, Bad_Number("ZE32768", "\"ZE\"", 5)},
    };
    for (const Case& c : cases) {
        auto run = Capture([&] {
            if (c.k == 0) {
                Number_Value(c.text);
            } else if (c.k < 0) {
                Number_Value_Int(c.text, 3);
            } else {
                Number_Value_At(c.text, c.k);
            }
        });
        EXPECT_TRUE(run.ended) << c.text;
        EXPECT_EQ(run.code, 0) << c.text;
        EXPECT_EQ(run.output, c.expected) << c.text;
    }
}

TEST(NumberValue, WholeNumbersKeepTheirSixteenBitRange) {
    int value = 0;
    auto run = Capture([&] { value = Number_Value_Int("ZE-32768", 3); });
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(value, -32768);
    Capture([&] { value = Number_Value_Int("4", 1); });
    EXPECT_EQ(value, 4);
}

TEST(NumberValue, TheSilentReaderGivesZero) {
    EXPECT_DOUBLE_EQ(Number_Value_Silent("45"), 45.0);
    EXPECT_DOUBLE_EQ(Number_Value_Silent("-1.5E1"), -15.0);
    EXPECT_DOUBLE_EQ(Number_Value_Silent("XX"), 0.0);
    EXPECT_DOUBLE_EQ(Number_Value_Silent(""), 0.0);
    EXPECT_DOUBLE_EQ(Number_Value_Silent("1E400"), 0.0);
}

TEST(ParamError, WritesOneLine) {
    auto run = Capture([] { Param_Error("The date is empty."); });
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(run.output, "The date is empty.\r\n");
}

TEST(Items, CountAndText) {
    struct Case {
        char sep;
        const char* text;
        int count;
        int k;
        const char* item;
    };
    // clang-format off
    const Case cases[] = {
        {':', "0:2:5:10",  4, 3, "5"},
        {':', "I30: 45",   2, 2, "45"},   // blanks at the start of an item are dropped
        {':', "I30 :45",   2, 1, "I30 "}, // trailing blanks are kept
        {':', "1::2",      3, 2, ""},     // an empty item between two separators counts
        {':', "1::2",      3, 3, "2"},
        {':', "1:",        1, 1, "1"},    // a separator at the end adds no item
        {':', "  7",       1, 1, "7"},
        {':', "",          0, 1, ""},
        {':', "   ",       0, 1, ""},
        {':', "0:2",       2, 3, ""},     // beyond the last item
        {' ', "a\tb c",    3, 2, "b"},    // a tab separates like a blank
        {' ', "a b\tc",    3, 3, "c"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(Item_Count(c.sep, c.text), c.count) << c.text;
        EXPECT_EQ(Item_Text(c.text, c.sep, c.k), c.item) << c.text << " item " << c.k;
    }
    EXPECT_EQ(Trim_Left("  a b "), "a b ");
    EXPECT_EQ(Trim_Left("   "), "");
}

TEST(SexaValue, PlainNumbersAndSexagesimalFields) {
    struct Case {
        const char* text;
        char mode;
        bool valid;
        double value;
    };
    const double dms_1234 = 1 + (2 + (3 + 4 / 100.0) / 60) / 60;
    // clang-format off
    const Case cases[] = {
        {"12.5",      'D', true,  12.5},           // a plain number, not 12 degrees 5 minutes
        {"12.30.15",  'D', true,  12.5041666666666667},
        {"12:30",     'D', true,  12.5},
        {"-0.30",     'D', true,  -0.3},           // a plain number: taken unchanged
        {"-0:30",     'D', true,  -0.5},           // the sign of the whole text
        {"-12:30",    'D', true,  -12.5},
        {"12.60",     'D', true,  12.6},
        {"12.60.00",  'D', false, 0},              // minutes > 59
        {"1.2.3.4",   'D', true,  dms_1234},
        {"360.30.00", 'D', true,  360.5},          // 360.5 < 361
        {"361",       'D', false, 0},
        {"-361",      'D', false, 0},
        {"1:2:3:100", 'D', false, 0},              // hundredths > 99
        {"1:-2",      'D', false, 0},              // a negative field
        {"X",         'D', false, 0},
        {"",          'D', false, 0},
        {"1:99999",   'D', false, 0},              // a field that leaves 16 bits
        {"99999:0",   'D', false, 0},
        {"1E400",     'D', false, 0},              // too large for a double
        {"24.30.00",  'H', true,  24.5},           // 24.5 < 25
        {"25",        'H', false, 0},
        {"25",        'h', false, 0},              // the mode letter is upper-cased
        {"24.99",     'H', true,  24.99},
        {"-5",        'H', true,  -5.0},
        {"-5:30",     'H', true,  -5.5},           // the fields are read as degrees
        {"400",       'X', true,  400.0},          // any other mode: no limit
    };
    // clang-format on
    for (const Case& c : cases) {
        double value = -99;
        EXPECT_EQ(Sexa_Value(c.text, value, c.mode), c.valid) << c.text << " " << c.mode;
        if (c.valid) {
            EXPECT_NEAR(value, c.value, 1e-12) << c.text;
        }
    }
}

TEST(SexaParse, FieldsSignAndLimits) {
    struct Case {
        const char* text;
        char mode;
        bool valid;
        int d, m, s, h;
        double value;
    };
    // clang-format off
    const Case cases[] = {
        {"-0.30",    'D', true,  0, 30, 0, 0,  -0.5},   // the "-" carries the sign the integer 0 cannot
        {"12.5",     'D', true,  12, 5, 0, 0,  12 + 5 / 60.0},
        {"1.2.3.4",  'D', true,  1, 2, 3, 4,   1 + (2 + (3 + 4 / 100.0) / 60) / 60},
        {"7",        'D', true,  7, 0, 0, 0,   7.0},
        {"-7",       'D', true,  7, 0, 0, 0,   -7.0},
        {"24:30",    'H', true,  24, 30, 0, 0, 24.5},
        {"25:0",     'H', false, 25, 0, 0, 0,  0},      // more than 24 hours
        {"-1:0",     'H', false, 1, 0, 0, 0,   0},      // no negative hours
        {":30",      'D', false, 0, 0, 0, 0,   0},      // does not begin with a digit or sign
    };
    // clang-format on
    for (const Case& c : cases) {
        int d = -1, m = -1, s = -1, h = -1;
        double value = -99;
        EXPECT_EQ(Sexa_Parse(c.text, d, m, s, h, value, c.mode), c.valid) << c.text;
        if (!c.valid) continue;
        EXPECT_EQ(d, c.d) << c.text;
        EXPECT_EQ(m, c.m) << c.text;
        EXPECT_EQ(s, c.s) << c.text;
        EXPECT_EQ(h, c.h) << c.text;
        EXPECT_NEAR(value, c.value, 1e-12) << c.text;
    }
}

TEST(SexaCompose, RejectsFieldsOutOfRange) {
    struct Case {
        int sign, d, m, s, h;
        char mode;
        bool valid;
    };
    // clang-format off
    const Case cases[] = {
        {1, 10, 59, 59, 99, 'D', true},  {1, 10, 60, 0, 0, 'D', false}, {1, 10, 0, 60, 0, 'D', false},
        {1, 10, 0, 0, 100, 'D', false},  {1, 10, -1, 0, 0, 'D', false}, {-1, 400, 0, 0, 0, 'D', true},
        {1, 24, 59, 0, 0, 'H', true},    {1, 25, 0, 0, 0, 'H', false},  {-1, 1, 0, 0, 0, 'h', false},
    };
    // clang-format on
    for (const Case& c : cases) {
        double value = -99;
        EXPECT_EQ(Sexa_Compose(c.sign, c.d, c.m, c.s, c.h, value, c.mode), c.valid)
            << c.sign << " " << c.d << " " << c.m << " " << c.s << " " << c.h << " " << c.mode;
    }
    double value = 0;
    ASSERT_TRUE(Sexa_Compose(-1, 49, 12, 30, 50, value, 'D'));
    EXPECT_NEAR(value, -(49 + (12 + 30.5 / 60) / 60), 1e-12);
}
