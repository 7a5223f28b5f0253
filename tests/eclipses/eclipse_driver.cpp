// The eclipse searches' results as lines for the comparisons with Skyfield (tests/eclipses/*.py) and the
// benchmark (bench/eclipses_bench.py): the new and full Moons and the inferior conjunctions of a span of
// years found here by root searches on the span source's longitudes, then each handed to the routine.
//
//   eclipse_driver [--ephemeris FILE] WHAT YEAR0 YEAR1
//       WHAT: solar, lunar, transits, all, timing (the counts and the seconds of the eclipse routines) or
//       places (the places each routine asks of the source, on average and at most)
//   eclipse_driver [--ephemeris FILE] local YEAR MONTH DAY LAT LON HEIGHT
//       the solar eclipse seen from the place at the new Moon nearest 0 h TT of the date
// Lines (times Julian dates of TT, nan where a contact does not occur):
//   solar JD KIND GAMMA MAGNITUDE LAT LON
//   lunar JD KIND UMBRAL PENUMBRAL P1 U1 U2 U3 U4 P4
//   transit BODY JD SEPARATION T1 T2 T3 T4
//   local JD KIND MAGNITUDE OBSCURATION C1 C2 C3 C4 ALT1 ALT2 ALT3 ALT4 ALTMAX VISIBLE
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "search/eclipses.h"
#include "search/roots.h"
#include "sources/precise_places.h"
#include "sources/span_source.h"
#include "timecal/calendar.h"

using namespace zorev::internal;

