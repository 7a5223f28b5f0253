// The reference for the series' cost per moment, measured in the same run: ERFA's short series for the same
// bodies, eraPlan94 for Mercury to Neptune (the Earth as the Earth-Moon barycentre) and eraMoon98 for the
// Moon. ERFA has no Pluto in these series. And the rows in-process: the same series with the reductions of
// a row (bench/erfa_moment.h), the reference of the program's rows. Reports times; never fails.
#include <benchmark/benchmark.h>

extern "C" {
#include <erfa.h>
}
#include "erfa_moment.h"

namespace {

constexpr double jd_sample = 2461000.3;  // 2025 November, TT

void BM_Erfa_Short_Series_One_Moment(benchmark::State& state) {
    double jd = jd_sample, pv[2][3];
    for (auto _ : state) {
        for (int np = 1; np <= 8; ++np) {
            eraPlan94(jd, 0.0, np, pv);
            benchmark::DoNotOptimize(pv);
        }
        eraMoon98(jd, 0.0, pv);
        benchmark::DoNotOptimize(pv);
        jd += 0.01;
    }
}
BENCHMARK(BM_Erfa_Short_Series_One_Moment);

void BM_Erfa_Rows_One_Moment(benchmark::State& state) {
    double jd = jd_sample;
    Erfa_Row rows[9];
    for (auto _ : state) {
        Erfa_Moment(jd, 16.6 * ERFA_DD2R, 49.2 * ERFA_DD2R, rows);
        benchmark::DoNotOptimize(rows);
        jd += 0.01;
    }
}
BENCHMARK(BM_Erfa_Rows_One_Moment);

}  // namespace
