#pragma once
// Shared by the driver's unit tests: a fixed clock, the output captured in a string, and the end of the
// program caught with its exit code.
#include <functional>
#include <string>
#include <vector>

#include "base/output.h"
#include "base/program_end.h"
#include "driver/main_program.h"
#include "driver/options.h"
#include "timecal/clock.h"
#include "timecal/time_scales.h"

namespace driver_test {

// Sunday 24 November 2019, 10:00:00.00 local time (the season rule gives 1 h).
inline Clock_Reading November_Morning() { return {2019, 11, 24, 10, 0, 0, 0}; }

struct Captured {
    std::string output;
    bool ended = false;  // the program ended (End_Program) inside the call
    int code = -1;       // its exit code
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
    try {
        f();
        Out_Flush();
    } catch (const Program_End& end) {
        result.ended = true;
        result.code = end.code;
    }
    Set_Output_Sink(nullptr);
    Set_Input_Source(nullptr);
    return result;
}

// The state of a fresh start with the fixed clock, before any option is read.
inline void Fresh_Start() {
    Reset_Program_State();
    Set_Clock_Source(November_Morning);
    Time_Init();
    Set_Clock_Source(nullptr);
}

// A fresh start, then the options, in order.
inline Captured Read_Options(const std::vector<std::string>& args) {
    Fresh_Start();
    return Capture([&] {
        for (const std::string& a : args) Option_Step(a);
    });
}

}  // namespace driver_test
