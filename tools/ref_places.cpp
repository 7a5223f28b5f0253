// Reference places of the Sun, the planets Mercury..Neptune and the Moon from ERFA, for checking the
// program's tables by hand. Geometric geocentric places (no light time, no aberration, no nutation), mean
// equator/ecliptic and equinox of date: eraPlan94 and eraEpv00 (heliocentric), eraMoon98, precessed with
// eraPmat76, the ecliptic of date with eraObl80. With the local sidereal time and the latitude also the hour
// angle, the azimuth from South (West positive) and the true altitude (no refraction, no parallax).
//
// Build (not part of the CMake build):  g++ -O2 -o /tmp/ref_places tools/ref_places.cpp -lerfa -lm
// Use:  /tmp/ref_places JD_UT DELTA_T_HOURS [LST_HOURS LAT_DEG]
#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double deg = 180.0 / ERFA_DPI;

void Show(const char* name, double p_j2000[3], double tt, bool horizontal, double lst_h, double lat) {
    double rp[3][3], p[3];
    eraPmat76(2400000.5, tt - 2400000.5, rp);
    eraRxp(rp, p_j2000, p);  // mean equator and equinox of date
    double r = eraPm(p);
    double ra = std::atan2(p[1], p[0]) * deg;
    if (ra < 0) ra += 360;
    double dec = std::asin(p[2] / r) * deg;
    double eps = eraObl80(2400000.5, tt - 2400000.5);
    double y = p[1] * std::cos(eps) + p[2] * std::sin(eps);
    double z = -p[1] * std::sin(eps) + p[2] * std::cos(eps);
    double lon = std::atan2(y, p[0]) * deg;
    if (lon < 0) lon += 360;
    double lat_e = std::asin(z / r) * deg;
    std::printf("%-8s lon %9.4f lat %8.4f  ra %9.4f dec %8.4f  dist %10.6f AU (%9.3f Earth radii)", name, lon,
                lat_e, ra, dec, r, r * ERFA_DAU / 6378140.0);
    if (horizontal) {
        double ha = std::fmod(lst_h * 15 - ra + 720, 360);
        double h = ha / deg, d = dec / deg, phi = lat / deg;
        double alt = std::asin(std::sin(phi) * std::sin(d) + std::cos(phi) * std::cos(d) * std::cos(h)) * deg;
        // azimuth from South toward West
        double az = std::atan2(std::cos(d) * std::sin(h),
                               std::sin(phi) * std::cos(d) * std::cos(h) - std::cos(phi) * std::sin(d)) *
                    deg;
        std::printf("  ha %8.4f az %9.4f alt %8.4f", ha, az, alt);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "use: %s JD_UT DELTA_T_HOURS [LST_HOURS LAT_DEG]\n", argv[0]);
        return 2;
    }
    double jd_ut = std::atof(argv[1]);
    double tt = jd_ut + std::atof(argv[2]) / 24;
    bool horizontal = argc == 5;
    double lst = horizontal ? std::atof(argv[3]) : 0, lat = horizontal ? std::atof(argv[4]) : 0;
    std::printf("TT JD %.6f\n", tt);

    double pvh[2][3], pvb[2][3];
    eraEpv00(2400000.5, tt - 2400000.5, pvh, pvb);  // heliocentric Earth, equatorial J2000 (BCRS axes)
    double sun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
    Show("Sun", sun, tt, horizontal, lst, lat);
    const char* names[] = {"", "Mercury", "Venus", "EMB", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};
    for (int np = 1; np <= 8; ++np) {
        if (np == 3) continue;
        double pv[2][3];
        eraPlan94(2400000.5, tt - 2400000.5, np, pv);  // heliocentric, J2000 equatorial
        double g[3] = {pv[0][0] - pvh[0][0], pv[0][1] - pvh[0][1], pv[0][2] - pvh[0][2]};
        Show(names[np], g, tt, horizontal, lst, lat);
    }
    double pvm[2][3];
    eraMoon98(2400000.5, tt - 2400000.5, pvm);  // geocentric, GCRS
    Show("Moon", pvm[0], tt, horizontal, lst, lat);
    // The Earth's heliocentric place (for the K1 table), ecliptic of date.
    double earth[3] = {pvh[0][0], pvh[0][1], pvh[0][2]};
    Show("Earth(h)", earth, tt, false, 0, 0);
    return 0;
}
