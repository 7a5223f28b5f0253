#pragma once
// Checks of the options taken together, after every argument has been read, and the body names of option C.
#include <string>

namespace zorev::cli {
struct Settings;

// The run of the RA/Dec line (option C) is of its first moment only, so its N and S are set aside; in any
// other run a zero step with further moments, and the bodies of the C list that have no row in the frame,
// are warned about. Needs the final frame (after ZM and I have chosen K4).
void Check_Option_Combinations(Settings& settings);
// The message of an N outside 0..32767, and the refusal of a negative N (its message, the usage text) in a
// run of more than the one moment of the RA/Dec line.
constexpr const char* steps_range_message = "The /N parameter is outside [0..32767]";
void Refuse_Negative_Steps(const Settings& settings);

// The body number (0..10) of an English body name, upper-cased ("MARS"); -1 when the text names none.
int Body_Number_Of_Name(const std::string& name);
}  // namespace zorev::cli
