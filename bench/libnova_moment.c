/* libnova's cost of a moment of the program's table 'd1.1.2027 t0 K4 NE' (bench/peers.py): the Sun, Mercury
 * .. Neptune, Pluto and the Moon at the default place (16.6 E, 49.2 N), per body the equatorial place, the
 * ecliptic longitude (the elongation in longitude from the Sun), the azimuth and refracted altitude, the air
 * mass, the distance, the phase angle and the magnitude; per moment the dynamical time (ln_get_jde) and the
 * mean sidereal time, once. The places are libnova's: VSOP87 in full for the Sun and the planets
 * (ln_get_*_equ_coords, light time iterated; the Sun with nutation and aberration), Meeus's periodic terms
 * for Pluto, ELP 2000-82B for the Moon (ln_get_lunar_equ_coords_prec: in full by default, or truncated at
 * PRECISION radians, libnova's only way to shorten a series), referred to the equinox of J2000 and precessed
 * to that of date (ln_get_equ_prec2) as the program's are. The Moon is reduced to the observer
 * (ln_get_parallax). libnova's functions share nothing between them but a cache of the last moment per body,
 * so the distance, phase and magnitude of a body compute its series again where that cache misses.
 *
 *   libnova_moment COUNT [PRECISION] [--rows]
 *
 * computes COUNT moments an hour apart from 2026 December 31, 23:00 UT (2027 January 1, 0:00 in the used
 * time of the program's season rule) and prints the wall time per moment in seconds (CLOCK_MONOTONIC around
 * the loop, after one moment to warm up) and a checksum of every value, so that no work is left out; --rows
 * prints the first moment's rows before them, to set beside the program's table. */
#define _POSIX_C_SOURCE 199309L /* clock_gettime */

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <libnova/libnova.h>

typedef struct {
    double ra, dec, lon, az, alt, air_mass, delta, phase, magnitude;
} Nova_Row;

enum { Body_Count = 11, Moon = 10 };

static const char* const names[Body_Count] = {"Sun",    "Mercury", "Venus", "Mars", "Jupiter", "Saturn",
                                              "Uranus", "Neptune", "Pluto", "",     "Moon"};

/* A planet's functions in libnova. */
typedef struct {
    void (*equ)(double, struct ln_equ_posn*);
    double (*earth_dist)(double);
    double (*phase)(double);
    double (*magnitude)(double);
} Nova_Planet;

static const Nova_Planet planets[8] = {
    {ln_get_mercury_equ_coords, ln_get_mercury_earth_dist, ln_get_mercury_phase, ln_get_mercury_magnitude},
    {ln_get_venus_equ_coords, ln_get_venus_earth_dist, ln_get_venus_phase, ln_get_venus_magnitude},
    {ln_get_mars_equ_coords, ln_get_mars_earth_dist, ln_get_mars_phase, ln_get_mars_magnitude},
    {ln_get_jupiter_equ_coords, ln_get_jupiter_earth_dist, ln_get_jupiter_phase, ln_get_jupiter_magnitude},
    {ln_get_saturn_equ_coords, ln_get_saturn_earth_dist, ln_get_saturn_phase, ln_get_saturn_magnitude},
    {ln_get_uranus_equ_coords, ln_get_uranus_earth_dist, ln_get_uranus_phase, ln_get_uranus_magnitude},
    {ln_get_neptune_equ_coords, ln_get_neptune_earth_dist, ln_get_neptune_phase, ln_get_neptune_magnitude},
    {ln_get_pluto_equ_coords, ln_get_pluto_earth_dist, ln_get_pluto_phase, ln_get_pluto_magnitude},
};

/* The horizon of a row from its equatorial place: azimuth from South toward West, the altitude refracted
 * above -2.29 degrees (as the program does; 0.97 of the standard pressure, 10 C) and the air mass. */
static void Horizon(Nova_Row* row, struct ln_lnlat_posn* place, double sidereal_hours) {
    struct ln_equ_posn equ = {row->ra, row->dec};
    struct ln_hrz_posn hrz;
    ln_get_hrz_from_equ_sidereal_time(&equ, place, sidereal_hours, &hrz);
    row->az = hrz.az;
    row->alt = hrz.alt > -2.29 ? hrz.alt + ln_get_refraction_adj(hrz.alt, 0.97 * 1013.25, 10.0) : hrz.alt;
    row->air_mass = row->alt > 0 ? ln_get_airmass(row->alt, 750.0) : 0.0;
}

/* A place of J2000 (libnova's series) precessed to the equinox of date. */
static void Of_Date(struct ln_equ_posn* equ, double jde, Nova_Row* row) {
    struct ln_equ_posn date;
    ln_get_equ_prec2(equ, JD2000, jde, &date);
    row->ra = date.ra;
    row->dec = date.dec;
}

