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

double Tt() { return moment.jd_ut + moment.delta_t; }

// The heliocentric K1 row of a body whose place is in cur_lon, cur_lat, cur_dist.
void Write_Heliocentric_Row(const std::string& name) {
    const Row_State& r = row_state;
    Out_Line(First_Column(name) + Longitude_Part(r.cur_lon) + Latitude_Part(r.cur_lat) +
             Fixed(r.cur_dist, 7, 2));
}

void Sun_Row() {
    Row_State& r = row_state;
    Ecl_To_Equ(r.sun_lon, 0, r.equ_ra, r.equ_dec);
    std::string line = First_Column(Display_Name(Body::Sun));
    if (settings.coord_kind == 2) {
        std::string blank_latitude(settings.babylonian_wanted ? 16 : 8, ' ');
        line += Longitude_Part(r.sun_lon) + blank_latitude + Fixed(r.sun_dist, 6, 2);
    } else {
        r.cur_lon = r.equ_ra;
        r.cur_lat = r.equ_dec;
        if (settings.coord_kind > 3) Horizon_Frame();
        line += Longitude_Part(r.cur_lon) + Latitude_Part(r.cur_lat) + Fixed(r.cur_dist, 7, 2);
    }
    r.brightness = Magnitude(Body::Sun, 0, 0, r.cur_dist);
    Prec_Apply(r.equ_ra, r.equ_dec);
    Pole_Aspect(Body_Pole(Body::Sun), r.equ_ra, r.equ_dec, precession_state.pole_lon,
                precession_state.pole_lat, r.pole_pa, r.pole_b);
    Brightness_Column();
    line += settings.illumination_wanted ? "     " + r.brightness_text : Fixed(r.brightness, 10, 1);
    line += Fixed(r.pole_b, 6, 1) + Fixed(r.pole_pa, 6, 1);
    line += Fixed(
        Central_Meridian(Body::Sun, 1, moment.jd_ut, r.equ_ra, r.equ_dec, r.cur_dist, Body_Pole(Body::Sun)),
        6, 1);
    Out_Line(line);
}

}  // namespace

// The rows of one moment: the Sun (K > 1), Mercury, Venus, the Earth (K1), Mars to Pluto. The Sun's
// geocentric longitude and distance are set first for every K, for the L-LS column and the Moon rows.
void Planet_Rows() {
    Row_State& r = row_state;
    Planet_Helio(Body::Earth, Tt(), r.cur_lon, r.cur_lat, r.cur_dist);
    r.sun_lon = Bas_Int(r.cur_lon + 180, 360);
    r.sun_dist = r.cur_dist;
    if (settings.coord_kind > 1 && settings.selected_bodies[0]) Sun_Row();
    Planet_Row(1);
    Planet_Row(2);
    if (settings.coord_kind == 1 && settings.selected_bodies[3]) {
        Planet_Helio(Body::Earth, Tt(), r.cur_lon, r.cur_lat, r.cur_dist);
        Write_Heliocentric_Row(Display_Name(Body::Earth));
    }
    for (int body = 4; body <= 9; ++body) Planet_Row(body);
}