namespace {
constexpr double synodic_month = 29.530588861;
constexpr double new_moon_2000 = 2451550.09766;  // a mean new Moon (Meeus, ch. 49), TT

double Wrap180(double x) { return std::remainder(x, 360.0); }

// The moment near the estimate (within 0.75 day) at which the Moon's longitude less the Sun's is target.
double Phase_Time(const Span_Source& source, double estimate, double target) {
    const auto f = [&](double t) {
        return Wrap180(source.Geocentric(Body::Moon, t).lon - source.Geocentric(Body::Sun, t).lon - target);
    };
    const double a = estimate - 0.75, b = estimate + 0.75;
    return Find_Root(f, a, f(a), b, f(b), 1e-6, 40).x;
}

// The phases (target 0: new Moons, 180: full Moons) from jd0 to jd1.
std::vector<double> Phases(const Span_Source& source, double jd0, double jd1, double target) {
    std::vector<double> times;
    const double offset = target / 360 * synodic_month;
    for (double k = std::floor((jd0 - new_moon_2000 - offset) / synodic_month);; ++k) {
        const double mean = new_moon_2000 + offset + k * synodic_month;
        if (mean > jd1 + 1) break;
        const double t = Phase_Time(source, mean, target);
        if (t >= jd0 && t < jd1) times.push_back(t);
    }
    return times;
}

// The inferior conjunctions of Mercury or Venus from jd0 to jd1: the longitudes' difference crossing 0
// between daily samples with the planet nearer than the Sun.
std::vector<double> Inferior_Conjunctions(const Span_Source& source, Body body, double jd0, double jd1) {
    const auto f = [&](double t) {
        return Wrap180(source.Geocentric(body, t).lon - source.Geocentric(Body::Sun, t).lon);
    };
    std::vector<double> times;
    double a = jd0, fa = f(a);
    for (double b = jd0 + 1; b <= jd1; b += 1) {
        const double fb = f(b);
        if ((fa < 0) != (fb < 0) && std::fabs(fa - fb) < 30 && source.Geocentric(body, b).dist_au < 1) {
            times.push_back(Find_Root(f, a, fa, b, fb, 1e-5, 40).x);
        }
        a = b;
        fa = fb;
    }
    return times;
}

double Year_Start(int year) { return Jul_Date(year, 1, 1, Calendar::Standard) - 0.5; }

int Usage() {
    std::fprintf(
        stderr,
        "usage: eclipse_driver [--ephemeris FILE] solar|lunar|transits|all|timing|places YEAR0 YEAR1\n"
        "       eclipse_driver [--ephemeris FILE] local YEAR MONTH DAY LAT LON HEIGHT\n");
    return 2;
}

struct Counts {
    long solar = 0, lunar = 0, transits = 0;
};

Counts Run(const Span_Source& source, const std::vector<double>& new_moons,
           const std::vector<double>& full_moons, const std::vector<double>& mercury,
           const std::vector<double>& venus, bool print) {
    Counts n;
    for (const double t : new_moons) {
        const auto e = Solar_Eclipse_Near(source, t);
        if (!e) continue;
        ++n.solar;
        if (print) {
            std::printf("solar %.8f %s %.6f %.6f %.4f %.4f\n", e->jd_tt, Kind_Name(e->kind), e->gamma,
                        e->magnitude, e->lat, e->lon);
        }
    }
    for (const double t : full_moons) {
        const auto e = Lunar_Eclipse_Near(source, t);
        if (!e) continue;
        ++n.lunar;
        if (print) {
            std::printf("lunar %.8f %s %.6f %.6f %.8f %.8f %.8f %.8f %.8f %.8f\n", e->jd_tt,
                        Kind_Name(e->kind), e->umbral_magnitude, e->penumbral_magnitude, e->p1, e->u1, e->u2,
                        e->u3, e->u4, e->p4);
        }
    }
    for (const Body body : {Body::Mercury, Body::Venus}) {
        for (const double t : body == Body::Mercury ? mercury : venus) {
            const auto e = Transit_Near(source, body, t);
            if (!e) continue;
            ++n.transits;
            if (print) {
                std::printf("transit %s %.8f %.3f %.8f %.8f %.8f %.8f\n", Names_Of(body).key, e->jd_tt,
                            e->separation_arcsec, e->t1, e->t2, e->t3, e->t4);
            }
        }
    }
    return n;
}
// The places each call asks: the mean and the largest, over the calls that find an eclipse and those that
// do not.
struct Place_Counts {
    long calls = 0, found = 0, sum_found = 0, max_found = 0, sum_none = 0, max_none = 0;
    void Add(bool hit, long places) {
        ++calls;
        if (hit) {
            ++found;
            sum_found += places;
            if (places > max_found) max_found = places;
        } else {
            sum_none += places;
            if (places > max_none) max_none = places;
        }
    }
    void Print(const char* what) const {
        std::printf(
            "places %s calls %ld found %ld mean_found %.1f max_found %ld mean_none %.1f max_none %ld\n", what,
            calls, found, found ? double(sum_found) / found : 0.0, max_found,
            calls > found ? double(sum_none) / (calls - found) : 0.0, max_none);
    }
};

void Print_Place_Counts(const Span_Source& source, const std::vector<double>& new_moons,
                        const std::vector<double>& full_moons, const std::vector<double>& mercury,
                        const std::vector<double>& venus, double lat, double lon) {
    long places = 0;
    const Counting_Span_Source counting(source, places);
    Place_Counts solar, local, lunar, transit;
    const auto count = [&](Place_Counts& c, auto&& call) {
        places = 0;
        const bool hit = call();
        c.Add(hit, places);
    };
    for (const double t : new_moons) {
        count(solar, [&] { return Solar_Eclipse_Near(counting, t).has_value(); });
        count(local, [&] { return Local_Solar_Eclipse_Near(counting, t, lat, lon, 0).has_value(); });
    }
    for (const double t : full_moons)
        count(lunar, [&] { return Lunar_Eclipse_Near(counting, t).has_value(); });
    for (const double t : mercury)
        count(transit, [&] { return Transit_Near(counting, Body::Mercury, t).has_value(); });
    for (const double t : venus)
        count(transit, [&] { return Transit_Near(counting, Body::Venus, t).has_value(); });
    solar.Print("solar");
    local.Print("local");
    lunar.Print("lunar");
    transit.Print("transit");
}
}  // namespace

