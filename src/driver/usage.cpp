// Placeholder until the usage text lands.
#include "driver/usage.h"
#include "base/program_end.h"
void Usage() { End_Program(0); }
void Page_Prompt() {}
