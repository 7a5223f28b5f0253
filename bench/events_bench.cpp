// Rising, transit, setting and twilight: a year of every body with twilight at one place (Prague), through
// the library; reports the places the search computed per body-day.
#include <benchmark/benchmark.h>

#include "zorev/zorev.h"

namespace {

void BM_Events_Year_All_Bodies_Twilight(benchmark::State& state) {
    zorev::Observer observer;
    observer.longitude_deg = 14.42;
    observer.latitude_deg = 50.09;
    zorev::Event_Options options;
    options.twilight = true;
    long evaluations = 0, body_days = 0;
    for (auto _ : state) {
        for (int day = 1; day <= 365; ++day) {
            const zorev::Event_Day civil_day{2027, 1, day, 1.0, std::nullopt, zorev::Calendar::Standard};
            const zorev::Event_Result result = zorev::Compute_Events(civil_day, observer, options);
            benchmark::DoNotOptimize(result.events.data());
            evaluations += result.evaluations;
            body_days += zorev::body_count - 1;
        }
    }
    state.counters["evaluations/body-day"] =
        static_cast<double>(evaluations) / static_cast<double>(body_days);
}

}  // namespace

BENCHMARK(BM_Events_Year_All_Bodies_Twilight)->Unit(benchmark::kMillisecond);
