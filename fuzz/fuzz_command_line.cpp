// libFuzzer target: the whole program run in-process, every run's output checked (run_checks.h).
//
// The input chooses everything the program reads:
//   bytes 0-7  the clock: year (16 bits, little-endian, signed, 2000 + value % 300), month, day, hour,
//              minute, second, hundredths, each reduced to its range (a valid date, as a clock gives it);
//   byte 8     the terminal state: bit 0 standard input is a terminal, bit 1 standard output is one;
//   then       the arguments, separated by line feeds, up to the first NUL byte;
//   after it   what standard input holds.
// Missing header bytes read as 0. The output is kept up to a cap of 64 KiB; a run that reaches it ends
// with the write-error code and is not judged on its last line. A run in the JSON Lines form with N > 0 is
// run once more from its last moment (Direct_Run_Arguments), one moment that must give the same records.
// A fault aborts the run with a message.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/clock.h"
#include "cli/main_program.h"
#include "cli/output.h"
#include "cli/request.h"
#include "cli/warning.h"
#include "run_checks.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace {

constexpr std::size_t output_cap = std::size_t{64} << 10;
constexpr std::size_t header_size = 9;
constexpr std::size_t max_input_line = 255;  // as the program's own line reader reads

struct Fuzz_Input {
    Clock_Reading clock{};
    bool stdin_terminal = false, stdout_terminal = false;
    std::vector<std::string> args;
    std::string stdin_text;
};

bool Leap_Year(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int Days_In_Month(int y, int m) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Leap_Year(y) ? 29 : days[m - 1];
}

Fuzz_Input Split_Input(const std::uint8_t* data, std::size_t size) {
    auto byte = [&](std::size_t i) -> int { return i < size ? data[i] : 0; };
    Fuzz_Input in;
    Clock_Reading& c = in.clock;
    c.year = 2000 + static_cast<std::int16_t>(byte(0) | byte(1) << 8) % 300;
    c.month = byte(2) % 12 + 1;
    c.day = byte(3) % Days_In_Month(c.year, c.month) + 1;
    c.hour = byte(4) % 24;
    c.minute = byte(5) % 60;
    c.second = byte(6) % 60;
    c.hundredths = byte(7) % 100;
    in.stdin_terminal = (byte(8) & 1) != 0;
    in.stdout_terminal = (byte(8) & 2) != 0;

    std::size_t i = header_size;
    in.args.emplace_back();
    for (; i < size && data[i] != 0; ++i) {
        if (data[i] == '\n') {
            in.args.emplace_back();
        } else {
            in.args.back().push_back(static_cast<char>(data[i]));
        }
    }
    if (i < size) in.stdin_text.assign(reinterpret_cast<const char*>(data) + i + 1, size - i - 1);
    return in;
}

Clock_Reading fuzz_clock;
Clock_Reading Fuzz_Clock() { return fuzz_clock; }

// The arguments as C string literals, for the fault report.
std::string Shown_Arguments(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += " \"" + Shown_Text(a) + "\"";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz_Input in = Split_Input(data, size);
    fuzz_clock = in.clock;
    Set_Clock_Source(Fuzz_Clock);

    std::string output;
    bool cut = false;
    Set_Output_Sink([&](std::string_view text) {
        if (cut) return false;
        std::size_t room = output_cap - output.size();
        if (text.size() > room) {
            output.append(text.substr(0, room));
            cut = true;
            return false;
        }
        output.append(text);
        return true;
    });

    // Warnings are checked: each is one line, "zorev: " and a text without control characters.
    std::string warning_fault;
    Set_Warning_Sink([&](std::string_view line) {
        bool sound = line.substr(0, 7) == "zorev: " && !line.empty() && line.back() == '\n';
        for (unsigned char c : line.substr(0, line.empty() ? 0 : line.size() - 1))
            if (c < 32 || c == 127) sound = false;
        if (!sound && warning_fault.empty()) warning_fault = "a warning \"" + Shown_Text(line) + "\"";
    });

    // Standard input read line by line as the program's reader does: at most 255 characters, the line
    // feed and a carriage return before it dropped; the prompt waits only when both ends are terminals.
    std::size_t in_pos = 0;
    Set_Input_Source(
        [&](std::string& line) {
            line.clear();
            if (in_pos >= in.stdin_text.size()) return false;
            while (line.size() < max_input_line && in_pos < in.stdin_text.size()) {
                char c = in.stdin_text[in_pos++];
                if (c == '\n') break;
                line.push_back(c);
            }
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        },
        in.stdin_terminal && in.stdout_terminal);

    Request ended;
    int code = Run_Zorev(in.args, &ended);
    std::string fault = Run_Fault({output, cut, code, &ended.settings});
    if (fault.empty()) fault = warning_fault;
    std::vector<std::string> direct_args =
        fault.empty() ? Direct_Run_Arguments(in.args, {output, cut, code, &ended.settings})
                      : std::vector<std::string>{};
    if (!direct_args.empty()) {
        const std::string run_output = output;
        output.clear();
        cut = false;
        in_pos = 0;
        const int direct_code = Run_Zorev(direct_args);
        fault = Last_Moment_Fault({run_output, false, code}, {output, cut, direct_code});
        if (!fault.empty()) fault += "\n  direct run:" + Shown_Arguments(direct_args);
    }
    Set_Output_Sink(nullptr);
    Set_Warning_Sink(nullptr);
    Set_Input_Source(nullptr);
    Set_Clock_Source(nullptr);
    if (!fault.empty()) {
        std::printf(
            "zorev fuzz: %s\n  arguments:%s\n  clock %d-%02d-%02d %02d:%02d:%02d.%02d, exit code %d\n",
            fault.c_str(), Shown_Arguments(in.args).c_str(), in.clock.year, in.clock.month, in.clock.day,
            in.clock.hour, in.clock.minute, in.clock.second, in.clock.hundredths, code);
        std::fflush(stdout);
        std::abort();
    }
    return 0;
}
