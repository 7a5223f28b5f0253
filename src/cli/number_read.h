#pragma once
// Reading numbers from option texts, with the program's messages. Whole numbers are 16-bit signed.
#include <string>

namespace zorev::cli {
void Param_Error(const std::string& text);  // writes text and a line end

// The two-line message of a number that cannot be read in the option text `text`, bad at `position` within
// the number part that starts at position k (1-based): as Number_Value writes it for k = 2, as
// Number_Value_At for any other k. Then the end of the program with exit code 0.
[[noreturn]] void Number_Error(const std::string& text, int k, int position);

double Number_Value_Silent(const std::string& text);     // whole text; 0 when it is not a number
double Number_Value(const std::string& text);            // after the first character; else message, end
double Number_Value_At(const std::string& text, int k);  // from position k (1-based); else message, end
int Number_Value_Int(const std::string& text, int k);    // from position k, 16-bit; else message, end

std::string Trim_Left(const std::string& text);
int Item_Count(char sep, const std::string& text);
std::string Item_Text(const std::string& text, char sep, int k);  // k-th item (1-based) or empty

// Degrees or hours (mode 'D' or 'H'): a plain real, or sign and up to four fields d[.m[.s[.h]]].
bool Sexa_Value(const std::string& text, double& value, char mode);
bool Sexa_Parse(const std::string& text, int& d, int& m, int& s, int& h, double& value, char mode);
bool Sexa_Compose(int sign, int d, int m, int s, int h, double& value, char mode);
}  // namespace zorev::cli
