// The rows of the precise mode: the same records as the series' rows, their places apparent places from
// the ephemeris file (report/precise_places.h); the physical aspect and the brightness from those places.
#include <cmath>

#include "base/mathx.h"
#include "coords/angles.h"
#include "coords/atmosphere.h"
#include "rows/physical.h"
#include "rows/rows.h"
#include "sources/precise_places.h"

namespace {

constexpr double synodic_month_days = 29.53059;

Apparent_Place Place_Of(const Precise_Moment& pm, Body body, bool topocentric) {
    Apparent_Place place;
    std::string message;
    if (!Apparent(pm, body, topocentric, place, message)) throw Ephemeris_Failure{message};
    return place;
}

Row_Record Base(const Moment_Context& ctx, const Row_Options& opt, Body body) {
    Row_Record rec;
    rec.body = body;
    rec.frame = opt.frame;
    rec.jd_ut = ctx.jd_ut;
    rec.jd_tt = ctx.jd_tt;
    rec.ephemeris = ctx.precise->source->name.c_str();
    return rec;
}

// The refracted horizontal place of a topocentric place: hor_az, hor_alt (degrees) and the air mass, above
// the horizon limit; below it the unrefracted altitude and air mass 0.
struct Seen_Place {
    double az, alt, air_mass;
    bool above;
};
Seen_Place Seen(const Moment_Context& ctx, const Apparent_Place& p) {
    Seen_Place s{p.az, p.alt, 0, p.alt * pi / 180 > horizon_limit_rad};
    if (s.above) {
        s.alt = Refraction(p.alt, ctx.refr_factor);
        s.air_mass = Air_Mass(s.alt);
    }
    return s;
}

// The printed pair of frames 3..5 from a topocentric (frames 4, 5) or geocentric (3) place; the horizontal
// place for the brightness.
void Pair(const Moment_Context& ctx, const Row_Options& opt, const Apparent_Place& p, Row_Record& rec,
          Seen_Place& seen) {
    seen = Seen_Place{0, 0, 0, false};
    if (opt.frame == Frame::Geocentric_Equatorial) {
        rec.lon = p.ra;
        rec.lat = p.dec;
        return;
    }
    seen = Seen(ctx, p);
    if (opt.frame == Frame::Topocentric_Horizontal) {
        rec.lon = seen.az;
        rec.lat = seen.alt;
        return;
    }
    rec.lon = p.ha;
    rec.lat = p.dec;
    if (seen.above) {
        double ra, lon, lat;
        Refracted_Equatorial(*ctx.precise, seen.az, seen.alt, rec.lon, rec.lat, ra, lon, lat);
    }
}

// The pole's position angle and the planetocentric latitude of the observer, from the place on the GCRS
// axes (close to the J2000 equator of the pole tables).
void Aspect(const Moment_Context& ctx, const Apparent_Place& p, Row_Record& rec, const Pole_Record& pole) {
    double pa, b;
    Pole_Aspect(pole, p.ra_gcrs, p.dec_gcrs, ctx.pole_lon, ctx.pole_lat, pa, b);
    rec.pa = pa;
    rec.b = b;
}

}  // namespace

