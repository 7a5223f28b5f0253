#!/usr/bin/env python3
"""Speed of the eclipse searches, beside Skyfield's eclipselib.lunar_eclipses measured in the same run.

  /usr/bin/python3 bench/eclipses_bench.py [--build DIR]

- the series: every solar and lunar eclipse and transit of 1750-2149 (the eclipse driver's timing run:
  the routines alone, CPU seconds, the best of three; the new and full Moons and the conjunctions they
  start from are found first and not counted, as the almanac finds them);
- the precise mode on BUILD/de405.bsp (make de405), 1960-2059, the same;
- Skyfield's lunar_eclipses over 1960-2059 on the same file (wall seconds, the best of three; its search
  includes finding the full Moons), beside the driver's lunar eclipses of the same years.
It reports; it never fails a build.
"""
import argparse
import os
import subprocess
import sys
import time


def driver_timing(driver, *args):
    out = subprocess.run([driver, *args], check=True, capture_output=True, text=True).stdout.split()
    return dict(zip(out[2::2], out[3::2]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    args = parser.parse_args()
    driver = os.path.join(args.build, "zorev_eclipse_driver")
    spk = os.path.join(args.build, "de405.bsp")
    series = driver_timing(driver, "timing", "1750", "2149")
    print("series 1750-2149: %s solar, %s lunar eclipses, %s transits in %s s (solar %s, lunar %s, transits %s)"
          % (series["solar"], series["lunar"], series["transits"], series["seconds"], series["solar_s"],
             series["lunar_s"], series["transit_s"]))
    if not os.path.exists(spk):
        print("precise mode: %s is missing (make de405)" % spk)
        return 0
    precise = driver_timing(driver, "--ephemeris", spk, "timing", "1960", "2059")
    print("DE405 1960-2059: %s solar, %s lunar eclipses, %s transits in %s s (lunar %s s)"
          % (precise["solar"], precise["lunar"], precise["transits"], precise["seconds"], precise["lunar_s"]))
    try:
        from skyfield import eclipselib
        from skyfield.api import load
    except ImportError:
        print("Skyfield: python3-skyfield is missing")
        return 0
    ts = load.timescale()
    eph = load(spk)
    best = 1e9
    for _ in range(3):
        start = time.perf_counter()
        t, _, _ = eclipselib.lunar_eclipses(ts.tt(1960, 1, 1), ts.tt(2060, 1, 1), eph)
        best = min(best, time.perf_counter() - start)
    lunar = float(precise["lunar_s"])
    with_phases = lunar + float(precise["full_moons_s"])
    print("Skyfield lunar_eclipses 1960-2059: %d lunar eclipses in %.3f s; here %s in %.4f s (DE405), %.1f times "
          "as fast; with the driver's search for the full Moons (one pass, not the best of three) %.4f s, %.1f "
          "times" % (len(t), best, precise["lunar"], lunar, best / max(lunar, 1e-9), with_phases,
                     best / max(with_phases, 1e-9)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
