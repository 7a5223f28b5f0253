#!/usr/bin/python3
"""The events of a year at one place, every body with twilight, by the program and by PyEphem in the same
run, and the places the program's search computes per body-day.

  bench/events_measure.py [--build DIR] [--runs N]

- the program: `zorev OJ E ET N364 d1.1.2027 L14.42 F50.09 UT1` (the whole process, its JSON Lines written
  to a pipe), the median of N runs;
- PyEphem (Debian's python3-ephem) set to the same conventions (tools/pyephem_events.py), computing the same
  events day by day: for each body next_rising, next_setting and next_transit from the start of the day, and
  again after each one found within the day (so that a second event of a day is found, as the program finds
  it); and, as its least possible cost, one call of each per body-day; the median of 3 runs;
- the evaluations per body-day: the library's count (zorev_bench, BM_Events_Year_All_Bodies_Twilight).

It reports; it never fails a build. Without python3-ephem it says so and measures the program alone.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools"))
ARGS = ["OJ", "E", "ET", "N364", "d1.1.2027", "L14.42", "F50.09", "UT1"]
LON, LAT, OFFSET = 14.42, 50.09, 1.0


def program_seconds(program, runs):
    times = []
    for _ in range(runs):
        t = time.perf_counter()
        subprocess.run([program] + ARGS, stdout=subprocess.PIPE, check=True)
        times.append(time.perf_counter() - t)
    return statistics.median(times)


def pyephem_seconds(every):
    import ephem
    import pyephem_events as pe
    o = pe.observer(LON, LAT)
    start = float(ephem.Date((2027, 1, 1))) - OFFSET / 24
    t = time.perf_counter()
    count = 0
    for day in range(365):
        s = start + day
        for key, make in pe.BODIES:
            body = make()
            for horizon, use_center, *_ in pe.levels(key, True):
                found, _ = pe.crossings(o, body, s, s + 1, horizon, use_center, every)
                count += len(found)
            count += len(pe.transits(o, body, s, s + 1, every))
    return time.perf_counter() - t, count


def evaluations_per_body_day(bench):
    if not os.path.exists(bench):
        return None
    run = subprocess.run([bench, "--benchmark_filter=BM_Events_Year", "--benchmark_format=json"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=True)
    b = json.loads(run.stdout)["benchmarks"][0]
    return b["evaluations/body-day"], b["real_time"] / 1e3 if b["time_unit"] == "ms" else b["real_time"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=7)
    a = parser.parse_args()
    program = program_seconds(os.path.join(a.build, "zorev"), a.runs)
    print("events of 2027 at Prague, every body with twilight ('%s'):" % " ".join(ARGS))
    print("  program, whole process (median of %d runs): %.3f s" % (a.runs, program))
    counted = evaluations_per_body_day(os.path.join(a.build, "zorev_bench"))
    if counted:
        print("  library alone (zorev_bench): %.3f s; evaluations per body-day %.2f" % (counted[1], counted[0]))
    try:
        import ephem  # noqa: F401
    except ImportError:
        print("  PyEphem: python3-ephem is not installed; no reference")
        return
    every = [pyephem_seconds(True) for _ in range(3)]
    once = [pyephem_seconds(False) for _ in range(3)]
    t_every, n_every = statistics.median(x[0] for x in every), every[0][1]
    t_once, n_once = statistics.median(x[0] for x in once), once[0][1]
    print("  PyEphem, the same events (%d; median of 3 runs): %.3f s, %.1f times the program's" %
          (n_every, t_every, t_every / program))
    print("  PyEphem, one call of each kind per body-day (%d events): %.3f s, %.1f times the program's" %
          (n_once, t_once, t_once / program))


if __name__ == "__main__":
    main()
