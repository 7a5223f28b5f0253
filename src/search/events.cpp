// The search for rising, transit, setting and twilight over the places of the topocentric horizontal frame.
#include "search/events.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "base/mathx.h"
#include "context/context.h"
#include "coords/angles.h"
#include "coords/atmosphere.h"
#include "search/roots.h"
#include "sources/precise_places.h"
#include "timecal/time_scales.h"

namespace zorev::internal {
namespace {

using zorev::Event_Kind;

constexpr double seconds_per_day = 86400.0;
constexpr double sample_step = 10800.0;  // seconds between the samples of the altitude
constexpr int sample_count = 11;         // from -3 h to 27 h of the day
constexpr double root_tolerance = 1.0;   // seconds
constexpr int max_root_evaluations = 40;
constexpr double extreme_tolerance = 20.0;  // seconds
constexpr int max_extreme_evaluations = 30;
// A sampled extreme is located when its parabola comes within this many degrees of the line beside the
// parabola's own correction to the sample (counted once more): through samples 3 hours apart the parabola
// misses the extreme of a diurnal curve by less than that correction, and the curves that graze the
// horizon near the poles are the flat ones.
constexpr double extreme_margin = 0.5;

// A body's place at a moment: altitude without refraction and azimuth from South (positive West), the
// topocentric hour angle in (-180, 180], and the Moon's semidiameter; degrees. t: seconds from the day's
// start.
struct Sky_Place {
    double t = 0.0;
    double alt = 0.0, az = 0.0, ha = 0.0, semidiameter = 0.0;
};

Place_Request Horizontal_Request() {
    Place_Request request;
    request.frame = Frame::Topocentric_Horizontal;
    request.topocentric_moon = true;
    return request;
}

// The search's place of a body from its place in the horizontal frame; the hour angle where the source
// forms it (has_ha), else from the azimuth and the altitude at the latitude lat_rad.
Sky_Place Sky_Of(const Source_Place& place, double lat_rad, double t, bool has_ha) {
    Sky_Place p;
    p.t = t;
    p.alt = place.lat;
    p.az = place.lon;
    if (has_ha) {
        p.ha = place.ha > 180 ? place.ha - 360 : place.ha;
    } else {
        double a = Deg_To_Rad(place.lon), b = Deg_To_Rad(place.lat);
        Rotate_West(-(pi / 2 - lat_rad), a, b);  // to the hour angle and declination
        p.ha = Rad_To_Deg(a);
        if (p.ha > 180) p.ha -= 360;
    }
    return p;
}

// The places of the moment day_start_jd + t seconds, apparent (reduction), or in the precise mode the
// file's. geometric: the observer without air.
struct Place_Source {
    const Event_Setup& setup;
    Observer_Place geometric;
    double day_start_jd;
    Apparent_Reduction reduction;
    long evaluations = 0;
    // The precise mode: the quantities of the last moment asked for (its nutation, sidereal time and
    // states), kept for the other places of that moment.
    Precise_Moment precise_moment;
    double precise_t = std::numeric_limits<double>::quiet_NaN();

    double Jd(double t) const { return day_start_jd + t / seconds_per_day; }

    const Precise_Moment& Precise_At(double t) {
        if (precise_t == t) return precise_moment;
        const double jd = Jd(t);
        const double tt_minus_utc =
            setup.tt_fixed ? setup.tt_minus_ut_days : Precise_Tt_Minus_Utc_Seconds(jd) / seconds_per_day;
        precise_moment =
            Make_Precise_Moment(*setup.precise, day_start_jd, t / seconds_per_day, tt_minus_utc, setup.dut1_s,
                                geometric.lon_rad, geometric.lat_rad, setup.height_m);
        if (!precise_moment.ok) {
            precise_t = std::numeric_limits<double>::quiet_NaN();
            throw Ephemeris_Failure{precise_moment.message};
        }
        precise_t = t;
        return precise_moment;
    }

