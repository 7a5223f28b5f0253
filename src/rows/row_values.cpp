// The values of the rows: the ephemeris and the reductions chained for one body, in the frame of the table.
#include <cmath>

#include "base/fast_trig.h"
#include "base/mathx.h"
#include "base/sin_cos_pair.h"
#include "coords/angles.h"
#include "coords/atmosphere.h"
#include "coords/precession.h"
#include "coords/wrap360.h"
#include "rows/physical.h"
#include "rows/rows.h"
#include "sources/series.h"
#include "timecal/time_scales.h"

namespace {

constexpr double lux_of_magnitude_0 = 2.54e-6;  // illuminance of a source of magnitude 0, lux
constexpr double synodic_month_days = 29.53059;

double Lst_Deg(const Moment_Context& ctx) { return ctx.lst_hours * 360 / 24; }

// The rows carry rectangular coordinates between their steps and turn them with the matrices of the moment
// (Moment_Context); an angle is formed only where a row prints or tabulates it, once, with Atan2. The sines,
// cosines and arctangents are the program's own (base/fast_trig.h).

Vector3 Times(const Matrix3& m, const Vector3& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// m^T v: the inverse of a rotation.
Vector3 Times_T(const Matrix3& m, const Vector3& v) {
    return {m[0][0] * v[0] + m[1][0] * v[1] + m[2][0] * v[2],
            m[0][1] * v[0] + m[1][1] * v[1] + m[2][1] * v[2],
            m[0][2] * v[0] + m[1][2] * v[1] + m[2][2] * v[2]};
}

// Times(ctx.hour_to_hor, ha) without the products by the zeros of this rotation about the y axis by the
// latitude (Make_Context): the same doubles (but for the sign of a zero coordinate). (equ_to_hour is a full
// matrix where the events' search puts the nutation into it.)
Vector3 Horizontal_Of(const Moment_Context& ctx, const Vector3& ha) {
    const Matrix3& m = ctx.hour_to_hor;
    return {m[0][0] * ha[0] + m[0][2] * ha[2], ha[1], m[2][0] * ha[0] + m[2][2] * ha[2]};
}

Vector3 Unit_Deg(double lon, double lat) {
    Vector3 v;
    Dir_To_Vec(Deg_To_Rad(lon), Deg_To_Rad(lat), v);
    return v;
}

double Norm(const Vector3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Longitude of a direction, degrees in [0, 360).
double Lon_Deg(const Vector3& v) {
    double lon = Rad_To_Deg(Atan2(v[1], v[0]));
    return lon < 0 ? lon + 360 : lon;
}

// The distance of v from the z axis (for the directions and places of the rows, far from overflow, so
// without std::hypot's scaling).
double Rho(const Vector3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1]); }

// Latitude of a direction, degrees (any length of v).
double Lat_Deg(const Vector3& v) { return Rad_To_Deg(Atan2(v[2], Rho(v))); }

// The angle between two directions, degrees in [0, 180]; atan2 of the sine and cosine keeps it accurate near
// 0 and 180 as well. (For the phase angles and the Moon's elongation, which only their own fields read:
// the form of one division.)
double Angle_Deg(const Vector3& a, const Vector3& b) {
    Vector3 c;
    Cross(a, b, c);
    return Rad_To_Deg_By_Product(Atan2_One_Division(Norm(c), Dot(a, b)));
}

// The position angle pa in (-180, 180] of the rotation pole p of a body seen in the direction c, counted
// from the direction a of the celestial pole of date, and the planetocentric latitude b of the Earth;
// degrees; J2000 unit vectors. An azimuth about c is counted as the westward azimuth from the direction
// away from the pole of c's frame: for x it is atan2(n, d) with n = c1 x0 - c0 x1 and
// d = c2 (c0 x0 + c1 x1) - (c0^2 + c1^2) x2 (both scaled by the distance of c from the frame's axis).
void Pole_Aspect_Of(const Vector3& c, const Vector3& a, const Vector3& p, double& pa, double& b) {
    const double rho2 = c[0] * c[0] + c[1] * c[1];
    const double n_a = c[1] * a[0] - c[0] * a[1], d_a = c[2] * (c[0] * a[0] + c[1] * a[1]) - rho2 * a[2];
    const double n_p = c[1] * p[0] - c[0] * p[1], d_p = c[2] * (c[0] * p[0] + c[1] * p[1]) - rho2 * p[2];
    pa = Wrap_360(Rad_To_Deg_By_Product(Atan2_One_Division(n_p * d_a - d_p * n_a, d_p * d_a + n_p * n_a)));
    if (pa > 180) pa -= 360;
    // b = angle(c, p) - 90 = -arctan(d / s), d = c.p and s = |c x p| = sqrt((1 - d)(1 + d)) for unit
    // vectors (1 - d and 1 + d are exact near the poles of p, where 1 - d^2 would lose bits; never below 0).
    const double d = Dot(c, p);
    b = -Rad_To_Deg_By_Product(Atan2_One_Division(d, std::sqrt(std::fmax(0.0, (1 - d) * (1 + d)))));
}

// The J2000 direction of a direction of date e (unit vector), as the unit vector of Prec_Apply's angles,
// whose arithmetic defines the J2000 places of the rows (its degree constant moves them by about 1.4e-12 of
// their size, which a plain rotation of the vector would not).
Vector3 J2000_Of(const Moment_Context& ctx, const Vector3& e) { return Prec_Apply_Dir(ctx.prec, e); }

Row_Record Base_Record(const Moment_Context& ctx, const Row_Options& opt, Body body) {
    Row_Record rec;
    rec.body = body;
    rec.frame = opt.frame;
    rec.jd_ut = ctx.jd_ut;
    rec.jd_tt = ctx.jd_tt;
    return rec;
}

// The horizontal place of a body seen at right ascension and declination of date (degrees).
struct Horizon_Place {
    double lon, lat;  // the printed pair: azimuth and altitude (K4), or hour angle and declination (K5)
    double hor_az, hor_alt;  // apparent azimuth from South and altitude, degrees
    double air_mass;         // 0 below the horizon limit
};

// To azimuth from South and apparent altitude (K4, azimuth in (-180, 180]) or refracted hour angle and
// declination (K5) from the direction e on the equator of date. Refraction and air mass only above the
// horizon limit; below it the hour angle and the declination stay unrefracted (K5).
Horizon_Place Horizon_Frame(const Moment_Context& ctx, const Row_Options& opt, const Vector3& e) {
    Horizon_Place h;
    const Vector3 ha = Times(ctx.equ_to_hour, e);
    const Vector3 hor = Horizontal_Of(ctx, ha);
    const double rho = Rho(hor);
    const double alt_rad = Atan2(hor[2], rho);
    // The azimuth: printed in K4; in K5 only a tilted surface's illuminance reads it.
    const bool az_wanted =
        opt.frame == Frame::Topocentric_Horizontal || (opt.illumination && !opt.horizontal_surface);
    h.hor_az = az_wanted ? Rad_To_Deg(Atan2(hor[1], hor[0])) : 0;
    h.hor_alt = Rad_To_Deg(alt_rad);
    h.air_mass = 0;
    const bool above = alt_rad > horizon_limit_rad;
    double sin_alt = 0, cos_alt = 1;  // of the apparent altitude, above the horizon limit
    if (above) {
        // The cotangent of the true altitude straight from the vector (the refraction's form above 6.5
        // degrees reads it; at and below the horizon it is not read).
        const double cot_alt = hor[2] > 0 ? rho / hor[2] : 0;
        h.hor_alt = Refraction(h.hor_alt, cot_alt, ctx.refr_factor);
        Sin_Cos(Deg_To_Rad(h.hor_alt), sin_alt, cos_alt);
        h.air_mass = Air_Mass_Of_Sine(sin_alt);
    }
    if (opt.frame == Frame::Topocentric_Horizontal) {
        h.lon = h.hor_az;
        h.lat = h.hor_alt;
    } else if (above) {  // the refracted direction back to the hour-angle frame
        const double cos_az = rho > 0 ? hor[0] / rho : 1, sin_az = rho > 0 ? hor[1] / rho : 0;
        const Vector3 seen = Times_T(ctx.hour_to_hor, {cos_alt * cos_az, cos_alt * sin_az, sin_alt});
        h.lon = Lon_Deg(seen);
        h.lat = Lat_Deg(seen);
    } else {
        h.lon = Lon_Deg(ha);
        h.lat = Lat_Deg(ha);
    }
    if (h.hor_az < 0) h.hor_az += 360;
    return h;
}

// A planet's heliocentric and geocentric place at TT jd, and its right ascension and declination of date.
struct Planet_Place {
    double lon, lat, r;  // heliocentric ecliptic, AU
    double delta;        // geocentric distance, AU
    Vector3 helio;       // heliocentric ecliptic of date, AU
    Vector3 geo;         // geocentric ecliptic of date, AU
    Vector3 equ;         // geocentric unit vector, equator of date
};

Planet_Place Planet_Place_At(const Moment_Context& ctx, Body body, const Sun_Place& sun) {
    Planet_Place p;
    Planet_Helio(body, ctx.jd_tt, p.lon, p.lat, p.r);
    Sph_To_Rect_Deg(p.r, p.lon, p.lat, p.helio[0], p.helio[1], p.helio[2]);
    p.geo = {p.helio[0] - sun.earth_x, p.helio[1] - sun.earth_y, p.helio[2]};
    p.delta = Norm(p.geo);
    const Vector3 g = Times(ctx.ecl_to_equ, p.geo);
    p.equ = {g[0] / p.delta, g[1] / p.delta, g[2] / p.delta};
    return p;
}

// The printed pair of a frame 3..5 row from the direction e on the equator of date; fills the horizontal
// place for the brightness (left at zero in frame 3, where nothing reads it).
void Equatorial_Pair(const Moment_Context& ctx, const Row_Options& opt, Row_Record& rec, const Vector3& e,
                     Horizon_Place& h) {
    h = Horizon_Place{0, 0, 0, 0, 0};
    if (Topocentric_Frame(opt.frame)) {
        h = Horizon_Frame(ctx, opt, e);
        rec.lon = h.lon;
        rec.lat = h.lat;
    } else {
        rec.lon = Lon_Deg(e);
        rec.lat = Lat_Deg(e);
    }
}

}  // namespace

