// Placeholder until the header and legend land.
#include "driver/header.h"
Header_State header_state;
void Reset_Header_State() { header_state = Header_State(); }
void Write_Header() {}
void Write_Step_Line() {}
void Write_Legend() {}
std::string Local_Time_Text(double) { return {}; }