    // The file's place: topocentric apparent, with the observer's air refracted as the rows refract it.
    Sky_Place Precise(Body body, double t, bool air) {
        ++evaluations;
        const double factor =
            air ? Refraction_Factor(setup.observer.pressure, setup.observer.temp_c, setup.observer.rel_hum)
                : 0.0;
        const Source_Place place = File_Places(Precise_At(t), factor).Place(body, Horizontal_Request());
        Sky_Place s = Sky_Of(place, geometric.lat_rad, t, true);
        if (body == Body::Moon)
            s.semidiameter =
                Rad_To_Deg(std::asin(moon_radius_earth_radii * earth_radius_m / (place.distance_au * au_m)));
        return s;
    }

    // The series' place, apparent by the day's reduction, each body at its own light time.
    Sky_Place Series(Body body, double t, const Observer_Place& observer) {
        const double light = reduction.light_days[static_cast<std::size_t>(Body_No(body))];
        const double jd = Jd(t);
        const Moment_Context ctx =
            Make_Apparent_Context(jd, setup.tt_fixed ? setup.tt_minus_ut_days : Delta_T_Days(jd), observer,
                                  setup.calendar, reduction, light);
        const Source_Place place = Series_Places(Series_Moment_Of(ctx)).Place(body, Horizontal_Request());
        ++evaluations;
        Sky_Place s = Sky_Of(place, geometric.lat_rad, t, false);
        if (body == Body::Moon)
            s.semidiameter = Rad_To_Deg(std::asin(moon_radius_earth_radii / place.distance_earth_radii));
        return s;
    }

    // Every selected body, each at its own light time.
    void All(double t, const std::bitset<body_count>& bodies, std::array<Sky_Place, body_count>& out) {
        for (int b = 0; b < body_count; ++b)
            if (bodies.test(static_cast<std::size_t>(b))) out[b] = One(Body_Of(b), t);
    }

    // The place without refraction, or with the refraction of the observer's air (its altitude as the
    // horizontal frame has it; the hour angle from it still passes 0 at the meridian, since refraction
    // lifts a body within its vertical).
    Sky_Place One(Body body, double t, bool air = false) {
        if (setup.precise) return Precise(body, t, air);
        return Series(body, t, air ? setup.observer : geometric);
    }
};

// A level of the search: the horizon, or a depression of the Sun's centre for the twilights.
struct Level {
    double line;              // the altitude of the centre (degrees, without refraction) at the crossing
    bool upper_limb;          // the Moon: the line is of the upper limb (the centre's is line - semidiameter)
    Event_Kind up, down;      // the crossings upward and downward
    Event_Kind above, below;  // the classifications of a day without crossings
};

// The altitude less the line: positive above it.
double Height_Over(const Level& level, const Sky_Place& p) {
    return p.alt + (level.upper_limb ? p.semidiameter : 0.0) - level.line;
}

double Centre_Line(const Level& level, const Sky_Place& p) {
    return level.upper_limb ? level.line - p.semidiameter : level.line;
}

bool Above(double f) { return f >= 0; }

// The crossings of one level by one body over the day, into out (in the order of time), with the
// classification when there is none within the day.
// The estimate of the root of a sampled curve between samples k and k + 1 (values of opposite signs),
// from the cubic through the samples k - 1 .. k + 2 (the chord at the ends of the samples), and its slope
// there; in seconds from the day's start.
struct Estimate {
    double t, slope;
};
template <class Values>
Estimate Root_Estimate(const Values& f, int k, double t_k) {
    const double chord = f[k] / (f[k] - f[k + 1]);
    if (k < 1 || k + 2 >= static_cast<int>(f.size()))
        return {t_k + chord * sample_step, (f[k + 1] - f[k]) / sample_step};
    const double c0 = f[k], c1 = -f[k - 1] / 3 - f[k] / 2 + f[k + 1] - f[k + 2] / 6;
    const double c2 = (f[k - 1] - 2 * f[k] + f[k + 1]) / 2,
                 c3 = (f[k + 2] - 3 * f[k + 1] + 3 * f[k] - f[k - 1]) / 6;
    double u = chord;
    for (int n = 0; n < 8; ++n) {  // Newton's method on the cubic, kept within the interval
        const double p = ((c3 * u + c2) * u + c1) * u + c0, dp = (3 * c3 * u + 2 * c2) * u + c1;
        if (!(dp != 0)) break;
        u = std::fmin(std::fmax(u - p / dp, 0.0), 1.0);
    }
    const double slope = ((3 * c3 * u + 2 * c2) * u + c1) / sample_step;
    if (!(slope != 0) || !std::isfinite(slope))
        return {t_k + chord * sample_step, (f[k + 1] - f[k]) / sample_step};
    return {t_k + u * sample_step, slope};
}

// The crossings of one level by one body over the day, into out (in the order of time), with the
// classification when there is none within the day.
struct Body_Search {
    Place_Source& source;
    Body body;
    const std::array<Sky_Place, sample_count>& samples;
    double day_seconds;                               // the events lie in [0, day_seconds) of the day
    std::vector<std::pair<bool, Sky_Place>> refined;  // the places computed while refining (with air or not)

