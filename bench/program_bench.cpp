// The whole program in-process: one moment, and a run of 1000 further moments, every body, output discarded
// (formatting included). Reports per run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cli/clock.h"
#include "cli/main_program.h"
#include "cli/output.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace {

// A fixed reading in place of the real clock, so that runs made at different times start from the
// same moment.
Clock_Reading Christmas_Eve() { return {2026, 12, 24, 20, 0, 0, 0}; }

void Run_Whole_Program(benchmark::State& state, const std::vector<std::string>& args) {
    std::size_t bytes = 0;
    Set_Clock_Source(Christmas_Eve);
    // Returning true reports the text as written; false would end the run early with a write
    // error.
    Set_Output_Sink([&](std::string_view text) {
        bytes += text.size();
        return true;
    });
    for (auto _ : state) benchmark::DoNotOptimize(Run_Zorev(args));
    // The sink holds a reference to the local bytes, so it must be removed before this function
    // returns.
    Set_Output_Sink(nullptr);
    Set_Clock_Source(nullptr);
    state.counters["bytes/run"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

void BM_Program_One_Moment(benchmark::State& state) { Run_Whole_Program(state, {"K4"}); }
// N counts the moments after the first, so N1000 gives 1001.
void BM_Program_1001_Moments(benchmark::State& state) { Run_Whole_Program(state, {"K4", "N1000", "S1h"}); }

}  // namespace

BENCHMARK(BM_Program_One_Moment)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Program_1001_Moments)->Unit(benchmark::kMillisecond);
