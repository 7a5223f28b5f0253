// The precise mode's time scales (sources/precise_places.h): TT - UTC from ERFA's leap seconds and the
// TT - UT model outside them, and the two-part UTC of a precise moment, against values from the IERS and
// from ERFA itself; the light time, deflection and aberration of an apparent place against ERFA's steps on a
// synthetic file.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <bitset>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "sources/precise_places.h"
#include "spk_bytes.h"
#include "timecal/time_scales.h"

using namespace zorev::internal;

namespace {

struct Tt_Case {
    const char* what;
    double jd_utc;
    double tt_minus_utc_s;
    double tolerance_s;
};

// TT - UTC = 32.184 s + TAI - UTC. The leap seconds from the IERS (Bulletin C; ERFA's dat.c holds the same
// table); 1960-1971 the drifting UTC of dat.c: TAI - UTC = A + (MJD - M) * R, with 1.4178180 s,
// MJD 37300, 0.001296 s/day from 1960-01-01, and 4.2131700 s, MJD 39126, 0.002592 s/day from 1968-02-01 (USNO
// tai-utc.dat); past the table's validity its last value. Before 1960 and from 2100 on TT - UT of Espenak
// and Meeus (2006), y = 2000 + (JD - 2451544.5) / 365.2425:
//   1800-1860: 13.72 - 0.332447 t + ... (t = y - 1800), 13.72 s at t = 0.00137 less 0.00046 s
//   1900-1920: -2.79 + 1.494119 t - ... (t = y - 1900), at t = 0.000684: -2.78898 s
//   2050-2150: -20 + 32 u^2 - 0.5628 (2150 - y), u = (y - 1820) / 100: at y = 2100.00205, 202.7448 s
//   after 2150: -20 + 32 u^2: at y = 2200.00137, 442.0833 s
constexpr Tt_Case tt_cases[] = {
    {"1960-01-01, drifting UTC (MJD 36934)", 2436934.5, 32.184 + 1.4178180 - 366 * 0.001296, 1e-9},
    {"1968-05-24, drifting UTC (MJD 40000)", 2440000.5, 32.184 + 4.2131700 + 874 * 0.002592, 1e-9},
    {"1972-01-01, the first whole leap seconds", 2441317.5, 42.184, 1e-9},
    {"1972-06-30 12h, before the first leap second", 2441499.0, 42.184, 1e-9},
    {"1972-07-01, after it", 2441499.5, 43.184, 1e-9},
    {"1998-12-31 12h", 2451179.0, 63.184, 1e-9},
    {"1999-01-01", 2451179.5, 64.184, 1e-9},
    {"2016-12-31 23:59:59", 2457754.5 - 1.0 / 86400, 68.184, 1e-9},
    {"2017-01-01, the last leap second of the table", 2457754.5, 69.184, 1e-9},
    {"2026-06-01, within five years of the table", 2461192.5, 69.184, 1e-9},
    {"2027-01-01, past the table: its last value", 2461406.5, 69.184, 1e-9},
    {"1800-01-01, the model", 2378496.5, 13.71954, 1e-4},
    {"1900-01-01, the model", 2415020.5, -2.78898, 1e-4},
    {"2100-01-01, the model", 2488069.5, 202.7448, 1e-3},
    {"2200-01-01, the model", 2524593.5, 442.0833, 1e-3},
};

TEST(PrecisePlaces, TtMinusUtcFromTheLeapSecondsAndTheModelOutsideThem) {
    for (const Tt_Case& c : tt_cases)
        EXPECT_NEAR(Precise_Tt_Minus_Utc_Seconds(c.jd_utc), c.tt_minus_utc_s, c.tolerance_s) << c.what;
}

// A moment's UTC in two parts: the day and its fraction keep the seconds to the microsecond that one Julian
// date loses (2e-5 s, 0.3 mas of the Earth's rotation). GAST against ERFA's eraGst06a from the same
// two-part UT1 and TT; the same moment split two ways gives the same TT, TDB and UT1.
TEST(PrecisePlaces, MomentKeepsTheTwoPartUtc) {
    std::string message;
    const std::unique_ptr<Precise_Source> source =
        Open_Precise_Source(std::string(ZOREV_FIXTURE_DIR) + "/../accuracy/de405_excerpt.bsp", message);
    ASSERT_NE(source, nullptr) << message;
    const double day = 2451544.5, fraction = (12 * 3600 + 27 * 60 + 44.123456) / 86400, dut1 = 0.3345;
    const double tt_minus_utc = 64.184 / 86400;
    const Precise_Moment pm = Make_Precise_Moment(*source, day, fraction, tt_minus_utc, dut1, 0.2, 0.7, 500);
    ASSERT_TRUE(pm.ok) << pm.message;
    EXPECT_DOUBLE_EQ(pm.tt1 + pm.tt2, day + fraction + tt_minus_utc);
    // The parts themselves: UT1 - UTC within a microsecond, TDB - TT within 2 ms.
    EXPECT_NEAR(((pm.ut11 - day) + (pm.ut12 - fraction)) * 86400, dut1, 1e-6);
    EXPECT_NEAR(((pm.tdb1 - pm.tt1) + (pm.tdb2 - pm.tt2)) * 86400, 0, 2e-3);
    EXPECT_NEAR(((pm.tt1 - day) + (pm.tt2 - fraction)) * 86400, 64.184, 1e-6);
    const double gast = eraGst06a(day, fraction + dut1 / 86400, day, fraction + tt_minus_utc);
    EXPECT_NEAR(pm.gast, gast, 1e-12);

    const Precise_Moment other =
        Make_Precise_Moment(*source, day + fraction, 0, tt_minus_utc, dut1, 0.2, 0.7, 500);
    ASSERT_TRUE(other.ok) << other.message;
    EXPECT_NEAR(pm.gast, other.gast, 1e-9);  // one Julian date: within its 2e-5 s (1.5e-9 rad)
}

}  // namespace

