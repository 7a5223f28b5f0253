// The coordinate reductions of one moment of a K4 table (eleven rows), apart from the series: per row the
// ecliptic-to-equatorial turn, the horizon frame, the phase angle, the precession to J2000. Reports times;
// never fails.
#include <benchmark/benchmark.h>

#include "base/mathx.h"
#include "coords/angles.h"
#include "coords/precession.h"

using namespace zorev::internal;

namespace {

constexpr double jd_sample = 2461000.3;
constexpr int rows_per_moment = 11;

void BM_Coordinates_One_Moment(benchmark::State& state) {
    double jd = jd_sample;
    for (auto _ : state) {
        const double obliquity = Deg_To_Rad(Obliquity(jd));
        const Precession prec = Prec_Setup(2000 + (jd - 2451545.0) / 365.25, 2000.0);
        for (int row = 0; row < rows_per_moment; ++row) {
            double lon = 33.0 * row + 0.7, lat = 1.5 - 0.3 * row, ra, dec;
            Ecl_To_Equ(obliquity, lon, lat, ra, dec);
            double a = Deg_To_Rad(ra), b = Deg_To_Rad(dec);
            Rotate_West(pi / 2 - 0.8587, a, b);
            double phase = Ang_Dist(lon + 3, lat, lon, lat + 1);
            Prec_Apply(prec, ra, dec);
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(b);
            benchmark::DoNotOptimize(phase);
            benchmark::DoNotOptimize(ra);
        }
        jd += 0.01;
    }
}
BENCHMARK(BM_Coordinates_One_Moment);

}  // namespace
