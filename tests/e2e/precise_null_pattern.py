#!/usr/bin/python3
"""The precise mode's records have the fields of the series' records: for every body, in K2..K5, with every
subset of the options A, I, ZM, NT and Z, the JSON Lines records of a run on the committed DE405 excerpt have
null exactly where the series' records of the same command line have null (and the two runs end alike: a
refused combination is refused by both).
Two moments of the excerpt: the Moon below the horizon (1961) and above it (1970), so that both of the
Moon's rules are met.

    /usr/bin/python3 tests/e2e/precise_null_pattern.py ZOREV SOURCE_DIR
"""
import itertools
import json
import os
import subprocess
import sys

MOMENTS = [["d1.1.1961", "t7.40.15", "UT0", "TT33.000", "L16.37", "F48.21"],
           ["d1.1.1970", "t7.40.08", "UT0", "TT40.200", "L-70.40", "F-33.45"]]
FRAMES = ["K2", "K3", "K4", "K5"]
OPTIONS = ["A", "I", "ZM", "NT", "Z"]


def nulls(zorev, args):
    """The exit code and, per body, the names of the null fields of each record."""
    out = subprocess.run([zorev, "OJ"] + args, capture_output=True, text=True)
    return out.returncode, [(r["body"], sorted(k for k, v in r.items() if v is None))
                            for r in map(json.loads, out.stdout.splitlines())]


def main():
    zorev, source = sys.argv[1], sys.argv[2]
    spk = os.path.join(source, "tests", "accuracy", "de405_excerpt.bsp")
    failures = runs = 0
    for moment, frame in itertools.product(MOMENTS, FRAMES):
        for n in range(len(OPTIONS) + 1):
            for chosen in itertools.combinations(OPTIONS, n):
                args = moment + [frame] + list(chosen)
                series = nulls(zorev, args)
                precise = nulls(zorev, args + ["--ephemeris", spk])
                runs += 1
                if series[0] != precise[0] or [b for b, _ in series[1]] != [b for b, _ in precise[1]]:
                    failures += 1
                    print("FAILED %s: exit %d and %d, bodies %s and %s" % (
                        " ".join(args), series[0], precise[0], series[1], precise[1]))
                    continue
                if series[0] == 0 and not series[1]:  # (ZM outside K4 and K5 is refused by both)
                    failures += 1
                    print("FAILED %s: no records" % " ".join(args))
                for (body, s), (_, p) in zip(series[1], precise[1]):
                    if s != p:
                        failures += 1
                        print("FAILED %s, %s: null in the series only %s, in the precise mode only %s" % (
                            " ".join(args), body, sorted(set(s) - set(p)), sorted(set(p) - set(s))))
    print("%d command lines in both modes, %d differences of the null fields" % (runs, failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
