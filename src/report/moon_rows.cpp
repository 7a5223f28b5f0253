#include <cmath>

#include "base/mathx.h"
#include "base/numtext.h"
#include "base/output.h"
#include "base/settings.h"
#include "coords/angles.h"
#include "coords/atmosphere.h"
#include "coords/precession.h"
#include "ephem/physical.h"
#include "ephem/series.h"
#include "report/rows.h"
#include "timecal/time_scales.h"

namespace {

constexpr int moon_index = 11;              // the Moon in the physical tables
constexpr double earth_radius_m = 6378140;  // metres
constexpr double au_m = 149597870000;       // metres
constexpr double synodic_month_days = 29.53059;

// The Moon's own header line over the distance ("Ea.R."), age ("old") and colongitude ("col.") columns.
const char* Moon_Header_Line() {
    // clang-format off
    if (settings.moon_age_wanted) {
        return settings.babylonian_wanted
                   ? "                                          Ea.R.       old                  col."
                   : "                        Ea.R.       old                  col.";
    }
    return settings.babylonian_wanted
               ? "                                          Ea.R.                            col."
               : "                        Ea.R.                            col.";
    // clang-format on
}

}  // namespace

// The Moon's place of the moment: ecliptic of date in cur_lon, cur_lat (degrees), distance in Earth radii in
// cur_dist, right ascension in [0, 360) and declination of date in equ_ra, equ_dec. With topocentric_moon
// the place is reduced to the observer (parallax, and refraction except in the RA/Dec line), unless the Moon
// is more than 0.04 rad below the horizon outside K4; then moon_topocentric is true and hor_az (from South,
// in (-180, 180]) and hor_alt hold the Moon's apparent horizontal place in degrees. air_mass is that of the
// Moon, 0 below the horizon limit.
void Moon_Position() {
    Row_State& r = row_state;
    double age;
    Moon_Series(moment.jd_ut + moment.delta_t, r.cur_lon, r.cur_lat, r.cur_dist, age);
    Ecl_To_Equ(r.cur_lon, r.cur_lat, r.equ_ra, r.equ_dec);
    r.moon_topocentric = false;
    atmosphere_state.air_mass = 0;  // until the Moon is found above the horizon limit
    if (!settings.topocentric_moon) return;

    double lst_deg = moment.lst_hours * 360 / 24;
    r.hor_az = Deg_To_Rad(lst_deg - r.equ_ra);
    r.hor_alt = Deg_To_Rad(r.equ_dec);
    Rotate_West(pi / 2 - settings.obs_lat_rad, r.hor_az, r.hor_alt);
    double h = r.hor_alt;
    if (h <= horizon_limit_rad && settings.coord_kind != 4) return;

    r.moon_topocentric = true;
    double rho = r.cur_dist - std::sin(h);  // distance from the observer, Earth radii
    r.cur_dist = rho;
    h -= std::atan(std::cos(h) / rho);  // parallax in altitude
    r.hor_alt = h;
    if (h > horizon_limit_rad && !settings.radec_only) {
        r.hor_alt = Refraction(Rad_To_Deg(h), settings.pressure, settings.temp_c, settings.rel_hum);
        Air_Mass(r.hor_alt);
        r.hor_alt = Deg_To_Rad(r.hor_alt);
    }
    r.geo_lon = r.hor_az;
    r.geo_lat = r.hor_alt;
    r.hor_az = Rad_To_Deg(r.hor_az);
    if (r.hor_az > 180) r.hor_az -= 360;
    r.hor_alt = Rad_To_Deg(r.hor_alt);

    Rotate_West(-(pi / 2 - settings.obs_lat_rad), r.geo_lon, r.geo_lat);  // topocentric hour angle, dec
    r.geo_lon = Deg_To_Rad(lst_deg) - r.geo_lon;                          // topocentric right ascension
    r.cur_lon = r.geo_lon;
    r.cur_lat = r.geo_lat;
    Rotate_X(obliquity_state.obliquity, r.cur_lon, r.cur_lat);
    r.cur_lon = Rad_To_Deg(r.cur_lon);
    r.cur_lat = Rad_To_Deg(r.cur_lat);
    r.equ_ra = Bas_Int(Rad_To_Deg(r.geo_lon), 360);
    r.equ_dec = Rad_To_Deg(r.geo_lat);
}

