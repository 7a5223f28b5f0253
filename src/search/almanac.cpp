// The almanac's search over the places of a span source: sampled functions, their sign changes refined
// as roots and their sampled extremes refined as extremes.
#include "search/almanac.h"

#include <algorithm>
#include <cmath>

#include "base/mathx.h"
#include "coords/angles.h"
#include "search/eclipses.h"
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

bool Planet_Kind(Kind k) {
    return (k >= Kind::Conjunction && k <= Kind::Station_Direct) || k == Kind::Perihelion ||
           k == Kind::Aphelion;
}

class Searcher {
  public:
    Searcher(const Span_Source& source, double begin, double end, const Almanac_Selection& selection,
             Almanac_Found& found)
        : source_(source), begin_(begin), end_(end), selection_(selection), found_(found) {}

    // The new and full Moons and the inferior conjunctions found, in the span or not: where the eclipses and
    // the transits are searched.
    std::vector<double> new_moons, full_moons, inferior_conjunctions[body_count];

    Span_Place Place(Body body, double t) {
        ++found_.evaluations;
        return source_.Geocentric(body, t);
    }
    double Helio(Body body, double t) {
        ++found_.evaluations;
        return source_.Heliocentric_Distance(body, t);
    }

    // Whether the selection asks for the kind of event of the body.
    bool Wanted(Body body, Kind kind) const {
        if (body == Body::Moon) return kind <= Kind::Last_Quarter ? selection_.phases : selection_.moon_orbit;
        if (body == Body::Sun || body == Body::Earth) return selection_.seasons;
        return selection_.planet_phenomena && Planet_Kind(kind) &&
               selection_.planets.test(static_cast<std::size_t>(Body_No(body)));
    }

