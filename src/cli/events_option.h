#pragma once
// Option E (rising, transit, setting) and its forms ET (twilight), EH# (height of the local horizon) and ER
// (refraction at the horizon from the air), and the run of the events that replaces the table's.
#include <string>
#include <vector>

namespace zorev::cli {
struct Request;

// Reads one E option (upper-cased, without its prefix); false, with its message written, when it is not
// E, ET, ER or EH# with a height within +-10 degrees.
bool Events_Option(const std::string& arg);

// Whether an E option stands among the arguments.
bool Events_Wanted(const std::vector<std::string>& args);

// The run of the events, once the options are read: the checks of the options taken together, the days of
// D and N in the used time, their blocks (or records, or the line of option C), the legend. Ends the program
// with exit code 1 after the line of option C.
void Events_Program(Request& rq, const std::vector<std::string>& args);
}  // namespace zorev::cli
