// The almanac's search over the places of a span source: sampled functions, their sign changes refined
// as roots and their sampled extremes refined as extremes.
#include "search/almanac.h"

#include <algorithm>
#include <cmath>

#include "base/mathx.h"
#include "coords/angles.h"
#include "search/roots.h"

namespace zorev::internal {
namespace {

using zorev::Almanac_Event_Kind;
using Kind = Almanac_Event_Kind;

constexpr double root_tolerance_days = 1e-7;     // about 0.01 s
constexpr double extreme_tolerance_days = 1e-6;  // about 0.1 s
constexpr int max_root_evaluations = 60;
constexpr int max_extreme_evaluations = 80;
constexpr double km_per_au = 149597870.700;

// The angle x reduced into [-180, 180).
double Wrap_180(double x) { return x - 360 * std::floor((x + 180) / 360); }

double Wrap_360_Of(double x) {
    const double y = x - 360 * std::floor(x / 360);
    return y < 359.5 ? y : y - 360;  // the March equinox's 359.9999999 is 0
}

// The angle between two directions, degrees (accurate at every angle).
double Angle_Between(const Vector3& a, const Vector3& b) {
    Vector3 c;
    Cross(a, b, c);
    return Rad_To_Deg(std::atan2(std::sqrt(Dot(c, c)), Dot(a, b)));
}

// Days between samples of a body: a quarter of the shortest period of its functions is many steps.
double Step_Days(Body body) {
    switch (body) {
        case Body::Mercury:
            return 1;
        case Body::Venus:
            return 2;
        case Body::Mars:
            return 4;
        case Body::Sun:
        case Body::Moon:
        case Body::Earth:
            return 1;
        default:
            return 8;
    }
}

// One sample of a body: the moment, its place, and the quantities of its functions.
struct Sample {
    double t = 0.0;
    Span_Place place;
    double sun_lon = 0.0;     // the Sun's longitude at t (for a planet)
    double separation = 0.0;  // from the Sun, degrees (for a planet)
    double helio = 0.0;       // the distance from the Sun, AU (for a planet or the Earth)
};

class Searcher {
  public:
    Searcher(const Span_Source& source, double begin, double end, Almanac_Found& found)
        : source_(source), begin_(begin), end_(end), found_(found) {}

    Span_Place Place(Body body, double t) {
        ++found_.evaluations;
        return source_.Geocentric(body, t);
    }
    double Helio(Body body, double t) {
        ++found_.evaluations;
        return source_.Heliocentric_Distance(body, t);
    }

    void Add(Body body, Kind kind, double t, double value) {
        if (t >= begin_ && t < end_) found_.events.push_back({body, kind, t, value});
    }

    // The root of f (in days from a) between samples a and b whose values fa, fb differ in sign.
    template <class F>
    double Root(F&& f, double a, double fa, double b, double fb) {
        const auto g = [&](double x) { return f(a + x); };
        return a + Find_Root(g, 0.0, fa, b - a, fb, root_tolerance_days, max_root_evaluations).x;
    }
    // The moment of the least value of f over [a, b].
    template <class F>
    double Minimum(F&& f, double a, double b) {
        const auto g = [&](double x) { return f(a + x); };
        return a + Find_Minimum(g, 0.0, b - a, extreme_tolerance_days, max_extreme_evaluations).x;
    }

    // The crossings of a quarter boundary by an angle that increases (the Moon's elongation, the Sun's
    // longitude): kinds[q] at the angle 90 q. angle(t) gives the angle at t, value(t) the event's value.
    template <class Angle, class Value>
    void Quarters(const std::vector<double>& times, const std::vector<double>& angles, Body body,
                  const Kind (&kinds)[4], Angle&& angle, Value&& value) {
        for (std::size_t k = 0; k + 1 < angles.size(); ++k) {
            const int q0 = static_cast<int>(std::floor(angles[k] / 90)) & 3;
            const int q1 = static_cast<int>(std::floor(angles[k + 1] / 90)) & 3;
            if (q0 == q1) continue;
            const double target = 90.0 * q1;
            const auto f = [&](double t) { return Wrap_180(angle(t) - target); };
            const double t = Root(f, times[k], Wrap_180(angles[k] - target), times[k + 1],
                                  Wrap_180(angles[k + 1] - target));
            Add(body, kinds[q1], t, value(t));
        }
    }