    // An event found at t, with value() its value (formed only for an event that is listed).
    template <class Value>
    void Add(Body body, Kind kind, double t, Value&& value) {
        if (kind == Kind::New_Moon) new_moons.push_back(t);
        if (kind == Kind::Full_Moon) full_moons.push_back(t);
        if (kind == Kind::Inferior_Conjunction) inferior_conjunctions[Body_No(body)].push_back(t);
        if (t >= begin_ && t < end_ && Wanted(body, kind))
            found_.events.push_back({body, kind, t, value(), {}});
    }
    void Add_Eclipse(Body body, Kind kind, double t, double value, const Eclipse_Details& details) {
        if (t >= begin_ && t < end_) found_.events.push_back({body, kind, t, value, details});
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
            Add(body, kinds[q1], t, [&] { return value(t); });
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
    const Almanac_Selection& selection_;
    Almanac_Found& found_;
};

// The samples of a body: the moments from two steps before the span to two after it on the grid of 0 h TT
// of its step, and the place and the distance from the Sun at each.
struct Samples {
    std::vector<double> times;
    std::vector<Span_Place> places;
    std::vector<double> helio;
};

Samples Grid_Of(double begin, double end, double step) {
    Samples g;
    const double first = std::ceil((begin - 2 * step - 0.5) / step) * step + 0.5;
    for (double t = first; t <= end + 2 * step; t += step) g.times.push_back(t);
    g.places.resize(g.times.size());
    g.helio.resize(g.times.size());
    return g;
}

// Every body's samples, moment by moment: the places of one moment are formed together (a file's source
// keeps the moment's states for its next place), the Sun's at every moment, the others' where wanted (by
// body number), with the distances from the Sun of helio (the Earth's, the planets').
struct All_Samples {
    Samples by_body[body_count];
};
All_Samples Sample_All(Searcher& s, double begin, double end, const std::bitset<body_count>& wanted,
                       const std::bitset<body_count>& helio) {
    All_Samples all;
    std::size_t next[body_count] = {};
    double first = HUGE_VAL, last = -HUGE_VAL;
    for (int b = 0; b < body_count; ++b) {
        if (!wanted.test(static_cast<std::size_t>(b))) continue;
        all.by_body[b] = Grid_Of(begin, end, Step_Days(Body_Of(b)));
        first = std::fmin(first, all.by_body[b].times.front());
        last = std::fmax(last, all.by_body[b].times.back());
    }
    // The daily bodies (the Sun, the Moon, the Earth's distance) over every moment of the others: the
    // planets' functions read the Sun's place at each of their samples.
    for (Body daily : {Body::Sun, Body::Moon, Body::Earth}) {
        Samples& g = all.by_body[Body_No(daily)];
        if (!wanted.test(static_cast<std::size_t>(Body_No(daily)))) continue;
        g.times.clear();
        for (double t = first; t <= last; t += 1.0) g.times.push_back(t);
        g.places.assign(g.times.size(), Span_Place());
        g.helio.assign(g.times.size(), 0.0);
    }
    for (double t = first; t <= last; t += 1.0) {
        for (int b = 0; b < body_count; ++b) {
            Samples& g = all.by_body[b];
            if (!wanted.test(static_cast<std::size_t>(b)) || next[b] >= g.times.size() ||
                g.times[next[b]] != t)
                continue;
            const Body body = Body_Of(b);
            if (body != Body::Earth) g.places[next[b]] = s.Place(body, t);
            if (helio.test(static_cast<std::size_t>(b))) g.helio[next[b]] = s.Helio(body, t);
            ++next[b];
        }
    }
    return all;
}

// The Sun's place at a moment of its samples (every day).
const Span_Place& Sun_At(const All_Samples& all, double t) {
    const Samples& sun = all.by_body[Body_No(Body::Sun)];
    return sun.places[static_cast<std::size_t>(std::llround(t - sun.times.front()))];
}

void Sun_And_Moon(Searcher& s, const All_Samples& all, const Almanac_Selection& selection) {
    const Samples& sun_samples = all.by_body[Body_No(Body::Sun)];
    const std::vector<double>& times = sun_samples.times;
    const std::size_t n = times.size();
    std::vector<double> elongation(n), sun_lon(n), earth_r(n), moon_lat(n), moon_dist(n);
    const bool moon_wanted = selection.phases || selection.moon_orbit || selection.eclipses;
    for (std::size_t k = 0; k < n; ++k) {
        const Span_Place& sun = sun_samples.places[k];
        sun_lon[k] = sun.lon;
        if (moon_wanted) {
            const Span_Place& moon = all.by_body[Body_No(Body::Moon)].places[k];
            elongation[k] = std::fmod(moon.lon - sun.lon + 360, 360);
            moon_lat[k] = moon.lat;
            moon_dist[k] = moon.dist_au;
        }
        if (selection.seasons) earth_r[k] = all.by_body[Body_No(Body::Earth)].helio[k];
    }
    const auto moon_lon = [&](double t) { return s.Place(Body::Moon, t).lon; };
    if (selection.phases || selection.eclipses) {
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
            s.Add(Body::Earth, is_max ? Kind::Aphelion : Kind::Perihelion, t, [&] { return r(t); });
        });
    }
    if (selection.moon_orbit) {
        const auto lat = [&](double t) { return s.Place(Body::Moon, t).lat; };
        s.Crossings(times, moon_lat, lat, [&](double t, bool upward) {
            s.Add(Body::Moon, upward ? Kind::Ascending_Node : Kind::Descending_Node, t,
                  [&] { return moon_lon(t); });
        });
        const auto dist = [&](double t) { return s.Place(Body::Moon, t).dist_au; };
        s.Extremes(times, moon_dist, dist, [&](double t, bool is_max) {
            s.Add(Body::Moon, is_max ? Kind::Apogee : Kind::Perigee, t, [&] { return dist(t) * km_per_au; });
        });
    }
}