static double Ecliptic_Longitude(const Nova_Row* row, double jde) {
    struct ln_equ_posn equ = {row->ra, row->dec};
    struct ln_lnlat_posn ecl;
    ln_get_ecl_from_equ(&equ, jde, &ecl);
    return ecl.lng;
}

static void Nova_Moment(double jd_ut, double moon_precision, struct ln_lnlat_posn* place,
                        Nova_Row rows[Body_Count]) {
    const double jde = ln_get_jde(jd_ut);
    const double sidereal = ln_get_mean_sidereal_time(jd_ut);
    struct ln_equ_posn equ;

    Nova_Row* sun = &rows[0];
    ln_get_solar_equ_coords(jde, &equ);
    Of_Date(&equ, jde, sun);
    sun->delta = ln_get_earth_solar_dist(jde);
    sun->phase = 0.0;
    sun->magnitude = -26.74 + 5 * log10(sun->delta);
    sun->lon = Ecliptic_Longitude(sun, jde);
    Horizon(sun, place, sidereal);

    /* In the order that lets libnova's cache of the last moment per body serve: the distance, the phase and
     * the magnitude first (the series at jde, kept), then the equatorial place, whose light-time loop starts
     * at jde, from the cache, and evaluates the series again only at the earlier moments. */
    for (int p = 0; p < 8; ++p) {
        Nova_Row* row = &rows[1 + p];
        row->delta = planets[p].earth_dist(jde);
        row->phase = planets[p].phase(jde);
        row->magnitude = planets[p].magnitude(jde);
        planets[p].equ(jde, &equ);
        Of_Date(&equ, jde, row);
        row->lon = Ecliptic_Longitude(row, jde);
        Horizon(row, place, sidereal);
    }
    rows[9] = (Nova_Row){0};

    Nova_Row* moon = &rows[Moon];
    struct ln_equ_posn parallax;
    ln_get_lunar_equ_coords_prec(jde, &equ, moon_precision);
    const double km = ln_get_lunar_earth_dist(jde);
    Of_Date(&equ, jde, moon);
    moon->lon = Ecliptic_Longitude(moon, jde);
    equ = (struct ln_equ_posn){moon->ra, moon->dec};
    ln_get_parallax(&equ, km / 149597870.7, place, 0.0, jd_ut, &parallax);
    moon->ra += parallax.ra;
    moon->dec += parallax.dec;
    moon->delta = km / 6378.14;
    moon->phase = ln_get_lunar_phase(jde);
    /* libnova has no magnitude of the Moon: the usual one of its phase angle. */
    moon->magnitude = -12.73 + 0.026 * fabs(moon->phase) + 4e-9 * pow(moon->phase, 4);
    Horizon(moon, place, sidereal);
}

int main(int argc, char** argv) {
    const long count = argc > 1 ? atol(argv[1]) : 0;
    double moon_precision = 0.0;
    int print_rows = 0;
    for (int a = 2; a < argc; ++a) {
        if (strcmp(argv[a], "--rows") == 0)
            print_rows = 1;
        else
            moon_precision = atof(argv[a]);
    }
    if (count < 1 || moon_precision < 0 || moon_precision > 0.01) {
        fprintf(stderr, "usage: libnova_moment COUNT [PRECISION 0..0.01] [--rows]\n");
        return 2;
    }
    struct ln_lnlat_posn place = {16.6, 49.2};
    const double start = 2461405.5 + 23.0 / 24;
    Nova_Row rows[Body_Count];
    Nova_Moment(start, moon_precision, &place, rows); /* warm up: the first call reads in libnova's tables */
    if (print_rows) {
        for (int b = 0; b < Body_Count; ++b) {
            if (b == 9) continue;
            double az = rows[b].az > 180 ? rows[b].az - 360 : rows[b].az;
            double elongation = fmod(rows[b].lon - rows[0].lon + 540.0, 360.0) - 180.0;
            printf("%-8s az %8.2f alt %7.2f dist %8.3f L-LS %5.0f mag %5.1f PhA %5.1f ra %8.4f dec %8.4f\n",
                   names[b], az, rows[b].alt, rows[b].delta, elongation, rows[b].magnitude, rows[b].phase,
                   rows[b].ra, rows[b].dec);
        }
    }
    struct timespec t0, t1;
    double checksum = 0;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    for (long i = 0; i < count; ++i) {
        Nova_Moment(start + i / 24.0, moon_precision, &place, rows);
        for (int b = 0; b < Body_Count; ++b)
            checksum += rows[b].az + rows[b].alt + rows[b].lon + rows[b].air_mass + rows[b].delta +
                        rows[b].phase + rows[b].magnitude;
    }
    clock_gettime(CLOCK_MONOTONIC, &t1);
    const double seconds = (double)(t1.tv_sec - t0.tv_sec) + (double)(t1.tv_nsec - t0.tv_nsec) * 1e-9;
    printf("%.9f %.6f\n", seconds / (double)count, checksum);
    return 0;
}