    Sky_Place Evaluate(double t, bool air = false) {
        refined.emplace_back(air, source.One(body, t, air));
        return refined.back().second;
    }

    // The place computed at t (with air or not), or null.
    const Sky_Place* Computed(double t, bool air) const {
        for (const auto& p : refined)
            if (p.first == air && p.second.t == t) return &p.second;
        if (!air)
            for (const Sky_Place& p : samples)
                if (p.t == t) return &p;
        return nullptr;
    }

    void Add(const Level& level, bool upward, const Search_Point& root, std::vector<Found_Event>& out) {
        if (!(root.x >= 0 && root.x < day_seconds)) return;
        const Sky_Place* p = Computed(root.computed, false);
        const Sky_Place place = p ? *p : Evaluate(root.x);
        out.push_back(
            {body, upward ? level.up : level.down, source.Jd(root.x), place.az, Centre_Line(level, place)});
    }

    // The crossing of the line within [a, b] (values fa, fb of opposite signs).
    void Crossing(const Level& level, double a, double fa, double b, double fb,
                  std::vector<Found_Event>& out) {
        const auto f = [&](double t) { return Height_Over(level, Evaluate(t)); };
        Add(level, Above(fb), Find_Root(f, a, fa, b, fb, root_tolerance, max_root_evaluations), out);
    }

    // The crossing between samples k and k + 1, from the estimate of the samples' cubic.
    void Sampled_Crossing(const Level& level, const std::array<double, sample_count>& f, int k,
                          std::vector<Found_Event>& out) {
        const auto g = [&](double t) { return Height_Over(level, Evaluate(t)); };
        const Estimate e = Root_Estimate(f, k, samples[k].t);
        Add(level, Above(f[k + 1]),
            Find_Root_From(g, samples[k].t, f[k], samples[k + 1].t, f[k + 1], e.t, e.slope, root_tolerance,
                           max_root_evaluations),
            out);
    }

    // The extreme of the curve about sample k, when its parabola comes near the line: two crossings when it
    // lies beyond it.
    void Grazing(const Level& level, const std::array<double, sample_count>& f, int k,
                 std::vector<Found_Event>& out) {
        const double curvature = (f[k + 1] - 2 * f[k] + f[k - 1]) / 2, slope = (f[k + 1] - f[k - 1]) / 2;
        const bool maximum = f[k] >= f[k - 1] && f[k] >= f[k + 1];
        const double vertex = curvature != 0 ? f[k] - slope * slope / (4 * curvature) : f[k];
        const double margin = extreme_margin + std::fabs(vertex - f[k]);
        // A maximum above the line (a minimum below it) between samples on its side keeps the curve there.
        if (maximum ? Above(f[k]) || vertex + margin < 0 : !Above(f[k]) || vertex - margin > 0) return;
        const double sign = maximum ? -1.0 : 1.0;
        const auto g = [&](double t) { return sign * Height_Over(level, Evaluate(t)); };
        const double a = samples[k - 1].t, b = samples[k + 1].t;
        const Search_Point extreme = Find_Minimum(g, a, b, extreme_tolerance, max_extreme_evaluations);
        const double fe = sign * extreme.f;
        if (!std::isfinite(fe) || Above(fe) == Above(f[k])) return;
        Crossing(level, a, f[k - 1], extreme.x, fe, out);
        Crossing(level, extreme.x, fe, b, f[k + 1], out);
    }

