// The precise mode's nutation, TDB - TT and equation of the equinoxes (sources/precise_nutation.h): the
// program's own sum of the series against ERFA's, the interpolated values against ERFA's full series over a
// year of moments, and the values' independence of what was asked before them and of the thread.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "sources/precise_nutation.h"

using namespace zorev::internal;

namespace {

constexpr double mas_per_rad = 180.0 / 3.14159265358979323846 * 3600e3;

struct Moment {
    double tt1, tt2;
};

// The moments of a year from 0 h TT of the day first_jd: an hour apart from 0 h 17 m 13 s (none on a node),
// then as many at random (a fixed seed), some of them on the nodes and the hours themselves.
std::vector<Moment> Year_Of_Moments(double first_jd) {
    std::vector<Moment> moments;
    for (int hour = 0; hour < 365 * 24; ++hour)
        moments.push_back({first_jd, (hour + (17 * 60 + 13) / 3600.0) / 24});
    std::mt19937_64 random(20270104);
    std::uniform_real_distribution<double> day(0, 365);
    for (int n = 0; n < 365 * 24; ++n) moments.push_back({first_jd, day(random)});
    for (int n = 0; n < 365; ++n) moments.push_back({first_jd + n, n % 2 ? 0.0 : 0.5});
    return moments;
}

struct Largest {
    double dpsi_mas = 0, deps_mas = 0, tdb_ns = 0, ee_mas = 0;
    void Take(const Nutation_Tdb& a, const Nutation_Tdb& b) {
        dpsi_mas = std::fmax(dpsi_mas, std::fabs(a.dpsi - b.dpsi) * mas_per_rad);
        deps_mas = std::fmax(deps_mas, std::fabs(a.deps - b.deps) * mas_per_rad);
        tdb_ns = std::fmax(tdb_ns, std::fabs(a.tdb_minus_tt_s - b.tdb_minus_tt_s) * 1e9);
        ee_mas = std::fmax(ee_mas, std::fabs(a.ee_complementary - b.ee_complementary) * mas_per_rad);
    }
};

// A year of the ephemerides' middle, one near each end of DE405 (1600 to 2200) and one of DE440's far past.
struct Year_Case {
    const char* what;
    double first_jd_tt;  // a day's 0 h TT
};
constexpr Year_Case years[] = {
    {"2027", 2461406.5}, {"1650", 2323690.5}, {"2190", 2520970.5}, {"-1000", 1355817.5}};

TEST(PreciseNutation, OwnSumOfTheSeriesIsErfas) {
    for (const Year_Case& year : years) {
        Largest largest;
        for (int day = 0; day < 365; day += 5) {
            const double tt2 = day + 0.3;
            Nutation_Tdb erfa = Direct_Nutation_Tdb(year.first_jd_tt, tt2), own = erfa;
            Series_Nutation(year.first_jd_tt, tt2, own.dpsi, own.deps);
            largest.Take(own, erfa);
        }
        std::printf("%s: the program's sum against eraNut06a: dpsi %.3g mas, deps %.3g mas\n", year.what,
                    largest.dpsi_mas, largest.deps_mas);
        EXPECT_LE(largest.dpsi_mas, 1e-6) << year.what;
        EXPECT_LE(largest.deps_mas, 1e-6) << year.what;
    }
}

TEST(PreciseNutation, InterpolatedWithinTheLimitsOfTheFullSeriesOverAYear) {
    for (const Year_Case& year : years) {
        Largest largest;
        for (const Moment& m : Year_Of_Moments(year.first_jd_tt))
            largest.Take(Interpolated_Nutation_Tdb(m.tt1, m.tt2), Direct_Nutation_Tdb(m.tt1, m.tt2));
        std::printf(
            "%s: interpolated against the full series: dpsi %.3g mas, deps %.3g mas, TDB - TT %.3g ns, the "
            "equinoxes' complementary terms (summed at the moment) %.3g mas\n",
            year.what, largest.dpsi_mas, largest.deps_mas, largest.tdb_ns, largest.ee_mas);
        EXPECT_LE(largest.dpsi_mas, 0.05) << year.what;
        EXPECT_LE(largest.deps_mas, 0.05) << year.what;
        EXPECT_LE(largest.tdb_ns, 1.0) << year.what;
        EXPECT_LE(largest.ee_mas, 1e-6) << year.what;
    }
}

void Expect_Same_Bits(const Nutation_Tdb& a, const Nutation_Tdb& b, const char* what) {
    EXPECT_EQ(a.dpsi, b.dpsi) << what;
    EXPECT_EQ(a.deps, b.deps) << what;
    EXPECT_EQ(a.tdb_minus_tt_s, b.tdb_minus_tt_s) << what;
    EXPECT_EQ(a.ee_complementary, b.ee_complementary) << what;
}

TEST(PreciseNutation, SameMomentSameValuesWhateverCameBeforeAndOnAnyThread) {
    const double tt1 = 2461406.5, tt2 = 0.3141592653589793;
    const Nutation_Tdb first = Interpolated_Nutation_Tdb(tt1, tt2);
    // Far moments fill the caches with other nodes; moments a few days away share some of its nodes.
    Interpolated_Nutation_Tdb(2323690.5, 0.25);
    Expect_Same_Bits(Interpolated_Nutation_Tdb(tt1, tt2), first, "after a far moment");
    for (double days : {1.0, -3.5, 4.0, 7.25, -8.0}) Interpolated_Nutation_Tdb(tt1, tt2 + days);
    Expect_Same_Bits(Interpolated_Nutation_Tdb(tt1, tt2), first, "after moments sharing its nodes");
    Nutation_Tdb on_thread{};
    std::thread([&] { on_thread = Interpolated_Nutation_Tdb(tt1, tt2); }).join();
    Expect_Same_Bits(on_thread, first, "on another thread");
}

TEST(PreciseNutation, MomentsBeyondTheNodesTakeTheFullSeries) {
    struct Case {
        const char* what;
        double tt1, tt2;
    };
    const Case cases[] = {{"2e9 days after J2000", 2e9, 0.25}, {"2e9 days before J2000", -2e9, 0.75}};
    for (const Case& c : cases)
        Expect_Same_Bits(Interpolated_Nutation_Tdb(c.tt1, c.tt2), Direct_Nutation_Tdb(c.tt1, c.tt2), c.what);
    // A moment that is not finite gives no finite values, and no node is asked for it.
    const Nutation_Tdb nan = Interpolated_Nutation_Tdb(std::nan(""), 0);
    EXPECT_TRUE(std::isnan(nan.dpsi) && std::isnan(nan.deps) && std::isnan(nan.tdb_minus_tt_s) &&
                std::isnan(nan.ee_complementary));
    const Nutation_Tdb inf = Interpolated_Nutation_Tdb(HUGE_VAL, 0);
    EXPECT_FALSE(std::isfinite(inf.dpsi) && std::isfinite(inf.deps) && std::isfinite(inf.tdb_minus_tt_s));
}

}  // namespace