void Fill_Brightness(const Row_Options& opt, Row_Record& rec, double magnitude, double air_mass,
                     double hor_az, double hor_alt) {
    rec.magnitude = magnitude;
    double seen = magnitude;  // through the atmosphere in the topocentric frames
    const bool topocentric = Topocentric_Frame(opt.frame);
    if (topocentric) {
        rec.air_mass = air_mass;
        seen = magnitude + opt.zenith_extinction * air_mass * 0.01;  // cmag: a product, not a quotient
        rec.faintness = seen;
    }
    if (!opt.illumination) return;
    double flux = lux_of_magnitude_0 * std::exp(-seen * ln10 / 2.5);
    double lux = 0;
    if (!topocentric) {
        lux = flux;  // outside the atmosphere, on a surface facing the body
    } else if (hor_alt > 0) {
        if (opt.horizontal_surface) {
            double s, c;
            Sin_Cos(Deg_To_Rad(hor_alt), s, c);
            lux = flux * s;
        } else {
            Vector3 u;
            Dir_To_Vec(Deg_To_Rad(hor_az), Deg_To_Rad(hor_alt), u);
            double incidence = Dot(u, opt.surface_normal);  // cosine of the angle of incidence
            if (incidence > 0) lux = flux * incidence;
        }
    }
    rec.illuminance_lux = lux;
}