namespace {

// A synthetic file of type 3 (position and velocity), one record of centre 0 s and radius 1e7 s around
// J2000 TDB, each body moving uniformly: x(t) = x0 + v t (km, km/s), T1's coefficient v * radius. No
// Jupiter and Saturn: the Sun alone deflects.
constexpr double radius_s = 1e7;
constexpr double au_km = 149597870.700;
struct Uniform_Body {
    int code;
    double x0[3];  // km at ET 0
    double v[3];   // km/s
};
constexpr Uniform_Body sun = {10, {0, 0, 0}, {0, 0, 0}};
constexpr Uniform_Body earth = {399, {-0.3 * au_km, 0.95 * au_km, 0}, {-28.0, -9.0, 1.5}};
// Mars 1.2 AU from the Earth, seen 10 degrees from the Sun.
constexpr Uniform_Body mars = {4, {0.25 * au_km, -0.1 * au_km, 0.02 * au_km}, {10.0, 20.0, -1.0}};

Test_Segment Uniform_Segment(const Uniform_Body& b) {
    Test_Segment s{b.code, 0, 3, 1, -radius_s, radius_s, -radius_s, 2 * radius_s, {}};
    std::vector<double> r = {0, radius_s};
    for (int k = 0; k < 3; ++k) r.insert(r.end(), {b.x0[k], b.v[k] * radius_s});
    for (int k = 0; k < 3; ++k) r.insert(r.end(), {b.v[k], 0});
    s.records.push_back(r);
    return s;
}

void Position_Au(const Uniform_Body& b, double et, double p[3]) {
    for (int k = 0; k < 3; ++k) p[k] = (b.x0[k] + b.v[k] * et) / au_km;
}

// The apparent place computed here step by step with ERFA: the light time iterated to 1e-15 days, eraLd
// by the Sun (its mass 1; the Sun at rest), eraAb by the Earth's velocity.
struct Expected {
    double geometric[3], deflected[3], apparent[3], distance;
};
Expected Erfa_Place(double et) {
    const double c = ERFA_CMPS * 86400 / ERFA_DAU;  // AU/day
    double e[3], s[3], m[3], p[3];
    Position_Au(earth, et, e);
    Position_Au(sun, et, s);
    double tau = 0;
    for (int i = 0; i < 50; ++i) {
        Position_Au(mars, et - tau * 86400, m);
        eraPmp(m, e, p);
        tau = eraPm(p) / c;
    }
    Position_Au(mars, et - tau * 86400, m);
    Expected x;
    eraPmp(m, e, p);
    eraPn(p, &x.distance, x.geometric);
    double q[3], qu[3], eh[3], ehu[3], qm, em;
    eraPmp(m, s, q);
    eraPn(q, &qm, qu);
    eraPmp(e, s, eh);
    eraPn(eh, &em, ehu);
    eraLd(1.0, x.geometric, qu, ehu, em, 1e-9, x.deflected);
    double v[3];
    for (int k = 0; k < 3; ++k) v[k] = earth.v[k] / ERFA_CMPS * 1000;
    eraAb(x.deflected, v, em, std::sqrt(1 - eraPdp(v, v)), x.apparent);
    return x;
}

double Angle_Mas(const double a[3], const double b[3]) {
    return eraSepp(const_cast<double*>(a), const_cast<double*>(b)) * ERFA_DR2AS * 1000;
}

TEST(PrecisePlaces, LightTimeDeflectionAndAberrationAreErfas) {
    std::string message;
    const std::string path =
        Write_File("uniform.bsp",
                   Spk_Bytes({Uniform_Segment(sun), Uniform_Segment(earth), Uniform_Segment(mars)}, false));
    const std::unique_ptr<Precise_Source> source = Open_Precise_Source(path, message);
    ASSERT_NE(source, nullptr) << message;
    // Moments as UTC Julian dates with TT - UTC 64.184 s; ET is TDB - J2000 in seconds.
    for (double days : {0.0, -30.5, 61.25}) {
        const double tt_minus_utc = 64.184 / 86400;
        const Precise_Moment pm =
            Make_Precise_Moment(*source, 2451545.0, days - tt_minus_utc, tt_minus_utc, 0, 0, 0, 0);
        ASSERT_TRUE(pm.ok) << pm.message;
        const double et = ((pm.tdb1 - 2451545.0) + pm.tdb2) * 86400;
        const Expected x = Erfa_Place(et);
        Apparent_Place place;
        ASSERT_TRUE(Apparent(pm, Body::Mars, false, place, message)) << message;
        double got[3];
        eraS2c(place.ra_gcrs * ERFA_DD2R, place.dec_gcrs * ERFA_DD2R, got);
        EXPECT_NEAR(place.distance, x.distance, 1e-12) << days;
        EXPECT_LT(Angle_Mas(got, x.apparent), 1e-3) << days;
        // Each step matters here far beyond that: the light time moves Mars by arcseconds, the Sun's
        // deflection by milliarcseconds, the aberration (the Earth's velocity 30 km/s, at an angle) by
        // several arcseconds.
        EXPECT_GT(Angle_Mas(x.deflected, x.geometric), 2.0) << days;
        EXPECT_GT(Angle_Mas(x.apparent, x.deflected), 5000.0) << days;
        double now[3], e[3], p[3];
        Position_Au(mars, et, now);
        Position_Au(earth, et, e);
        eraPmp(now, e, p);
        EXPECT_GT(Angle_Mas(p, x.geometric), 1000.0) << days;
    }
}

}  // namespace