    // The sign changes of a function near 0 (|f| < 90 on both sides: not a jump of a wrapped angle).
    template <class F, class On_Root>
    void Crossings(const std::vector<double>& times, const std::vector<double>& values, F&& f,
                   On_Root&& on_root) {
        for (std::size_t k = 0; k + 1 < values.size(); ++k) {
            const double a = values[k], b = values[k + 1];
            if ((a < 0) == (b < 0) || std::fabs(a) > 90 || std::fabs(b) > 90) continue;
            on_root(Root(f, times[k], a, times[k + 1], b), a < 0);
        }
    }

    // The sampled extremes of a function: a sample above (below) both neighbours is refined over the
    // interval of the neighbours. f(t) is the function; on_extreme(t, is_max).
    template <class F, class On_Extreme>
    void Extremes(const std::vector<double>& times, const std::vector<double>& values, F&& f,
                  On_Extreme&& on_extreme) {
        for (std::size_t k = 1; k + 1 < values.size(); ++k) {
            const double a = values[k - 1], m = values[k], b = values[k + 1];
            const bool is_max = m > a && m >= b, is_min = m < a && m <= b;
            if (!is_max && !is_min) continue;
            const double s = is_max ? -1 : 1;
            const double t = Minimum([&](double x) { return s * f(x); }, times[k - 1], times[k + 1]);
            on_extreme(t, is_max);
        }
    }

