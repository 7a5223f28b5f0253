// Number texts: rounding, padded fields, the scientific field and the sexagesimal forms with their carries.
#include "base/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/mathx.h"

using namespace zorev::internal;

namespace {

// A number's field: value, width, decimals and the text.
struct Field_Case {
    double x;
    int w, d;
    const char* text;
};
// A value and its text.
struct Text_Case {
    double x;
    const char* text;
};

}  // namespace

TEST(Truncation, FollowsTheSignOfTheArgument) {
    EXPECT_EQ(Trunc(-2.7), -2.0);
    EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
    EXPECT_EQ(Int_Div(-7, 2), -3);
    EXPECT_EQ(Int_Mod(-7, 3), -1);
    EXPECT_EQ(Int_Mod(7, -3), 1);
    EXPECT_EQ(Trunc_Int(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(Trunc_Int(1e300), std::int64_t{1} << 62);
    EXPECT_EQ(Trunc_Int32(-1e300), -2147483647 - 1);
}

TEST(NearestInt, HalvesGoUpward) {
    struct Case {
        double x;
        std::int64_t n;
    } cases[] = {{0.5, 1},
                 {-0.5, 0},
                 {-0.6, -1},
                 {2.5, 3},
                 {-2.5, -2},
                 {-2.51, -3},
                 {1e6 + 0.49, 1000000},
                 {1e300, std::int64_t{1} << 62}};
    for (const Case& c : cases) EXPECT_EQ(Nearest_Int(c.x), c.n) << c.x;
}

// Adds 2 count reproducible values (xorshift): signed values over the magnitudes 10^-magnitudes to
// 10^(k - magnitudes) for the k that state % (2 magnitudes) gives, and values with three decimals, often a
// half at two.
void Add_Spread_Values(std::vector<double>& values, std::uint64_t state, int count, int magnitudes) {
    for (int i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        double mantissa = static_cast<double>(state >> 11) / 9007199254740992.0;
        int exponent = static_cast<int>(state % static_cast<std::uint64_t>(2 * magnitudes)) - magnitudes;
        values.push_back((state & 1 ? -1 : 1) * mantissa * std::pow(10.0, exponent));
        values.push_back((state & 2 ? -1 : 1) * std::round(mantissa * 1e6) / 1e3);
    }
}

// The fast way of Fixed against the rounding of the shortest decimal text, on values that sit on or a few
// units in the last place beside a rounding half (where the two ways could part), on values whose binary
// value lies on the other side of the half than their shortest text (2.675 is 2.67499999...), and on
// values spread over every magnitude that the fast way takes.
TEST(Fixed, AgreesWithTheShortestTextRounding) {
    std::vector<double> values = {
        0.125, 2.675, 1.005,  9.995,  0.5,        1.5,   2.5,    -0.5,    1e15 + 0.5, 4503599627370495.5,
        0.0,   -0.0,  5e-324, 1e-300, 123456.785, 0.045, -0.045, 359.995, 1e9 + 0.25};
    for (double half : {0.5, 12.5, 0.05, 0.15, 0.25, 0.35, 1.125, 2.0625, 89.995, 179.9995, 1234567.5}) {
        double x = half;
        for (int i = 0; i < 4; ++i) x = std::nextafter(x, 0.0);
        for (int i = 0; i < 9; ++i, x = std::nextafter(x, 1e300)) {
            values.push_back(x);
            values.push_back(-x);
        }
    }
    Add_Spread_Values(values, 88172645463325252u, 20000, 20);
    for (double x : values) {
        for (int d = -1; d <= 12; ++d) {
            ASSERT_EQ(Fixed(x, 8, d), Fixed_By_Text(x, 8, d)) << x << " with " << d << " decimals";
        }
    }
}

// A number's field in every form: Fixed's text, a table column after a field (Append_Column on a string,
// Add_Column on a line: one blank before the text unless the text leaves one of its own), and Fixed's text
// again in the line (Add_Fixed). The cases: right-aligned fields and fields that widen when the value needs
// more room; where a quick way of forming a field goes wrong: halves of the shortest text (30.25 is stored
// below 30.25 and still rounds up), the neighbours of a half, carries that add a digit and widen the field,
// the negative zero, values of 9 and more digits (beyond the short field), fields of 16 and 17 characters,
// and NaN; and columns that would touch the field before them (Uranus's position angle -103.9 in a column of
// 6 after the b column "  28.4" gave "28.4-103.9", read as one field when the row is split at blanks).
TEST(Fixed, EveryFormRoundsAlignsAndWidens) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Field_Case cases[] = {
        // Right-aligned, widened.
        {3.14159, 7, 2, "   3.14"},
        {-12.345, 7, 2, " -12.35"},
        {1234.5, 4, 1, "1234.5"},
        {0.0, 5, 0, "    0"},
        {179.6, 5, 0, "  180"},
        {30.25, 6, 1, "  30.3"},
        {-30.25, 6, 1, " -30.3"},
        {9.96, 4, 1, "10.0"},
        {-0.001, 5, 2, "-0.00"},
        {2451545.0, 13, 4, " 2451545.0000"},
        {1e20, 3, 0, "100000000000000000000"},
        // Rounded from the shortest text.
        {0.05, 4, 1, " 0.1"},
        {0.15, 4, 1, " 0.2"},
        {2.675, 5, 2, " 2.68"},
        {1.005, 5, 2, " 1.01"},
        {std::nextafter(30.25, 0.0), 6, 1, "  30.2"},
        {std::nextafter(30.25, 100.0), 6, 1, "  30.3"},
        {9.995, 5, 2, "10.00"},
        {9.995, 4, 2, "10.00"},
        {99.95, 4, 1, "100.0"},
        {-99.95, 5, 1, "-100.0"},
        {0.9999, 5, 3, "1.000"},
        {-0.0, 6, 2, " -0.00"},
        {-0.0, 1, 0, "-0"},
        {123456789.5, 6, 1, "123456789.5"},
        {-99999999.5, 5, 0, "-100000000"},
        {99999999.5, 3, 0, "100000000"},
        {4503599627.37, 4, 2, "4503599627.37"},
        {1e15, 3, 2, "1000000000000000.00"},
        {12345678.25, 16, 3, "    12345678.250"},
        {1234567.8, 17, 3, "      1234567.800"},
        {nan, 3, 1, "NaN"},
        // Columns that fill their width or widen it.
        {-103.94, 6, 1, "-103.9"},
        {-99.94, 6, 1, " -99.9"},
        {-99.95, 6, 1, "-100.0"},
        {123.25, 5, 1, "123.3"},
        {12345.0, 3, 0, "12345"},
        {-7.0, 1, 0, "-7"},
    };
    Text_Line line;
    for (const Field_Case& c : cases) {
        EXPECT_EQ(Fixed(c.x, c.w, c.d), c.text) << c.x << " " << c.w << ":" << c.d;
        const std::string text = c.text;
        const std::string column = (text[0] != ' ' ? " " : "") + text;
        std::string after_field = "28.4";
        Append_Column(after_field, c.x, c.w, c.d);
        EXPECT_EQ(after_field, "28.4" + column) << c.x << " " << c.w << ":" << c.d;
        line.Clear();
        line.Add("ab");
        Add_Column(line, c.x, c.w, c.d);
        Add_Fixed(line, c.x, c.w, c.d);
        EXPECT_EQ(line.View(), "ab" + column + text) << c.x << " " << c.w << ":" << c.d;
    }
    EXPECT_EQ(Fixed(std::numeric_limits<double>::infinity(), 6, 2), "  +Inf");
}

// The short field of a line (formed apart and copied out in one piece) against the shortest-text rounding
// over widths about its limit and over lines that outgrow their room, so that both ways of a line are taken.
TEST(TextLine, ColumnsAgreeWithTheShortestTextRounding) {
    std::vector<double> values = {0.0,   -0.0,  0.5,    -0.5,    0.25,     0.125,
                                  2.675, 9.995, 99.995, 359.995, -179.9995};
    Add_Spread_Values(values, 2463534242u, 4000, 3);
    for (int w : {0, 4, 7, 16, 17}) {
        for (int d = 0; d <= 4; ++d) {
            Text_Line line;
            std::string expected;
            for (double x : values) {
                const std::string text = Fixed_By_Text(x, w, d);
                Add_Column(line, x, w, d);
                Add_Fixed(line, x, w, d);
                expected += (text[0] != ' ' ? " " : "") + text + text;
            }
            ASSERT_EQ(line.View(), expected) << "width " << w << ", " << d << " decimals";
        }
    }
}

TEST(NumberTexts, AppendToTheText) {
    std::string line = "RA";
    Append_Fixed(line, 161.5455, 4, 3);
    Append_Fixed(line, -0.25, 6, 1);
    Append_Fixed(line, std::numeric_limits<double>::quiet_NaN(), 4, 1);
    Append_Int(line, 4, -7);
    Append_Int(line, 1, 2026);
    EXPECT_EQ(line, "RA161.546  -0.3 NaN  -72026");
    // Fields wider than the room kept for blanks in front of the digits.
    EXPECT_EQ(Fixed(1.5, 70, 1), std::string(67, ' ') + "1.5");
    EXPECT_EQ(Int_Text(60, -3), std::string(58, ' ') + "-3");
}

TEST(IntText, PadsWithBlanks) {
    EXPECT_EQ(Int_Text(3, 5), "  5");
    EXPECT_EQ(Int_Text(3, -90), "-90");
    EXPECT_EQ(Int_Text(2, 2026), "2026");
    // The short way of the two-digit fields and the numbers beside it.
    struct Case {
        int w;
        std::int64_t n;
        const char* text;
    } cases[] = {{2, 0, " 0"},  {2, 9, " 9"}, {2, 10, "10"}, {2, 99, "99"}, {2, 100, "100"},
                 {2, -5, "-5"}, {1, 7, "7"},  {1, 42, "42"}, {0, 3, "3"},   {0, 0, "0"}};
    for (const Case& c : cases) EXPECT_EQ(Int_Text(c.w, c.n), c.text) << c.w << " " << c.n;
}

// A line formed in place holds the same texts as the string forms, field after field, including the slow
// way (values beyond 2^52, halves, decimals beyond 9), the texts that are not numbers, fields wider than the
// room kept ahead, and lines longer than the room that the line had grown to.
TEST(TextLine, HoldsTheTextsOfTheStringForms) {
    struct Case {
        double x;
        int w, d;
    } cases[] = {{3.14159, 7, 2},
                 {-12.345, 7, 2},
                 {-0.0, 5, 2},
                 {1e20, 3, 0},
                 {2.675, 6, 2},
                 {0.125, 6, 2},
                 {1.5, 70, 1},
                 {12345.678, 4, 11},
                 {-1e300, 7, 2},
                 {5e-324, 8, 3},
                 {9.96, 4, 1},
                 {-103.94, 6, 1},
                 {0.0, 0, 0},
                 {4503599627370495.5, 2, 0},
                 {std::numeric_limits<double>::quiet_NaN(), 4, 1},
                 {-std::numeric_limits<double>::infinity(), 6, 2}};
    Text_Line line;
    for (int round = 0; round < 2; ++round) {  // the second line reuses the room of the first
        line.Clear();
        std::string expected;
        for (const Case& c : cases) {
            Add_Fixed(line, c.x, c.w, c.d);
            Append_Fixed(expected, c.x, c.w, c.d);
            Add_Column(line, c.x, c.w, c.d);
            Append_Column(expected, c.x, c.w, c.d);
            Add_Sexa(line, c.x / 7);
            expected += Sexa_Text(c.x / 7);
            Add_Deg_Min(line, c.x);
            expected += Deg_Min_Text(c.x);
            Add_Hour_Min(line, c.x);
            expected += Hour_Min_Text(c.x);
            Add_Int(line, c.w, Trunc_Int(c.x));
            Append_Int(expected, c.w, Trunc_Int(c.x));
            line.Add('|');
            line.Add(" ab ");
            line.Add_Blanks(3);
            expected += "| ab    ";
        }
        ASSERT_EQ(line.View(), expected) << "round " << round;
        EXPECT_EQ(line.Size(), expected.size());
    }
}

TEST(SciField, HasTheTwentyThreeCharacterLayout) {
    EXPECT_EQ(Sci_Field(3e9), " 3.00000000000000E+0009");
    EXPECT_EQ(Sci_Field(-2.54e-6), "-2.54000000000000E-0006");
    EXPECT_EQ(Sci_Field(0.0), " 0.00000000000000E+0000");
    EXPECT_EQ(Sci_Field(1e300).size(), 23u);
}

TEST(SexaText, CarriesSecondsAndMinutes) {
    const Text_Case cases[] = {
        {13.5, "13:30: 0"},     {9.999999, "10: 0: 0"},      {0.0, " 0: 0: 0"},
        {23.99999, "24: 0: 0"}, {12.0, "12: 0: 0"},          {0.9999999, " 1: 0: 0"},
        {-1.5, "-1:-30: 0"},    {18.697374558, "18:41:51"},  {99.99999, "100: 0: 0"},
        {-12.25, "-12:-15: 0"}, {1e10, "10000000000: 0: 0"}, {std::nan(""), " 0: 0: 0"}};
    for (const Text_Case& c : cases) EXPECT_EQ(Sexa_Text(c.x), c.text) << c.x;
    // Saturated fields: the widest text that any value gives.
    EXPECT_EQ(Sexa_Text(-1e300), "-4611686018427387904:-4611686018427387904:-4611686018427387904");
}

TEST(SexaSplit, GivesHundredthsAndTheRoundedText) {
    struct Case {
        double x;
        int h, m, s, hs;
        const char* text;
    } cases[] = {{13.5, 13, 30, 0, 0, "13:30: 0"},
                 {10.000139, 10, 0, 0, 50, "10: 0: 1"},
                 {0.999999, 1, 0, 0, 0, " 1: 0: 0"}};
    for (const Case& c : cases) {
        int h, m, s, hs;
        EXPECT_EQ(Sexa_Split(c.x, h, m, s, hs), c.text) << c.x;
        EXPECT_EQ(h, c.h) << c.x;
        EXPECT_EQ(m, c.m) << c.x;
        EXPECT_EQ(s, c.s) << c.x;
        EXPECT_EQ(hs, c.hs) << c.x;
    }
}

TEST(HourMinText, FifteenDegreesPerHour) {
    const Text_Case cases[] = {{123.5, " 8:14"}, {-7.5, "-0:30"}, {359.99, "24: 0"},
                               {0.0, " 0: 0"},   {90.0, " 6: 0"}, {-359.99, "-24: 0"}};
    for (const Text_Case& c : cases) EXPECT_EQ(Hour_Min_Text(c.x), c.text) << c.x;
}

TEST(DegMinText, SignedDegreesAndMinutes) {
    const Text_Case cases[] = {{49.2, " 49:12"},
                               {-12.5, "-12:30"},
                               {-0.5, " -0:30"},
                               {10.9999, " 11: 0"},
                               {0.0, "  0: 0"},
                               {-0.01, " -0: 1"},
                               {-0.9999, " -1: 0"},
                               // Beside the short text: a carry to three digits and a sign, four digits.
                               {-99.99, "-99:59"},
                               {-99.999, "-100: 0"},
                               {999.5, "999:30"},
                               {999.9999, "1000: 0"},
                               {-100.5, "-100:30"},
                               {1e10, "10000000000: 0"}};
    for (const Text_Case& c : cases) EXPECT_EQ(Deg_Min_Text(c.x), c.text) << c.x;
}