// The phenomena of a planet (phenomena false: only its conjunctions, where the transits are searched).
void Planet(Searcher& s, Body body, const All_Samples& all, bool phenomena) {
    const Samples& g = all.by_body[Body_No(body)];
    const std::vector<double>& times = g.times;
    const std::size_t n = times.size();
    std::vector<double> conj(n), opp(n), separation(n);
    std::vector<double> lon(n);
    for (std::size_t k = 0; k < n; ++k) {
        const Span_Place& p = g.places[k];
        const Span_Place& sun = Sun_At(all, times[k]);
        lon[k] = p.lon;
        conj[k] = Wrap_180(p.lon - sun.lon);
        opp[k] = Wrap_180(p.lon - sun.lon - 180);
        separation[k] = Angle_Between(p.equ, sun.equ);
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
        s.Add(body, kind, t, [&] { return separation_at(t); });
    });
    if (!phenomena) return;  // the transits ask only for the inferior conjunctions
    if (inner) {
        s.Extremes(times, separation, separation_at, [&](double t, bool is_max) {
            if (!is_max) return;  // the least distances are the conjunctions'
            const Kind kind =
                conj_at(t) > 0 ? Kind::Greatest_Elongation_East : Kind::Greatest_Elongation_West;
            s.Add(body, kind, t, [&] { return separation_at(t); });
        });
    } else {
        const auto opp_at = [&](double t) {
            return Wrap_180(s.Place(body, t).lon - s.Place(Body::Sun, t).lon - 180);
        };
        s.Crossings(times, opp, opp_at, [&](double t, bool) {
            s.Add(body, Kind::Opposition, t, [&] { return separation_at(t); });
        });
    }
    // The stations: the sampled extremes of the longitude, unwrapped about each sample.
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const double before = Wrap_180(lon[k] - lon[k - 1]), after = Wrap_180(lon[k + 1] - lon[k]);
        const bool is_max = before > 0 && after <= 0, is_min = before < 0 && after >= 0;
        if (!is_max && !is_min) continue;
        const double centre = lon[k], sign = is_max ? -1 : 1;
        const auto f = [&](double t) { return sign * Wrap_180(s.Place(body, t).lon - centre); };
        const double t = s.Minimum(f, times[k - 1], times[k + 1]);
        s.Add(body, is_max ? Kind::Station_Retrograde : Kind::Station_Direct, t,
              [&] { return s.Place(body, t).lon; });
    }
    const auto r = [&](double t) { return s.Helio(body, t); };
    s.Extremes(times, g.helio, r, [&](double t, bool is_max) {
        s.Add(body, is_max ? Kind::Aphelion : Kind::Perihelion, t, [&] { return r(t); });
    });
}

// The solar eclipses (global, and local where asked) at the new Moons, the lunar eclipses at the full Moons.
void Eclipses(Searcher& s, const Span_Source& source, const Almanac_Selection& selection) {
    for (double t : s.new_moons) {
        const std::optional<Solar_Eclipse> e = Solar_Eclipse_Near(source, t);
        if (!e) continue;
        Eclipse_Details d;
        d.kind = Kind_Name(e->kind);
        d.gamma = e->gamma;
        d.magnitude = e->magnitude;
        d.lat = e->lat;
        d.lon = e->lon;
        s.Add_Eclipse(Body::Sun, Kind::Solar_Eclipse, e->jd_tt, e->magnitude, d);
        if (!selection.local) continue;
        const std::optional<Local_Solar_Eclipse> l =
            Local_Solar_Eclipse_Near(source, t, selection.lat_deg, selection.lon_deg, selection.height_m);
        if (!l) continue;
        Eclipse_Details ld;
        ld.kind = Kind_Name(l->kind);
        ld.magnitude = l->magnitude;
        ld.obscuration = l->obscuration;
        const double contacts[4] = {l->c1, l->c2, l->c3, l->c4};
        const double alts[5] = {l->sun_alt_c1, l->sun_alt_c2, l->sun_alt_c3, l->sun_alt_c4, l->sun_alt_max};
        for (int k = 0; k < 4; ++k) ld.contacts[k] = contacts[k];
        for (int k = 0; k < 5; ++k) ld.sun_alt[k] = alts[k];
        s.Add_Eclipse(Body::Sun, Kind::Local_Solar_Eclipse, l->jd_tt, l->magnitude, ld);
    }
    for (double t : s.full_moons) {
        const std::optional<Lunar_Eclipse> e = Lunar_Eclipse_Near(source, t);
        if (!e) continue;
        Eclipse_Details d;
        d.kind = Kind_Name(e->kind);
        d.umbral_magnitude = e->umbral_magnitude;
        d.penumbral_magnitude = e->penumbral_magnitude;
        const double contacts[6] = {e->p1, e->u1, e->u2, e->u3, e->u4, e->p4};
        for (int k = 0; k < 6; ++k) d.lunar_contacts[k] = contacts[k];
        s.Add_Eclipse(Body::Moon, Kind::Lunar_Eclipse, e->jd_tt, e->umbral_magnitude, d);
    }
}