// The Moon's row of the moment (when the Moon is selected), after its own header line, and for a
// topocentric Moon outside K4 a note line with its azimuth and altitude.
void Moon_Rows() {
    if (!settings.selected_bodies[10]) return;
    Row_State& r = row_state;
    Moon_Position();
    double lst_deg = moment.lst_hours * 360 / 24;
    switch (settings.coord_kind) {
        case 3:
            r.geo_lon = r.equ_ra;
            r.geo_lat = r.equ_dec;
            break;
        case 4:
            r.geo_lon = r.hor_az;
            r.geo_lat = r.hor_alt;
            break;
        case 5:
            r.geo_lon = Bas_Int(lst_deg - r.equ_ra, 360);
            r.geo_lat = r.equ_dec;
            break;
        default:
            r.geo_lon = r.cur_lon;
            r.geo_lat = r.cur_lat;
            break;
    }
    Prec_Apply(r.equ_ra, r.equ_dec);
    double meridian = Central_Meridian(moon_index, 1, moment.jd_ut, r.equ_ra, r.equ_dec, 0);
    if (meridian > 180) meridian -= 360;
    Pole_Aspect(moon_index, r.equ_ra, r.equ_dec, precession_state.pole_lon, precession_state.pole_lat,
                r.pole_pa, r.pole_b);
    if (settings.selected_count > 1 || r.header_just_printed)
        Out_Line(settings.comment_prefix + Moon_Header_Line());

    double d = r.cur_dist * earth_radius_m / au_m;  // AU
    double big_r = r.sun_dist;
    double elongation = Ang_Dist(r.cur_lon, r.cur_lat, r.sun_lon, 0);
    // The Sun's direction seen from the Moon differs from that seen from the Earth by about (d/R) sin E
    // radians; taken in degrees.
    double correction = Rad_To_Deg(d / big_r * std::sin(Deg_To_Rad(elongation)));
    r.phase_angle = 180 - elongation - correction;
    double sun_moon = big_r + d * std::cos(Deg_To_Rad(r.phase_angle));
    r.brightness = Magnitude(moon_index, r.phase_angle, sun_moon, d);
    Brightness_Column();

    std::string line = First_Column("Moon   ");
    line += Longitude_Part(r.geo_lon, r.cur_lon, ':') + Latitude_Part(r.geo_lat);
    line += Fixed(r.cur_dist, 6, 1);
    line += Fixed(Bas_Int(r.cur_lon - r.sun_lon + 180, 360) - 180, 6, 0);
    if (settings.moon_age_wanted) {
        line += Fixed(Bas_Int(r.cur_lon - r.sun_lon, 360) / 360 * synodic_month_days, 5, 1) + "d";
    } else if (settings.illumination_wanted) {
        line += r.brightness_text + " ";
    } else if (settings.air_mass_wanted) {
        line += Fixed(r.brightness, 5, 1) + " ";
    } else {
        line += Fixed(r.brightness, 6, 1);
    }
    line += Fixed(r.pole_b, 5, 1) + Fixed(r.pole_pa, 6, 1) + Fixed(meridian, 5, 1);
    double a = r.cur_lon - r.sun_lon;
    double colongitude = Bas_Int(
        a + Rad_To_Deg(r.cur_dist * std::sin(Deg_To_Rad(a)) / (au_earth_radii * big_r)) - 90 - meridian, 360);
    line += Fixed(colongitude, 6, 1);
    Out_Line(line);

    if (r.moon_topocentric && settings.coord_kind != 4) {
        Out_Line(settings.comment_prefix + "    (lunar coordinates are topocentric;  Azimuth = " +
                 Fixed(r.hor_az, 6, 2) + ",  Height = " + Fixed(r.hor_alt, 6, 2) + ")");
    }
}
