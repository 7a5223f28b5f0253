#pragma once
// The run header, the per-moment date line and the legend.
#include <string>

struct Header_State {
    std::string text_buffer;  // the weekday name of the moment
    bool listed_one = false;  // a body has been written in the MJD-mode list
};
extern Header_State header_state;

void Write_Header();
void Write_Step_Line();
void Write_Legend();

// The local time of day for the header lines: Sexa_Text of it, with " 0: 0: 0" where that would read
// "24: 0: 0" (the date beside it is already the next day's).
std::string Local_Time_Text(double hours);

void Reset_Header_State();
