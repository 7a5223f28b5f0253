#pragma once
// The program's one output writer: text is appended to a buffer, lines end with CR LF, the buffer is written
// when it grows large and at the end, and every write is checked. A failed write ends the program with
// write_error_exit_code. The console input (one line, for the usage pager) lives here too.
#include <functional>
#include <string>
#include <string_view>

constexpr int write_error_exit_code = 74;  // the usual exit code of an input/output error

void Out_Text(std::string_view text);       // appends text as it stands
void Out_Line(std::string_view text = {});  // appends text and CR LF
void Out_Flush();                           // writes the buffer out; ends the program when that fails

// Where the text goes: by default standard output. A sink returns false when it could not write.
using Output_Sink = std::function<bool(std::string_view)>;
void Set_Output_Sink(Output_Sink sink);  // an empty sink restores standard output
void Reset_Output();                     // drops unwritten text (for a fresh in-process run)

// Reads one line of standard input: at most 255 characters, up to the line end, which is dropped.
// Returns false at the end of the input. A read error ends the program like a write error.
bool Read_Input_Line(std::string& line);
// True when someone can see a prompt and answer it: standard input and standard output are both terminals.
bool Input_Is_Interactive();
using Input_Source = std::function<bool(std::string&)>;
// A replacement of standard input, and whether it counts as a terminal; an empty source restores both.
void Set_Input_Source(Input_Source source, bool interactive = true);
