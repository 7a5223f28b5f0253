#!/usr/bin/python3
"""The precise mode on the committed DE405 excerpt against Skyfield's places of tests/accuracy/precise_fixture.txt
(written by tools/make_precise_fixture.py): at each of the excerpt's ten moments and for every body, the
geocentric apparent right ascension and declination (K3) and ecliptic longitude and latitude (K2) of date,
and the topocentric azimuth and altitude without refraction (K4 PR0), each within 0.1 mas as an angle on
the sky. Needs no Skyfield.

    /usr/bin/python3 tests/accuracy/precise_fixture_test.py ZOREV SOURCE_DIR
"""
import json
import math
import os
import subprocess
import sys

LIMIT_MAS = 0.1


def separation_mas(lon1, lat1, lon2, lat2):
    """Angle between two directions given in degrees, in mas (haversine)."""
    l1, b1, l2, b2 = (math.radians(v) for v in (lon1, lat1, lon2, lat2))
    h = math.sin((b2 - b1) / 2) ** 2 + math.cos(b1) * math.cos(b2) * math.sin((l2 - l1) / 2) ** 2
    return math.degrees(2 * math.asin(min(1.0, math.sqrt(h)))) * 3600e3


def read_fixture(path):
    moments = []
    with open(path) as f:
        for line in f:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "moment":
                moments.append((words[1:], {}))
            else:
                moments[-1][1][words[0]] = [float(w) for w in words[1:]]
    return moments


def records(zorev, spk, args):
    out = subprocess.run([zorev, "--ephemeris", spk, "OJ", "NE"] + args, capture_output=True, text=True)
    if out.returncode != 0 or out.stderr:
        raise SystemExit("zorev %s: exit %d: %s" % (" ".join(args), out.returncode, out.stderr))
    return {r["body"]: r for r in map(json.loads, out.stdout.splitlines())}


def main():
    zorev, source = sys.argv[1], sys.argv[2]
    spk = os.path.join(source, "tests", "accuracy", "de405_excerpt.bsp")
    moments = read_fixture(os.path.join(source, "tests", "accuracy", "precise_fixture.txt"))
    if len(moments) != 10:
        raise SystemExit("the fixture has %d moments, not 10" % len(moments))
    failures = []
    worst = [0.0, 0.0, 0.0]
    for args, expected in moments:
        kinds = [(records(zorev, spk, args + ["K3", "NT"]), "ra", "dec", 0),
                 (records(zorev, spk, args + ["K2", "NT"]), "lon", "lat", 2),
                 (records(zorev, spk, args + ["K4", "PR0"]), "az", "alt", 4)]
        for name, values in expected.items():
            for rows, lon_key, lat_key, k in kinds:
                row = rows.get(name)
                if row is None:
                    failures.append("%s %s: no %s row" % (" ".join(args), lon_key, name))
                    continue
                error = separation_mas(row[lon_key], row[lat_key], values[k], values[k + 1])
                worst[k // 2] = max(worst[k // 2], error)
                if error > LIMIT_MAS:
                    failures.append("%s: %s %s/%s %.4f mas from Skyfield" % (" ".join(args), name, lon_key,
                                                                          lat_key, error))
    print("largest differences from Skyfield (mas): RA/Dec %.4f, ecliptic %.4f, az/alt %.4f" % tuple(worst))
    for f in failures:
        print(f)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
