// The rows of one moment of the K4 table ('d1.1.2027 t0 K4 NE': the Sun, the planets, Pluto, the Moon):
// computed into records (the series and the reductions), and written by each writer (the table, CSV,
// JSON Lines) into the output buffer, whose text is discarded. Reports times; never fails.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/output.h"
#include "driver/main_program.h"
#include "report/rows.h"
#include "timecal/clock.h"
#include "timecal/time_scales.h"

namespace {

Clock_Reading New_Year() { return {2027, 1, 1, 0, 0, 0, 0}; }

// Runs the program once for the options, so that the settings and the moment are those of the run, with
// the output discarded from then on.
void Set_Up_Run(const std::vector<std::string>& args) {
    Set_Clock_Source(New_Year);
    Set_Output_Sink([](std::string_view) { return true; });
    Run_Zorev(args);
}

void Finish_Run() {
    Out_Flush();
    Set_Output_Sink(nullptr);
    Set_Clock_Source(nullptr);
}

const std::vector<std::string> k4_moment = {"d1.1.2027", "t0", "K4", "NE"};

void BM_Row_Records_One_Moment(benchmark::State& state) {
    Set_Up_Run(k4_moment);
    for (auto _ : state) {
        Moment_Rows rows = Compute_Moment_Rows();
        benchmark::DoNotOptimize(rows);
        moment.jd_ut += 0.01;  // no call repeats the previous moment
    }
    Finish_Run();
}
BENCHMARK(BM_Row_Records_One_Moment);

void BM_Table_Writer_One_Moment(benchmark::State& state) {
    Set_Up_Run(k4_moment);
    const Moment_Rows rows = Compute_Moment_Rows();
    for (auto _ : state) {
        Write_Table_Rows(rows.planets);
        Write_Moon_Table_Rows(*rows.moon);
    }
    Finish_Run();
}
BENCHMARK(BM_Table_Writer_One_Moment);

void Write_Records(benchmark::State& state, void (*writer)(const Row_Record&)) {
    Set_Up_Run(k4_moment);
    const Moment_Rows rows = Compute_Moment_Rows();
    for (auto _ : state) {
        for (const Row_Record& rec : rows.planets) writer(rec);
        writer(*rows.moon);
    }
    Finish_Run();
}

void BM_Csv_Writer_One_Moment(benchmark::State& state) { Write_Records(state, Write_Csv_Record); }
BENCHMARK(BM_Csv_Writer_One_Moment);

void BM_Json_Writer_One_Moment(benchmark::State& state) { Write_Records(state, Write_Json_Record); }
BENCHMARK(BM_Json_Writer_One_Moment);

}  // namespace
