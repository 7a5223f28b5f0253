#pragma once
// What one moment's rows are computed from: the moment and the quantities it shares (formed once, passed by
// const reference), and the choices of the rows. Nothing here is global: two contexts never meet.
#include <bitset>

#include "base/bodies.h"
#include "base/vector3.h"
#include "coords/precession.h"
#include "sources/series_apparent.h"
#include "sources/series_places.h"

namespace zorev::internal {
// The observer: east longitude and latitude in radians, the air of the refraction (pressure relative to
// 1013.25 hPa, temperature in degrees Celsius, relative humidity in percent).
struct Observer_Place {
    double lon_rad = 0.0, lat_rad = 0.0;
    double pressure = 0.97, temp_c = 10.0, rel_hum = 70.0;
};

// The observer as the context takes it (the one place it is formed): radians, and its air.
Observer_Place Place_Of(const zorev::Observer& observer);

struct Precise_Moment;  // sources/precise_places.h

// The quantities of a moment that every row shares.
struct Moment_Context {
    double jd_ut = j2000_jd;  // Julian date of UT
    double delta_t = 0.0;     // TT - UT, days
    double jd_tt = j2000_jd;  // jd_ut + delta_t
    double lst_hours = 0.0;   // local mean sidereal time, [0, 24)
    double obliquity = 0.0;   // mean obliquity of date (of UT), radians
    Precession prec;          // mean equator and equinox of date to J2000
    double pole_lon = 0.0;    // the celestial pole of date on the J2000 equator, degrees
    double pole_lat = 90.0;
    double refr_factor = 1.0;  // the scale of the standard refraction for the observer's air
    Observer_Place observer;
    Calendar calendar = Calendar::Standard;  // of the records' utc texts
    // The rotations of the moment, formed once for every row (Make_Context). Each turns a direction's
    // rectangular coordinates (Mat_Vec, v <- m v):
    Matrix3 ecl_to_equ{};   // mean ecliptic of date -> mean equator of date (about x by the obliquity)
    Matrix3 equ_to_hour{};  // equator of date -> hour-angle frame (x toward the meridian, y West, z the pole)
    Matrix3 hour_to_hor{};  // hour-angle frame -> horizontal (x South, y West, z the zenith; the latitude)
    Matrix3 equ_to_hor{};   // hour_to_hor times equ_to_hour
    Vector3 pole_j2000{0.0, 0.0, 1.0};  // the unit vector of (pole_lon, pole_lat)
    // The precise mode's quantities of the moment (the ephemeris file, TDB, UT1, precession-nutation,
    // sidereal time, the Earth's and the observer's states), owned by the caller; null: the series.
    const Precise_Moment* precise = nullptr;
};

// The context of the moment jd_ut with TT - UT delta_t (days) and the local sidereal time lst_hours, for the
// observer. Bas_Int's limits throw Internal_Limit (base/status.h).
Moment_Context Make_Context(double jd_ut, double delta_t, double lst_hours, const Observer_Place& observer,
                            Calendar calendar);

// The context of the moment jd_ut (TT - UT delta_t, days) for the places of the moment light_days earlier,
// on the true equator of date under the apparent sidereal time of jd_ut, by the day's reduction r: the
// series' places made apparent for the searches.
Moment_Context Make_Apparent_Context(double jd_ut, double delta_t, const Observer_Place& observer,
                                     Calendar calendar, const Apparent_Reduction& r, double light_days);

// What the series' places of the moment of ctx are reduced with (the values of ctx, which outlives them).
inline Series_Moment Series_Moment_Of(const Moment_Context& ctx) {
    return Series_Moment{ctx.jd_tt,       ctx.obliquity,    ctx.lst_hours,    ctx.refr_factor, &ctx.prec,
                         &ctx.ecl_to_equ, &ctx.equ_to_hour, &ctx.hour_to_hor, &ctx.equ_to_hor};
}

// The choices of the rows, formed from the library's options (Row_Options_Of): the frame, the bodies (by
// number), the Moon reduced to the observer (in frames 4 and 5 always), the Moon's age, the illuminance on
// the surface of normal surface_normal (the unit vector of its azimuth from South and height; unless
// horizontal) and the extinction of the faintness in cmag per air mass. disc: the rows' discs (angular
// diameter, illuminated fraction; Fill_Disc), which only the records read; a run that writes the table
// alone clears it.
struct Row_Options {
    Frame frame = Frame::Geocentric_Ecliptic;
    std::bitset<body_count> bodies = std::bitset<body_count>().set();
    bool topocentric_moon = true;
    bool moon_age = false;
    bool illuminance = false;
    bool surface_horizontal = true;
    Vector3 surface_normal{0.0, 0.0, 1.0};
    int zenith_extinction_cmag = 20;
    bool disc = true;
};

// The row options of the library's options (the one place they are formed): every body when none is
// named, the Moon topocentric in frames 4 and 5 whatever options.topocentric_moon says, the surface's
// normal from its azimuth and height (degrees).
Row_Options Row_Options_Of(const zorev::Options& options);
}  // namespace zorev::internal
