#pragma once
// The command-line options: one argument at a time, left to right.
#include <string>
#include <vector>

#include "cli/output.h"

namespace zorev::cli {
struct Request;

// Reads one argument into the request. A rejected option writes its message (if any) and the usage text,
// which ends the program.
void Option_Step(Request& rq, const std::string& argument);

// The option text as the handlers read it: at most 255 characters, upper-cased, one leading "/" or "-"
// removed.
std::string Normalised_Option(const std::string& argument);

// The output form (option OT, OC or OJ) from the whole command line, before any option is read: the last
// valid O counts. An O with any other text is rejected later, in its place among the options.
Output_Form Scan_Output_Form(const std::vector<std::string>& args);
}  // namespace zorev::cli
