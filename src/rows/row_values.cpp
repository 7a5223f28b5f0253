// The one row computation: the records of a moment from the places of its source (sources/source.h), in
// the frame of the table; brightness, the physical aspect, the Moon's age and colongitude, the disc.
#include <cmath>

#include "base/fast_trig.h"
#include "base/mathx.h"
#include "coords/angles.h"
#include "coords/wrap360.h"
#include "rows/physical.h"
#include "rows/rows.h"
#include "sources/precise_places.h"
#include "sources/series_places.h"

namespace zorev::internal {
namespace {

constexpr double lux_of_magnitude_0 = 2.54e-6;  // illuminance of a source of magnitude 0, lux
constexpr double synodic_month_days = 29.53059;

// The record's members of each frame's printed pair (by the frame's number; 0 unused).
struct Pair_Members {
    std::optional<double> zorev::Record::*first;
    std::optional<double> zorev::Record::*second;
};
using R = zorev::Record;
constexpr Pair_Members pair_members[6] = {
    {&R::lon, &R::lat}, {&R::lon, &R::lat}, {&R::lon, &R::lat},
    {&R::ra, &R::dec},  {&R::az, &R::alt},  {&R::ha, &R::dec},
};

Row Base_Row(const Moment_Context& ctx, const Row_Options& opt, const Source& source, Body body) {
    Row row;
    zorev::Record& rec = row.record;
    rec.body = body;
    rec.frame = opt.frame;
    rec.jd_ut = ctx.jd_ut;
    rec.jd_tt = ctx.jd_tt;
    // The record's default name is the series'; a file's name replaces it (no text formed for the series).
    if (source.Name() != series_source_name) rec.ephemeris = source.Name();
    return row;
}

Place_Request Request_Of(const Row_Options& opt) {
    Place_Request request;
    request.frame = opt.frame;
    request.azimuth_wanted = opt.illuminance && !opt.surface_horizontal;
    request.topocentric_moon = opt.topocentric_moon;
    return request;
}

// The row of the Sun or of Mercury .. Pluto in frames 2..5; sun_lon the Sun's ecliptic longitude of date.
Row Body_Row(const Moment_Context& ctx, const Row_Options& opt, const Source& source, Body body,
             double sun_lon) {
    Row row = Base_Row(ctx, opt, source, body);
    zorev::Record& rec = row.record;
    const Source_Place p = source.Place(body, Request_Of(opt));
    Set_Pair(row, p.lon, p.lat);
    row.sign_lon = p.lon;
    rec.distance_au = p.distance_au;
    double pa, b;
    Pole_Aspect_Of(p.j2000, ctx.pole_j2000, Body_Pole_Direction(body), pa, b);
    rec.pa = pa;
    rec.b = b;
    double magnitude;
    if (body == Body::Sun) {
        magnitude = Magnitude(Body::Sun, 0, 0, p.distance_au);
    } else {
        rec.phase_angle = p.phase_angle;
        rec.l_minus_ls = Wrap_360(p.ecl_lon - sun_lon + 180) - 180;
        magnitude = Magnitude(body, p.phase_angle, p.sun_distance_au, p.distance_au);
    }
    if (body == Body::Saturn) {  // the rings, by the tilt of the ring plane toward the Earth
        double s, c;
        Sin_Cos(Deg_To_Rad_By_Product(b), s, c);
        magnitude = magnitude - 2.6 * std::fabs(s) + 1.25 * s * s;
    }
    Fill_Brightness(opt, rec, magnitude, p.air_mass, p.hor_az, p.hor_alt);
    if (body == Body::Sun || body == Body::Mars || body == Body::Jupiter) {
        const Body_Frame frame = Body_Frame_Of(body);
        rec.cm = Central_Meridian_Dir(body, 1, ctx.jd_ut, ctx.delta_t, p.j2000, p.distance_au, frame);
        if (body == Body::Jupiter)
            rec.cm_ii = Central_Meridian_Dir(body, 2, ctx.jd_ut, ctx.delta_t, p.j2000, p.distance_au, frame);
    }
    return row;
}

// Mercury .. Pluto and the Earth, frame 1.
Row Heliocentric_Row(const Moment_Context& ctx, const Row_Options& opt, const Source& source, Body body) {
    Row row = Base_Row(ctx, opt, source, body);
    double lon, lat, r;
    source.Heliocentric(body, lon, lat, r);
    Set_Pair(row, lon, lat);
    row.sign_lon = lon;
    row.record.distance_au = r;
    return row;
}

// The Moon's row in frames 2..5, from the Sun's ecliptic longitude of date and distance (AU).
Row Moon_Row(const Moment_Context& ctx, const Row_Options& opt, const Source& source, double sun_lon,
             double sun_dist) {
    Row row = Base_Row(ctx, opt, source, Body::Moon);
    zorev::Record& rec = row.record;
    const Source_Place m = source.Place(Body::Moon, Request_Of(opt));
    Set_Pair(row, m.lon, m.lat);
    row.sign_lon = m.ecl_lon;
    rec.topocentric = m.topocentric;
    row.hor_az = m.hor_az;
    row.hor_alt = m.hor_alt;

    const Vector3 pole_dir = Moon_Pole_Dir(ctx.jd_ut, ctx.ecl_to_equ);
    double meridian =
        Central_Meridian_Dir(Body::Moon, 1, ctx.jd_ut, ctx.delta_t, m.j2000, 0, Moon_Frame(pole_dir));
    if (meridian > 180) meridian -= 360;
    double pa, b;
    Pole_Aspect_Of(m.j2000, ctx.pole_j2000, pole_dir, pa, b);
    rec.cm = meridian;
    rec.pa = pa;
    rec.b = b;

    Fill_Brightness(opt, rec, Magnitude(Body::Moon, m.phase_angle, m.sun_distance_au, m.distance_au),
                    m.air_mass, m.hor_az, m.hor_alt);
    rec.phase_angle = m.phase_angle;
    rec.distance_au = m.distance_au;
    rec.distance_earth_radii = m.distance_earth_radii;
    rec.l_minus_ls = Wrap_360(m.ecl_lon - sun_lon + 180) - 180;
    if (opt.moon_age) rec.moon_age_days = Wrap_360(m.ecl_lon - sun_lon) / 360 * synodic_month_days;
    double a = m.ecl_lon - sun_lon;
    double sin_a, cos_a;
    Sin_Cos(Deg_To_Rad_By_Product(a), sin_a, cos_a);
    rec.colongitude =
        Wrap_360(a + Rad_To_Deg_By_Product(m.distance_earth_radii * sin_a / (au_earth_radii * sun_dist)) -
                 90 - meridian);
    return row;
}

// A maker of a row that converts to it: emplace_back and emplace then build the row where it stays.
template <typename Make>
struct In_Place {
    Make make;
    operator Row() const { return make(); }
};

// The discs of a moment's rows (frames 2..5), whatever their source, when the records want them.
void Fill_Discs(const Row_Options& opt, Moment_Rows& rows) {
    if (!opt.disc) return;
    for (Row& row : rows.planets) Fill_Disc(row.record);
    if (rows.moon) Fill_Disc(rows.moon->record);
}

Moment_Rows Rows_Over(const Moment_Context& ctx, const Row_Options& opt, const Source& source) {
    Moment_Rows rows;
    rows.planets.reserve(body_count);
    double sun_lon, sun_dist;
    source.Sun_Lon_Dist(sun_lon, sun_dist);
    const auto selected = [&opt](Body body) { return opt.bodies[static_cast<std::size_t>(Body_No(body))]; };
    const bool heliocentric = opt.frame == Frame::Heliocentric_Ecliptic;
    // Each row is made in its place in the vector (the conversion's result initialises it directly, and
    // the row functions return theirs by name), not made and then copied.
    const auto add = [&rows](auto make) { rows.planets.emplace_back(In_Place<decltype(make)>{make}); };
    if (!heliocentric && selected(Body::Sun))
        add([&] { return Body_Row(ctx, opt, source, Body::Sun, sun_lon); });
    for (int number = Body_No(Body::Mercury); number <= Body_No(Body::Pluto); ++number) {
        Body body = Body_Of(number);
        if (!selected(body)) continue;
        if (heliocentric) {
            add([&] { return Heliocentric_Row(ctx, opt, source, body); });
        } else if (body != Body::Earth) {
            add([&] { return Body_Row(ctx, opt, source, body, sun_lon); });
        }
    }
    if (!heliocentric && selected(Body::Moon)) {
        const auto make = [&] { return Moon_Row(ctx, opt, source, sun_lon, sun_dist); };
        rows.moon.emplace(In_Place<decltype(make)>{make});
    }
    Fill_Discs(opt, rows);
    return rows;
}

}  // namespace

void Set_Pair(Row& row, double lon, double lat) {
    row.lon = lon;
    row.lat = lat;
    const int k = Frame_No(row.record.frame);
    const Pair_Members& members = pair_members[k >= 1 && k <= 5 ? k : 2];
    row.record.*members.first = lon;
    row.record.*members.second = lat;
}

void Fill_Brightness(const Row_Options& opt, zorev::Record& rec, double magnitude, double air_mass,
                     double hor_az, double hor_alt) {
    rec.magnitude = magnitude;
    double seen = magnitude;  // through the atmosphere in the topocentric frames
    const bool topocentric = Topocentric_Frame(opt.frame);
    if (topocentric) {
        rec.air_mass = air_mass;
        seen = magnitude + opt.zenith_extinction_cmag * air_mass * 0.01;  // cmag: a product, not a quotient
        rec.faintness = seen;
    }
    if (!opt.illuminance) return;
    double flux = lux_of_magnitude_0 * std::exp(-seen * ln10 / 2.5);
    double lux = 0;
    if (!topocentric) {
        lux = flux;  // outside the atmosphere, on a surface facing the body
    } else if (hor_alt > 0) {
        if (opt.surface_horizontal) {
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

Moment_Rows Compute_Moment_Rows(const Moment_Context& ctx, const Row_Options& opt) {
    if (ctx.precise != nullptr) return Rows_Over(ctx, opt, File_Places(*ctx.precise, ctx.refr_factor));
    return Rows_Over(ctx, opt, Series_Places(Series_Moment_Of(ctx)));
}

Row Radec_Record(const Moment_Context& ctx, const Row_Options& opt, Body body) {
    const auto radec = [&](const Source& source) {
        Row row = Base_Row(ctx, opt, source, body);
        row.record.frame = Frame::Geocentric_Equatorial;
        double ra, dec;
        source.Radec(body, Request_Of(opt), ra, dec);
        Set_Pair(row, ra, dec);
        return row;
    };
    if (ctx.precise != nullptr) return radec(File_Places(*ctx.precise, ctx.refr_factor));
    return radec(Series_Places(Series_Moment_Of(ctx)));
}
}  // namespace zorev::internal
