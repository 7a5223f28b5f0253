#pragma once
// The numbers of the CSV and JSON Lines records, written straight into a line's characters.
//
// Put_Record_Number writes a finite double x with 15 significant digits, trailing zeros dropped:
// - |x| in [2^-960, 2^49) (about 1.0e-289 to 5.6e14; every value of the rows): x rounded to 15 significant
//   digits (a value within a quarter unit of a half-way point may round either way). The decimal text differs
//   from x by at most 0.73 units of its 15th digit, a relative error below 1e-14 (see record_number.cpp), so
//   a value just below the end of its range may read as the end itself (359.99999999999994 as 360). A value
//   that reads back as a decimal of 15 or fewer significant digits (0.1, 12.5, 161.5, any integer below 2^49)
//   is written as that decimal, the same text as the shortest one of Put_Shortest_Number: 15 digits are the
//   most that always read back as the decimal they were read from.
// - 0 and -0: "0" and "-0". Any other magnitude: the shortest text (Put_Shortest_Number), every bit kept.
// The layout is the one of the shortest text: "-" for a negative x, then the fixed form (161.545906853438,
// 0.0023627363602314, 1000) or the scientific one (1e-07, 9.78427691629906e-08, 1e+05, exponent signed and of
// at least two digits), whichever is shorter, the fixed one when both are as long. Both are valid JSON
// numbers. Nothing depends on the locale.
#include <cstddef>

namespace zorev::internal {
// The room both writers need at out: they may write scratch characters up to out + record_number_room,
// beyond the end of the text they return.
constexpr std::size_t record_number_room = 48;

// Writes finite x at out as described above; returns the end of the text.
char* Put_Record_Number(char* out, double x);

// Writes the shortest text that reads back as finite x (the dates of the records); returns its end.
char* Put_Shortest_Number(char* out, double x);
}  // namespace zorev::internal
