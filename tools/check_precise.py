#!/usr/bin/python3
"""The precise mode against Skyfield, both reading the same SPK file: apparent geocentric right ascension and
declination and ecliptic longitude and latitude of date, and topocentric azimuth and altitude without
refraction (PR0), at COUNT moments over the file's years 1960-2060, for every body.

    /usr/bin/python3 tools/check_precise.py ZOREV DE405.bsp [--count 500] [--write-fixture FILE --excerpt]

Both get the same TT and UT1: the program TT - UTC by option TT (Skyfield's value at the run's start, to
the millisecond) and UT1 - UTC by --dut1, Skyfield the same as its fixed TT - UT1, and the moment in two
parts as the program forms it. Skyfield adds the Earth's own deflection for a topocentric observer with
the Earth misplaced (apparent_without_earth_deflection says how); the program leaves it out, and so does
the comparison. The limit is 0.1 mas for every place, above and below the horizon. Exits 1 when a limit
is passed, 77 when Skyfield or the file is missing.
"""
import argparse
import json
import math
import os
import random
import subprocess
import sys

try:
    from skyfield import __version__ as skyfield_version
    from skyfield.api import load, wgs84
except ImportError:
    print("skipped: Skyfield (python3-skyfield) is not installed")
    sys.exit(77)

CODES = {"sun": 10, "mercury": 1, "venus": 2, "mars": 4, "jupiter": 5, "saturn": 6, "uranus": 7,
         "neptune": 8, "pluto": 9, "moon": 301}
GEO_LIMIT_MAS, TOPO_LIMIT_MAS = 0.1, 0.1
MAS = 3600e3


def separation_mas(lon1, lat1, lon2, lat2):
    """Angle between two directions given in degrees, in mas (haversine)."""
    l1, b1, l2, b2 = (math.radians(v) for v in (lon1, lat1, lon2, lat2))
    h = math.sin((b2 - b1) / 2) ** 2 + math.cos(b1) * math.cos(b2) * math.sin((l2 - l1) / 2) ** 2
    return math.degrees(2 * math.asin(min(1.0, math.sqrt(h)))) * MAS


def apparent_without_earth_deflection(observer, body):
    """Skyfield's apparent place of body from a topocentric observer, without the deflection by the Earth.

    Skyfield adds the Earth's deflection for an observer off the geocentre (whenever the body stands less
    than about 18 degrees below the horizon) with the Earth placed at the moment of closest approach found
    for the last deflector, Saturn, up to 80 minutes earlier: the Earth then lies some 100,000 km behind
    the observer and the term reaches several mas. The program leaves the Earth's deflection out (at most
    0.6 mas at the horizon for a correctly placed Earth); apparent() leaves it out when the observer's
    geocentric place is not known to it, the rest of the reduction unchanged.
    """
    observer._observer_gcrs_au = None
    return observer.observe(body).apparent()


def run(zorev, spk, args):
    out = subprocess.run([zorev, "--ephemeris", spk, "OJ", "NE"] + args, capture_output=True, text=True)
    if out.returncode != 0:
        raise SystemExit("zorev %s: exit %d: %s" % (" ".join(args), out.returncode, out.stderr))
    return [json.loads(line) for line in out.stdout.splitlines()]


