#pragma once
// Shared by the unit tests: a fixed clock, the output captured in a string, the end of the program caught
// with its exit code, and whole in-process runs.
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "cli/clock.h"
#include "cli/main_program.h"
#include "cli/moment.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/program_end.h"
#include "cli/request.h"
#include "cli/warning.h"
#include "timecal/time_scales.h"
#include "zorev/zorev.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace test_support {

// Sunday 24 November 2019, 9:00:00.00 UTC: 10:00 in the used time (the season rule gives 1 h).
inline Clock_Reading November_Morning() { return {2019, 11, 24, 9, 0, 0, 0}; }

struct Captured {
    std::string output;
    std::string warnings;  // what went to standard error
    bool ended = false;    // the program ended (End_Program) inside the call
    int code = -1;         // its exit code
};

// Runs f with the output captured and standard input at its end; the text written before an end of the
// program is kept.
inline Captured Capture(const std::function<void()>& f, const std::string& input_line = {},
                        bool input = false) {
    Captured result;
    Reset_Output();
    Set_Output_Sink([&](std::string_view text) {
        result.output.append(text);
        return true;
    });
    Set_Input_Source([&](std::string& line) {
        line = input_line;
        return input;
    });
    Set_Warning_Sink([&](std::string_view text) { result.warnings.append(text); });
    try {
        f();
        Out_Flush();
    } catch (const Program_End& end) {
        result.ended = true;
        result.code = end.code;
    }
    Set_Output_Sink(nullptr);
    Set_Input_Source(nullptr);
    Set_Warning_Sink(nullptr);
    return result;
}

// The whole program with these arguments and this clock, standard input at its end; code is its exit code.
// With ended_with given, the request as the run left it.
inline Captured Run_Program(const std::vector<std::string>& args, Clock_Source clock,
                            Request* ended_with = nullptr) {
    // The machine's zone is UTC in every test, as the end-to-end cases run (its warning aside).
    setenv("TZ", "UTC", 1);
    tzset();
    Set_Clock_Source(clock);
    int code = -1;
    Captured result = Capture([&] { code = Run_Zorev(args, ended_with); });
    result.ended = true;
    result.code = code;
    Set_Clock_Source(nullptr);
    return result;
}

// The JSON Lines of a library result, one record a line, as the program writes them.
inline std::string Json_Lines(const zorev::Result& r) {
    std::string out;
    for (const zorev::Record& rec : r.records) {
        zorev::Append_Json(out, rec);
        out += '\n';
    }
    return out;
}

// The text cut into lines at CR LF; a last line without its line end is kept.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The request of a fresh start with the fixed clock, before any option is read.
inline Request Fresh_Request() {
    Reset_Program_State();
    Set_Clock_Source(November_Morning);
    Request rq;
    Time_Init(rq);
    Set_Clock_Source(nullptr);
    return rq;
}

// What reading the options wrote, and the request they left.
struct Read_Run : Captured {
    Request rq;
};

// A fresh start, then the options, in order.
inline Read_Run Read_Options(const std::vector<std::string>& args) {
    Read_Run run;
    run.rq = Fresh_Request();
    static_cast<Captured&>(run) = Capture([&] {
        for (const std::string& a : args) Option_Step(run.rq, a);
    });
    return run;
}

}  // namespace test_support
