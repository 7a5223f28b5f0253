// The program's own geocentric places for a list of moments, for tools/accuracy_by_century.py.
//
// Reads one Julian date of Terrestrial Time a line from standard input and writes, for each, one line:
//   jd delta_t_s  then lon lat dist for the Sun, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune,
//   Pluto and the Moon
// with lon and lat in degrees (mean ecliptic and equinox of date, geometric, as the series give them),
// dist in AU for the Sun and the planets and in Earth radii for the Moon, and delta_t_s the program's
// TT - UT in seconds at that Julian date.
//
// Build: g++ -std=c++17 -O2 -Isrc -Iinclude -o /tmp/series_places tools/series_places.cpp build/libzorev.a
#include <cstdio>

#include "sources/series.h"
#include "timecal/time_scales.h"

int main() {
    char line[256];
    while (std::fgets(line, sizeof line, stdin)) {
        double jd = 0;
        if (std::sscanf(line, "%lf", &jd) != 1) continue;
        std::printf("%.6f %lld", jd, static_cast<long long>(Delta_T(jd)));
        double lon, lat, r, glon, glat, delta, age;
        Planet_Helio(Body::Earth, jd, lon, lat, r);
        std::printf(" %.7f %.7f %.9f", lon + 180 >= 360 ? lon - 180 : lon + 180, 0.0, r);
        for (Body body : {Body::Mercury, Body::Venus, Body::Mars, Body::Jupiter, Body::Saturn, Body::Uranus,
                          Body::Neptune, Body::Pluto}) {
            Planet_Helio(body, jd, lon, lat, r);
            Geocentric(jd, lon, lat, r, glon, glat, delta);
            std::printf(" %.7f %.7f %.9f", glon, glat, delta);
        }
        Moon_Series(jd, glon, glat, delta, age);
        std::printf(" %.7f %.7f %.7f\n", glon, glat, delta);
    }
    return 0;
}
