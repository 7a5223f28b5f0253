// Eclipses and transits on a source of circular orbits (the Sun on the ecliptic at 1 AU, the Moon and a
// planet on inclined circles with fixed nodes, no light time): the kinds, the signs and the contacts where
// the geometry gives them in closed form; the bounded searches over a source that gives NaN or throws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "coords/angles.h"
#include "search/eclipses.h"

using namespace zorev::internal;

namespace {
using zorev::Body;
constexpr double deg = pi / 180;
constexpr double t0 = 2460000.5;                      // the conjunction or opposition, TT
constexpr double obliquity = 23.4392911 * deg;        // J2000
constexpr double au_er = 149597870700.0 / 6378137.0;  // Earth radii in an AU
constexpr double sun_rate = 360 / 365.25636 * deg;    // radians a day
constexpr double moon_rate = 360 / 27.321662 * deg;

// A circle of radius r inclined by incl on the ecliptic, node at lon node, argument of latitude u (radians),
// turned to the equator.
Vector3 Circle_Point(double r, double incl, double node, double u) {
    const double x = r * (std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(incl));
    const double y = r * (std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(incl));
    const double z = r * std::sin(u) * std::sin(incl);
    return {x, y * std::cos(obliquity) - z * std::sin(obliquity),
            y * std::sin(obliquity) + z * std::cos(obliquity)};
}

// The Sun at longitude sun_lon at t0; the Moon at distance moon_er (Earth radii) on an orbit inclined 5.145
// degrees, at argument of latitude moon_u at t0 and at longitude moon_lon (the node placed to give it); Venus
// on a circle of 0.723332 AU inclined 3.39 degrees, at argument of latitude venus_u at the inferior
// conjunction t0.
struct Circular_Source : Span_Source {
    double sun_lon = 40 * deg;
    double moon_er = 60.27, moon_u = 0, moon_lon = 40 * deg;
    double venus_u = 0;
    bool give_nan = false;
    mutable long places = 0;

