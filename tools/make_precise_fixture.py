#!/usr/bin/python3
"""Writes tests/accuracy/precise_fixture.txt: Skyfield's apparent places at the ten moments of the committed
DE405 excerpt (tools/cut_spk_excerpt.py), the expected values of the fixture-only precise test
(tests/accuracy/precise_fixture_test.py, which needs no Skyfield).

    /usr/bin/python3 tools/make_precise_fixture.py build/de405.bsp tests/accuracy/precise_fixture.txt

Reads the whole DE405 file of make de405 (the excerpt's records are copies of its records), with Debian's
python3-skyfield. Each moment is TT = the excerpt's moment + 0.02 days (the excerpt covers 0.35 days
before and 0.05 after it), written as a UTC date and time (to the second) with TT - UTC given to both programs (option TT)
and UT1 - UTC (--dut1), for an observer of its own (longitude, latitude, height). Per body: the geocentric
apparent right ascension and declination of the true equator and equinox of date and the ecliptic
longitude and latitude of date, and the topocentric azimuth (from South, positive West) and altitude
without refraction, without the Earth's own deflection (tools/check_precise.py says why).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_precise import CODES, apparent_without_earth_deflection  # noqa: E402
from cut_spk_excerpt import MOMENTS  # noqa: E402
from skyfield import __version__ as skyfield_version  # noqa: E402
from skyfield.api import load, wgs84  # noqa: E402

# Per moment: TT - UTC (s), UT1 - UTC (s), east longitude and latitude (degrees), height (m).
PLACES = [(33.0, 0.312, 16.37, 48.21, 180.0), (40.2, -0.2, -70.4, -33.45, 520.0), (50.184, 0.811, 139.77, 35.68, 40.0),
          (55.184, -0.55, -155.47, 19.82, 4205.0), (64.184, 0.355, 0.0, 51.48, 45.0),
          (65.184, -0.603, 151.21, -33.86, 58.0), (66.184, 0.114, -3.7, 40.42, 667.0),
          (69.184, -0.177, 28.98, 41.01, 39.0), (69.184, 0.0, 77.59, 12.97, 920.0), (70.0, -0.85, -105.0, 69.9, 2.0)]


def civil(jd):
    """Gregorian date (day, month, year) of the Julian day number of the day that holds jd."""
    a = int(math.floor(jd + 0.5)) + 32044
    b = (4 * a + 3) // 146097
    c = a - 146097 * b // 4
    d = (4 * c + 3) // 1461
    e = c - 1461 * d // 4
    m = (5 * e + 2) // 153
    return e - (153 * m + 2) // 5 + 1, m + 3 - 12 * (m // 10), 100 * b + d - 4800 + m // 10


def main():
    spk, output = sys.argv[1], sys.argv[2]
    eph = load(spk)
    earth = eph[399]
    lines = ["# Skyfield %s on %s (make de405), written by tools/make_precise_fixture.py." % (
                 skyfield_version, os.path.basename(spk)),
             "# moment: the program's arguments; then per body: ra dec (true equator of date), lon lat (true",
             "# ecliptic of date), geocentric; az alt (from South, positive West; no refraction, no deflection by",
             "# the Earth), topocentric; degrees."]
    for moment, (tt_s, dut1, lon, lat, height) in zip(MOMENTS, PLACES):
        # The UTC moment to the whole second (the program keeps the time of day to the hundredth of a
        # second), written as hh.mm.ss.
        utc = moment + 0.02 - tt_s / 86400
        day_jd = math.floor(utc - 0.5) + 0.5
        seconds = round((utc - day_jd) * 86400)
        day, month, year = civil(day_jd)
        args = ["d%d.%d.%d" % (day, month, year),
                "t%d.%02d.%02d" % (seconds // 3600, seconds // 60 % 60, seconds % 60), "UT0", "TT%.3f" % tt_s, "--dut1",
                "%.3f" % dut1, "L%.2f" % lon, "F%.2f" % lat, "--height", "%.1f" % height]
        lines.append("moment " + " ".join(args))
        ts = load.timescale(delta_t=tt_s - dut1)
        t = ts.tt_jd(day_jd, (seconds + tt_s) / 86400)
        place = earth + wgs84.latlon(lat, lon, elevation_m=height)
        for name, code in CODES.items():
            body = eph[code]
            app = earth.at(t).observe(body).apparent()
            ra, dec, _ = app.radec(epoch="date")
            ecl_lat, ecl_lon, _ = app.ecliptic_latlon(epoch="date")
            alt, az, _ = apparent_without_earth_deflection(place.at(t), body).altaz()
            az_south = (az.degrees - 180 + 540) % 360 - 180
            lines.append("%-8s %.12f %.12f %.12f %.12f %.12f %.12f" % (
                name, ra._degrees, dec.degrees, ecl_lon.degrees, ecl_lat.degrees, az_south, alt.degrees))
    with open(output, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