// The row of planet 1, 2 or 4..9 when it is selected.
void Planet_Row(int body) {
    if (!settings.selected_bodies[body]) return;
    Row_State& r = row_state;
    double t = Tt();
    std::string name = Display_Name(Body_Of(body));
    Planet_Helio(Body_Of(body), t, r.cur_lon, r.cur_lat, r.cur_dist);
    if (settings.coord_kind == 1) {
        Write_Heliocentric_Row(name);
        return;
    }
    Geocentric(t, r.cur_lon, r.cur_lat, r.cur_dist, r.geo_lon, r.geo_lat, r.geo_dist);
    r.phase_angle = Ang_Dist(r.cur_lon, r.cur_lat, r.geo_lon, r.geo_lat);
    Ecl_To_Equ(r.geo_lon, r.geo_lat, r.equ_ra, r.equ_dec);
    if (settings.coord_kind == 2) {
        r.cur_lon = r.geo_lon;
        r.cur_lat = r.geo_lat;
    } else {
        r.cur_lon = r.equ_ra;
        r.cur_lat = r.equ_dec;
        if (settings.coord_kind > 3) Horizon_Frame();
    }
    r.brightness = Magnitude(Body_Of(body), r.phase_angle, r.cur_dist, r.geo_dist);
    Prec_Apply(r.equ_ra, r.equ_dec);
    Pole_Aspect(Body_Pole(Body_Of(body)), r.equ_ra, r.equ_dec, precession_state.pole_lon,
                precession_state.pole_lat, r.pole_pa, r.pole_b);
    if (body == 6) {  // Saturn's rings, by the tilt of the ring plane toward the Earth
        double s = std::sin(Deg_To_Rad(r.pole_b));
        r.brightness = r.brightness - 2.6 * std::fabs(s) + 1.25 * s * s;
    }
    Brightness_Column();

    std::string line = First_Column(name) + Longitude_Part(r.cur_lon) + Latitude_Part(r.cur_lat);
    line += Fixed(r.geo_dist, 7, 2);
    line += Fixed(Bas_Int(r.geo_lon - r.sun_lon + 180, 360) - 180, 5, 0);
    line += settings.illumination_wanted ? r.brightness_text : Fixed(r.brightness, 5, 1);
    line += Fixed(r.pole_b, 6, 1) + Fixed(r.pole_pa, 6, 1);
    if (body == 4 || body == 5) {
        line += Fixed(Central_Meridian(Body_Of(body), 1, moment.jd_ut, r.equ_ra, r.equ_dec, r.geo_dist,
                                       Body_Pole(Body_Of(body))),
                      4, 0);
        if (body == 5)
            line += Fixed(Central_Meridian(Body::Jupiter, 2, moment.jd_ut, r.equ_ra, r.equ_dec, r.geo_dist,
                                           Body_Pole(Body::Jupiter)),
                          4, 0);
    } else {
        line += "    ";
    }
    if (body <= 4) line += Fixed(r.phase_angle, 5, 0);
    Out_Line(line);
}

// From right ascension and declination of date in cur_lon, cur_lat (degrees) to azimuth from South and
// apparent altitude (K4, azimuth in (-180, 180]) or refracted hour angle and declination (K5). Refraction and
// air mass only above the horizon limit; below it air_mass is 0 and hor_az, hor_alt stay in radians.
void Horizon_Frame() {
    Row_State& r = row_state;
    double hour_angle = Bas_Int(moment.lst_hours * 360 / 24 - r.cur_lon, 360);
    r.cur_lon = hour_angle;
    r.hor_az = Deg_To_Rad(hour_angle);
    r.hor_alt = Deg_To_Rad(r.cur_lat);
    Rotate_West(pi / 2 - settings.obs_lat_rad, r.hor_az, r.hor_alt);
    bool above = r.hor_alt > horizon_limit_rad;
    if (above) {
        r.hor_alt = Refraction(Rad_To_Deg(r.hor_alt), settings.pressure, settings.temp_c, settings.rel_hum);
        Air_Mass(r.hor_alt);
        r.hor_alt = Deg_To_Rad(r.hor_alt);
    } else {
        atmosphere_state.air_mass = 0;
    }
    if (settings.coord_kind == 4) {
        r.hor_az = Rad_To_Deg(r.hor_az);
        r.cur_lon = r.hor_az > 180 ? r.hor_az - 360 : r.hor_az;
        r.hor_alt = Rad_To_Deg(r.hor_alt);
        r.cur_lat = r.hor_alt;
    } else if (above) {
        r.cur_lon = r.hor_az;
        r.cur_lat = r.hor_alt;
        Rotate_West(-(pi / 2 - settings.obs_lat_rad), r.cur_lon, r.cur_lat);
        r.cur_lon = Rad_To_Deg(r.cur_lon);
        r.cur_lat = Rad_To_Deg(r.cur_lat);
        r.hor_az = Rad_To_Deg(r.hor_az);
        r.hor_alt = Rad_To_Deg(r.hor_alt);
    }
}