int main(int argc, char** argv) {
    int arg = 1;
    std::unique_ptr<Precise_Source> file;
    if (argc > 2 && std::strcmp(argv[1], "--ephemeris") == 0) {
        std::string message;
        file = Open_Precise_Source(argv[2], message);
        if (!file) {
            std::fprintf(stderr, "eclipse_driver: %s\n", message.c_str());
            return 1;
        }
        arg = 3;
    }
    if (argc - arg < 3) return Usage();
    std::unique_ptr<Span_Source> source;
    if (file) {
        source = Make_File_Span_Source(*file, Span_Time{});
    } else {
        source = Make_Series_Span_Source(Span_Time{});
    }
    const std::string what = argv[arg];
    try {
        if (what == "local") {
            if (argc - arg != 7) return Usage();
            const double jd = Jul_Date(std::atoi(argv[arg + 1]), std::atoi(argv[arg + 2]),
                                       std::atoi(argv[arg + 3]), Calendar::Standard) -
                              0.5;
            const double k = std::round((jd - new_moon_2000) / synodic_month);
            const double t = Phase_Time(*source, new_moon_2000 + k * synodic_month, 0);
            const auto e = Local_Solar_Eclipse_Near(*source, t, std::atof(argv[arg + 4]),
                                                    std::atof(argv[arg + 5]), std::atof(argv[arg + 6]));
            if (e) {
                std::printf("local %.8f %s %.6f %.6f %.8f %.8f %.8f %.8f %.4f %.4f %.4f %.4f %.4f %d\n",
                            e->jd_tt, Kind_Name(e->kind), e->magnitude, e->obscuration, e->c1, e->c2, e->c3,
                            e->c4, e->sun_alt_c1, e->sun_alt_c2, e->sun_alt_c3, e->sun_alt_c4, e->sun_alt_max,
                            e->visible ? 1 : 0);
            }
            return 0;
        }
        const double jd0 = Year_Start(std::atoi(argv[arg + 1])),
                     jd1 = Year_Start(std::atoi(argv[arg + 2]) + 1);
        const bool every = what == "all" || what == "timing" || what == "places";
        const bool solar = what == "solar" || every;
        const bool lunar = what == "lunar" || every;
        const bool transits = what == "transits" || every;
        if (!solar && !lunar && !transits) return Usage();
        std::vector<double> new_moons, full_moons, mercury, venus;
        if (solar) new_moons = Phases(*source, jd0, jd1, 0);
        const std::clock_t full_moons_start = std::clock();
        if (lunar) full_moons = Phases(*source, jd0, jd1, 180);
        const double full_moons_s = double(std::clock() - full_moons_start) / CLOCKS_PER_SEC;
        if (transits) {
            mercury = Inferior_Conjunctions(*source, Body::Mercury, jd0, jd1);
            venus = Inferior_Conjunctions(*source, Body::Venus, jd0, jd1);
        }
        if (what == "places") {
            // The local eclipse at the equator on the prime meridian: a place that sees some eclipses.
            Print_Place_Counts(*source, new_moons, full_moons, mercury, venus, 0.0, 0.0);
            return 0;
        }
        if (what != "timing") {
            Run(*source, new_moons, full_moons, mercury, venus, true);
            return 0;
        }
        // The eclipse routines alone (the phases above are the almanac's work), each kind apart, the best
        // of three runs in CPU seconds.
        const std::vector<double> none;
        const auto seconds = [&](const std::vector<double>& n, const std::vector<double>& f,
                                 const std::vector<double>& m, const std::vector<double>& v, Counts& counts) {
            double best = 1e9;
            for (int run = 0; run < 3; ++run) {
                const std::clock_t start = std::clock();
                counts = Run(*source, n, f, m, v, false);
                best = std::fmin(best, double(std::clock() - start) / CLOCKS_PER_SEC);
            }
            return best;
        };
        Counts solar_n, lunar_n, transit_n;
        const double solar_s = seconds(new_moons, none, none, none, solar_n);
        const double lunar_s = seconds(none, full_moons, none, none, lunar_n);
        const double transit_s = seconds(none, none, mercury, venus, transit_n);
        std::printf(
            "timing %s new_moons %zu full_moons %zu conjunctions %zu solar %ld lunar %ld transits %ld "
            "solar_s %.4f lunar_s %.4f transit_s %.4f seconds %.4f full_moons_s %.4f\n",
            source->Name(), new_moons.size(), full_moons.size(), mercury.size() + venus.size(), solar_n.solar,
            lunar_n.lunar, transit_n.transits, solar_s, lunar_s, transit_s, solar_s + lunar_s + transit_s,
            full_moons_s);
    } catch (const Ephemeris_Failure& failure) {
        std::fprintf(stderr, "eclipse_driver: %s\n", failure.message.c_str());
        return 1;
    }
    return 0;
}
