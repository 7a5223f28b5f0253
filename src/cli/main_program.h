#pragma once
// The program's spine: start-up, the options, the moment, the header, the table for every moment, the legend.
#include <string>
#include <vector>

// Runs the program with these arguments (without the program name); returns only at the normal end.
// Every other end throws Program_End (base/program_end.h).
void Main_Program(const std::vector<std::string>& args);

// The settings that the frame decides after the options: the Moon is topocentric in K4 and K5, zodiac
// signs are kept only in K2.
void Settle_Frame_Settings();

// Puts every state of the program back to its start-up values.
void Reset_Program_State();

// Resets the state, runs the program and returns its exit code (the output is flushed).
int Run_Zorev(const std::vector<std::string>& args);

// The checks and warnings of the moment that the runs share: a carried date (the date used), a run beyond
// the computable years (refused, naming D or N and S), a run beyond the years of the stated accuracy.
void Warn_Carried_Date();
// The first moment from the options and the present (in the zone of UTZ, or at the offset of UT), the
// warning of a carried date, and its UT.
void Settle_First_Moment();
void Check_Computable_Run();
void Warn_Outside_Accuracy();