namespace {

// A file of one record per segment over TDB [0, 2 days] from J2000 (the places constant: only the coverage
// is asked here), for the bodies of codes, each relative to the centre its chain needs.
std::string One_Window_File(const std::string& name, const std::vector<int>& codes) {
    std::vector<Test_Segment> segments;
    for (int code : codes) {
        const int centre = code == 399 || code == 301 ? 3 : 0;
        Test_Segment s{code, centre, 2, 1, 0, 2 * 86400.0, 0, 2 * 86400.0, {}};
        s.records.push_back({86400.0, 86400.0, 1e8 * (code % 11 + 1), 2e7, 3e6});
        segments.push_back(s);
    }
    return Write_File(name, Spk_Bytes(segments, false));
}

}  // namespace

// Each body is covered from its own light time before the moment (the Earth, the observer, from the moment
// itself; Saturn as a deflector 0.07 days; Pluto 0.32): a fixed 0.35 days for every body once refused the
// first 8 h 22 min of every window of an excerpt. A file without the Earth's centre is refused by name, not
// read as the Earth-Moon barycentre.
TEST(PrecisePlaces, CoverageAsksEachBodyForItsOwnLightTime) {
    std::string message;
    const std::unique_ptr<Precise_Source> source =
        Open_Precise_Source(One_Window_File("window.bsp", {10, 3, 399, 301, 5, 6, 9}), message);
    ASSERT_TRUE(source) << message;
    std::bitset<body_count> moon, pluto;
    moon.set(Body_No(Body::Moon));
    pluto.set(Body_No(Body::Pluto));
    const double start = 2451545.0;  // TDB of the window's start
    struct Case {
        const std::bitset<body_count>* bodies;
        double days_in;
        bool covered;
    } cases[] = {
        {&moon, 0.05, false},  // Saturn, a deflector, needs 0.07 days back
        {&moon, 0.1, true},    // refused when every body needed 0.35 days
        {&pluto, 0.1, false}, {&pluto, 0.33, true}, {&moon, 1.99, true}, {&moon, 2.01, false},
    };
    for (const Case& c : cases) {
        const double jd = start + c.days_in;
        const std::string text = Coverage_Message(*source, Needed_Codes(*source, *c.bodies), jd, jd);
        EXPECT_EQ(text.empty(), c.covered) << c.days_in << ": " << text;
    }
    EXPECT_NEAR(Light_Time_Margin_Days(399), 0, 0);
    EXPECT_NEAR(Light_Time_Margin_Days(999), 1.1 * (49.3 + 1.017) / 173.1446326846693, 1e-12);

    EXPECT_FALSE(Open_Precise_Source(One_Window_File("no_earth.bsp", {10, 3, 301, 5, 6}), message));
    EXPECT_EQ(message, "the ephemeris file \"" + testing::TempDir() +
                           "zorev_spk_no_earth.bsp\" has no segment for the Earth (399)");
}
