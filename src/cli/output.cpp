#include "cli/output.h"

#include <unistd.h>

#include <cerrno>

#include <cstdio>

#include "cli/program_end.h"
#include "cli/warning.h"

namespace zorev::cli {
namespace {

constexpr std::size_t flush_threshold = 1 << 16;

std::string out_buffer;
std::string_view line_end = "\r\n";  // its length known: no strlen per line
Output_Form output_form = Output_Form::Table;
bool message_written = false;  // a message of the run: the usage text's note in the record forms is left out
Output_Sink out_sink;
Input_Source in_source;
bool in_interactive = true;
constexpr std::size_t max_input_line = 255;

// The text written to file descriptor 1 by write(2) itself: the program keeps its own buffer, so stdio's
// would only add a copy, its buffer's page and the calls that set it up. A short write goes on with the rest;
// an interrupted one is repeated.
bool Write_Stdout(std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = write(STDOUT_FILENO, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

[[noreturn]] void Io_Failure(const char* what) {
    out_buffer.clear();
    Warn(what);
    throw Program_End{write_error_exit_code};
}

// The buffer keeps room for the text up to a flush from the start, so that it never grows by copies.
void Reserve_Buffer() {
    if (out_buffer.capacity() < 2 * flush_threshold) out_buffer.reserve(2 * flush_threshold);
}

class Output_Writer_Sink final : public Text_Sink {
  public:
    void Text(std::string_view text) override { Out_Text(text); }
    void Line(std::string_view text) override { Out_Line(text); }
    std::string_view Line_End() const override { return line_end; }
};

Output_Writer_Sink output_writer_sink;

}  // namespace

void Out_Text(std::string_view text) {
    Reserve_Buffer();
    out_buffer.append(text);
    if (out_buffer.size() >= flush_threshold) Out_Flush();
}

void Out_Line(std::string_view text) {
    Reserve_Buffer();
    out_buffer.append(text);
    out_buffer.append(line_end);
    if (out_buffer.size() >= flush_threshold) Out_Flush();
}

void Out_Flush() {
    bool written = out_sink ? out_sink(out_buffer) : Write_Stdout(out_buffer);
    out_buffer.clear();
    if (!written) Io_Failure("cannot write the output");
}

Text_Sink& Output_Text() { return output_writer_sink; }

void Set_Output_Sink(Output_Sink sink) { out_sink = std::move(sink); }

void Reset_Output() {
    out_buffer.clear();
    line_end = "\r\n";
    output_form = Output_Form::Table;
    message_written = false;
}

void Set_Output_Form(Output_Form form) {
    output_form = form;
    if (form == Output_Form::Json) Set_Line_End(Line_End::Lf);
}

Output_Form Current_Output_Form() { return output_form; }

void Set_Line_End(Line_End end) { line_end = end == Line_End::Lf ? "\n" : "\r\n"; }

std::string_view Out_Line_End() { return line_end; }

// A message may echo what the user typed, directly or in a file's name: its control characters are shown
// as "?" (Warn does the same).
void Out_Message(std::string_view text) {
    message_written = true;
    if (output_form == Output_Form::Table) {
        Out_Line(Printable_Text(text));
    } else {
        Warn(std::string(text));
    }
}

bool Message_Written() { return message_written; }

int Error_Exit_Code(int table_code) {
    return output_form == Output_Form::Table ? table_code : machine_error_exit_code;
}

void Set_Input_Source(Input_Source source, bool interactive) {
    in_source = std::move(source);
    in_interactive = interactive;
}

bool Input_Is_Interactive() {
    if (in_source) return in_interactive;
    return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

bool Read_Input_Line(std::string& line) {
    if (in_source) return in_source(line);
    line.clear();
    int c = 0;
    while (line.size() < max_input_line && (c = std::fgetc(stdin)) != EOF && c != '\n')
        line.push_back(static_cast<char>(c));
    if (c == EOF && std::ferror(stdin)) Io_Failure("cannot read the input");
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return !(c == EOF && line.empty());
}
}  // namespace zorev::cli