    Vector3 Sun(double t) const { return Circle_Point(1, 0, 0, sun_lon + sun_rate * (t - t0)); }
    const char* Name() const override { return "circles"; }
    Span_Place Geocentric(Body body, double t) const override {
        ++places;
        Vector3 v{};
        if (body == Body::Sun) {
            v = Sun(t);
        } else if (body == Body::Moon) {
            const double node =
                moon_lon - std::atan2(std::sin(moon_u) * std::cos(5.145 * deg), std::cos(moon_u));
            v = Circle_Point(moon_er / au_er, 5.145 * deg, node, moon_u + moon_rate * (t - t0));
        } else {
            const double a = 0.723332, rate = sun_rate * std::pow(a, -1.5);
            const double lon = sun_lon + pi;
            const double node = lon - std::atan2(std::sin(venus_u) * std::cos(3.39 * deg), std::cos(venus_u));
            const Vector3 venus = Circle_Point(a, 3.39 * deg, node, venus_u + rate * (t - t0));
            const Vector3 earth_helio = Circle_Point(-1, 0, 0, sun_lon + sun_rate * (t - t0));
            v = {venus[0] - earth_helio[0], venus[1] - earth_helio[1], venus[2] - earth_helio[2]};
        }
        if (give_nan) v = {std::nan(""), std::nan(""), std::nan("")};
        Span_Place p;
        p.equ = v;
        p.dist_au = std::sqrt(Dot(v, v));
        return p;
    }
    double Heliocentric_Distance(Body, double) const override { return 1.0; }
    double True_Obliquity(double) const override { return obliquity; }
    double Ut_Of_Tt(double t) const override { return t; }
    double Tt_Of_Ut(double t) const override { return t; }
    double Gast(double t) const override {
        return std::fmod((280.46061837 + 360.98564736629 * (t - 2451545.0)) * deg, 2 * pi);
    }
};

struct Throwing_Source : Circular_Source {
    Span_Place Geocentric(Body, double) const override { throw Ephemeris_Failure{"outside the file"}; }
};

Circular_Source New_Moon(double moon_er, double moon_u_deg) {
    Circular_Source s;
    s.moon_er = moon_er;
    s.moon_u = moon_u_deg * deg;
    s.moon_lon = s.sun_lon;
    return s;
}

Circular_Source Full_Moon(double moon_u_deg) {
    Circular_Source s = New_Moon(60.27, moon_u_deg);
    s.moon_lon = s.sun_lon + pi;
    return s;
}

// The Moon's and the Sun's apparent semidiameters seen from the Earth's surface under them, radians.
double Semidiameter(double radius, double distance) { return std::asin(radius / distance); }

struct Solar_Case {
    const char* what;
    double moon_er, moon_u_deg;
    bool found;
    Solar_Kind kind;
    int gamma_sign;  // 0: the axis through the centre
};

// The umbra's vertex lies k / sin f2 = 58.7 Earth radii behind the Moon: nearer than that the Earth's
// surface under the Moon (1 radius nearer than the centre) is in the umbra, at the limb (the central
// line's ends) the antumbra.
const Solar_Case solar_cases[] = {
    {"at the node, the Moon near: total", 56.0, 0, true, Solar_Kind::Total, 0},
    {"at the node, the Moon far: annular", 63.5, 0, true, Solar_Kind::Annular, 0},
    {"at the node, the umbra's vertex between the surface and the plane: hybrid", 59.3, 0, true,
     Solar_Kind::Hybrid, 0},
    {"the Moon 3 degrees past the node, north: central, gamma > 0", 57.0, 3, true, Solar_Kind::Total, 1},
    {"the Moon 3 degrees before the node, south: gamma < 0", 57.0, -3, true, Solar_Kind::Total, -1},
    {"the Moon far 3 degrees past the node: annular", 60.0, 3, true, Solar_Kind::Annular, 1},
    {"the Moon 14 degrees past the node: partial", 60.0, 14, true, Solar_Kind::Partial, 1},
    {"the Moon 25 degrees past the node: none", 60.0, 25, false, Solar_Kind::Partial, 1},
};

TEST(SolarEclipse, KindsAndSignsOfTheCircles) {
    for (const Solar_Case& c : solar_cases) {
        SCOPED_TRACE(c.what);
        const Circular_Source s = New_Moon(c.moon_er, c.moon_u_deg);
        const auto e = Solar_Eclipse_Near(s, t0 + 0.01);  // the caller's new Moon a quarter of an hour late
        ASSERT_EQ(e.has_value(), c.found);
        if (!e) continue;
        EXPECT_EQ(e->kind, c.kind);
        if (c.gamma_sign == 0) {
            EXPECT_NEAR(e->gamma, 0.0, 1e-5);
            EXPECT_NEAR((e->jd_tt - t0) * 86400, 0.0, 0.2);
        } else {
            EXPECT_EQ(e->gamma > 0, c.gamma_sign > 0) << e->gamma;
        }
    }
}

TEST(SolarEclipse, CentralMagnitudeAndPlaceUnderTheSun) {
    // The axis through the centre: the point of greatest eclipse lies under the Sun (its geodetic latitude
    // from the declination), and the magnitude is the ratio of the discs seen from 1 Earth radius nearer
    // (the Moon of the canon's smaller radius).
    const Circular_Source s = New_Moon(56.0, 0);
    const auto e = Solar_Eclipse_Near(s, t0);
    ASSERT_TRUE(e);
    const Vector3 sun = s.Sun(e->jd_tt);
    double r, ra, dec;
    Rect_To_Sph(sun[0], sun[1], sun[2], r, ra, dec);
    const double f = 1 / 298.257223563;
    const double lat = std::atan(std::tan(dec) / ((1 - f) * (1 - f))) / deg;
    const double lon = std::remainder(ra - s.Gast(e->jd_tt), 2 * pi) / deg;
    EXPECT_NEAR(e->lat, lat, 0.01);
    EXPECT_NEAR(e->lon, lon, 0.01);
    const double surface = 1 - f * std::pow(std::sin(dec), 2);  // the ellipsoid's radius there, to f^2
    const double ratio = Semidiameter(0.272281, 56.0 - surface) /
                         Semidiameter(std::sin(959.63 / 206264.806) * au_er, au_er - surface);
    EXPECT_NEAR(e->magnitude, ratio, 1e-5);
    EXPECT_TRUE(e->central);
}

TEST(LunarEclipse, KindsOfTheCircles) {
    struct Case {
        double moon_u_deg;
        bool found;
        Lunar_Kind kind;
    };
    // The umbra's radius about 0.70 degree, the penumbra's 1.25, the Moon's 0.26: the Moon's latitude
    // 5.145 sin(u) at opposition.
    const Case cases[] = {{0, true, Lunar_Kind::Total},       {4, true, Lunar_Kind::Total},
                          {8, true, Lunar_Kind::Partial},     {12, true, Lunar_Kind::Penumbral},
                          {-12, true, Lunar_Kind::Penumbral}, {19, false, Lunar_Kind::Total}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moon_u_deg);
        const auto e = Lunar_Eclipse_Near(Full_Moon(c.moon_u_deg), t0 - 0.02);
        ASSERT_EQ(e.has_value(), c.found);
        if (!e) continue;
        EXPECT_EQ(e->kind, c.kind);
        EXPECT_LT(e->p1, e->jd_tt);
        EXPECT_GT(e->p4, e->jd_tt);
        EXPECT_EQ(std::isnan(e->u1), c.kind == Lunar_Kind::Penumbral);
        EXPECT_EQ(std::isnan(e->u2), c.kind != Lunar_Kind::Total);
        if (c.kind != Lunar_Kind::Penumbral) {
            EXPECT_TRUE(e->p1 < e->u1 && e->u4 < e->p4);
        }
        if (c.kind == Lunar_Kind::Total) {
            EXPECT_TRUE(e->u1 < e->u2 && e->u2 < e->u3 && e->u3 < e->u4);
        }
        EXPECT_GT(e->penumbral_magnitude, e->umbral_magnitude);
        EXPECT_EQ(e->umbral_magnitude > 1, c.kind == Lunar_Kind::Total);
        EXPECT_EQ(e->umbral_magnitude > 0, c.kind != Lunar_Kind::Penumbral);
    }
}

