// Benchmarks of the analytic ephemeris: one body's heliocentric series, the Moon, and all bodies of one
// moment (geocentric places as the rows need them). They report times; they never fail.
#include <benchmark/benchmark.h>

#include <string>

#include "sources/series.h"

using namespace zorev::internal;

namespace {

constexpr double jd_sample = 2461000.3;  // 2025 November, TT

// The moment advances by a small step on every iteration so that no call repeats the previous one.
void BM_Planet_Helio(benchmark::State& state) {
    int body = static_cast<int>(state.range(0));
    double jd = jd_sample, lon, lat, r;
    for (auto _ : state) {
        Planet_Helio(Body_Of(body), jd, lon, lat, r);
        benchmark::DoNotOptimize(lon);
        benchmark::DoNotOptimize(lat);
        benchmark::DoNotOptimize(r);
        jd += 0.01;
    }
}
BENCHMARK(BM_Planet_Helio)->DenseRange(1, 9)->ArgName("body");

void BM_Moon_Series(benchmark::State& state) {
    double jd = jd_sample, lon, lat, dist, age;
    for (auto _ : state) {
        Moon_Series(jd, lon, lat, dist, age);
        benchmark::DoNotOptimize(lon);
        benchmark::DoNotOptimize(lat);
        benchmark::DoNotOptimize(dist);
        jd += 0.01;
    }
}
BENCHMARK(BM_Moon_Series);

// One moment of the table: the Earth (for the Sun), every planet and Pluto with its geocentric place, and
// the Moon.
void BM_All_Bodies_One_Moment(benchmark::State& state) {
    double jd = jd_sample, lon, lat, r, glon, glat, delta, age;
    for (auto _ : state) {
        Planet_Helio(Body::Earth, jd, lon, lat, r);
        benchmark::DoNotOptimize(lon);
        for (int body = 1; body <= 9; ++body) {
            if (body == 3) continue;
            Planet_Helio(Body_Of(body), jd, lon, lat, r);
            Geocentric(jd, lon, lat, r, glon, glat, delta);
            benchmark::DoNotOptimize(glon);
        }
        Moon_Series(jd, glon, glat, delta, age);
        benchmark::DoNotOptimize(glon);
        jd += 0.01;
    }
}
BENCHMARK(BM_All_Bodies_One_Moment);

}  // namespace
