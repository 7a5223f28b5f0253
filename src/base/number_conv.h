#pragma once
// The number conversion of the option texts: an optional sign, digits, an optional point and fraction (at
// least one digit before or after the point), an optional exponent ("E" or "e", optional sign, digits).
// Nothing else: no blanks, no "inf", "nan" or hexadecimal forms. The result is the 1-based position of the
// first character that cannot be used, 0 when the whole text is a number. A text that ends too early
// reports the position just past its end ("1E" gives 3, "" gives 1). A real too large for a double is not a
// number (reported at the position of its first character).
#include <string>
#include <string_view>

namespace zorev::internal {
int Convert_Real(std::string_view text, double& value);

// A whole number (optional sign and digits only) that fits 16 bits signed; a value that leaves the range is
// reported at the position of the digit that takes it out. On an error value holds the number read before
// the bad position (0 when there is none).
int Convert_Int16(std::string_view text, int& value);

// A text of whole-number fields, as dates, times and sexagesimal values are written: digits, one
// separator (a character of `separators`) between two fields, at most max_fields fields, nothing else. A
// sign ("+" or "-") may stand first, and just before the field numbered signed_field (0-based; -1 for
// none), as before the year of a day-first date. Returns false for any other text and for a field beyond
// 16 bits.
struct Number_Fields {
    int count = 0;
    int value[4] = {0, 0, 0, 0};
    bool negative[4] = {false, false, false, false};
    std::size_t digits[4] = {0, 0, 0, 0};  // the number of digits written
};
bool Split_Fields(std::string_view text, std::string_view separators, int max_fields, int signed_field,
                  Number_Fields& fields);

// The text after its first n characters (empty when there are no more).
std::string Text_After(std::string_view text, std::size_t n);
}  // namespace zorev::internal