  private:
    const Span_Source& source_;
    double begin_, end_;
    Almanac_Found& found_;
};

// The sample moments of a step from two steps before begin to two after end, on the grid of 0 h TT.
std::vector<double> Grid(double begin, double end, double step) {
    std::vector<double> times;
    const double first = std::ceil((begin - 2 * step - 0.5) / step) * step + 0.5;
    for (double t = first; t <= end + 2 * step; t += step) times.push_back(t);
    return times;
}

void Sun_And_Moon(Searcher& s, double begin, double end, const Almanac_Selection& selection) {
    const std::vector<double> times = Grid(begin, end, 1.0);
    const std::size_t n = times.size();
    std::vector<double> elongation(n), sun_lon(n), earth_r(n), moon_lat(n), moon_dist(n);
    for (std::size_t k = 0; k < n; ++k) {
        const Span_Place sun = s.Place(Body::Sun, times[k]);
        sun_lon[k] = sun.lon;
        if (selection.phases || selection.moon_orbit) {
            const Span_Place moon = s.Place(Body::Moon, times[k]);
            elongation[k] = std::fmod(moon.lon - sun.lon + 360, 360);
            moon_lat[k] = moon.lat;
            moon_dist[k] = moon.dist_au;
        }
        if (selection.seasons) earth_r[k] = s.Helio(Body::Earth, times[k]);
    }
    const auto moon_lon = [&](double t) { return s.Place(Body::Moon, t).lon; };
    if (selection.phases) {
        static const Kind phases[4] = {Kind::New_Moon, Kind::First_Quarter, Kind::Full_Moon,
                                       Kind::Last_Quarter};
        const auto angle = [&](double t) { return s.Place(Body::Moon, t).lon - s.Place(Body::Sun, t).lon; };
        s.Quarters(times, elongation, Body::Moon, phases, angle, moon_lon);
    }
    if (selection.seasons) {
        static const Kind seasons[4] = {Kind::March_Equinox, Kind::June_Solstice, Kind::September_Equinox,
                                        Kind::December_Solstice};
        const auto lon = [&](double t) { return s.Place(Body::Sun, t).lon; };
        // The value: the Sun's longitude, which the root puts at its quarter to 1e-6 degree.
        const auto quarter = [&](double t) { return 90 * std::round(Wrap_360_Of(lon(t)) / 90) + 0.0; };
        s.Quarters(times, sun_lon, Body::Sun, seasons, lon, quarter);
        const auto r = [&](double t) { return s.Helio(Body::Earth, t); };
        s.Extremes(times, earth_r, r, [&](double t, bool is_max) {
            s.Add(Body::Earth, is_max ? Kind::Aphelion : Kind::Perihelion, t, r(t));
        });
    }
    if (selection.moon_orbit) {
        const auto lat = [&](double t) { return s.Place(Body::Moon, t).lat; };
        s.Crossings(times, moon_lat, lat, [&](double t, bool upward) {
            s.Add(Body::Moon, upward ? Kind::Ascending_Node : Kind::Descending_Node, t, moon_lon(t));
        });
        const auto dist = [&](double t) { return s.Place(Body::Moon, t).dist_au; };
        s.Extremes(times, moon_dist, dist, [&](double t, bool is_max) {
            s.Add(Body::Moon, is_max ? Kind::Apogee : Kind::Perigee, t, dist(t) * km_per_au);
        });
    }
}

void Planet(Searcher& s, Body body, double begin, double end) {
    const std::vector<double> times = Grid(begin, end, Step_Days(body));
    const std::size_t n = times.size();
    std::vector<double> conj(n), opp(n), separation(n), rate(n), helio(n);
    std::vector<double> lon(n);
    for (std::size_t k = 0; k < n; ++k) {
        const Span_Place p = s.Place(body, times[k]), sun = s.Place(Body::Sun, times[k]);
        lon[k] = p.lon;
        conj[k] = Wrap_180(p.lon - sun.lon);
        opp[k] = Wrap_180(p.lon - sun.lon - 180);
        separation[k] = Angle_Between(p.equ, sun.equ);
        helio[k] = s.Helio(body, times[k]);
    }
    const bool inner = body == Body::Mercury || body == Body::Venus;
    const auto separation_at = [&](double t) {
        return Angle_Between(s.Place(body, t).equ, s.Place(Body::Sun, t).equ);
    };
    const auto conj_at = [&](double t) { return Wrap_180(s.Place(body, t).lon - s.Place(Body::Sun, t).lon); };
    s.Crossings(times, conj, conj_at, [&](double t, bool) {
        Kind kind = Kind::Conjunction;
        if (inner)
            kind = s.Place(body, t).dist_au < s.Place(Body::Sun, t).dist_au ? Kind::Inferior_Conjunction
                                                                            : Kind::Superior_Conjunction;
        s.Add(body, kind, t, separation_at(t));
    });
    if (inner) {
        s.Extremes(times, separation, separation_at, [&](double t, bool is_max) {
            if (!is_max) return;  // the least distances are the conjunctions'
            const Kind kind =
                conj_at(t) > 0 ? Kind::Greatest_Elongation_East : Kind::Greatest_Elongation_West;
            s.Add(body, kind, t, separation_at(t));
        });
    } else {
        const auto opp_at = [&](double t) {
            return Wrap_180(s.Place(body, t).lon - s.Place(Body::Sun, t).lon - 180);
        };
        s.Crossings(times, opp, opp_at,
                    [&](double t, bool) { s.Add(body, Kind::Opposition, t, separation_at(t)); });
    }
    // The stations: the sampled extremes of the longitude, unwrapped about each sample.
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const double before = Wrap_180(lon[k] - lon[k - 1]), after = Wrap_180(lon[k + 1] - lon[k]);
        const bool is_max = before > 0 && after <= 0, is_min = before < 0 && after >= 0;
        if (!is_max && !is_min) continue;
        const double centre = lon[k], sign = is_max ? -1 : 1;
        const auto f = [&](double t) { return sign * Wrap_180(s.Place(body, t).lon - centre); };
        const double t = s.Minimum(f, times[k - 1], times[k + 1]);
        s.Add(body, is_max ? Kind::Station_Retrograde : Kind::Station_Direct, t, s.Place(body, t).lon);
    }
    const auto r = [&](double t) { return s.Helio(body, t); };
    s.Extremes(times, helio, r, [&](double t, bool is_max) {
        s.Add(body, is_max ? Kind::Aphelion : Kind::Perihelion, t, r(t));
    });
}

}  // namespace

Almanac_Found Search_Almanac(const Span_Source& source, double begin_tt, double end_tt,
                             const Almanac_Selection& selection) {
    Almanac_Found found;
    Searcher s(source, begin_tt, end_tt, found);
    if (selection.phases || selection.seasons || selection.moon_orbit)
        Sun_And_Moon(s, begin_tt, end_tt, selection);
    if (selection.planet_phenomena) {
        for (int b = Body_No(Body::Mercury); b <= Body_No(Body::Pluto); ++b)
            if (b != Body_No(Body::Earth) && selection.planets.test(static_cast<std::size_t>(b)))
                Planet(s, Body_Of(b), begin_tt, end_tt);
    }
    std::stable_sort(found.events.begin(), found.events.end(),
                     [](const Found_Almanac_Event& a, const Found_Almanac_Event& b) {
                         if (a.jd_tt != b.jd_tt) return a.jd_tt < b.jd_tt;
                         return Body_No(a.body) < Body_No(b.body);
                     });
    return found;
}
}  // namespace zorev::internal
