#pragma once
// The command-line options: one argument at a time, left to right.
#include <string>

// Reads one argument into the settings. A rejected option writes its message (if any) and the usage text,
// which ends the program.
void Option_Step(const std::string& argument);
