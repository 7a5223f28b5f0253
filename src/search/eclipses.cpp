#include "search/eclipses.h"

#include <cmath>
#include <limits>

#include "base/mathx.h"
#include "coords/angles.h"
#include "search/roots.h"

namespace zorev::internal {
namespace {
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double au_m_exact = 149597870700.0;  // IAU 2012
constexpr double wgs84_a_m = 6378137.0;
constexpr double wgs84_f = 1 / 298.257223563;
constexpr double wgs84_e2 = wgs84_f * (2 - wgs84_f);
constexpr double au_in_earth_radii = au_m_exact / wgs84_a_m;
constexpr double arcsec = pi / 648000;
// The Sun's radius in Earth radii, from its semidiameter of 959.63" at 1 AU (eclipses), and the IAU 2015
// nominal radii of the Sun, Mercury and Venus, metres (transits).
const double sun_radius_eclipse = std::sin(959.63 * arcsec) * au_in_earth_radii;
constexpr double sun_radius_iau_m = 695700e3;
constexpr double mercury_radius_m = 2439.4e3;
constexpr double venus_radius_m = 6051.8e3;
// Chauvenet's enlargement of the Earth's shadow, and the Earth's mean radius at the Moon's latitude as a
// fraction of the equatorial one (the Explanatory Supplement's).
constexpr double shadow_enlargement = 1.02;
constexpr double shadow_parallax_factor = 0.998340;

constexpr double search_tol_days = 1e-6;  // 0.0864 s
constexpr int minimum_evals = 60;
constexpr int root_evals = 40;

Vector3 Scaled(const Vector3& v, double s) { return {v[0] * s, v[1] * s, v[2] * s}; }
Vector3 Minus(const Vector3& a, const Vector3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vector3 Plus(const Vector3& a, const Vector3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
double Length(const Vector3& v) { return std::sqrt(Dot(v, v)); }
Vector3 Unit(const Vector3& v) { return Scaled(v, 1 / Length(v)); }
// The angle between two unit vectors from their chord, exact also when they nearly coincide, radians.
double Angle_Of_Units(const Vector3& a, const Vector3& b) { return 2 * std::asin(0.5 * Length(Minus(a, b))); }

// The geocentric apparent position of a body at TT jd_tt, Earth equatorial radii, true equator of date.
Vector3 Position_Er(const Span_Source& source, Body body, double jd_tt) {
    return Scaled(source.Geocentric(body, jd_tt).equ, au_in_earth_radii);
}

// A track that is nearly straight: q(t) at two moments, and where the straight line through them comes
// nearest the origin (the moment and the distance).
struct Track_Estimate {
    double jd_tt = 0.0;
    double distance = 0.0;
};
Track_Estimate Straight_Track(const Vector3& q0, double t0, const Vector3& q1, double t1) {
    const Vector3 v = Scaled(Minus(q1, q0), 1 / (t1 - t0));
    const double vv = Dot(v, v);
    if (!(vv > 0)) return {t0, Length(q0)};
    const double dt = -Dot(q0, v) / vv;
    return {t0 + dt, Length(Plus(q0, Scaled(v, dt)))};
}

// The root of g between t_inside (where g is negative, value g_inside) and t_outside, to 0.1 s; NaN when
// g does not change its sign there (no such contact).
template <class Function>
double Contact(Function&& g, double t_inside, double g_inside, double t_outside) {
    const double g_outside = g(t_outside);
    if (!(g_inside < 0) || !(g_outside > 0)) return nan;
    return Find_Root(g, t_inside, g_inside, t_outside, g_outside, search_tol_days, root_evals).x;
}

// ---- The Moon's shadow on the Earth.

// The shadow's geometry at one moment, Earth equatorial radii: the fundamental plane's axes (z toward the
// Sun along the axis, y toward the north pole of date), the Moon's coordinates on them, and the cones:
// the radii l1 (penumbra) and l2 (umbra, negative where the umbral cone's vertex lies beyond the plane,
// a total eclipse) on the plane and their tangents.
struct Shadow {
    Vector3 moon{}, ex{}, ey{}, ez{};
    double x = 0.0, y = 0.0, z = 0.0;
    double l1 = 0.0, l2 = 0.0, tan_f1 = 0.0, tan_f2 = 0.0;
    // The cones' radii at height zeta above the fundamental plane.
    double L1(double zeta) const { return l1 - zeta * tan_f1; }
    double L2(double zeta) const { return l2 - zeta * tan_f2; }
};

Shadow Shadow_At(const Span_Source& source, double jd_tt) {
    Shadow s;
    const Vector3 sun = Position_Er(source, Body::Sun, jd_tt);
    s.moon = Position_Er(source, Body::Moon, jd_tt);
    const Vector3 moon_to_sun = Minus(sun, s.moon);
    const double g = Length(moon_to_sun);
    s.ez = Scaled(moon_to_sun, 1 / g);
    const double h = std::hypot(s.ez[0], s.ez[1]);
    s.ex = {-s.ez[1] / h, s.ez[0] / h, 0.0};
    Cross(s.ez, s.ex, s.ey);
    s.x = Dot(s.moon, s.ex);
    s.y = Dot(s.moon, s.ey);
    s.z = Dot(s.moon, s.ez);
    const double sin_f1 = (sun_radius_eclipse + k_penumbra) / g;
    const double sin_f2 = (sun_radius_eclipse - k_umbra) / g;
    const double cos_f1 = std::sqrt(1 - sin_f1 * sin_f1), cos_f2 = std::sqrt(1 - sin_f2 * sin_f2);
    s.tan_f1 = sin_f1 / cos_f1;
    s.tan_f2 = sin_f2 / cos_f2;
    s.l1 = s.z * s.tan_f1 + k_penumbra / cos_f1;
    s.l2 = s.z * s.tan_f2 - k_umbra / cos_f2;
    return s;
}

// The ellipsoid made a unit sphere: the polar coordinate divided by 1 - f (and back).
Vector3 To_Sphere(const Vector3& v) { return {v[0], v[1], v[2] / (1 - wgs84_f)}; }
Vector3 From_Sphere(const Vector3& v) { return {v[0], v[1], v[2] * (1 - wgs84_f)}; }

// Where the shadow's axis meets the Earth, or the point of the Earth nearest it; its height zeta above the
// fundamental plane and its distance from the axis (0 on the axis), Earth radii.
struct Surface_Point {
    Vector3 point{};
    double zeta = 0.0, off_axis = 0.0;
    bool on_axis = false;
};
Surface_Point Nearest_Surface_Point(const Shadow& s) {
    Surface_Point p;
    const Vector3 m = To_Sphere(s.moon);
    const Vector3 u = Unit(To_Sphere(s.ez));
    const double b = Dot(m, u);
    const Vector3 foot = Minus(m, Scaled(u, b));  // the axis's point nearest the centre, on the sphere's axes
    const double foot2 = Dot(foot, foot);
    if (foot2 < 1) {
        p.point = From_Sphere(Plus(m, Scaled(u, -b + std::sqrt(b * b - Dot(m, m) + 1))));
        p.on_axis = true;
    } else {
        p.point = From_Sphere(Scaled(foot, 1 / std::sqrt(foot2)));
        const Vector3 rel = Minus(p.point, s.moon);
        p.off_axis = Length(Minus(rel, Scaled(s.ez, Dot(rel, s.ez))));
    }
    p.zeta = Dot(p.point, s.ez);
    return p;
}

// Geodetic latitude and East longitude (degrees) of a point on the ellipsoid given on the true equator of
// date, by the apparent sidereal time gast (radians).
void Geodetic_Of_Surface(const Vector3& point, double gast, double& lat, double& lon) {
    const double c = std::cos(gast), s = std::sin(gast);
    const double xe = c * point[0] + s * point[1], ye = -s * point[0] + c * point[1];
    lon = std::atan2(ye, xe) * 180 / pi;
    lat = std::atan2(point[2], (1 - wgs84_f) * (1 - wgs84_f) * std::hypot(xe, ye)) * 180 / pi;
}

// The squared distance of the axis from the Earth's centre at jd_tt.
double Axis_Distance2(const Span_Source& source, double jd_tt) {
    const Shadow s = Shadow_At(source, jd_tt);
    return s.x * s.x + s.y * s.y;
}

// The distance on the unit sphere's axes of the shadow axis from the centre, less 1: negative while the
// axis meets the Earth.
double Central_Margin(const Span_Source& source, double jd_tt) {
    const Shadow s = Shadow_At(source, jd_tt);
    const Vector3 m = To_Sphere(s.moon);
    const Vector3 u = Unit(To_Sphere(s.ez));
    return Length(Minus(m, Scaled(u, Dot(m, u)))) - 1;
}

// The fraction of a disc of radius s covered by a disc of radius m at the distance c of the centres.
double Covered_Fraction(double s, double m, double c) {
    if (c >= s + m) return 0.0;
    if (c <= m - s) return 1.0;
    if (c <= s - m) return (m * m) / (s * s);
    const double a1 = std::acos(std::fmax(-1.0, std::fmin(1.0, (c * c + s * s - m * m) / (2 * c * s))));
    const double a2 = std::acos(std::fmax(-1.0, std::fmin(1.0, (c * c + m * m - s * s) / (2 * c * m))));
    const double k = std::sqrt(std::fmax(0.0, (-c + s + m) * (c + s - m) * (c - s + m) * (c + s + m)));
    return (s * s * a1 + m * m * a2 - 0.5 * k) / (pi * s * s);
}
}  // namespace

std::optional<Solar_Eclipse> Solar_Eclipse_Near(const Span_Source& source, double jd_tt_new_moon) {
    const double dt = 20.0 / 1440;
    const Shadow s0 = Shadow_At(source, jd_tt_new_moon), s1 = Shadow_At(source, jd_tt_new_moon + dt);
    const Track_Estimate track =
        Straight_Track({s0.x, s0.y, 0.0}, jd_tt_new_moon, {s1.x, s1.y, 0.0}, jd_tt_new_moon + dt);
    if (!(track.distance < 1.75) || !(std::fabs(track.jd_tt - jd_tt_new_moon) < 0.5)) return std::nullopt;
    const double window = 40.0 / 1440;
    const Search_Point least =
        Find_Minimum([&](double t) { return Axis_Distance2(source, t); }, track.jd_tt - window,
                     track.jd_tt + window, search_tol_days, minimum_evals);
    const Shadow s = Shadow_At(source, least.x);
    const Surface_Point p = Nearest_Surface_Point(s);
    const double L1 = s.L1(p.zeta), L2 = s.L2(p.zeta);
    if (!(p.off_axis < L1)) return std::nullopt;

    Solar_Eclipse e;
    e.jd_tt = least.x;
    e.gamma = std::copysign(std::hypot(s.x, s.y), s.y);
    e.central = p.on_axis;
    Geodetic_Of_Surface(p.point, source.Gast(least.x), e.lat, e.lon);
    if (p.on_axis) {
        // The ratio of the apparent diameters, the Moon's of k_umbra (as the canon's): the cones' radii at
        // the point, both of that radius.
        const double L1_umbral = L1 - (k_penumbra - k_umbra) * std::sqrt(1 + s.tan_f1 * s.tan_f1);
        e.magnitude = (L1_umbral - L2) / (L1_umbral + L2);
        e.kind = L2 < 0 ? Solar_Kind::Total : Solar_Kind::Annular;
        // Hybrid: the other kind where the central line begins or ends (at the Earth's limb, zeta = 0).
        const double margin = Central_Margin(source, least.x);
        const auto central = [&](double t) { return Central_Margin(source, t); };
        for (const double end : {least.x - 0.125, least.x + 0.125}) {
            const double t = Contact(central, least.x, margin, end);
            if (std::isfinite(t) && (Shadow_At(source, t).l2 < 0) != (L2 < 0)) e.kind = Solar_Kind::Hybrid;
        }
    } else {
        const double L2_penumbral = L2 + (k_umbra - k_penumbra) * std::sqrt(1 + s.tan_f2 * s.tan_f2);
        e.magnitude = (L1 - p.off_axis) / (L1 + L2_penumbral);
        if (p.off_axis < std::fabs(L2)) e.kind = L2 < 0 ? Solar_Kind::Total : Solar_Kind::Annular;
    }
    return e;
}

namespace {
// The topocentric discs of the Sun and the Moon at one moment: semidiameters (the Moon's with both radii)
// and the separation of the centres, radians, and the Sun's geometric altitude, degrees.
struct Discs {
    double sun = 0.0, moon = 0.0, moon_umbral = 0.0, separation = 0.0, sun_alt = 0.0;
};

struct Observer_Site {
    double rho_cos = 0.0,
           rho_sin = 0.0;         // Earth radii: the distance from the axis and the height over the equator
    double lat = 0.0, lon = 0.0;  // radians
};

Observer_Site Site_Of(double lat_deg, double lon_deg, double height_m) {
    Observer_Site o;
    o.lat = lat_deg * pi / 180;
    o.lon = lon_deg * pi / 180;
    const double sl = std::sin(o.lat), cl = std::cos(o.lat);
    const double n = wgs84_a_m / std::sqrt(1 - wgs84_e2 * sl * sl);
    o.rho_cos = (n + height_m) * cl / wgs84_a_m;
    o.rho_sin = (n * (1 - wgs84_e2) + height_m) * sl / wgs84_a_m;
    return o;
}

Discs Discs_At(const Span_Source& source, const Observer_Site& o, double jd_tt) {
    const double theta = source.Gast(jd_tt) + o.lon;
    const double ct = std::cos(theta), st = std::sin(theta);
    const Vector3 observer = {o.rho_cos * ct, o.rho_cos * st, o.rho_sin};
    const Vector3 up = {std::cos(o.lat) * ct, std::cos(o.lat) * st, std::sin(o.lat)};
    const Vector3 sun = Minus(Position_Er(source, Body::Sun, jd_tt), observer);
    const Vector3 moon = Minus(Position_Er(source, Body::Moon, jd_tt), observer);
    const double ds = Length(sun), dm = Length(moon);
    const Vector3 us = Scaled(sun, 1 / ds), um = Scaled(moon, 1 / dm);
    Discs d;
    d.sun = std::asin(sun_radius_eclipse / ds);
    d.moon = std::asin(k_penumbra / dm);
    d.moon_umbral = std::asin(k_umbra / dm);
    d.separation = Angle_Of_Units(us, um);
    d.sun_alt = std::asin(std::fmax(-1.0, std::fmin(1.0, Dot(us, up)))) * 180 / pi;
    return d;
}
}  // namespace

std::optional<Local_Solar_Eclipse> Local_Solar_Eclipse_Near(const Span_Source& source, double jd_tt_new_moon,
                                                            double lat_deg, double lon_deg, double height_m) {
    const std::optional<Solar_Eclipse> global = Solar_Eclipse_Near(source, jd_tt_new_moon);
    if (!global) return std::nullopt;
    const Observer_Site site = Site_Of(lat_deg, lon_deg, height_m);
    const auto separation = [&](double t) { return Discs_At(source, site, t).separation; };
    const double window = 0.17;
    const Search_Point least = Find_Minimum(separation, global->jd_tt - window, global->jd_tt + window,
                                            search_tol_days, minimum_evals);
    const Discs at_max = Discs_At(source, site, least.x);
    if (!(at_max.separation < at_max.sun + at_max.moon)) return std::nullopt;

    Local_Solar_Eclipse e;
    e.jd_tt = least.x;
    e.sun_alt_max = at_max.sun_alt;
    e.magnitude = (at_max.sun + at_max.moon - at_max.separation) / (2 * at_max.sun);
    const auto outer = [&](double t) {
        const Discs d = Discs_At(source, site, t);
        return d.separation - (d.sun + d.moon);
    };
    const double outer_max = at_max.separation - (at_max.sun + at_max.moon);
    e.c1 = Contact(outer, least.x, outer_max, least.x - 0.15);
    e.c4 = Contact(outer, least.x, outer_max, least.x + 0.15);
    const auto inner = [&](double t) {
        const Discs d = Discs_At(source, site, t);
        return d.separation - std::fabs(d.sun - d.moon_umbral);
    };
    const double inner_max = at_max.separation - std::fabs(at_max.sun - at_max.moon_umbral);
    e.c2 = e.c3 = nan;
    e.obscuration = Covered_Fraction(at_max.sun, at_max.moon, at_max.separation);
    if (inner_max < 0) {
        e.kind = at_max.moon_umbral > at_max.sun ? Local_Kind::Total : Local_Kind::Annular;
        if (e.kind == Local_Kind::Total) e.obscuration = 1.0;
        e.c2 = Contact(inner, least.x, inner_max, least.x - 0.01);
        e.c3 = Contact(inner, least.x, inner_max, least.x + 0.01);
    }
    const auto altitude = [&](double t) {
        return std::isfinite(t) ? Discs_At(source, site, t).sun_alt : nan;
    };
    e.sun_alt_c1 = altitude(e.c1);
    e.sun_alt_c2 = altitude(e.c2);
    e.sun_alt_c3 = altitude(e.c3);
    e.sun_alt_c4 = altitude(e.c4);
    // Visible: the Sun up at a contact, at the maximum, or at one of 12 moments between the outer contacts.
    e.visible = e.sun_alt_c1 > 0 || e.sun_alt_c4 > 0 || e.sun_alt_max > 0;
    if (!e.visible && std::isfinite(e.c1) && std::isfinite(e.c4)) {
        for (int i = 1; i <= 12 && !e.visible; ++i) e.visible = altitude(e.c1 + (e.c4 - e.c1) * i / 13.0) > 0;
    }
    return e;
}

namespace {
// The Moon against the Earth's shadow at one moment, radians: the distance of its centre from the axis,
// its semidiameter, the umbra's and the penumbra's radii (Chauvenet's rule).
struct Moon_In_Shadow {
    double distance = 0.0, moon = 0.0, umbra = 0.0, penumbra = 0.0;
    Vector3 chord{};  // the Moon's unit vector plus the Sun's: the offset from the axis
};

Moon_In_Shadow Moon_In_Shadow_At(const Span_Source& source, double jd_tt) {
    const Vector3 sun = Position_Er(source, Body::Sun, jd_tt);
    const Vector3 moon = Position_Er(source, Body::Moon, jd_tt);
    const double ds = Length(sun), dm = Length(moon);
    Moon_In_Shadow m;
    m.chord = Plus(Scaled(moon, 1 / dm), Scaled(sun, 1 / ds));
    m.distance = 2 * std::asin(0.5 * Length(m.chord));
    m.moon = std::asin(k_penumbra / dm);
    const double parallax = shadow_parallax_factor * std::asin(1 / dm) + std::asin(1 / ds);
    const double sun_semi = std::asin(sun_radius_eclipse / ds);
    m.umbra = shadow_enlargement * (parallax - sun_semi);
    m.penumbra = shadow_enlargement * (parallax + sun_semi);
    return m;
}
}  // namespace

std::optional<Lunar_Eclipse> Lunar_Eclipse_Near(const Span_Source& source, double jd_tt_full_moon) {
    const double dt = 20.0 / 1440;
    const Moon_In_Shadow m0 = Moon_In_Shadow_At(source, jd_tt_full_moon);
    const Moon_In_Shadow m1 = Moon_In_Shadow_At(source, jd_tt_full_moon + dt);
    const Track_Estimate track = Straight_Track(m0.chord, jd_tt_full_moon, m1.chord, jd_tt_full_moon + dt);
    if (!(track.distance < 1.9 * pi / 180) || !(std::fabs(track.jd_tt - jd_tt_full_moon) < 0.5)) {
        return std::nullopt;
    }
    const double window = 40.0 / 1440;
    const auto chord2 = [&](double t) {
        const Moon_In_Shadow m = Moon_In_Shadow_At(source, t);
        return Dot(m.chord, m.chord);
    };
    const Search_Point least =
        Find_Minimum(chord2, track.jd_tt - window, track.jd_tt + window, search_tol_days, minimum_evals);
    const Moon_In_Shadow g = Moon_In_Shadow_At(source, least.x);
    if (!(g.distance < g.penumbra + g.moon)) return std::nullopt;

    Lunar_Eclipse e;
    e.jd_tt = least.x;
    e.distance_deg = g.distance * 180 / pi;
    e.umbral_magnitude = (g.umbra + g.moon - g.distance) / (2 * g.moon);
    e.penumbral_magnitude = (g.penumbra + g.moon - g.distance) / (2 * g.moon);
    e.kind = g.distance < g.umbra - g.moon   ? Lunar_Kind::Total
             : g.distance < g.umbra + g.moon ? Lunar_Kind::Partial
                                             : Lunar_Kind::Penumbral;
    // Each contact: the distance less the sum (or difference) of the radii crossing 0.
    const auto contacts = [&](auto radius, double& before, double& after) {
        const auto g_of = [&](double t) {
            const Moon_In_Shadow m = Moon_In_Shadow_At(source, t);
            return m.distance - radius(m);
        };
        const double at_least = g.distance - radius(g);
        before = Contact(g_of, least.x, at_least, least.x - 0.2);
        after = Contact(g_of, least.x, at_least, least.x + 0.2);
    };
    e.u1 = e.u2 = e.u3 = e.u4 = nan;
    contacts([](const Moon_In_Shadow& m) { return m.penumbra + m.moon; }, e.p1, e.p4);
    if (e.kind != Lunar_Kind::Penumbral) {
        contacts([](const Moon_In_Shadow& m) { return m.umbra + m.moon; }, e.u1, e.u4);
    }
    if (e.kind == Lunar_Kind::Total)
        contacts([](const Moon_In_Shadow& m) { return m.umbra - m.moon; }, e.u2, e.u3);
    return e;
}

namespace {
// The planet's disc against the Sun's from the Earth's centre, radians: the separation of the centres and
// both semidiameters, and the offset of the planet's unit vector from the Sun's.
struct Planet_On_Sun {
    double separation = 0.0, sun = 0.0, planet = 0.0;
    Vector3 chord{};
};

Planet_On_Sun Planet_On_Sun_At(const Span_Source& source, Body body, double radius_m, double jd_tt) {
    const Vector3 sun = source.Geocentric(Body::Sun, jd_tt).equ;
    const Vector3 planet = source.Geocentric(body, jd_tt).equ;
    const double ds = Length(sun), dp = Length(planet);
    Planet_On_Sun p;
    p.chord = Minus(Scaled(planet, 1 / dp), Scaled(sun, 1 / ds));
    p.separation = 2 * std::asin(0.5 * Length(p.chord));
    p.sun = std::asin(sun_radius_iau_m / au_m_exact / ds);
    p.planet = std::asin(radius_m / au_m_exact / dp);
    return p;
}
}  // namespace

std::optional<Transit> Transit_Near(const Span_Source& source, Body body, double jd_tt_inferior_conjunction) {
    if (body != Body::Mercury && body != Body::Venus) return std::nullopt;
    const double radius_m = body == Body::Mercury ? mercury_radius_m : venus_radius_m;
    const auto at = [&](double t) { return Planet_On_Sun_At(source, body, radius_m, t); };
    const double t0 = jd_tt_inferior_conjunction, dt = 0.05;
    const Planet_On_Sun q0 = at(t0), q1 = at(t0 + dt);
    const Track_Estimate track = Straight_Track(q0.chord, t0, q1.chord, t0 + dt);
    if (!(track.distance < q0.sun + q0.planet + 0.1 * pi / 180) || !(std::fabs(track.jd_tt - t0) < 1.0)) {
        return std::nullopt;
    }
    const double window = 0.1;
    const auto chord2 = [&](double t) {
        const Planet_On_Sun p = at(t);
        return Dot(p.chord, p.chord);
    };
    const Search_Point least =
        Find_Minimum(chord2, track.jd_tt - window, track.jd_tt + window, search_tol_days, minimum_evals);
    const Planet_On_Sun g = at(least.x);
    if (!(g.separation < g.sun + g.planet)) return std::nullopt;

    Transit e;
    e.body = body;
    e.jd_tt = least.x;
    e.separation_arcsec = g.separation / arcsec;
    const auto exterior = [&](double t) {
        const Planet_On_Sun p = at(t);
        return p.separation - (p.sun + p.planet);
    };
    const auto interior = [&](double t) {
        const Planet_On_Sun p = at(t);
        return p.separation - (p.sun - p.planet);
    };
    e.t1 = Contact(exterior, least.x, g.separation - (g.sun + g.planet), least.x - 0.4);
    e.t4 = Contact(exterior, least.x, g.separation - (g.sun + g.planet), least.x + 0.4);
    e.t2 = Contact(interior, least.x, g.separation - (g.sun - g.planet), least.x - 0.4);
    e.t3 = Contact(interior, least.x, g.separation - (g.sun - g.planet), least.x + 0.4);
    return e;
}
const char* Kind_Name(Solar_Kind kind) {
    switch (kind) {
        case Solar_Kind::Total:
            return "total";
        case Solar_Kind::Annular:
            return "annular";
        case Solar_Kind::Hybrid:
            return "hybrid";
        case Solar_Kind::Partial:
            break;
    }
    return "partial";
}

const char* Kind_Name(Lunar_Kind kind) {
    return kind == Lunar_Kind::Total ? "total" : kind == Lunar_Kind::Partial ? "partial" : "penumbral";
}

const char* Kind_Name(Local_Kind kind) {
    return kind == Local_Kind::Total ? "total" : kind == Local_Kind::Annular ? "annular" : "partial";
}

}  // namespace zorev::internal
