/* The reference of a moment's cost: ERFA's short series with the reductions of a row, in C, for the same
 * bodies as the program's table. Per moment: eraPmat06 (bias and precession to the equinox of date),
 * eraGmst06, eraRefco (refraction constants, once); per body: eraPlan94 (Mercury .. Neptune, the Earth as
 * the Earth-Moon barycentre) or eraMoon98 (the Moon), the geocentric vector, the precession by eraRxp,
 * eraC2s to right ascension and declination, the hour angle, eraHd2ae to azimuth and altitude, the
 * refraction A tan z + B tan^3 z, and a magnitude H + 5 log10(r delta) + c * phase angle. ERFA has no Pluto
 * in these series. Plain C that also compiles as C++ (bench/erfa_bench.cpp, bench/erfa_moment_main.c). */
#include <math.h>

#include <erfa.h>
#include <erfam.h>

typedef struct {
    double ra, dec, az, alt, delta, magnitude;
} Erfa_Row;

/* The rows of the Sun, Mercury .. Neptune and the Moon (9 rows) for jd (UT taken as TT) at longitude and
 * latitude (radians). */
static void Erfa_Moment(double jd, double lon, double lat, Erfa_Row rows[9]) {
    static const double h_mag[9] = {-26.74, -0.42, -4.40, 0.0, -1.52, -9.40, -8.88, -7.19, -6.87};
    static const double c_mag[9] = {0.0, 0.038, 0.0009, 0.0, 0.016, 0.005, 0.044, 0.002, 0.0};
    double rbp[3][3], earth[2][3], pv[2][3], refa, refb;
    eraPmat06(jd, 0.0, rbp);
    double gmst = eraGmst06(jd, 0.0, jd, 0.0);
    eraRefco(1013.25, 10.0, 0.5, 0.55, &refa, &refb);
    eraPlan94(jd, 0.0, 3, earth);
    for (int b = 0; b < 9; ++b) {
        double geo[3], helio[3], date[3];
        if (b == 3) { /* the Moon in the Earth's row */
            eraMoon98(jd, 0.0, pv);
            eraCp(pv[0], geo);
            eraPmp(pv[0], earth[0], helio);
            eraSxp(-1.0, helio, helio);
        } else if (b == 0) {
            eraSxp(-1.0, earth[0], geo);
            eraZp(helio);
        } else {
            eraPlan94(jd, 0.0, b, pv);
            eraCp(pv[0], helio);
            eraPmp(pv[0], earth[0], geo);
        }
        eraRxp(rbp, geo, date);
        Erfa_Row* row = &rows[b];
        double ra, dec, az, alt;
        eraC2s(date, &ra, &dec);
        row->ra = eraAnp(ra);
        row->dec = dec;
        eraHd2ae(gmst + lon - row->ra, dec, lat, &az, &alt);
        double z = ERFA_DPI / 2 - alt, t = tan(z < 1.5 ? z : 1.5);
        row->az = az;
        row->alt = alt + (refa * t + refb * t * t * t);
        row->delta = eraPm(geo);
        double r = eraPm(helio), sun = eraPm(earth[0]);
        double phase = r > 0 ? acos(fmax(-1.0, fmin(1.0, (r * r + row->delta * row->delta - sun * sun) /
                                                             (2 * r * row->delta))))
                             : 0.0;
        row->magnitude = h_mag[b] + 5 * log10((r > 0 ? r : 1.0) * row->delta) + c_mag[b] * phase * ERFA_DR2D;
    }
}
