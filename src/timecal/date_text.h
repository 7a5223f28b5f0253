#pragma once
// Date and time texts: the clock as text, day-first dates and hh.mm.ss times split into numbers, the short
// date and time texts, trimming and upper-casing. Numbers are blank-padded: year 4, other fields 2.
#include <string>

#include "timecal/clock_reading.h"

namespace zorev::internal {
constexpr int no_year = -32000;  // Parse_Date: the text gave no year

// The date and the time of day of a clock reading, copied into the fields and written as text.
std::string Date_Now_Text(const Clock_Reading& now, int& year, int& month, int& day);  // "2024- 5- 3"
std::string Time_Now_Text(const Clock_Reading& now, int& hour, int& min, int& sec,
                          int& hund);  // " 9: 5: 0. 7"

// The text without its leading and trailing blanks.
std::string Trimmed_Text(const std::string& text);
// The text with a..z upper-cased; nothing else changes.
std::string Upper_Text(const std::string& text);

// Splits a date: day first ("12.5.2024", "12/5/24", "5.11", "5"), or year first when the first of three
// fields has four or more digits ("2024-05-12"). Fields are separated by ".", "/" or "-"; a sign may stand
// before the first field and before a day-first year. Two-digit years are 19xx; no year gives no_year and
// no month 0; one "." may end the text. Returns false for any other text or a field beyond 16 bits.
bool Parse_Date(const std::string& text, int& year, int& month, int& day);
std::string Date_Text(int year, int month, int day);  // " 3. 5.2024"

// Splits "hh[.mm[.ss[.hh]]]" (separators "." or ":"); false for any other text or a field out of range.
bool Parse_Time(const std::string& text, int& hour, int& min, int& sec, int& hund);
std::string Time_Text(int hour, int min, int sec);  // "12:30: 0"
}  // namespace zorev::internal
