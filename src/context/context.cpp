// The per-moment context: the moment's shared quantities and rotations, formed once for its rows.
#include "context/context.h"

#include "base/fast_trig.h"
#include "base/sin_cos_pair.h"
#include "coords/angles.h"
#include "coords/atmosphere.h"
#include "coords/precession.h"
#include "timecal/time_scales.h"

namespace zorev::internal {
namespace {

Matrix3 Product(const Matrix3& a, const Matrix3& b) {
    Matrix3 m{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) m[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    }
    return m;
}

}  // namespace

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
    Prec_Pole(ctx.prec, ctx.pole_lon, ctx.pole_lat);
    Rot_Matrix(ctx.ecl_to_equ, 1, -ctx.obliquity);
    Dir_To_Vec(Deg_To_Rad(ctx.pole_lon), Deg_To_Rad(ctx.pole_lat), ctx.pole_j2000);
    const double lst = Deg_To_Rad(ctx.lst_hours * 360 / 24);
    double cos_lst, sin_lst, sin_lat, cos_lat;
    Sin_Cos_Pair(lst, observer.lat_rad, sin_lst, cos_lst, sin_lat, cos_lat);
    ctx.equ_to_hour = Matrix3{{{cos_lst, sin_lst, 0}, {sin_lst, -cos_lst, 0}, {0, 0, 1}}};
    ctx.hour_to_hor = Matrix3{{{sin_lat, 0, -cos_lat}, {0, 1, 0}, {cos_lat, 0, sin_lat}}};
    ctx.equ_to_hor = Product(ctx.hour_to_hor, ctx.equ_to_hour);
    ctx.refr_factor = Refraction_Factor(observer.pressure, observer.temp_c, observer.rel_hum);
    ctx.observer = observer;
    ctx.calendar = calendar;
    return ctx;
}

Moment_Context Make_Apparent_Context(double jd_ut, double delta_t, const Observer_Place& observer,
                                     Calendar calendar, const Apparent_Reduction& r, double light_days) {
    double lst = Sidereal_Time_At(jd_ut, observer.lon_rad) + r.equation_of_equinoxes_hours;
    if (lst >= 24) lst -= 24;
    if (lst < 0) lst += 24;
    Moment_Context ctx = Make_Context(jd_ut - light_days, delta_t, lst, observer, calendar);
    ctx.equ_to_hour = Product(ctx.equ_to_hour, r.mean_to_true);
    ctx.equ_to_hor = Product(ctx.hour_to_hor, ctx.equ_to_hour);
    return ctx;
}

Row_Options Row_Options_Of(const zorev::Options& options) {
    Row_Options r;
    r.frame = options.frame;
    if (!options.bodies.empty()) {
        r.bodies.reset();
        for (Body b : options.bodies) r.bodies.set(static_cast<std::size_t>(Body_No(b)));
    }
    r.topocentric_moon = options.topocentric_moon || Topocentric_Frame(options.frame);
    r.moon_age = options.moon_age;
    r.illuminance = options.illuminance;
    r.surface_horizontal = options.surface_horizontal;
    if (!options.surface_horizontal) {
        Dir_To_Vec(Deg_To_Rad(options.surface_azimuth_deg), Deg_To_Rad(options.surface_height_deg),
                   r.surface_normal);
    }
    r.zenith_extinction_cmag = options.zenith_extinction_cmag;
    return r;
}

Observer_Place Place_Of(const zorev::Observer& observer) {
    Observer_Place p;
    p.lon_rad = Deg_To_Rad(observer.longitude_deg);
    p.lat_rad = Deg_To_Rad(observer.latitude_deg);
    p.pressure = observer.pressure_ratio;
    p.temp_c = observer.temperature_c;
    p.rel_hum = observer.humidity_percent;
    return p;
}
}  // namespace zorev::internal
