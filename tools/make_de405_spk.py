#!/usr/bin/python3
"""Writes a JPL SPK file (type 2, LTL-IEEE) of DE405 for 1960-2060 from Debian's casacore-data-jpl-de405.

    /usr/bin/python3 tools/make_de405_spk.py OUTPUT.bsp      (make de405 writes build/de405.bsp)

Needs python3-casacore and casacore-data-jpl-de405 (no download). The Chebyshev records of the casacore
table are copied unchanged, one SPK record per sub-interval of a JPL record, with the dates turned from MJD
(TDB) into TDB seconds from J2000:
  1..9  Mercury .. Pluto system barycentres, 10 the Sun, relative to the solar-system barycentre (0);
  3     the Earth-Moon barycentre relative to 0;
  301   the Moon and 399 the Earth relative to the Earth-Moon barycentre (3): the table's geocentric Moon
        scaled by EMRAT/(1+EMRAT) and -1/(1+EMRAT), exact linear forms of the same Chebyshev series.
The file is about 11 MB.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import numpy as np
    import de405  # noqa: E402
except ImportError as missing:
    raise SystemExit("%s: %s; the DE405 tables are read with Debian's python3-numpy, python3-casacore and "
                     "casacore-data-jpl-de405 (apt-get install python3-numpy python3-casacore "
                     "casacore-data-jpl-de405)" % (os.path.basename(sys.argv[0]), missing))
import spk_write  # noqa: E402

DAY = 86400.0
J2000_MJD = 51544.5


def et_of_mjd(mjd):
    return (mjd - J2000_MJD) * DAY


def segments(eph):
    first = eph.first_mjd
    steps = np.diff(first)
    if not np.all(steps == eph.span):
        raise SystemExit("the DE405 table's records are not contiguous")
    start, end = et_of_mjd(first[0]), et_of_mjd(first[-1] + eph.span)
    moon_share = eph.emrat / (1 + eph.emrat)
    items = [(10, 0, de405.SUN, 1.0), (1, 0, de405.MERCURY, 1.0), (2, 0, de405.VENUS, 1.0),
             (3, 0, de405.EMB, 1.0), (4, 0, de405.MARS, 1.0), (5, 0, de405.JUPITER, 1.0),
             (6, 0, de405.SATURN, 1.0), (7, 0, de405.URANUS, 1.0), (8, 0, de405.NEPTUNE, 1.0),
             (9, 0, de405.PLUTO, 1.0), (301, 3, de405.MOON, moon_share),
             (399, 3, de405.MOON, -1.0 / (1 + eph.emrat))]
    out = []
    for target, centre, item, scale in items:
        begin, count, sub = (int(v) for v in eph.layout[:, item])
        length = eph.span / sub
        records = []
        for row in range(len(first)):
            for k in range(sub):
                base = begin - 3 + k * count * 3
                coeffs = eph.records[row][base:base + 3 * count] * scale
                mid = et_of_mjd(first[row] + (k + 0.5) * length)
                records.append([mid, length / 2 * DAY] + list(coeffs))
        out.append(spk_write.Segment(target, centre, start, end, start, length * DAY, records,
                                     "DE405 %d/%d" % (target, centre)))
    return out


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: zorev-de405 OUTPUT.bsp (the program make de405 runs: make_de405_spk.py)")
    if not os.path.isfile(de405.TABLE + "/table.dat"):
        raise SystemExit("%s not found: install Debian's casacore-data-jpl-de405" % de405.TABLE)
    eph = de405.De405()
    path = sys.argv[1]
    spk_write.write(path + ".part", segments(eph), "JPL DE405 from casacore, 1960-2060")
    os.replace(path + ".part", path)
    print("%s: %d bytes" % (path, os.path.getsize(path)))


if __name__ == "__main__":
    main()