Moment_Rows Precise_Moment_Rows(const Moment_Context& ctx, const Row_Options& opt) {
    const Precise_Moment& pm = *ctx.precise;
    Moment_Rows rows;
    const auto selected = [&opt](Body body) { return opt.bodies[static_cast<std::size_t>(Body_No(body))]; };
    const bool topocentric = Topocentric_Frame(opt.frame);
    if (opt.frame == Frame::Heliocentric_Ecliptic) {
        for (int n = Body_No(Body::Mercury); n <= Body_No(Body::Pluto); ++n) {
            if (!selected(Body_Of(n))) continue;
            Row_Record rec = Base(ctx, opt, Body_Of(n));
            double r;
            std::string message;
            if (!Heliocentric(pm, Body_Of(n), rec.lon, rec.lat, r, message)) throw Ephemeris_Failure{message};
            rec.sign_lon = rec.lon;
            rec.distance_au = r;
            rows.planets.push_back(rec);
        }
        return rows;
    }
    const Apparent_Place sun_geo = Place_Of(pm, Body::Sun, false);
    for (int n = Body_No(Body::Sun); n <= Body_No(Body::Pluto); ++n) {
        const Body body = Body_Of(n);
        if (body == Body::Earth || !selected(body)) continue;
        Row_Record rec = Base(ctx, opt, body);
        const Apparent_Place p = topocentric         ? Place_Of(pm, body, true)
                                 : body == Body::Sun ? sun_geo
                                                     : Place_Of(pm, body, false);
        Seen_Place seen{};
        if (opt.frame == Frame::Geocentric_Ecliptic) {
            rec.lon = p.lon;
            rec.lat = p.lat;
        } else {
            Pair(ctx, opt, p, rec, seen);
        }
        rec.sign_lon = rec.lon;
        rec.distance_au = p.distance;
        const Pole_Record pole = Body_Pole(body);
        Aspect(ctx, p, rec, pole);
        double magnitude;
        if (body == Body::Sun) {
            magnitude = Magnitude(Body::Sun, 0, 0, p.distance);
            rec.cm = Central_Meridian(Body::Sun, 1, ctx.jd_ut, ctx.delta_t, p.ra_gcrs, p.dec_gcrs, p.distance,
                                      pole);
        } else {
            rec.phase_angle = p.phase_angle;
            rec.l_minus_ls = Bas_Int(p.lon - sun_geo.lon + 180, 360) - 180;
            magnitude = Magnitude(body, p.phase_angle, p.helio_r, p.distance);
            if (body == Body::Saturn) {
                double s = std::sin(Deg_To_Rad(*rec.b));
                magnitude = magnitude - 2.6 * std::fabs(s) + 1.25 * s * s;
            }
            if (body == Body::Mars || body == Body::Jupiter)
                rec.cm = Central_Meridian(body, 1, ctx.jd_ut, ctx.delta_t, p.ra_gcrs, p.dec_gcrs, p.distance,
                                          pole);
            if (body == Body::Jupiter)
                rec.cm_ii = Central_Meridian(body, 2, ctx.jd_ut, ctx.delta_t, p.ra_gcrs, p.dec_gcrs,
                                             p.distance, pole);
        }
        Fill_Brightness(opt, rec, magnitude, seen.air_mass, seen.az, seen.alt);
        rows.planets.push_back(rec);
    }
    if (!selected(Body::Moon)) return rows;

    // The Moon, by the series' rule: with topocentric_moon topocentric in frame 4, and in frames 2, 3 and 5
    // while its geocentric direction stands above the horizon limit (its topocentric altitude is lower by
    // the parallax, up to 1 degree); refracted above the limit.
    Row_Record rec = Base(ctx, opt, Body::Moon);
    const Apparent_Place geo = Place_Of(pm, Body::Moon, false);
    Apparent_Place p = geo;
    Seen_Place seen{0, 0, 0, false};
    rec.topocentric = false;
    if (opt.topocentric_moon) {
        const Apparent_Place topo = Place_Of(pm, Body::Moon, true);
        seen = Seen(ctx, topo);
        if (opt.frame == Frame::Topocentric_Horizontal || geo.alt * pi / 180 > horizon_limit_rad) {
            p = topo;
            rec.topocentric = true;
            rec.hor_az = seen.az;
            rec.hor_alt = seen.alt;
            if (seen.above) Refracted_Equatorial(pm, seen.az, seen.alt, p.ha, p.dec, p.ra, p.lon, p.lat);
        } else {
            // The geocentric direction's, in radians (azimuth in (0, 2 pi]), as the series' rows keep them.
            rec.hor_az = (geo.az > 0 ? geo.az : geo.az + 360) * pi / 180;
            rec.hor_alt = geo.alt * pi / 180;
            seen = Seen_Place{0, 0, 0, false};
        }
    }
    switch (opt.frame) {
        case Frame::Geocentric_Equatorial:
            rec.lon = p.ra;
            rec.lat = p.dec;
            break;
        case Frame::Topocentric_Horizontal:
            rec.lon = seen.az;
            rec.lat = seen.alt;
            break;
        case Frame::Topocentric_Hour_Angle:
            rec.lon = p.ha;
            rec.lat = p.dec;
            break;
        default:
            rec.lon = p.lon;
            rec.lat = p.lat;
            break;
    }
    rec.sign_lon = p.lon;
    const Pole_Record pole = Moon_Pole(ctx.jd_ut, ctx.obliquity);
    double meridian = Central_Meridian(Body::Moon, 1, ctx.jd_ut, ctx.delta_t, p.ra_gcrs, p.dec_gcrs, 0, pole);
    if (meridian > 180) meridian -= 360;
    rec.cm = meridian;
    Aspect(ctx, p, rec, pole);
    rec.phase_angle = p.phase_angle;
    Fill_Brightness(opt, rec, Magnitude(Body::Moon, p.phase_angle, p.helio_r, p.distance), seen.air_mass,
                    rec.hor_az, rec.hor_alt);
    rec.distance_au = p.distance;
    rec.distance_earth_radii = p.distance * au_m / earth_radius_m;
    rec.l_minus_ls = Bas_Int(p.lon - sun_geo.lon + 180, 360) - 180;
    if (opt.moon_age) rec.moon_age_days = Bas_Int(p.lon - sun_geo.lon, 360) / 360 * synodic_month_days;
    const double a = p.lon - sun_geo.lon;
    rec.colongitude = Bas_Int(a +
                                  Rad_To_Deg(*rec.distance_earth_radii * std::sin(Deg_To_Rad(a)) /
                                             (au_earth_radii * sun_geo.distance)) -
                                  90 - meridian,
                              360);
    rows.moon = rec;
    return rows;
}

Row_Record Precise_Radec_Record(const Moment_Context& ctx, const Row_Options& opt, Body body) {
    Row_Record rec = Base(ctx, opt, body);
    rec.frame = Frame::Geocentric_Equatorial;
    Apparent_Place p = Place_Of(*ctx.precise, body, false);
    if (body == Body::Moon && opt.topocentric_moon) {
        if (p.alt * pi / 180 > horizon_limit_rad) p = Place_Of(*ctx.precise, body, true);
    }
    rec.lon = p.ra;
    rec.lat = p.dec;
    return rec;
}
