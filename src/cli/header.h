#pragma once
// The run header, the per-moment date line and the legend.
#include <string>

namespace zorev::cli {
struct Request;

// The header sets the moment's weekday (and its civil fields) from its jd_ut.
void Write_Header(Request& rq);
void Write_Step_Line(const Request& rq);
void Write_Legend(const Request& rq);

// The local time of day for the header lines: Sexa_Text of it, with " 0: 0: 0" where that would read
// "24: 0: 0" (the date beside it is already the next day's).
std::string Local_Time_Text(double hours);
}  // namespace zorev::cli
