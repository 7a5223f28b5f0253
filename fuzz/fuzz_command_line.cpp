// libFuzzer target: the whole program run in-process on a command line made from the input (arguments
// separated by line feeds), with a fixed clock, no standard input and the output discarded. Any crash,
// hang or sanitizer report is a fault: nothing typed on the command line may cause one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/output.h"
#include "driver/main_program.h"
#include "timecal/clock.h"

namespace {

Clock_Reading Fixed_Clock() { return {2026, 12, 24, 20, 0, 0, 0}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size && args.size() <= 12; ++i) {
        if (data[i] == '\n') {
            args.emplace_back();
        } else {
            args.back().push_back(static_cast<char>(data[i]));
        }
    }
    std::size_t output_size = 0;
    Set_Clock_Source(Fixed_Clock);
    Set_Output_Sink([&](std::string_view text) {
        output_size += text.size();
        return output_size < (std::size_t{4} << 20);  // a runaway output ends as a write error
    });
    Set_Input_Source([](std::string&) { return false; });
    Run_Zorev(args);
    return 0;
}