Sun_Place Sun_Of_Moment(const Moment_Context& ctx) {
    double lon, lat, r;
    Planet_Helio(Body::Earth, ctx.jd_tt, lon, lat, r);
    Sun_Place sun;
    sun.lon = Wrap_360(lon + 180);
    sun.dist = r;
    sun.dir = Unit_Deg(sun.lon, 0);
    Polar_To_Rect_Deg(r, lon, sun.earth_x, sun.earth_y);
    return sun;
}

Row_Record Sun_Record(const Moment_Context& ctx, const Row_Options& opt, const Sun_Place& sun) {
    Row_Record rec = Base_Record(ctx, opt, Body::Sun);
    rec.distance_au = sun.dist;
    const Vector3 e = Times(ctx.ecl_to_equ, sun.dir);
    Horizon_Place h{};
    if (opt.frame == Frame::Geocentric_Ecliptic) {
        rec.lon = sun.lon;
        rec.lat = 0;
    } else {
        Equatorial_Pair(ctx, opt, rec, e, h);
    }
    rec.sign_lon = rec.lon;
    double magnitude = Magnitude(Body::Sun, 0, 0, sun.dist);
    const Vector3 j = J2000_Of(ctx, e);
    double pa, b;
    Pole_Aspect_Of(j, ctx.pole_j2000, Body_Pole_Direction(Body::Sun), pa, b);
    rec.pa = pa;
    rec.b = b;
    Fill_Brightness(opt, rec, magnitude, h.air_mass, h.hor_az, h.hor_alt);
    rec.cm =
        Central_Meridian_Dir(Body::Sun, 1, ctx.jd_ut, ctx.delta_t, j, sun.dist, Body_Frame_Of(Body::Sun));
    return rec;
}

