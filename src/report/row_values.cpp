// The values of the rows: the ephemeris and the reductions chained for one body, in the frame of the table.
#include <cmath>

#include "base/mathx.h"
#include "coords/angles.h"
#include "coords/atmosphere.h"
#include "coords/precession.h"
#include "ephem/physical.h"
#include "ephem/series.h"
#include "report/rows.h"
#include "timecal/time_scales.h"

namespace {

constexpr double lux_of_magnitude_0 = 2.54e-6;  // illuminance of a source of magnitude 0, lux
constexpr double synodic_month_days = 29.53059;

double Lst_Deg(const Moment_Context& ctx) { return ctx.lst_hours * 360 / 24; }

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
    double hor_az, hor_alt;  // apparent azimuth from South and altitude; radians below the horizon limit
    double air_mass;         // 0 below the horizon limit
};

// To azimuth from South and apparent altitude (K4, azimuth in (-180, 180]) or refracted hour angle and
// declination (K5). Refraction and air mass only above the horizon limit; below it the hour angle and the
// declination stay unrefracted (K5) and hor_az, hor_alt stay in radians.
Horizon_Place Horizon_Frame(const Moment_Context& ctx, const Row_Options& opt, double ra, double dec) {
    const double lat = ctx.observer.lat_rad;
    Horizon_Place h;
    double hour_angle = Bas_Int(Lst_Deg(ctx) - ra, 360);
    h.lon = hour_angle;
    h.lat = dec;
    h.hor_az = Deg_To_Rad(hour_angle);
    h.hor_alt = Deg_To_Rad(dec);
    h.air_mass = 0;
    Rotate_West(pi / 2 - lat, h.hor_az, h.hor_alt);
    bool above = h.hor_alt > horizon_limit_rad;
    if (above) {
        h.hor_alt = Refraction(Rad_To_Deg(h.hor_alt), ctx.refr_factor);
        h.air_mass = Air_Mass(h.hor_alt);
        h.hor_alt = Deg_To_Rad(h.hor_alt);
    }
    if (opt.frame == Frame::Topocentric_Horizontal) {
        h.hor_az = Rad_To_Deg(h.hor_az);
        h.lon = h.hor_az > 180 ? h.hor_az - 360 : h.hor_az;
        h.hor_alt = Rad_To_Deg(h.hor_alt);
        h.lat = h.hor_alt;
    } else if (above) {
        h.lon = h.hor_az;
        h.lat = h.hor_alt;
        Rotate_West(-(pi / 2 - lat), h.lon, h.lat);
        h.lon = Rad_To_Deg(h.lon);
        h.lat = Rad_To_Deg(h.lat);
        h.hor_az = Rad_To_Deg(h.hor_az);
        h.hor_alt = Rad_To_Deg(h.hor_alt);
    }
    return h;
}

// A planet's heliocentric and geocentric place at TT jd, and its right ascension and declination of date.
struct Planet_Place {
    double lon, lat, r;        // heliocentric ecliptic, AU
    double glon, glat, delta;  // geocentric ecliptic, AU
    double ra, dec;            // of date
};

Planet_Place Planet_Place_At(const Moment_Context& ctx, Body body) {
    Planet_Place p;
    Planet_Helio(body, ctx.jd_tt, p.lon, p.lat, p.r);
    Geocentric(ctx.jd_tt, p.lon, p.lat, p.r, p.glon, p.glat, p.delta);
    Ecl_To_Equ(ctx.obliquity, p.glon, p.glat, p.ra, p.dec);
    return p;
}

