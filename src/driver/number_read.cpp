// Placeholder until the number readers land.
#include "driver/number_read.h"
void Param_Error(const std::string&) {}
