// The values of the rows: the ephemeris and the reductions chained for one body, in the frame of the table.
#include <cmath>

#include "base/mathx.h"
#include "base/settings.h"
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

double Tt() { return moment.jd_ut + moment.delta_t; }

double Lst_Deg() { return moment.lst_hours * 360 / 24; }

bool Topocentric_Frame() { return settings.coord_kind > 3; }

Row_Record Base_Record(Body body) {
    Row_Record rec;
    rec.body = body;
    rec.frame = settings.coord_kind;
    rec.jd_ut = moment.jd_ut;
    rec.jd_tt = Tt();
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
Horizon_Place Horizon_Frame(double ra, double dec) {
    Horizon_Place h;
    double hour_angle = Bas_Int(Lst_Deg() - ra, 360);
    h.lon = hour_angle;
    h.lat = dec;
    h.hor_az = Deg_To_Rad(hour_angle);
    h.hor_alt = Deg_To_Rad(dec);
    h.air_mass = 0;
    Rotate_West(pi / 2 - settings.obs_lat_rad, h.hor_az, h.hor_alt);
    bool above = h.hor_alt > horizon_limit_rad;
    if (above) {
        h.hor_alt = Refraction(Rad_To_Deg(h.hor_alt), settings.pressure, settings.temp_c, settings.rel_hum);
        Air_Mass(h.hor_alt);
        h.air_mass = atmosphere_state.air_mass;
        h.hor_alt = Deg_To_Rad(h.hor_alt);
    }
    if (settings.coord_kind == 4) {
        h.hor_az = Rad_To_Deg(h.hor_az);
        h.lon = h.hor_az > 180 ? h.hor_az - 360 : h.hor_az;
        h.hor_alt = Rad_To_Deg(h.hor_alt);
        h.lat = h.hor_alt;
    } else if (above) {
        h.lon = h.hor_az;
        h.lat = h.hor_alt;
        Rotate_West(-(pi / 2 - settings.obs_lat_rad), h.lon, h.lat);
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

Planet_Place Planet_Place_At(Body body, double jd) {
    Planet_Place p;
    Planet_Helio(body, jd, p.lon, p.lat, p.r);
    Geocentric(jd, p.lon, p.lat, p.r, p.glon, p.glat, p.delta);
    Ecl_To_Equ(p.glon, p.glat, p.ra, p.dec);
    return p;
}

// The printed pair of a frame 3..5 row from the right ascension and declination of date; fills the horizontal
// place for the brightness (left at zero in frame 3, where nothing reads it).
void Equatorial_Pair(Row_Record& rec, double ra, double dec, Horizon_Place& h) {
    rec.lon = ra;
    rec.lat = dec;
    h = Horizon_Place{ra, dec, 0, 0, 0};
    if (Topocentric_Frame()) {
        h = Horizon_Frame(ra, dec);
        rec.lon = h.lon;
        rec.lat = h.lat;
    }
}

}  // namespace

void Fill_Brightness(Row_Record& rec, double magnitude, double air_mass, double hor_az, double hor_alt) {
    rec.magnitude = magnitude;
    double seen = magnitude;  // through the atmosphere in the topocentric frames
    if (Topocentric_Frame()) {
        rec.air_mass = air_mass;
        seen = magnitude + settings.zenith_extinction * air_mass / 100;
        rec.faintness = seen;
    }
    if (!settings.illumination_wanted) return;
    double flux = lux_of_magnitude_0 * std::exp(-seen * ln10 / 2.5);
    double lux = 0;
    if (!Topocentric_Frame()) {
        lux = flux;  // outside the atmosphere, on a surface facing the body
    } else if (hor_alt > 0) {
        if (settings.horizontal_surface) {
            lux = flux * std::sin(Deg_To_Rad(hor_alt));
        } else {
            Vector3 u;
            Dir_To_Vec(Deg_To_Rad(hor_az), Deg_To_Rad(hor_alt), u);
            double incidence = Dot(u, settings.surface_normal);  // cosine of the angle of incidence
            if (incidence > 0) lux = flux * incidence;
        }
    }
    rec.illuminance_lux = lux;
}

Sun_Place Sun_Of_Moment() {
    double lon, lat, r;
    Planet_Helio(Body::Earth, Tt(), lon, lat, r);
    return {Bas_Int(lon + 180, 360), r};
}

Row_Record Sun_Record(const Sun_Place& sun) {
    Row_Record rec = Base_Record(Body::Sun);
    rec.distance_au = sun.dist;
    double ra, dec;
    Ecl_To_Equ(sun.lon, 0, ra, dec);
    Horizon_Place h{};
    if (settings.coord_kind == 2) {
        rec.lon = sun.lon;
        rec.lat = 0;
    } else {
        Equatorial_Pair(rec, ra, dec, h);
    }
    rec.sign_lon = rec.lon;
    double magnitude = Magnitude(Body::Sun, 0, 0, sun.dist);
    Prec_Apply(ra, dec);
    const Pole_Record pole = Body_Pole(Body::Sun);
    double pa, b;
    Pole_Aspect(pole, ra, dec, precession_state.pole_lon, precession_state.pole_lat, pa, b);
    rec.pa = pa;
    rec.b = b;
    Fill_Brightness(rec, magnitude, h.air_mass, h.hor_az, h.hor_alt);
    rec.cm = Central_Meridian(Body::Sun, 1, moment.jd_ut, moment.delta_t, ra, dec, sun.dist, pole);
    return rec;
}

Row_Record Heliocentric_Record(Body body) {
    Row_Record rec = Base_Record(body);
    double r;
    Planet_Helio(body, Tt(), rec.lon, rec.lat, r);
    rec.sign_lon = rec.lon;
    rec.distance_au = r;
    return rec;
}

Row_Record Planet_Record(Body body, const Sun_Place& sun) {
    Row_Record rec = Base_Record(body);
    Planet_Place p = Planet_Place_At(body, Tt());
    double phase_angle = Ang_Dist(p.lon, p.lat, p.glon, p.glat);
    Horizon_Place h{};
    if (settings.coord_kind == 2) {
        rec.lon = p.glon;
        rec.lat = p.glat;
    } else {
        Equatorial_Pair(rec, p.ra, p.dec, h);
    }
    rec.sign_lon = rec.lon;
    rec.distance_au = p.delta;
    rec.phase_angle = phase_angle;
    rec.l_minus_ls = Bas_Int(p.glon - sun.lon + 180, 360) - 180;
    double magnitude = Magnitude(body, phase_angle, p.r, p.delta);
    double ra = p.ra, dec = p.dec;
    Prec_Apply(ra, dec);
    const Pole_Record pole = Body_Pole(body);
    double pa, b;
    Pole_Aspect(pole, ra, dec, precession_state.pole_lon, precession_state.pole_lat, pa, b);
    rec.pa = pa;
    rec.b = b;
    if (body == Body::Saturn) {  // the rings, by the tilt of the ring plane toward the Earth
        double s = std::sin(Deg_To_Rad(b));
        magnitude = magnitude - 2.6 * std::fabs(s) + 1.25 * s * s;
    }
    Fill_Brightness(rec, magnitude, h.air_mass, h.hor_az, h.hor_alt);
    if (body == Body::Mars || body == Body::Jupiter)
        rec.cm = Central_Meridian(body, 1, moment.jd_ut, moment.delta_t, ra, dec, p.delta, pole);
    if (body == Body::Jupiter)
        rec.cm_ii = Central_Meridian(body, 2, moment.jd_ut, moment.delta_t, ra, dec, p.delta, pole);
    return rec;
}

Moon_Place Moon_Position(bool refraction_wanted) {
    Moon_Place m;
    double age;
    Moon_Series(Tt(), m.lon, m.lat, m.dist, age);
    Ecl_To_Equ(m.lon, m.lat, m.ra, m.dec);
    if (!settings.topocentric_moon) return m;

    double lst_deg = Lst_Deg();
    double az = Deg_To_Rad(lst_deg - m.ra), alt = Deg_To_Rad(m.dec);
    Rotate_West(pi / 2 - settings.obs_lat_rad, az, alt);
    m.hor_az = az;  // radians, for a Moon left geocentric below the horizon limit
    m.hor_alt = alt;
    double h = alt;
    if (h <= horizon_limit_rad && settings.coord_kind != 4) return m;

    m.topocentric = true;
    double rho = m.dist - std::sin(h);  // distance from the observer, Earth radii
    m.dist = rho;
    h -= std::atan(std::cos(h) / rho);  // parallax in altitude
    alt = h;
    if (h > horizon_limit_rad && refraction_wanted) {
        alt = Refraction(Rad_To_Deg(h), settings.pressure, settings.temp_c, settings.rel_hum);
        Air_Mass(alt);
        m.air_mass = atmosphere_state.air_mass;
        alt = Deg_To_Rad(alt);
    }
    double ha = az, topo_dec = alt;
    m.hor_az = Rad_To_Deg(az);
    if (m.hor_az > 180) m.hor_az -= 360;
    m.hor_alt = Rad_To_Deg(alt);

    Rotate_West(-(pi / 2 - settings.obs_lat_rad), ha, topo_dec);  // topocentric hour angle, declination
    double topo_ra = Deg_To_Rad(lst_deg) - ha;                    // topocentric right ascension, radians
    double lon = topo_ra, lat = topo_dec;
    Rotate_X(obliquity_state.obliquity, lon, lat);
    m.lon = Rad_To_Deg(lon);
    m.lat = Rad_To_Deg(lat);
    m.ra = Bas_Int(Rad_To_Deg(topo_ra), 360);
    m.dec = Rad_To_Deg(topo_dec);
    return m;
}

Row_Record Moon_Record(const Sun_Place& sun) {
    Row_Record rec = Base_Record(Body::Moon);
    Moon_Place m = Moon_Position(true);
    switch (settings.coord_kind) {
        case 3:
            rec.lon = m.ra;
            rec.lat = m.dec;
            break;
        case 4:
            rec.lon = m.hor_az;
            rec.lat = m.hor_alt;
            break;
        case 5:
            rec.lon = Bas_Int(Lst_Deg() - m.ra, 360);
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
    Prec_Apply(ra, dec);
    const Pole_Record pole = Moon_Pole(moment.jd_ut);
    double meridian = Central_Meridian(Body::Moon, 1, moment.jd_ut, moment.delta_t, ra, dec, 0, pole);
    if (meridian > 180) meridian -= 360;
    double pa, b;
    Pole_Aspect(pole, ra, dec, precession_state.pole_lon, precession_state.pole_lat, pa, b);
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
    Fill_Brightness(rec, Magnitude(Body::Moon, phase_angle, sun_moon, d), m.air_mass, m.hor_az, m.hor_alt);
    rec.phase_angle = phase_angle;
    rec.distance_au = d;
    rec.distance_earth_radii = m.dist;
    rec.l_minus_ls = Bas_Int(m.lon - sun.lon + 180, 360) - 180;
    if (settings.moon_age_wanted)
        rec.moon_age_days = Bas_Int(m.lon - sun.lon, 360) / 360 * synodic_month_days;
    double a = m.lon - sun.lon;
    rec.colongitude = Bas_Int(
        a + Rad_To_Deg(m.dist * std::sin(Deg_To_Rad(a)) / (au_earth_radii * big_r)) - 90 - meridian, 360);
    return rec;
}

Moment_Rows Compute_Moment_Rows() {
    Moment_Rows rows;
    rows.planets.reserve(body_count);
    const Sun_Place sun = Sun_Of_Moment();
    const auto selected = [](Body body) { return settings.selected_bodies[Body_No(body)]; };
    if (settings.coord_kind > 1 && selected(Body::Sun)) rows.planets.push_back(Sun_Record(sun));
    for (int number = Body_No(Body::Mercury); number <= Body_No(Body::Pluto); ++number) {
        Body body = Body_Of(number);
        if (!selected(body)) continue;
        if (settings.coord_kind == 1) {
            rows.planets.push_back(Heliocentric_Record(body));
        } else if (body != Body::Earth) {
            rows.planets.push_back(Planet_Record(body, sun));
        }
    }
    if (settings.coord_kind > 1 && selected(Body::Moon)) rows.moon = Moon_Record(sun);
    return rows;
}

Row_Record Radec_Record(Body body) {
    Row_Record rec = Base_Record(body);
    rec.frame = 3;
    if (body == Body::Moon) {
        Moon_Place m = Moon_Position(false);
        rec.lon = m.ra;
        rec.lat = m.dec;
    } else if (body == Body::Sun) {
        Ecl_To_Equ(Sun_Of_Moment().lon, 0, rec.lon, rec.lat);
    } else {
        Planet_Place p = Planet_Place_At(body, Tt());
        rec.lon = p.ra;
        rec.lat = p.dec;
    }
    return rec;
}