Row_Record Heliocentric_Record(const Moment_Context& ctx, const Row_Options& opt, Body body) {
    Row_Record rec = Base_Record(ctx, opt, body);
    double r;
    Planet_Helio(body, ctx.jd_tt, rec.lon, rec.lat, r);
    rec.sign_lon = rec.lon;
    rec.distance_au = r;
    return rec;
}

Row_Record Planet_Record(const Moment_Context& ctx, const Row_Options& opt, Body body, const Sun_Place& sun) {
    Row_Record rec = Base_Record(ctx, opt, body);
    const Planet_Place p = Planet_Place_At(ctx, body, sun);
    const double phase_angle = Angle_Deg(p.helio, p.geo);
    const double glon = Lon_Deg(p.geo);
    Horizon_Place h{};
    if (opt.frame == Frame::Geocentric_Ecliptic) {
        rec.lon = glon;
        rec.lat = Lat_Deg(p.geo);
    } else {
        Equatorial_Pair(ctx, opt, rec, p.equ, h);
    }
    rec.sign_lon = rec.lon;
    rec.distance_au = p.delta;
    rec.phase_angle = phase_angle;
    rec.l_minus_ls = Wrap_360(glon - sun.lon + 180) - 180;
    double magnitude = Magnitude(body, phase_angle, p.r, p.delta);
    const Vector3 j = J2000_Of(ctx, p.equ);
    double pa, b;
    Pole_Aspect_Of(j, ctx.pole_j2000, Body_Pole_Direction(body), pa, b);
    rec.pa = pa;
    rec.b = b;
    if (body == Body::Saturn) {  // the rings, by the tilt of the ring plane toward the Earth
        double s, c;
        Sin_Cos(Deg_To_Rad_By_Product(b), s, c);
        magnitude = magnitude - 2.6 * std::fabs(s) + 1.25 * s * s;
    }
    Fill_Brightness(opt, rec, magnitude, h.air_mass, h.hor_az, h.hor_alt);
    if (body == Body::Mars || body == Body::Jupiter) {
        const Body_Frame frame = Body_Frame_Of(body);
        rec.cm = Central_Meridian_Dir(body, 1, ctx.jd_ut, ctx.delta_t, j, p.delta, frame);
        if (body == Body::Jupiter)
            rec.cm_ii = Central_Meridian_Dir(body, 2, ctx.jd_ut, ctx.delta_t, j, p.delta, frame);
    }
    return rec;
}

