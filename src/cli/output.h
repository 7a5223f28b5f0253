#pragma once
// The program's one output writer: text is appended to a buffer, lines end with CR LF (LF for JSON Lines),
// the buffer is written when it grows large and at the end, and every write is checked. A failed write ends
// the program with write_error_exit_code. The messages for the user (standard output in the table form,
// standard error in the CSV and JSON forms) and the console input (one line, for the usage pager) live here
// too.
#include <functional>
#include <string>
#include <string_view>

#include "writers/text_sink.h"

namespace zorev::cli {
using namespace zorev::internal;
constexpr int write_error_exit_code = 74;  // the usual exit code of an input/output error

// The form of the output: the fixed-width table, CSV or JSON Lines (option OT, OC, OJ). The main program
// sets it once, from the whole command line, before anything is written; messages and exit codes follow it.
enum class Output_Form { Table, Csv, Json };
void Set_Output_Form(Output_Form form);  // JSON Lines also sets LF line ends
Output_Form Current_Output_Form();

void Out_Text(std::string_view text);       // appends text as it stands
void Out_Line(std::string_view text = {});  // appends text and the line end (CR LF unless set otherwise)

enum class Line_End { Cr_Lf, Lf };
void Set_Line_End(Line_End end);  // for the lines that follow; Reset_Output restores CR LF
// The line end that Out_Line adds, for a writer that forms several lines and hands them to Out_Text at once.
std::string_view Out_Line_End();
void Out_Flush();  // writes the buffer out; ends the program when that fails
// The output writer as the sink of the writers (writers/text_sink.h): Out_Text, Out_Line and Out_Line_End.
Text_Sink& Output_Text();

// Where the text goes: by default standard output. A sink returns false when it could not write.
using Output_Sink = std::function<bool(std::string_view)>;
void Set_Output_Sink(Output_Sink sink);  // an empty sink restores standard output
void Reset_Output();  // drops unwritten text, the table form and CR LF again (for a fresh in-process run)

// A message for the user: in the table form a line of the output (text and line end); in the CSV and JSON
// forms a line "zorev: " + text on standard error (through Warn), so that standard output holds only records.
void Out_Message(std::string_view text);
// Whether the run has written a message (Out_Message) so far.
bool Message_Written();
// The exit code of an error end: table_code in the table form, machine_error_exit_code in the CSV and JSON
// forms.
constexpr int machine_error_exit_code = 2;
int Error_Exit_Code(int table_code);

// Reads one line of standard input: at most 255 characters, up to the line end, which is dropped.
// Returns false at the end of the input. A read error ends the program like a write error.
bool Read_Input_Line(std::string& line);
// True when someone can see a prompt and answer it: standard input and standard output are both terminals.
bool Input_Is_Interactive();
using Input_Source = std::function<bool(std::string&)>;
// A replacement of standard input, and whether it counts as a terminal; an empty source restores both.
void Set_Input_Source(Input_Source source, bool interactive = true);
}  // namespace zorev::cli
