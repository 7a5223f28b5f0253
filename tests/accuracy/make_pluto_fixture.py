#!/usr/bin/python3
"""Writes pluto_fixture.txt: Pluto's geocentric place from PyEphem (Debian's python3-ephem), 1900-2100.

Run once with the system Python: /usr/bin/python3 make_pluto_fixture.py (the accuracy test only reads
the file it writes).

Frame: PyEphem's astrometric geocentric right ascension and declination (a_ra, a_dec), computed with
epoch equal to the moment itself, are referred to the mean equator and equinox of date and carry neither
aberration nor nutation; they are turned into the mean ecliptic of date with PyEphem's Ecliptic conversion
(mean obliquity of date). That is the frame of the program's series. The astrometric place is corrected
for light time (Pluto seen where it was some 5 hours earlier); over that time Pluto moves less than 0.1',
far below the errors of the series, so no correction is made for it.

Times: each line's first field is the Julian date in TT. PyEphem takes UT, so the moment handed to it is
TT minus its own Delta T.

Output lines: jd_tt lon_deg lat_deg dist_au
"""
import math
import os

import ephem

DUBLIN_JD = 2415020.0  # ephem.Date counts days from this Julian date


def place(jd_tt):
    ut = jd_tt - DUBLIN_JD
    for _ in range(3):  # Delta T depends (slowly) on the date itself
        ut = jd_tt - DUBLIN_JD - ephem.delta_t(ephem.Date(ut)) / 86400.0
    date = ephem.Date(ut)
    pluto = ephem.Pluto()
    pluto.compute(date, epoch=date)
    ecl = ephem.Ecliptic(ephem.Equatorial(pluto.a_ra, pluto.a_dec, epoch=date), epoch=date)
    return math.degrees(ecl.lon), math.degrees(ecl.lat), pluto.earth_distance


def main():
    first, last, count = 2415020.5, 2488069.5, 41  # 1900 to 2100, every 5 years, at varying hours
    out_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pluto_fixture.txt")
    with open(out_path, "w") as out:
        out.write("# Pluto, geocentric, mean ecliptic and equinox of date (astrometric, PyEphem %s)\n"
                  % ephem.__version__)
        out.write("# jd_tt lon_deg lat_deg dist_au\n")
        for i in range(count):
            jd = first + (last - first) * i / (count - 1) + 0.137 * (i % 7)
            lon, lat, dist = place(jd)
            out.write("%.6f %.6f %.6f %.6f\n" % (jd, lon, lat, dist))


if __name__ == "__main__":
    main()