Moon_Place Moon_Position(const Moment_Context& ctx, const Row_Options& opt, bool refraction_wanted,
                         Frame printed) {
    const bool equatorial_wanted =
        printed == Frame::Geocentric_Equatorial || printed == Frame::Topocentric_Hour_Angle;
    Moon_Place m;
    double age;
    Moon_Series(ctx.jd_tt, m.lon, m.lat, m.dist, age);
    m.ecl = Unit_Deg(m.lon, m.lat);
    const Vector3 e = Times(ctx.ecl_to_equ, m.ecl);
    m.equ = e;
    if (equatorial_wanted) {
        m.ra = Lon_Deg(e);
        m.dec = Lat_Deg(e);
    }
    if (!opt.topocentric_moon) return m;

    const Vector3 hor = Times(ctx.equ_to_hor, e);
    const double rho_hor = Rho(hor);
    double az = Atan2(hor[1], hor[0]);  // from South, westward
    double h = Atan2(hor[2], rho_hor);
    if (h <= horizon_limit_rad && opt.frame != Frame::Topocentric_Horizontal) {
        m.hor_az = az > 0 ? az : az + 2 * pi;  // radians in (0, 2pi], for a Moon left geocentric
        m.hor_alt = h;
        return m;
    }

    m.topocentric = true;
    const double length = Norm(hor);
    double rho = m.dist - hor[2] / length;  // distance from the observer, Earth radii
    m.dist = rho;
    h -= Atan(rho_hor / length / rho);  // parallax in altitude
    double alt = h;
    const bool refracted = h > horizon_limit_rad && refraction_wanted;
    if (refracted) alt = Deg_To_Rad(Refraction(Rad_To_Deg(h), ctx.refr_factor));
    double sin_alt, cos_alt;
    Sin_Cos(alt, sin_alt, cos_alt);
    if (refracted) m.air_mass = Air_Mass_Of_Sine(sin_alt);
    m.hor_az = Rad_To_Deg(az);
    m.hor_alt = Rad_To_Deg(alt);

    // The topocentric direction back to the equator (right ascension, declination) and the ecliptic of date.
    const double cos_az = rho_hor > 0 ? hor[0] / rho_hor : 1, sin_az = rho_hor > 0 ? hor[1] / rho_hor : 0;
    const Vector3 topo = Times_T(ctx.equ_to_hor, {cos_alt * cos_az, cos_alt * sin_az, sin_alt});
    const Vector3 ecl = Times_T(ctx.ecl_to_equ, topo);
    m.ecl = ecl;
    m.equ = topo;
    m.lon = Lon_Deg(ecl);
    if (printed == Frame::Geocentric_Ecliptic || printed == Frame::Heliocentric_Ecliptic)
        m.lat = Lat_Deg(ecl);
    if (equatorial_wanted) {
        m.ra = Lon_Deg(topo);
        m.dec = Lat_Deg(topo);
    }
    return m;
}

Row_Record Moon_Record(const Moment_Context& ctx, const Row_Options& opt, const Sun_Place& sun) {
    Row_Record rec = Base_Record(ctx, opt, Body::Moon);
    Moon_Place m = Moon_Position(ctx, opt, true, opt.frame);
    switch (opt.frame) {
        case Frame::Geocentric_Equatorial:
            rec.lon = m.ra;
            rec.lat = m.dec;
            break;
        case Frame::Topocentric_Horizontal:
            rec.lon = m.hor_az;
            rec.lat = m.hor_alt;
            break;
        case Frame::Topocentric_Hour_Angle:
            rec.lon = Wrap_360(Lst_Deg(ctx) - m.ra);
            rec.lat = m.dec;
            break;
        default:
            rec.lon = m.lon;
            rec.lat = m.lat;
            break;
    }
    rec.sign_lon = m.lon;
    rec.topocentric = m.topocentric;
    rec.hor_az = m.hor_az;
    rec.hor_alt = m.hor_alt;

    const Vector3 j = J2000_Of(ctx, m.equ);
    const Vector3 pole_dir = Moon_Pole_Dir(ctx.jd_ut, ctx.ecl_to_equ);
    double meridian = Central_Meridian_Dir(Body::Moon, 1, ctx.jd_ut, ctx.delta_t, j, 0, Moon_Frame(pole_dir));
    if (meridian > 180) meridian -= 360;
    double pa, b;
    Pole_Aspect_Of(j, ctx.pole_j2000, pole_dir, pa, b);
    rec.cm = meridian;
    rec.pa = pa;
    rec.b = b;

    double d = m.dist * earth_radius_m / au_m;  // AU
    double big_r = sun.dist;
    double elongation = Angle_Deg(m.ecl, sun.dir);
    // The Sun's direction seen from the Moon differs from that seen from the Earth by about (d/R) sin E
    // radians; taken in degrees.
    double sin_e, cos_e;
    Sin_Cos(Deg_To_Rad_By_Product(elongation), sin_e, cos_e);
    double correction = Rad_To_Deg_By_Product(d / big_r * sin_e);
    double phase_angle = 180 - elongation - correction;
    double sin_i, cos_i;
    Sin_Cos(Deg_To_Rad_By_Product(phase_angle), sin_i, cos_i);
    double sun_moon = big_r + d * cos_i;
    Fill_Brightness(opt, rec, Magnitude(Body::Moon, phase_angle, sun_moon, d), m.air_mass, m.hor_az,
                    m.hor_alt);
    rec.phase_angle = phase_angle;
    rec.distance_au = d;
    rec.distance_earth_radii = m.dist;
    rec.l_minus_ls = Wrap_360(m.lon - sun.lon + 180) - 180;
    if (opt.moon_age) rec.moon_age_days = Wrap_360(m.lon - sun.lon) / 360 * synodic_month_days;
    double a = m.lon - sun.lon;
    double sin_a, cos_a;
    Sin_Cos(Deg_To_Rad_By_Product(a), sin_a, cos_a);
    rec.colongitude =
        Wrap_360(a + Rad_To_Deg_By_Product(m.dist * sin_a / (au_earth_radii * big_r)) - 90 - meridian);
    return rec;
}

