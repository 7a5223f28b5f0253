#pragma once
// Option Y (the almanac) and its kinds YP (the Moon's phases), YS (the seasons), YM (the Moon's perigee,
// apogee and nodes) and YC (the planets' phenomena, of the bodies of C), and the run of the almanac that
// replaces the table's.
#include <string>
#include <vector>

namespace zorev::cli {
struct Request;

// Reads one Y option (upper-cased, without its prefix); false, with its message written, when a letter
// after Y is none of the kinds.
bool Almanac_Option(const std::string& arg);

// Whether a Y option stands among the arguments.
bool Almanac_Wanted(const std::vector<std::string>& args);

// The run of the almanac, once the options are read: the checks of the options taken together, the span
// of D and N in the used time (no N: one year), the header, a line (or a record) per event, the legend.
void Almanac_Program(Request& rq, const std::vector<std::string>& args);
}  // namespace zorev::cli
