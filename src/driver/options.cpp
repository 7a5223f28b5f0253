// Placeholder until the options land: every argument is ignored.
#include "driver/options.h"
void Option_Step(const std::string&) {}