// The printed pair of a frame 3..5 row from the right ascension and declination of date; fills the horizontal
// place for the brightness (left at zero in frame 3, where nothing reads it).
void Equatorial_Pair(const Moment_Context& ctx, const Row_Options& opt, Row_Record& rec, double ra,
                     double dec, Horizon_Place& h) {
    rec.lon = ra;
    rec.lat = dec;
    h = Horizon_Place{ra, dec, 0, 0, 0};
    if (Topocentric_Frame(opt.frame)) {
        h = Horizon_Frame(ctx, opt, ra, dec);
        rec.lon = h.lon;
        rec.lat = h.lat;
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
        seen = magnitude + opt.zenith_extinction * air_mass / 100;
        rec.faintness = seen;
    }
    if (!opt.illumination) return;
    double flux = lux_of_magnitude_0 * std::exp(-seen * ln10 / 2.5);
    double lux = 0;
    if (!topocentric) {
        lux = flux;  // outside the atmosphere, on a surface facing the body
    } else if (hor_alt > 0) {
        if (opt.horizontal_surface) {
            lux = flux * std::sin(Deg_To_Rad(hor_alt));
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
    return {Bas_Int(lon + 180, 360), r};
}

Row_Record Sun_Record(const Moment_Context& ctx, const Row_Options& opt, const Sun_Place& sun) {
    Row_Record rec = Base_Record(ctx, opt, Body::Sun);
    rec.distance_au = sun.dist;
    double ra, dec;
    Ecl_To_Equ(ctx.obliquity, sun.lon, 0, ra, dec);
    Horizon_Place h{};
    if (opt.frame == Frame::Geocentric_Ecliptic) {
        rec.lon = sun.lon;
        rec.lat = 0;
    } else {
        Equatorial_Pair(ctx, opt, rec, ra, dec, h);
    }
    rec.sign_lon = rec.lon;
    double magnitude = Magnitude(Body::Sun, 0, 0, sun.dist);
    Prec_Apply(ctx.prec, ra, dec);
    const Pole_Record pole = Body_Pole(Body::Sun);
    double pa, b;
    Pole_Aspect(pole, ra, dec, ctx.pole_lon, ctx.pole_lat, pa, b);
    rec.pa = pa;
    rec.b = b;
    Fill_Brightness(opt, rec, magnitude, h.air_mass, h.hor_az, h.hor_alt);
    rec.cm = Central_Meridian(Body::Sun, 1, ctx.jd_ut, ctx.delta_t, ra, dec, sun.dist, pole);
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
    Planet_Place p = Planet_Place_At(ctx, body);
    double phase_angle = Ang_Dist(p.lon, p.lat, p.glon, p.glat);
    Horizon_Place h{};
    if (opt.frame == Frame::Geocentric_Ecliptic) {
        rec.lon = p.glon;
        rec.lat = p.glat;
    } else {
        Equatorial_Pair(ctx, opt, rec, p.ra, p.dec, h);
    }
    rec.sign_lon = rec.lon;
    rec.distance_au = p.delta;
    rec.phase_angle = phase_angle;
    rec.l_minus_ls = Bas_Int(p.glon - sun.lon + 180, 360) - 180;
    double magnitude = Magnitude(body, phase_angle, p.r, p.delta);
    double ra = p.ra, dec = p.dec;
    Prec_Apply(ctx.prec, ra, dec);
    const Pole_Record pole = Body_Pole(body);
    double pa, b;
    Pole_Aspect(pole, ra, dec, ctx.pole_lon, ctx.pole_lat, pa, b);
    rec.pa = pa;
    rec.b = b;
    if (body == Body::Saturn) {  // the rings, by the tilt of the ring plane toward the Earth
        double s = std::sin(Deg_To_Rad(b));
        magnitude = magnitude - 2.6 * std::fabs(s) + 1.25 * s * s;
    }
    Fill_Brightness(opt, rec, magnitude, h.air_mass, h.hor_az, h.hor_alt);
    if (body == Body::Mars || body == Body::Jupiter)
        rec.cm = Central_Meridian(body, 1, ctx.jd_ut, ctx.delta_t, ra, dec, p.delta, pole);
    if (body == Body::Jupiter)
        rec.cm_ii = Central_Meridian(body, 2, ctx.jd_ut, ctx.delta_t, ra, dec, p.delta, pole);
    return rec;
}

Moon_Place Moon_Position(const Moment_Context& ctx, const Row_Options& opt, bool refraction_wanted) {
    const double lat_obs = ctx.observer.lat_rad;
    Moon_Place m;
    double age;
    Moon_Series(ctx.jd_tt, m.lon, m.lat, m.dist, age);
    Ecl_To_Equ(ctx.obliquity, m.lon, m.lat, m.ra, m.dec);
    if (!opt.topocentric_moon) return m;

    double lst_deg = Lst_Deg(ctx);
    double az = Deg_To_Rad(lst_deg - m.ra), alt = Deg_To_Rad(m.dec);
    Rotate_West(pi / 2 - lat_obs, az, alt);
    m.hor_az = az;  // radians, for a Moon left geocentric below the horizon limit
    m.hor_alt = alt;
    double h = alt;
    if (h <= horizon_limit_rad && opt.frame != Frame::Topocentric_Horizontal) return m;

    m.topocentric = true;
    double rho = m.dist - std::sin(h);  // distance from the observer, Earth radii
    m.dist = rho;
    h -= std::atan(std::cos(h) / rho);  // parallax in altitude
    alt = h;
    if (h > horizon_limit_rad && refraction_wanted) {
        alt = Refraction(Rad_To_Deg(h), ctx.refr_factor);
        m.air_mass = Air_Mass(alt);
        alt = Deg_To_Rad(alt);
    }
    double ha = az, topo_dec = alt;
    m.hor_az = Rad_To_Deg(az);
    if (m.hor_az > 180) m.hor_az -= 360;
    m.hor_alt = Rad_To_Deg(alt);

    Rotate_West(-(pi / 2 - lat_obs), ha, topo_dec);  // topocentric hour angle, declination
    double topo_ra = Deg_To_Rad(lst_deg) - ha;       // topocentric right ascension, radians
    double lon = topo_ra, lat = topo_dec;
    Rotate_X(ctx.obliquity, lon, lat);
    m.lon = Rad_To_Deg(lon);
    m.lat = Rad_To_Deg(lat);
    m.ra = Bas_Int(Rad_To_Deg(topo_ra), 360);
    m.dec = Rad_To_Deg(topo_dec);
    return m;
}

Row_Record Moon_Record(const Moment_Context& ctx, const Row_Options& opt, const Sun_Place& sun) {
    Row_Record rec = Base_Record(ctx, opt, Body::Moon);
    Moon_Place m = Moon_Position(ctx, opt, true);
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
            rec.lon = Bas_Int(Lst_Deg(ctx) - m.ra, 360);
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

    double ra = m.ra, dec = m.dec;
    Prec_Apply(ctx.prec, ra, dec);
    const Pole_Record pole = Moon_Pole(ctx.jd_ut, ctx.obliquity);
    double meridian = Central_Meridian(Body::Moon, 1, ctx.jd_ut, ctx.delta_t, ra, dec, 0, pole);
    if (meridian > 180) meridian -= 360;
    double pa, b;
    Pole_Aspect(pole, ra, dec, ctx.pole_lon, ctx.pole_lat, pa, b);
    rec.cm = meridian;
    rec.pa = pa;
    rec.b = b;

    double d = m.dist * earth_radius_m / au_m;  // AU
    double big_r = sun.dist;
    double elongation = Ang_Dist(m.lon, m.lat, sun.lon, 0);
    // The Sun's direction seen from the Moon differs from that seen from the Earth by about (d/R) sin E
    // radians; taken in degrees.
    double correction = Rad_To_Deg(d / big_r * std::sin(Deg_To_Rad(elongation)));
    double phase_angle = 180 - elongation - correction;
    double sun_moon = big_r + d * std::cos(Deg_To_Rad(phase_angle));
    Fill_Brightness(opt, rec, Magnitude(Body::Moon, phase_angle, sun_moon, d), m.air_mass, m.hor_az,
                    m.hor_alt);
    rec.phase_angle = phase_angle;
    rec.distance_au = d;
    rec.distance_earth_radii = m.dist;
    rec.l_minus_ls = Bas_Int(m.lon - sun.lon + 180, 360) - 180;
    if (opt.moon_age) rec.moon_age_days = Bas_Int(m.lon - sun.lon, 360) / 360 * synodic_month_days;
    double a = m.lon - sun.lon;
    rec.colongitude = Bas_Int(
        a + Rad_To_Deg(m.dist * std::sin(Deg_To_Rad(a)) / (au_earth_radii * big_r)) - 90 - meridian, 360);
    return rec;
}

Moment_Context Make_Context(double jd_ut, double delta_t, double lst_hours, const Observer_Place& observer,
                            Calendar calendar) {
    Moment_Context ctx;
    ctx.jd_ut = jd_ut;
    ctx.delta_t = delta_t;
    ctx.jd_tt = jd_ut + delta_t;
    ctx.lst_hours = lst_hours;
    ctx.obliquity = Deg_To_Rad(Obliquity(jd_ut));
    ctx.prec = Prec_Setup(2000 + (jd_ut - j2000_jd) / 365.25, 2000.0);
    ctx.pole_lon = 0;
    ctx.pole_lat = 90;
    Prec_Apply(ctx.prec, ctx.pole_lon, ctx.pole_lat);
    ctx.refr_factor = Refraction_Factor(observer.pressure, observer.temp_c, observer.rel_hum);
    ctx.observer = observer;
    ctx.calendar = calendar;
    return ctx;
}

Moment_Rows Compute_Moment_Rows(const Moment_Context& ctx, const Row_Options& opt) {
    if (ctx.precise != nullptr) return Precise_Moment_Rows(ctx, opt);
    Moment_Rows rows;
    rows.planets.reserve(body_count);
    const Sun_Place sun = Sun_Of_Moment(ctx);
    const auto selected = [&opt](Body body) { return opt.bodies[static_cast<std::size_t>(Body_No(body))]; };
    const bool heliocentric = opt.frame == Frame::Heliocentric_Ecliptic;
    if (!heliocentric && selected(Body::Sun)) rows.planets.push_back(Sun_Record(ctx, opt, sun));
    for (int number = Body_No(Body::Mercury); number <= Body_No(Body::Pluto); ++number) {
        Body body = Body_Of(number);
        if (!selected(body)) continue;
        if (heliocentric) {
            rows.planets.push_back(Heliocentric_Record(ctx, opt, body));
        } else if (body != Body::Earth) {
            rows.planets.push_back(Planet_Record(ctx, opt, body, sun));
        }
    }
    if (!heliocentric && selected(Body::Moon)) rows.moon = Moon_Record(ctx, opt, sun);
    for (Row_Record& row : rows.planets) Fill_Disc(row);
    if (rows.moon) Fill_Disc(*rows.moon);
    return rows;
}

Row_Record Radec_Record(const Moment_Context& ctx, const Row_Options& opt, Body body) {
    if (ctx.precise != nullptr) return Precise_Radec_Record(ctx, opt, body);
    Row_Record rec = Base_Record(ctx, opt, body);
    rec.frame = Frame::Geocentric_Equatorial;
    if (body == Body::Moon) {
        Moon_Place m = Moon_Position(ctx, opt, false);
        rec.lon = m.ra;
        rec.lat = m.dec;
    } else if (body == Body::Sun) {
        Ecl_To_Equ(ctx.obliquity, Sun_Of_Moment(ctx).lon, 0, rec.lon, rec.lat);
    } else {
        Planet_Place p = Planet_Place_At(ctx, body);
        rec.lon = p.ra;
        rec.lat = p.dec;
    }
    return rec;
}