TEST(LunarEclipse, CentralContactsFromTheShadowsRadii) {
    // Through the centre at a constant rate: each pair of contacts is symmetric about greatest eclipse, and
    // the time between them is twice the radius it crosses over the Moon's rate relative to the shadow.
    const auto e = Lunar_Eclipse_Near(Full_Moon(0), t0);
    ASSERT_TRUE(e);
    EXPECT_NEAR((e->jd_tt - t0) * 86400, 0, 0.2);
    EXPECT_NEAR(e->distance_deg, 0, 1e-6);
    const double dm = 60.27, ds = au_er;
    const double moon = std::asin(0.2725076 / dm);
    const double parallax = 0.998340 * std::asin(1 / dm) + std::asin(1 / ds);
    const double sun = std::asin(std::sin(959.63 / 206264.806) * au_er / ds);
    const double umbra = 1.02 * (parallax - sun), penumbra = 1.02 * (parallax + sun);
    // The Moon's motion at the node inclined by 5.145 degrees on the shadow's along the ecliptic.
    const double rate =
        std::hypot(moon_rate * std::cos(5.145 * deg) - sun_rate, moon_rate * std::sin(5.145 * deg));
    EXPECT_NEAR(e->umbral_magnitude, (umbra + moon) / (2 * moon), 1e-6);
    struct Pair {
        double before, after, radius;
    };
    for (const Pair& p : {Pair{e->p1, e->p4, penumbra + moon}, Pair{e->u1, e->u4, umbra + moon},
                          Pair{e->u2, e->u3, umbra - moon}}) {
        EXPECT_NEAR((p.after - e->jd_tt) - (e->jd_tt - p.before), 0, 3e-6);
        EXPECT_NEAR((p.after - p.before) * rate / (2 * p.radius), 1, 3e-3);
    }
}