def julian_day(year, month, day):
    """Julian date of 0 h of a Gregorian date."""
    a = (14 - month) // 12
    y, m = year + 4800 - a, month + 12 * a - 3
    return day + (153 * m + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045 - 0.5


def runs(count, ts, seed=17):
    """Runs of ten moments each: a random start in 1960-2059 to the second (the program keeps the time of day
    to the hundredth of a second), 36.7-day steps, a random observer, TT - UTC of the start given to both
    (Skyfield's, to the millisecond; option TT)."""
    rng = random.Random(seed)
    for _ in range((count + 9) // 10):
        year = rng.randint(1960, 2057)
        month, day, seconds = rng.randint(1, 12), rng.randint(1, 28), rng.randrange(86400)
        tt_s = round((ts.utc(year, month, day).tt - julian_day(year, month, day)) * 86400, 3)
        # The observer as the program reads it: the texts below are exact for these values.
        lon, lat = round(rng.uniform(-180, 180), 5), round(rng.uniform(-70, 70), 5)
        height = round(rng.uniform(0, 3000), 1)
        dut1 = round(rng.uniform(-0.85, 0.85), 3)
        yield (["d%d.%d.%d" % (day, month, year), "t%d.%02d.%02d" % (seconds // 3600, seconds // 60 % 60,
                                                                     seconds % 60),
                "UT0", "TT%.3f" % tt_s, "N9", "S36.7", "L%.5f" % lon, "F%.5f" % lat, "--height",
                "%.1f" % height, "--dut1", "%.3f" % dut1],
               seconds, tt_s, lon, lat, height, dut1)


def arguments(count):
    """The command line ZOREV SPK [--count COUNT]; exits 77 (skipped) when the file is missing."""
    parser = argparse.ArgumentParser()
    parser.add_argument("zorev")
    parser.add_argument("spk")
    parser.add_argument("--count", type=int, default=count)
    args = parser.parse_args()
    if not os.path.exists(args.spk):
        print("skipped: %s is missing (make de405)" % args.spk)
        sys.exit(77)
    return args


def moment_of(fixed, seconds, tt_s, first_jd, jd_ut):
    """Skyfield's time of the record at jd_ut of a run from runs() that starts at first_jd: the moment in two
    parts, as the program forms it (the start's day, the days since its 0 h)."""
    step = round((jd_ut - first_jd) / 36.7)
    return fixed.tt_jd(math.floor(first_jd - 0.5) + 0.5, (seconds + tt_s) / 86400 + step * 36.7)


def main():
    args = arguments(500)
    eph = load(args.spk)
    earth = eph[399]
    worst = {}
    moments = 0
    ts = load.timescale()
    for options, seconds, tt_s, lon, lat, height, dut1 in runs(args.count, ts):
        geo = run(args.zorev, args.spk, options + ["K3", "NT"])
        ecl = run(args.zorev, args.spk, options + ["K2", "NT"])
        topo = run(args.zorev, args.spk, options + ["K4", "PR0"])
        place = earth + wgs84.latlon(lat, lon, elevation_m=height)
        fixed = load.timescale(delta_t=tt_s - dut1)
        for g, e, h in zip(geo, ecl, topo):
            if g["body"] == "sun":
                moments += 1
            t = moment_of(fixed, seconds, tt_s, geo[0]["jd_ut"], g["jd_ut"])
            body = eph[CODES[g["body"]]]
            app = earth.at(t).observe(body).apparent()
            ra, dec, _ = app.radec(epoch="date")
            lat_e, lon_e, _ = app.ecliptic_latlon(epoch="date")
            alt, az, _ = apparent_without_earth_deflection(place.at(t), body).altaz()
            az_south = (az.degrees - 180 + 540) % 360 - 180
            topo_error = (separation_mas(h["az"], h["alt"], az_south, alt.degrees) if abs(alt.degrees) < 89.9
                          else abs(h["alt"] - alt.degrees) * MAS)
            errors = (separation_mas(g["ra"], g["dec"], ra._degrees, dec.degrees),
                      separation_mas(e["lon"], e["lat"], lon_e.degrees, lat_e.degrees),
                      topo_error if alt.degrees > 0 else 0.0, topo_error if alt.degrees <= 0 else 0.0)
            w = worst.setdefault(g["body"], [0.0, 0.0, 0.0, 0.0])
            for k in range(4):
                w[k] = max(w[k], errors[k])
    print("moments: %d; largest differences from Skyfield %s (mas)" % (moments, skyfield_version))
    print("%-8s %10s %10s %10s %12s" % ("body", "RA/Dec", "ecliptic", "az/alt", "below horizon"))
    failed = False
    for name in CODES:
        w = worst.get(name, [0, 0, 0, 0])
        print("%-8s %10.4f %10.4f %10.4f %12.4f" % (name, w[0], w[1], w[2], w[3]))
        failed = failed or max(w[0], w[1]) > GEO_LIMIT_MAS or max(w[2], w[3]) > TOPO_LIMIT_MAS
    print("limits: %.1f mas geocentric, %.1f mas topocentric: %s" % (GEO_LIMIT_MAS, TOPO_LIMIT_MAS,
                                                                    "FAILED" if failed else "ok"))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