    void Level_Events(const Level& level, std::vector<Found_Event>& out) {
        std::array<double, sample_count> f{};
        for (int k = 0; k < sample_count; ++k) f[k] = Height_Over(level, samples[k]);
        std::vector<Found_Event> found;
        for (int k = 0; k + 1 < sample_count; ++k) {
            if (Above(f[k]) != Above(f[k + 1])) Sampled_Crossing(level, f, k, found);
            if (k == 0) continue;
            const bool extreme = (f[k] - f[k - 1]) * (f[k + 1] - f[k]) <= 0;
            const bool one_side = Above(f[k - 1]) == Above(f[k]) && Above(f[k]) == Above(f[k + 1]);
            if (extreme && one_side) Grazing(level, f, k, found);
        }
        if (found.empty()) {
            const double nan = std::numeric_limits<double>::quiet_NaN();
            // Sample 1 is the day's start; with no crossing within the day its side holds all day.
            found.push_back({body, Above(f[1]) ? level.above : level.below, nan, nan, nan});
        }
        out.insert(out.end(), found.begin(), found.end());
    }

    // The upper transits: the hour angle passing 0 from East to West, found with the observer's air, whose
    // place there gives the refracted altitude.
    void Transits(std::vector<Found_Event>& out) {
        std::array<double, sample_count> ha{};
        for (int k = 0; k < sample_count; ++k) ha[k] = samples[k].ha;
        for (int k = 0; k + 1 < sample_count; ++k) {
            const double a = samples[k].t, b = samples[k + 1].t;
            if (!(ha[k] < 0 && ha[k + 1] >= 0) || b <= 0 || a >= day_seconds) continue;
            const auto h = [&](double t) { return Evaluate(t, true).ha; };
            // The hour angle runs on smoothly about the meridian; the cubic needs no sample across +-180.
            const bool smooth = k >= 1 && k + 2 < sample_count && ha[k - 1] < ha[k] && ha[k + 2] > ha[k + 1];
            const Estimate e = smooth ? Root_Estimate(ha, k, a)
                                      : Estimate{a + ha[k] / (ha[k] - ha[k + 1]) * sample_step,
                                                 (ha[k + 1] - ha[k]) / sample_step};
            const Search_Point root =
                Find_Root_From(h, a, ha[k], b, ha[k + 1], e.t, e.slope, root_tolerance, max_root_evaluations);
            if (!(root.x >= 0 && root.x < day_seconds)) continue;
            const Sky_Place* p = Computed(root.computed, true);
            const Sky_Place place = p ? *p : Evaluate(root.x, true);
            out.push_back({body, Event_Kind::Transit, source.Jd(root.x), place.az, place.alt});
        }
    }
};

// The horizon line of a body (its centre's altitude at rising and setting, or its upper limb's for the Moon).
Level Horizon_Level(const Event_Setup& setup, Body body) {
    double line = setup.horizon_height - setup.horizon_refraction;
    if (body == Body::Sun) line -= sun_semidiameter;
    return {line,
            body == Body::Moon,
            Event_Kind::Rise,
            Event_Kind::Set,
            Event_Kind::Above_All_Day,
            Event_Kind::Below_All_Day};
}

// clang-format off
const Level twilight_levels[] = {
    {-6,  false, Event_Kind::Civil_Dawn,        Event_Kind::Civil_Dusk,
                 Event_Kind::Civil_Above_All_Day, Event_Kind::Civil_Below_All_Day},
    {-12, false, Event_Kind::Nautical_Dawn,     Event_Kind::Nautical_Dusk,
                 Event_Kind::Nautical_Above_All_Day, Event_Kind::Nautical_Below_All_Day},
    {-18, false, Event_Kind::Astronomical_Dawn, Event_Kind::Astronomical_Dusk,
                 Event_Kind::Astronomical_Above_All_Day, Event_Kind::Astronomical_Below_All_Day},
};
// clang-format on

// Events of one kind less than 10 seconds apart are one event found twice (by the searches about two
// neighbouring sampled extremes): a crossing of the other kind would have to lie between them.
void Drop_Doubles(std::vector<Found_Event>& events) {
    std::vector<Found_Event> kept;
    for (const Found_Event& e : events) {
        bool twice = false;
        for (const Found_Event& k : kept)
            twice = twice || (k.kind == e.kind && std::fabs(k.jd_ut - e.jd_ut) * seconds_per_day < 10);
        if (!twice) kept.push_back(e);
    }
    events.swap(kept);
}

// Into out: the classification first (it has no moment), then the events in the order of time.
void Append_In_Order(std::vector<Found_Event>& events, std::vector<Found_Event>& out) {
    const auto timed = std::stable_partition(events.begin(), events.end(),
                                             [](const Found_Event& e) { return std::isnan(e.jd_ut); });
    std::sort(timed, events.end(),
              [](const Found_Event& x, const Found_Event& y) { return x.jd_ut < y.jd_ut; });
    Drop_Doubles(events);
    out.insert(out.end(), events.begin(), events.end());
}

}  // namespace

double Refraction_At_Height(double height, double factor) {
    double low = 0.0, high = 5.0;  // the refraction of the formula stays below 5 degrees for any air allowed
    for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (low + high);
        if (Refraction(height - mid, factor) > height) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return 0.5 * (low + high);
}

Day_Events Search_Day(const Event_Setup& setup, double day_start_jd, const std::bitset<body_count>& selected,
                      double day_seconds) {
    std::bitset<body_count> bodies = selected;
    bodies.reset(static_cast<std::size_t>(Body_No(Body::Earth)));
    Place_Source source{
        setup, setup.observer, day_start_jd, {}, 0, {}, std::numeric_limits<double>::quiet_NaN()};
    source.geometric.pressure = 0.0;  // no refraction: the horizon lines hold it
    if (!setup.precise) {
        // The nutation and the light times, from the geocentric distances of the day's middle.
        const double middle_jd = day_start_jd + 0.5;
        const double delta_t = setup.tt_fixed ? setup.tt_minus_ut_days : Delta_T_Days(middle_jd);
        source.reduction = Reduction_Of_Day(middle_jd + delta_t);
        const Moment_Context middle = Make_Apparent_Context(middle_jd, delta_t, source.geometric,
                                                            setup.calendar, source.reduction, 0.0);
        const Series_Places places(Series_Moment_Of(middle));
        for (int b = 0; b < body_count; ++b) {
            const Body body = Body_Of(b);
            if (!bodies.test(static_cast<std::size_t>(b)) || body == Body::Moon) continue;
            source.reduction.light_days[static_cast<std::size_t>(b)] =
                Light_Days(places.Place(body, Place_Request{}).distance_au);
        }
        source.evaluations += static_cast<long>(bodies.count());
    }

    // The samples of every body, from one context per moment.
    std::array<std::array<Sky_Place, sample_count>, body_count> samples{};
    std::array<Sky_Place, body_count> at{};
    for (int k = 0; k < sample_count; ++k) {
        source.All((k - 1) * sample_step, bodies, at);
        for (int b = 0; b < body_count; ++b) samples[b][k] = at[b];
    }

    Day_Events day;
    for (int number = 0; number < body_count; ++number) {
        if (!bodies.test(static_cast<std::size_t>(number))) continue;
        const Body body = Body_Of(number);
        Body_Search search{source, body, samples[number], day_seconds, {}};
        std::vector<Found_Event> events;
        search.Level_Events(Horizon_Level(setup, body), events);
        search.Transits(events);
        Append_In_Order(events, day.events);
        if (body == Body::Sun && setup.twilight) {
            for (const Level& level : twilight_levels) {
                events.clear();
                search.Level_Events(level, events);
                Append_In_Order(events, day.events);
            }
        }
    }
    day.evaluations = source.evaluations;
    return day;
}

std::string Day_Coverage_Message(const Event_Setup& setup, double day_start_jd,
                                 const std::bitset<body_count>& bodies) {
    const Precise_Source& source = *setup.precise;
    std::bitset<body_count> wanted = bodies;
    wanted.reset(static_cast<std::size_t>(Body_No(Body::Earth)));
    const std::vector<int> codes = Needed_Codes(source, wanted);
    for (int hour = -3; hour <= 27; ++hour) {
        const double jd = day_start_jd + hour / 24.0;
        const double tt_minus_utc =
            setup.tt_fixed ? setup.tt_minus_ut_days : Precise_Tt_Minus_Utc_Seconds(jd) / seconds_per_day;
        std::string message = Coverage_Message(source, codes, jd, jd + tt_minus_utc);
        if (!message.empty()) return message;
    }
    return {};
}
}  // namespace zorev::internal
