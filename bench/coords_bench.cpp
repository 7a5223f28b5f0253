// The coordinate reductions and the number texts of one moment of a K4 table (eleven rows), apart from the
// series: per row the ecliptic-to-equatorial turn, the horizon frame, the phase angle, the precession to
// J2000; and the fixed-point and sexagesimal fields of a row. Reports times; never fails.
#include <benchmark/benchmark.h>

#include <string>

#include "base/mathx.h"
#include "base/numtext.h"
#include "coords/angles.h"
#include "coords/precession.h"

namespace {

constexpr double jd_sample = 2461000.3;
constexpr int rows_per_moment = 11;

void BM_Coordinates_One_Moment(benchmark::State& state) {
    double jd = jd_sample;
    for (auto _ : state) {
        Obliquity(jd);
        Prec_Setup(2000 + (jd - 2451545.0) / 365.25, 2000.0);
        for (int row = 0; row < rows_per_moment; ++row) {
            double lon = 33.0 * row + 0.7, lat = 1.5 - 0.3 * row, ra, dec;
            Ecl_To_Equ(lon, lat, ra, dec);
            double a = Deg_To_Rad(ra), b = Deg_To_Rad(dec);
            Rotate_West(pi / 2 - 0.8587, a, b);
            double phase = Ang_Dist(lon + 3, lat, lon, lat + 1);
            Prec_Apply(ra, dec);
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(b);
            benchmark::DoNotOptimize(phase);
            benchmark::DoNotOptimize(ra);
        }
        jd += 0.01;
    }
}
BENCHMARK(BM_Coordinates_One_Moment);

// The number fields of eleven K4 rows: two 7:2 coordinates with their sexagesimal forms, 7:2 distance,
// 5:0 elongation, 5:1 magnitude, two 6:1 aspect angles, 4:0 meridian, 5:0 phase angle.
void BM_Number_Texts_One_Moment(benchmark::State& state) {
    double x = 0.123456;
    for (auto _ : state) {
        std::size_t size = 0;
        for (int row = 0; row < rows_per_moment; ++row) {
            double lon = 170.0 * x - 90, lat = 60 * x - 30;
            std::string line = Fixed(lon, 7, 2) + Sexa_Text(Bas_Int(lon, 360) / 15) + Fixed(lat, 7, 2) +
                               Deg_Min_Text(lat) + Fixed(x * 30, 7, 2) + Fixed(lon, 5, 0) +
                               Fixed(x * 7 - 3, 5, 1) + Fixed(lat, 6, 1) + Fixed(lon, 6, 1) +
                               Fixed(lon + 180, 4, 0) + Fixed(x * 180, 5, 0);
            size += line.size();
            x += 0.0137;
            if (x > 1) x -= 1;
        }
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(BM_Number_Texts_One_Moment);

}  // namespace
