#!/usr/bin/python3
"""What the precise mode adds against the series: the series' places (geometric, mean equinox) against the
precise mode's apparent places of date on the same SPK file, at COUNT moments over 1960-2059, per body: the
largest and the median angle between them, geocentric RA/Dec (K3, NT) and topocentric azimuth/altitude
without refraction (K4, PR0), in arcseconds.

    /usr/bin/python3 tools/series_against_precise.py ZOREV DE405.bsp [--count 500]

Both modes get the same TT - UTC (option TT, 69.184 s) and the same observer, so that the differences are
the places' alone: the series' error and the terms it leaves out (light time, deflection, aberration,
nutation).
"""
import argparse
import json
import math
import random
import statistics
import subprocess

BODIES = ["sun", "mercury", "venus", "mars", "jupiter", "saturn", "uranus", "neptune", "pluto", "moon"]


def records(zorev, args):
    out = subprocess.run([zorev, "OJ", "NE"] + args, capture_output=True, text=True, check=True)
    return [json.loads(line) for line in out.stdout.splitlines()]


def separation_arcsec(lon1, lat1, lon2, lat2):
    a1, d1, a2, d2 = (math.radians(x) for x in (lon1, lat1, lon2, lat2))
    c = math.sin(d1) * math.sin(d2) + math.cos(d1) * math.cos(d2) * math.cos(a1 - a2)
    s = math.hypot(math.cos(d2) * math.sin(a1 - a2),
                   math.cos(d1) * math.sin(d2) - math.sin(d1) * math.cos(d2) * math.cos(a1 - a2))
    return math.degrees(math.atan2(s, c)) * 3600


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zorev")
    parser.add_argument("spk")
    parser.add_argument("--count", type=int, default=500)
    opts = parser.parse_args()
    rng = random.Random(17)
    found = {body: ([], []) for body in BODIES}
    for _ in range((opts.count + 9) // 10):
        year = rng.randint(1960, 2057)
        base = ["d%d.%d.%d" % (rng.randint(1, 28), rng.randint(1, 12), year),
                "t%d.%02d" % (rng.randrange(24), rng.randrange(60)), "UT0", "TT69.184", "N9", "S36.7",
                "L%.4f" % rng.uniform(-180, 180), "F%.4f" % rng.uniform(-70, 70)]
        for k, (frame, keys) in enumerate(((["K3", "NT"], ("ra", "dec")), (["K4", "PR0"], ("az", "alt")))):
            series = records(opts.zorev, base + frame)
            precise = records(opts.zorev, base + frame + ["--ephemeris", opts.spk])
            for s, p in zip(series, precise):
                assert s["body"] == p["body"] and s["jd_ut"] == p["jd_ut"]
                found[s["body"]][k].append(separation_arcsec(s[keys[0]], s[keys[1]], p[keys[0]], p[keys[1]]))
    print("moments: %d; series against the precise mode (arcsec)" % len(found["sun"][0]))
    print("%-8s %12s %12s %12s %12s" % ("body", "RA/Dec max", "median", "az/alt max", "median"))
    for body in BODIES:
        geo, topo = found[body]
        print("%-8s %12.1f %12.1f %12.1f %12.1f" % (body, max(geo), statistics.median(geo), max(topo),
                                                    statistics.median(topo)))


if __name__ == "__main__":
    main()