namespace {

// A maker of a record that converts to it: emplace_back and emplace then build the record where it stays.
template <typename Make>
struct In_Place {
    Make make;
    operator Row_Record() const { return make(); }
};

// The discs of a moment's rows (frames 2..5), whatever their source, when the records want them.
void Fill_Discs(const Row_Options& opt, Moment_Rows& rows) {
    if (!opt.disc) return;
    for (Row_Record& row : rows.planets) Fill_Disc(row);
    if (rows.moon) Fill_Disc(*rows.moon);
}

}  // namespace

Moment_Rows Compute_Moment_Rows(const Moment_Context& ctx, const Row_Options& opt) {
    if (ctx.precise != nullptr) {
        Moment_Rows rows = Precise_Moment_Rows(ctx, opt);
        Fill_Discs(opt, rows);
        return rows;
    }
    Moment_Rows rows;
    rows.planets.reserve(body_count);
    const Sun_Place sun = Sun_Of_Moment(ctx);
    const auto selected = [&opt](Body body) { return opt.bodies[static_cast<std::size_t>(Body_No(body))]; };
    const bool heliocentric = opt.frame == Frame::Heliocentric_Ecliptic;
    // Each record is made in its place in the vector (the conversion's result initialises it directly,
    // and the record functions return theirs by name), not made and then copied.
    const auto add = [&rows](auto make) { rows.planets.emplace_back(In_Place<decltype(make)>{make}); };
    if (!heliocentric && selected(Body::Sun)) add([&] { return Sun_Record(ctx, opt, sun); });
    for (int number = Body_No(Body::Mercury); number <= Body_No(Body::Pluto); ++number) {
        Body body = Body_Of(number);
        if (!selected(body)) continue;
        if (heliocentric) {
            add([&] { return Heliocentric_Record(ctx, opt, body); });
        } else if (body != Body::Earth) {
            add([&] { return Planet_Record(ctx, opt, body, sun); });
        }
    }
    if (!heliocentric && selected(Body::Moon)) {
        const auto make = [&] { return Moon_Record(ctx, opt, sun); };
        rows.moon.emplace(In_Place<decltype(make)>{make});
    }
    Fill_Discs(opt, rows);
    return rows;
}

Row_Record Radec_Record(const Moment_Context& ctx, const Row_Options& opt, Body body) {
    if (ctx.precise != nullptr) return Precise_Radec_Record(ctx, opt, body);
    Row_Record rec = Base_Record(ctx, opt, body);
    rec.frame = Frame::Geocentric_Equatorial;
    if (body == Body::Moon) {
        Moon_Place m = Moon_Position(ctx, opt, false, Frame::Geocentric_Equatorial);
        rec.lon = m.ra;
        rec.lat = m.dec;
    } else if (body == Body::Sun) {
        Ecl_To_Equ(ctx.obliquity, Sun_Of_Moment(ctx).lon, 0, rec.lon, rec.lat);
    } else {
        const Planet_Place p = Planet_Place_At(ctx, body, Sun_Of_Moment(ctx));
        rec.lon = Lon_Deg(p.equ);
        rec.lat = Lat_Deg(p.equ);
    }
    return rec;
}
