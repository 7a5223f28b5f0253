// Placeholder until the table lands.
#include "report/rows.h"
// Keeps one row state at namespace scope; a reset overwrites it with a value-initialized Row_State
// instead of clearing fields singly.
Row_State row_state;
void Reset_Row_State() { row_state = Row_State(); }
void Column_Headers() {}
void Planet_Rows() {}
void Planet_Row(int) {}
void Horizon_Frame() {}
void Moon_Position() {}
void Moon_Rows() {}
void Brightness_Column() {}
std::string Sci_Text(int, double) { return {}; }
