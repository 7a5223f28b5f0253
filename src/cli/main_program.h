#pragma once
// The program's spine: the request read from the command line, its checks, the computation of every moment
// and the output (the table with its header and legend, or the records), or the run of the events.
#include <string>
#include <vector>

#include "zorev/zorev.h"

namespace zorev::internal {
struct Row_Options;
}  // namespace zorev::internal

namespace zorev::cli {
using zorev::internal::Row_Options;
struct Request;
struct Settings;

// Runs the program with these arguments (without the program name) on the request rq, which it reads from
// them and carries through the run; returns only at the normal end. Every other end throws Program_End
// (cli/program_end.h).
void Main_Program(const std::vector<std::string>& args, Request& rq);

// Reads the command line into rq: the start-up (the clock, the default place), the output form, the long
// options of the precise mode, then every other argument in order. options receives the arguments without
// the long options of the precise mode.
void Read_Request(const std::vector<std::string>& args, Request& rq, std::vector<std::string>& options);

// The settings that the frame decides after the options: the Moon is topocentric in K4 and K5, zodiac
// signs are kept only in K2.
void Settle_Frame_Settings(Settings& settings);

// The observer of the request (its one conversion to it): the place and air of the settings, the height of
// the precise mode's option.
zorev::Observer Observer_Of(const Request& rq);

// The options of the request's rows (context/context.h), through the library's options: the frame, the
// bodies, the Moon's rule as the settings hold it, the Moon's age, the illuminance and its surface, the
// extinction; the discs only for the CSV and JSON forms.
Row_Options Row_Options_Of(const Request& rq);

// Puts the program's hooks (the output writer) back to their start-up state, for a fresh in-process run.
void Reset_Program_State();

// Resets the state, runs the program and returns its exit code (the output is flushed). With ended_with
// given, the request as the run left it (its settings after the run's own derivations, at whatever end),
// for the checks of a run's output.
int Run_Zorev(const std::vector<std::string>& args, Request* ended_with = nullptr);

// The checks and warnings of the moment that the runs share: a carried date (the date used), a run beyond
// the computable years (refused, naming D or N and S), a run beyond the years of the stated accuracy.
void Warn_Carried_Date(const Request& rq);
// The first moment from the options and the present (in the zone of UTZ, or at the offset of UT), the
// warning of a carried date, and its UT.
void Settle_First_Moment(Request& rq);
void Check_Computable_Run(const Request& rq);
void Warn_Outside_Accuracy(const Request& rq);
// The precise mode's warning of a run that reaches past the leap-second table.
void Warn_Past_Leap_Seconds(const Request& rq);
}  // namespace zorev::cli