TEST(LocalSolarEclipse, UnderTheSunAtATotalEclipse) {
    // The place of greatest eclipse sees the total phase with the Sun at the zenith; 90 degrees south one
    // sees nothing (the Moon a degree off the Sun); 25 degrees from the central line a partial eclipse.
    const Circular_Source s = New_Moon(56.0, 0);
    const auto g = Solar_Eclipse_Near(s, t0);
    ASSERT_TRUE(g);
    const auto e = Local_Solar_Eclipse_Near(s, t0, g->lat, g->lon, 0);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, Local_Kind::Total);
    EXPECT_TRUE(e->c1 < e->c2 && e->c2 < e->jd_tt && e->jd_tt < e->c3 && e->c3 < e->c4);
    EXPECT_NEAR(e->jd_tt, g->jd_tt, 2.0 / 1440);
    EXPECT_GT(e->sun_alt_max, 89.5);
    EXPECT_GT(e->magnitude, 1);
    EXPECT_EQ(e->obscuration, 1.0);
    EXPECT_TRUE(e->visible);
    EXPECT_FALSE(Local_Solar_Eclipse_Near(s, t0, g->lat - 90, g->lon, 0));
    const auto partial = Local_Solar_Eclipse_Near(s, t0, g->lat + 25, g->lon, 0);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->kind, Local_Kind::Partial);
    EXPECT_TRUE(std::isnan(partial->c2) && std::isnan(partial->c3) && std::isnan(partial->sun_alt_c2));
    EXPECT_GT(partial->obscuration, 0);
    EXPECT_LT(partial->obscuration,
              partial->magnitude);  // a lens covers less of the area than of the diameter
}

TEST(Transit, VenusAcrossTheCentre) {
    // At the node: through the centre, the contacts symmetric; the time from I to IV is the Sun's and the
    // planet's diameters over their relative rate (the circles' velocities at the inferior conjunction).
    Circular_Source s;
    const auto e = Transit_Near(s, Body::Venus, t0 + 0.1);
    ASSERT_TRUE(e);
    EXPECT_NEAR(e->separation_arcsec, 0, 0.01);
    EXPECT_TRUE(e->t1 < e->t2 && e->t2 < e->jd_tt && e->jd_tt < e->t3 && e->t3 < e->t4);
    const double a = 0.723332, venus_speed = sun_rate * std::pow(a, -0.5);  // AU a day
    const double rate = std::hypot((venus_speed * std::cos(3.39 * deg) - sun_rate) / (1 - a) + sun_rate,
                                   venus_speed * std::sin(3.39 * deg) / (1 - a));
    const double sun = std::asin(695700e3 / 149597870700.0),
                 venus = std::asin(6051.8e3 / 149597870700.0 / (1 - a));
    EXPECT_NEAR((e->t4 - e->t1) * rate / (2 * (sun + venus)), 1, 3e-3);
    EXPECT_NEAR((e->t3 - e->t2) * rate / (2 * (sun - venus)), 1, 3e-3);
    s.venus_u = 10 * deg;
    EXPECT_FALSE(Transit_Near(s, Body::Venus, t0));
    EXPECT_FALSE(Transit_Near(s, Body::Mars, t0));
}

TEST(EclipseSearches, BoundedOverNaNAndThrowing) {
    // A source that gives NaN ends each search with no result and within its stated number of places; one
    // that throws passes its Ephemeris_Failure on.
    Circular_Source s = New_Moon(56.0, 0);
    s.give_nan = true;
    EXPECT_FALSE(Solar_Eclipse_Near(s, t0));
    EXPECT_FALSE(Local_Solar_Eclipse_Near(s, t0, 10, 10, 0));
    EXPECT_FALSE(Lunar_Eclipse_Near(s, t0));
    EXPECT_FALSE(Transit_Near(s, Body::Venus, t0));
    EXPECT_LE(s.places, 16);
    const Throwing_Source thrower;
    EXPECT_THROW(Solar_Eclipse_Near(thrower, t0), Ephemeris_Failure);
    EXPECT_THROW(Lunar_Eclipse_Near(thrower, t0), Ephemeris_Failure);
    EXPECT_THROW(Transit_Near(thrower, Body::Mercury, t0), Ephemeris_Failure);
}

TEST(EclipseSearches, PlacesWithinTheirBounds) {
    Circular_Source s = New_Moon(59.3, 0);
    ASSERT_TRUE(Solar_Eclipse_Near(s, t0));
    EXPECT_LE(s.places, 296) << "global";
    const auto g = Solar_Eclipse_Near(s, t0);
    s.places = 0;
    ASSERT_TRUE(Local_Solar_Eclipse_Near(s, t0, g->lat, g->lon, 0));
    EXPECT_LE(s.places, 778) << "local";
    Circular_Source full = Full_Moon(0);
    ASSERT_TRUE(Lunar_Eclipse_Near(full, t0));
    EXPECT_LE(full.places, 618) << "lunar";
    Circular_Source venus;
    ASSERT_TRUE(Transit_Near(venus, Body::Venus, t0));
    EXPECT_LE(venus.places, 454) << "transit";
}
}  // namespace
