#pragma once
// The program's spine: start-up, the options, the moment, the header, the table for every moment, the legend.
#include <string>
#include <vector>

// Runs the program with these arguments (without the program name); returns only at the normal end.
// Every other end throws Program_End (base/program_end.h).
void Main_Program(const std::vector<std::string>& args);

// Puts every state of the program back to its start-up values.
void Reset_Program_State();

// Resets the state, runs the program and returns its exit code (the output is flushed).
int Run_Zorev(const std::vector<std::string>& args);
