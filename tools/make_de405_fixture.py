#!/usr/bin/python3
"""Writes tests/accuracy/de405_fixture.txt: geocentric places from JPL DE405, 1960-2060.

Run once with the system Python (python3-casacore, python3-erfa, numpy):
    /usr/bin/python3 tools/make_de405_fixture.py
The accuracy test only reads the file it writes.

Bodies: Mars, Jupiter, Saturn, Uranus, Neptune, Pluto and the Moon (the bodies for which ERFA's own
ephemerides are not good enough to measure the series: ERFA's plan94 reaches 0.9' to 1.5' of error against
DE405 for Mars to Uranus, moon98 0.3'). The Sun, Mercury and Venus stay measured against ERFA.

Places: geometric (no light time, no aberration, no deflection) geocentric vectors, the planet's
barycentric position minus the Earth's at the same instant (the Earth from the Earth-Moon barycentre and the
Moon with DE405's Earth/Moon mass ratio), the Moon's DE405 geocentric vector. They are turned from the ICRF
axes to the mean equator and equinox of date with the IAU 1976 precession (eraPmat76) and to the mean
ecliptic of date with the IAU 1980 obliquity (eraObl80): the frame of the program's series, and the same
reduction as the accuracy test's ERFA comparison.

Times: the first field of a line is the Julian date; DE405's time scale TDB and the series' TT differ by
less than 2 ms, which is ignored.

Output lines: jd, then lon_deg lat_deg dist_au for each body in the order of the header.
"""
import math
import os
import sys

import erfa
import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import de405  # noqa: E402

BODIES = [("Mars", de405.MARS), ("Jupiter", de405.JUPITER), ("Saturn", de405.SATURN),
          ("Uranus", de405.URANUS), ("Neptune", de405.NEPTUNE), ("Pluto", de405.PLUTO),
          ("Moon", de405.MOON)]
FIRST, LAST, COUNT = 2436934.5, 2473459.5, 3653  # 1960 Jan 1 to 2060 Jan 1, 10 days apart


def ecliptic_of_date(jd, vector):
    """ICRF vector -> (lon deg, lat deg, length) on the mean ecliptic and equinox of date."""
    equ = erfa.pmat76(jd, 0.0) @ vector
    ecl = erfa.rx(erfa.obl80(jd, 0.0), np.eye(3)) @ equ
    lon, lat, r = erfa.p2s(ecl)
    return math.degrees(lon) % 360.0, math.degrees(lat), r


def moments():
    # Evenly spaced, at varying hours of the day.
    return [FIRST + (LAST - FIRST) * i / (COUNT - 1) + 0.137 * (i % 7) for i in range(COUNT)]


def main():
    eph = de405.De405()
    out_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "tests", "accuracy",
                            "de405_fixture.txt")
    with open(out_path, "w") as out:
        out.write("# Geocentric places from JPL DE405 (casacore table, DENUM %d): geometric, mean ecliptic\n"
                  % eph.keywords["DENUM"])
        out.write("# and equinox of date (IAU 1976 precession, IAU 1980 obliquity); written by\n")
        out.write("# tools/make_de405_fixture.py. Per line: jd, then lon_deg lat_deg dist_au for\n")
        out.write("# bodies: %s\n" % " ".join(name for name, _ in BODIES))
        for jd in moments():
            fields = ["%.6f" % jd]
            for _, item in BODIES:
                lon, lat, r = ecliptic_of_date(jd, eph.geocentric_au(item, jd))
                fields.append("%.5f %.5f %.8g" % (lon, lat, r))
            out.write(" ".join(fields) + "\n")


if __name__ == "__main__":
    main()
