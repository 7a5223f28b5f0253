#!/usr/bin/python3
"""The Python module's cost of a moment beside the C++ library's and its peers', in one run (make bench).

    /usr/bin/python3 python/bench.py --build BUILD [--count 100000] [--spk BUILD/de405.bsp]

The work of a moment: the topocentric horizontal records of every body for 16.6 E, 49.2 N, moments an hour
apart from 2027-01-01 0h UTC: zorev.compute over one array of COUNT moments, and the library's Compute in
a C++ loop (BUILD/zorev_compute_bench), in the series' mode and in the precise mode on the SPK file (a tenth
of the moments). Peers: Skyfield vectorised over one array of moments (bench/skyfield_moments.py: the
apparent azimuth and altitude of the same bodies from the same file), PyEphem one moment at a time
(bench/pyephem_moments.py: the program's table's values). Best of three wall times; it reports, never fails.
"""
import argparse
import os
import subprocess
import sys
import time


def best_of_three(call):
    best = float("inf")
    for _ in range(3):
        start = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - start)
    return best


def peer(command):
    """The output words of a peer's script, or None where it cannot run (a missing package)."""
    out = subprocess.run(command, capture_output=True, text=True)
    return out.stdout.split() if out.returncode == 0 else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--count", type=int, default=100000)
    parser.add_argument("--spk")
    args = parser.parse_args()
    sys.path.insert(0, os.path.join(args.build, "python"))
    import numpy as np
    import zorev

    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    spk = args.spk or os.path.join(args.build, "de405.bsp")
    rows = []
    for mode, count in (("series", args.count), ("precise", args.count // 10)):
        if mode == "precise" and not os.path.exists(spk):
            print("precise mode left out: %s is missing (make de405)" % spk)
            continue
        ephemeris = zorev.Ephemeris(spk) if mode == "precise" else None
        times = np.datetime64("2027-01-01T00") + np.arange(count) * np.timedelta64(1, "h")
        module = best_of_three(lambda: zorev.compute(times, frame="topocentric_horizontal",
                                                     ephemeris=ephemeris)) / count
        library = float(subprocess.run([os.path.join(args.build, "zorev_compute_bench"), str(count)] +
                                       ([spk] if ephemeris else []), capture_output=True, text=True,
                                       check=True).stdout.split()[0])
        rows.append((mode, count, module, library))
    print("Python module against the C++ library, per moment (all bodies, topocentric horizontal):")
    print("%-8s %8s %14s %14s %8s" % ("mode", "moments", "zorev.compute", "C++ Compute", "ratio"))
    for mode, count, module, library in rows:
        print("%-8s %8d %11.2f us %11.2f us %7.2fx" % (mode, count, module * 1e6, library * 1e6, module / library))
    figures = {mode: module for mode, _, module, _ in rows}
    count = 2000
    sky = peer(["/usr/bin/python3", os.path.join(source, "bench", "skyfield_moments.py"), spk, str(count)]) \
        if os.path.exists(spk) else None
    if sky and "precise" in figures:
        per = float(sky[0]) / count
        print("Skyfield vectorised, %d moments: %.2f us a moment; zorev.compute precise is %.1fx faster"
              % (count, per * 1e6, per / figures["precise"]))
    else:
        print("Skyfield left out (python3-skyfield or the SPK file missing)")
    eph = peer(["/usr/bin/python3", os.path.join(source, "bench", "pyephem_moments.py"), "2000"])
    if eph and "series" in figures:
        per = float(eph[0])
        print("PyEphem, one moment at a time: %.2f us a moment; zorev.compute series is %.1fx faster"
              % (per * 1e6, per / figures["series"]))
    else:
        print("PyEphem left out (python3-ephem missing)")


if __name__ == "__main__":
    main()