// The transits of Mercury and Venus at their inferior conjunctions.
void Transits(Searcher& s, const Span_Source& source) {
    for (Body body : {Body::Mercury, Body::Venus}) {
        for (double t : s.inferior_conjunctions[Body_No(body)]) {
            const std::optional<Transit> e = Transit_Near(source, body, t);
            if (!e) continue;
            Eclipse_Details d;
            const double contacts[4] = {e->t1, e->t2, e->t3, e->t4};
            for (int k = 0; k < 4; ++k) d.contacts[k] = contacts[k];
            d.separation_arcsec = e->separation_arcsec;
            s.Add_Eclipse(body, Kind::Transit, e->jd_tt, e->separation_arcsec, d);
        }
    }
}

}  // namespace

Almanac_Found Search_Almanac(const Span_Source& source, double begin_tt, double end_tt,
                             const Almanac_Selection& selection) {
    Almanac_Found found;
    Searcher s(source, begin_tt, end_tt, selection, found);
    // The bodies sampled: the Sun always, the Moon for its kinds and the eclipses, the Earth's distance for
    // the seasons, the planets of the phenomena and those of the transits.
    std::bitset<body_count> wanted, helio, planets, phenomena;
    wanted.set(static_cast<std::size_t>(Body_No(Body::Sun)));
    if (selection.phases || selection.moon_orbit || selection.eclipses)
        wanted.set(static_cast<std::size_t>(Body_No(Body::Moon)));
    if (selection.seasons) {
        wanted.set(static_cast<std::size_t>(Body_No(Body::Earth)));
        helio.set(static_cast<std::size_t>(Body_No(Body::Earth)));
    }
    for (int b = Body_No(Body::Mercury); b <= Body_No(Body::Pluto); ++b) {
        const Body body = Body_Of(b);
        const bool phenomena_wanted =
            selection.planet_phenomena && selection.planets.test(static_cast<std::size_t>(b));
        const bool transits = selection.transits && (body == Body::Mercury || body == Body::Venus);
        if (body != Body::Earth && (phenomena_wanted || transits)) planets.set(static_cast<std::size_t>(b));
        if (body != Body::Earth && phenomena_wanted) phenomena.set(static_cast<std::size_t>(b));
    }
    wanted |= planets;
    helio |= phenomena;
    const All_Samples all = Sample_All(s, begin_tt, end_tt, wanted, helio);
    if (selection.phases || selection.seasons || selection.moon_orbit || selection.eclipses)
        Sun_And_Moon(s, all, selection);
    for (int b = Body_No(Body::Mercury); b <= Body_No(Body::Pluto); ++b)
        if (planets.test(static_cast<std::size_t>(b)))
            Planet(s, Body_Of(b), all, phenomena.test(static_cast<std::size_t>(b)));
    const Counting_Span_Source counting(source, found.evaluations);
    if (selection.eclipses) Eclipses(s, counting, selection);
    if (selection.transits) Transits(s, counting);
    std::stable_sort(found.events.begin(), found.events.end(),
                     [](const Found_Almanac_Event& a, const Found_Almanac_Event& b) {
                         if (a.jd_tt != b.jd_tt) return a.jd_tt < b.jd_tt;
                         return Body_No(a.body) < Body_No(b.body);
                     });
    return found;
}
}  // namespace zorev::internal
