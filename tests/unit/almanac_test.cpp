// The almanac: its search against an hourly scan of the same functions over whole years (no event missed
// or extra, each root a sign change and each extreme an extreme), the same events from any span that holds
// them, the precise span source against the rows' precise places, the inputs refused, the record writers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "search/almanac.h"
#include "sources/precise_places.h"
#include "sources/span_source.h"
#include "zorev/zorev.h"

using namespace zorev::internal;

namespace {

using zorev::Almanac_Event_Kind;
using zorev::Body;
using Kind = Almanac_Event_Kind;

const std::string excerpt = std::string(ZOREV_FIXTURE_DIR) + "/../accuracy/de405_excerpt.bsp";

double Wrap180(double x) { return x - 360 * std::floor((x + 180) / 360); }

double Separation(const Span_Place& a, const Span_Place& b) {
    const double na = std::sqrt(a.equ[0] * a.equ[0] + a.equ[1] * a.equ[1] + a.equ[2] * a.equ[2]);
    const double nb = std::sqrt(b.equ[0] * b.equ[0] + b.equ[1] * b.equ[1] + b.equ[2] * b.equ[2]);
    const double c = (a.equ[0] * b.equ[0] + a.equ[1] * b.equ[1] + a.equ[2] * b.equ[2]) / (na * nb);
    return std::acos(std::fmax(-1.0, std::fmin(1.0, c))) * 180 / M_PI;
}

// One function of the scan: its body, and what its sign changes (a root function) or its extremes (an
// extreme function) are; value(source, t).
struct Scanned {
    Body body;
    bool root;      // sign changes of value (a near-zero crossing), else extremes
    Kind up, down;  // root: crossing upward, downward; extreme: the maximum, the minimum
    std::function<double(const Span_Source&, double)> value;
};

// The functions as the almanac defines them, written here from their definitions (the search's own code is
// not used).
std::vector<Scanned> Functions() {
    std::vector<Scanned> f;
    const auto elong = [](const Span_Source& s, double t, double target) {
        return Wrap180(s.Geocentric(Body::Moon, t).lon - s.Geocentric(Body::Sun, t).lon - target);
    };
    const Kind phase[4] = {Kind::New_Moon, Kind::First_Quarter, Kind::Full_Moon, Kind::Last_Quarter};
    const Kind season[4] = {Kind::March_Equinox, Kind::June_Solstice, Kind::September_Equinox,
                            Kind::December_Solstice};
    for (int q = 0; q < 4; ++q) {
        f.push_back({Body::Moon, true, phase[q], phase[q],
                     [=](const Span_Source& s, double t) { return elong(s, t, 90.0 * q); }});
        f.push_back({Body::Sun, true, season[q], season[q], [=](const Span_Source& s, double t) {
                         return Wrap180(s.Geocentric(Body::Sun, t).lon - 90.0 * q);
                     }});
    }
    f.push_back({Body::Earth, false, Kind::Aphelion, Kind::Perihelion,
                 [](const Span_Source& s, double t) { return s.Heliocentric_Distance(Body::Earth, t); }});
    f.push_back({Body::Moon, true, Kind::Ascending_Node, Kind::Descending_Node,
                 [](const Span_Source& s, double t) { return s.Geocentric(Body::Moon, t).lat; }});
    f.push_back({Body::Moon, false, Kind::Apogee, Kind::Perigee,
                 [](const Span_Source& s, double t) { return s.Geocentric(Body::Moon, t).dist_au; }});
    for (Body p : {Body::Mercury, Body::Venus, Body::Mars, Body::Jupiter, Body::Saturn, Body::Uranus,
                   Body::Neptune, Body::Pluto}) {
        const bool inner = p == Body::Mercury || p == Body::Venus;
        // Conjunctions (both kinds of the inner planets counted as one here) and oppositions.
        f.push_back({p, true, inner ? Kind::Conjunction : Kind::Conjunction, Kind::Conjunction,
                     [=](const Span_Source& s, double t) {
                         return Wrap180(s.Geocentric(p, t).lon - s.Geocentric(Body::Sun, t).lon);
                     }});
        if (inner) {
            f.push_back({p, false, Kind::Greatest_Elongation_East, Kind::Greatest_Elongation_East,
                         [=](const Span_Source& s, double t) {
                             return Separation(s.Geocentric(p, t), s.Geocentric(Body::Sun, t));
                         }});
        } else {
            f.push_back({p, true, Kind::Opposition, Kind::Opposition, [=](const Span_Source& s, double t) {
                             return Wrap180(s.Geocentric(p, t).lon - s.Geocentric(Body::Sun, t).lon - 180);
                         }});
        }
        f.push_back({p, false, Kind::Station_Retrograde, Kind::Station_Direct,
                     [=](const Span_Source& s, double t) { return s.Geocentric(p, t).lon; }});
        f.push_back({p, false, Kind::Aphelion, Kind::Perihelion,
                     [=](const Span_Source& s, double t) { return s.Heliocentric_Distance(p, t); }});
    }
    return f;
}

// The kind the scan compares an event as: the conjunctions as one, the greatest elongations as one.
Kind Scan_Kind(Kind k) {
    if (k == Kind::Inferior_Conjunction || k == Kind::Superior_Conjunction) return Kind::Conjunction;
    if (k == Kind::Greatest_Elongation_West) return Kind::Greatest_Elongation_East;
    return k;
}

using Event_Key = std::pair<int, int>;  // body, kind

// The events of an hourly scan from begin to end (TT): sign changes near 0, and sampled extremes (the
// longitude's unwrapped about each sample; the least separations of the inner planets are not events).
std::map<Event_Key, std::vector<double>> Scan(const Span_Source& s, double begin, double end) {
    std::map<Event_Key, std::vector<double>> events;
    const double h = 1.0 / 24;
    for (const Scanned& f : Functions()) {
        std::vector<double> v;
        for (double t = begin - 2 * h; t <= end + 2 * h; t += h) v.push_back(f.value(s, t));
        for (std::size_t k = 1; k + 1 < v.size(); ++k) {
            const double t = begin + (static_cast<double>(k) - 2) * h;
            if (f.root) {
                if ((v[k] < 0) != (v[k + 1] < 0) && std::fabs(v[k]) < 90 && std::fabs(v[k + 1]) < 90)
                    events[{static_cast<int>(f.body), static_cast<int>(v[k] < 0 ? f.up : f.down)}].push_back(
                        t + h / 2);
                continue;
            }
            const bool lon = f.up == Kind::Station_Retrograde;
            const double before = lon ? Wrap180(v[k] - v[k - 1]) : v[k] - v[k - 1];
            const double after = lon ? Wrap180(v[k + 1] - v[k]) : v[k + 1] - v[k];
            if (before > 0 && after <= 0)
                events[{static_cast<int>(f.body), static_cast<int>(f.up)}].push_back(t);
            if (before < 0 && after >= 0 && f.up != Kind::Greatest_Elongation_East)
                events[{static_cast<int>(f.body), static_cast<int>(f.down)}].push_back(t);
        }
    }
    return events;
}

Almanac_Selection Everything() {
    Almanac_Selection s;
    for (int b = 1; b <= 9; ++b)
        if (b != 3) s.planets.set(static_cast<std::size_t>(b));
    return s;
}

TEST(Almanac, FindsWhatAnHourlyScanFindsOverWholeYears) {
    const std::unique_ptr<Span_Source> source = Make_Series_Span_Source(Span_Time{});
    // 2027, and years within the first and last of the series' stated accuracy (from February, so that no
    // perihelion lies at the ends of the comparison).
    for (double begin : {2461406.5, 2360234.5 + 31, 2506331.5 - 365 - 31}) {
        const double end = begin + 365;
        const Almanac_Found found = Search_Almanac(*source, begin, end, Everything());
        std::map<Event_Key, std::vector<double>> searched;
        for (const Found_Almanac_Event& e : found.events)
            if (e.jd_tt > begin + 1 && e.jd_tt < end - 1)
                searched[{static_cast<int>(e.body), static_cast<int>(Scan_Kind(e.kind))}].push_back(e.jd_tt);
        std::map<Event_Key, std::vector<double>> scanned;
        for (const auto& [key, times] : Scan(*source, begin, end))
            for (double t : times)
                if (t > begin + 1 && t < end - 1) scanned[key].push_back(t);
        for (const auto& [key, times] : scanned) {
            const std::vector<double>& got = searched[key];
            ASSERT_EQ(got.size(), times.size())
                << "body " << key.first << " kind " << key.second << " from JD " << begin;
            for (std::size_t k = 0; k < times.size(); ++k)
                EXPECT_NEAR(got[k], times[k], 1.5 / 24) << "body " << key.first << " kind " << key.second;
        }
        for (const auto& [key, times] : searched)
            EXPECT_EQ(times.size(), scanned[key].size())
                << "extra: body " << key.first << " kind " << key.second;
        EXPECT_GT(found.events.size(), 150u);
    }
}

TEST(Almanac, RootsAreSignChangesAndExtremesAreExtremes) {
    const std::unique_ptr<Span_Source> source = Make_Series_Span_Source(Span_Time{});
    const Almanac_Found found = Search_Almanac(*source, 2461406.5, 2461406.5 + 365, Everything());
    const std::vector<Scanned> functions = Functions();
    const double second = 1.0 / 86400;
    for (const Found_Almanac_Event& e : found.events) {
        for (const Scanned& f : functions) {
            if (f.body != e.body) continue;
            const Kind k = Scan_Kind(e.kind);
            if (f.up != k && f.down != k) continue;
            const double before = f.value(*source, e.jd_tt - (f.root ? 0.5 : 60) * second);
            const double at = f.value(*source, e.jd_tt);
            const double after = f.value(*source, e.jd_tt + (f.root ? 0.5 : 60) * second);
            if (f.root) {
                EXPECT_NE(before < 0, after < 0) << zorev::Almanac_Event_Key(e.kind) << " at " << e.jd_tt;
                EXPECT_LT(std::fabs(at), 1e-5);
            } else if (f.up == Kind::Station_Retrograde) {
                const double a = Wrap180(before - at), b = Wrap180(after - at);
                EXPECT_TRUE((a <= 1e-12 && b <= 1e-12) || (a >= -1e-12 && b >= -1e-12))
                    << zorev::Almanac_Event_Key(e.kind) << " at " << e.jd_tt;
            } else {
                const bool is_max = k == f.up;
                EXPECT_TRUE(is_max ? (at >= before && at >= after) : (at <= before && at <= after))
                    << zorev::Almanac_Event_Key(e.kind) << " at " << e.jd_tt;
            }
        }
    }
}

TEST(Almanac, AnEventIsTheSameFromEverySpanThatHoldsIt) {
    zorev::Almanac_Span year;
    year.year = 2027;
    const zorev::Almanac_Result all = zorev::Compute_Almanac(year, zorev::Almanac_Options());
    ASSERT_EQ(all.status, zorev::Status::Ok);
    for (int first_day : {1, 45, 200}) {
        zorev::Almanac_Span part;
        part.year = 2027;
        part.day = first_day;  // carried into the month
        part.days = 40;
        const zorev::Almanac_Result some = zorev::Compute_Almanac(part, zorev::Almanac_Options());
        ASSERT_EQ(some.status, zorev::Status::Ok);
        ASSERT_FALSE(some.events.empty());
        std::size_t matched = 0;
        for (const zorev::Almanac_Event& e : some.events)
            for (const zorev::Almanac_Event& a : all.events)
                if (a.jd_tt == e.jd_tt && a.kind == e.kind && a.body == e.body && a.value == e.value)
                    ++matched;
        EXPECT_EQ(matched, some.events.size()) << "from day " << first_day;
    }
}

// The precise span source (the nutation from nodes, IAU 2000B) against the rows' precise places (IAU
// 2000A at the moment) on the committed DE405 excerpt: the same places to the nutations' difference.
TEST(Almanac, PreciseSpanPlacesAreTheRowsPrecisePlaces) {
    const zorev::Ephemeris eph(excerpt);
    ASSERT_TRUE(eph.Ok()) << eph.Message();
    std::string message;
    const std::unique_ptr<Precise_Source> file = Open_Precise_Source(excerpt, message);
    ASSERT_TRUE(file) << message;
    Span_Time time;
    time.tt_fixed = true;
    time.tt_minus_ut_days = 64.184 / 86400;
    const std::unique_ptr<Span_Source> span = Make_File_Span_Source(*file, time);
    zorev::Moment m = zorev::Moment_From_Utc(2000, 1, 1, 12.5, 64.184);
    zorev::Options options;
    options.frame = zorev::Frame::Geocentric_Ecliptic;
    options.bodies = {Body::Sun, Body::Mars, Body::Moon};
    options.topocentric_moon = false;
    const zorev::Result rows = zorev::Compute(m, zorev::Observer(), options, eph);
    ASSERT_EQ(rows.status, zorev::Status::Ok) << rows.message;
    for (const zorev::Record& r : rows.records) {
        const Span_Place p = span->Geocentric(r.body, r.jd_tt);
        EXPECT_LT(std::fabs(Wrap180(p.lon - *r.lon)) * 3.6e6, 3.0) << zorev::Body_Key(r.body) << " lon, mas";
        EXPECT_LT(std::fabs(p.lat - *r.lat) * 3.6e6, 3.0) << zorev::Body_Key(r.body) << " lat, mas";
        // TDB - TT of two terms against the full series: 30 microseconds, a few metres at Mars.
        EXPECT_NEAR(p.dist_au, *r.distance_au, 1e-11) << zorev::Body_Key(r.body);
    }
}

TEST(Almanac, RefusesWhatItCannotCompute) {
    struct Case {
        const char* what;
        zorev::Almanac_Span span;
        zorev::Almanac_Options options;
        zorev::Status status;
    };
    const auto span = [](auto change) {
        zorev::Almanac_Span s;
        change(s);
        return s;
    };
    const auto options = [](auto change) {
        zorev::Almanac_Options o;
        change(o);
        return o;
    };
    const zorev::Almanac_Span plain;
    const zorev::Almanac_Options all;
    const Case cases[] = {
        {"no day", span([](auto& s) { s.days = 0; }), all, zorev::Status::Invalid_Input},
        {"32769 days", span([](auto& s) { s.days = 32769; }), all, zorev::Status::Invalid_Input},
        {"offset 25 h", span([](auto& s) { s.ut_offset_hours = 25; }), all, zorev::Status::Invalid_Input},
        {"offset NaN", span([](auto& s) { s.ut_offset_hours = NAN; }), all, zorev::Status::Invalid_Input},
        {"TT - UT of 17 days", span([](auto& s) { s.tt_minus_ut_seconds = 17 * 86400.0; }), all,
         zorev::Status::Invalid_Input},
        {"calendar 7", span([](auto& s) { s.calendar = static_cast<zorev::Calendar>(7); }), all,
         zorev::Status::Invalid_Input},
        {"the Moon as a planet", plain, options([](auto& o) { o.bodies = {Body::Moon}; }),
         zorev::Status::Invalid_Input},
        {"the Earth as a planet", plain, options([](auto& o) { o.bodies = {Body::Earth}; }),
         zorev::Status::Invalid_Input},
        {"body 11", plain, options([](auto& o) { o.bodies = {static_cast<Body>(11)}; }),
         zorev::Status::Invalid_Input},
        {"year 8499 (the search reads beyond it)", span([](auto& s) { s.year = 8499; }), all,
         zorev::Status::Outside_Computable_Years},
        {"year -4713", span([](auto& s) { s.year = -4713; }), all, zorev::Status::Outside_Computable_Years},
        {"month 13", span([](auto& s) { s.month = 13; }), all, zorev::Status::Outside_Computable_Years},
    };
    for (const Case& c : cases) {
        const zorev::Almanac_Result r = zorev::Compute_Almanac(c.span, c.options);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_TRUE(r.events.empty()) << c.what;
    }
    // The longest span and the earliest year work.
    zorev::Almanac_Span longest;
    longest.year = 1980;
    longest.days = 32768;
    zorev::Almanac_Options phases;
    phases.seasons = phases.moon_orbit = phases.planet_phenomena = phases.eclipses = phases.transits = false;
    const zorev::Almanac_Result r = zorev::Compute_Almanac(longest, phases);
    ASSERT_EQ(r.status, zorev::Status::Ok);
    EXPECT_NEAR(static_cast<double>(r.events.size()), 32768 / 29.530589 * 4, 4);
}

TEST(Almanac, PreciseModeRefusesWhatTheFileCannotGive) {
    const zorev::Ephemeris missing("/nonexistent/de405.bsp");
    zorev::Almanac_Span span;
    span.year = 2000;
    span.days = 2;
    zorev::Almanac_Result r = zorev::Compute_Almanac(span, zorev::Almanac_Options(), missing);
    EXPECT_EQ(r.status, zorev::Status::Ephemeris_Unusable);
    EXPECT_NE(r.message.find("/nonexistent/de405.bsp"), std::string::npos) << r.message;
    // The excerpt covers a few days around 2000-01-01 only: the search's margin of 17 days is not.
    const zorev::Ephemeris eph(excerpt);
    r = zorev::Compute_Almanac(span, zorev::Almanac_Options(), eph);
    EXPECT_EQ(r.status, zorev::Status::Ephemeris_Unusable);
    EXPECT_NE(r.message.find("reads places 17 days beyond either end"), std::string::npos) << r.message;
    EXPECT_TRUE(r.events.empty());
    span.dut1_seconds = 0.95;
    EXPECT_EQ(zorev::Compute_Almanac(span, zorev::Almanac_Options(), eph).status,
              zorev::Status::Invalid_Input);
}

TEST(Almanac, RecordWriters) {
    EXPECT_EQ(zorev::Almanac_Csv_Header(),
              "date,body,event,jd_ut,jd_tt,utc,value,kind,gamma,magnitude,obscuration,umbral_magnitude,"
              "penumbral_magnitude,lat,lon,c1,c2,c3,c4,p1,u1,u2,u3,u4,p4,t1,t2,t3,t4,sun_alt_c1,sun_alt_c2,"
              "sun_alt_c3,sun_alt_c4,sun_alt_max,separation_arcsec");
    zorev::Almanac_Event e;
    e.date = "2027-01-03";
    e.body = Body::Earth;
    e.kind = Kind::Perihelion;
    e.jd_ut = 2461408.5;
    e.jd_tt = 2461408.5 + 69.184 / 86400;
    e.utc = "2027-01-03T00:00:00Z";
    e.value = 0.5;
    std::string csv, json;
    zorev::Append_Almanac_Csv(csv, e);
    EXPECT_EQ(csv, "2027-01-03,earth,perihelion,2461408.5,2461408.500800741,2027-01-03T00:00:00Z,0.5" +
                       std::string(28, ','));
    e.value.reset();
    e.date = "a\"b,c";
    zorev::Append_Almanac_Json(json, e);
    EXPECT_EQ(
        json,
        "{\"date\":\"a\\\"b,c\",\"body\":\"earth\",\"event\":\"perihelion\",\"jd_ut\":2461408.5,"
        "\"jd_tt\":2461408.500800741,\"utc\":\"2027-01-03T00:00:00Z\",\"value\":null,\"kind\":null,"
        "\"gamma\":null,\"magnitude\":null,\"obscuration\":null,\"umbral_magnitude\":null,"
        "\"penumbral_magnitude\":null,\"lat\":null,\"lon\":null,\"c1\":null,\"c2\":null,\"c3\":null,"
        "\"c4\":null,\"p1\":null,\"u1\":null,\"u2\":null,\"u3\":null,\"u4\":null,\"p4\":null,\"t1\":null,"
        "\"t2\":null,\"t3\":null,\"t4\":null,\"sun_alt_c1\":null,\"sun_alt_c2\":null,\"sun_alt_c3\":null,"
        "\"sun_alt_c4\":null,\"sun_alt_max\":null,\"separation_arcsec\":null}");
    EXPECT_EQ(zorev::Almanac_Event_Key(Kind::Station_Direct), "station_direct");
    EXPECT_EQ(zorev::Almanac_Event_Key(static_cast<Kind>(99)), "unknown");
    EXPECT_EQ(zorev::Almanac_Field_Names().size(), 35u);
}

}  // namespace
