#!/usr/bin/python3
"""The almanac's speed: a century of every kind and every body (option Y with P, S, M and C: the kinds that
Skyfield's almanac has; 1960-2060 in two runs, N being at most 32767), in the series and in the precise
mode, beside Skyfield's almanac on the same events in the same run.

  bench/almanac_measure.py [--build DIR] [--spk FILE] [--runs N]

- the program: `zorev d1.1.1960 UT0 N18262 YPSMC OJ` and `zorev d1.1.2010 UT0 N18261 YPSMC OJ` (the whole
  processes, their JSON Lines written to a pipe), without and with `--ephemeris FILE`: the median of N runs
  of the pair, wall time and the processes' CPU time (user + system: one core);
- Skyfield (Debian's python3-skyfield) on the same file: the searches of tests/accuracy/almanac_skyfield.py
  for every kind (its almanac's moon_phases, seasons and moon_nodes, and find_discrete / find_maxima of the
  same kind for the rest), all with IAU 2000B nutation as Skyfield's almanac functions take it, the file's
  loading left out, one run.

The issue asks for under 1 s of one core per century in either mode, and at least 100 times faster than
Skyfield's almanac. It reports; it never fails a build. Without Skyfield or the file (make de405) it says so
and measures the series alone.
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "accuracy"))
RUNS = [["d1.1.1960", "UT0", "N18262", "YPSMC", "OJ"], ["d1.1.2010", "UT0", "N18261", "YPSMC", "OJ"]]
SPAN = (2436934.5, 2473459.5)  # 1960-01-01 and 2060-01-01, 0 h


def children_cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def program_seconds(program, extra, runs):
    """(wall, CPU) of the century's two runs, medians of runs, and the number of events."""
    walls, cpus, events = [], [], 0
    for _ in range(runs):
        cpu, wall = children_cpu(), time.perf_counter()
        events = 0
        for args in RUNS:
            out = subprocess.run([program] + args + extra, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                 check=True)
            events += out.stdout.count(b"\n")
        walls.append(time.perf_counter() - wall)
        cpus.append(children_cpu() - cpu)
    return statistics.median(walls), statistics.median(cpus), events


def skyfield_seconds(spk):
    """Skyfield's time for every group over the century (TT from 0 h UTC of the first day to the last end),
    the number of its events, and the seconds of each group."""
    import almanac_pairs as ap
    import almanac_skyfield as sf
    sky = sf.Sky(spk, exact_stations=False)
    jd0, jd1 = sky.ts.utc(1960, 1, 1).tt, sky.ts.utc(2060, 1, 1).tt
    count, groups = 0, []
    for group in ap.GROUPS:
        clock = time.perf_counter()
        found = sky.group(group, jd0, jd1)
        groups.append("%s %.1f" % (group, time.perf_counter() - clock))
        count += len(found)
    return sum(float(g.split()[1]) for g in groups), count, ", ".join(groups)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--spk", help="the DE405 file (default BUILD/de405.bsp, make de405)")
    parser.add_argument("--runs", type=int, default=5)
    a = parser.parse_args()
    program = os.path.join(a.build, "zorev")
    spk = a.spk or os.path.join(a.build, "de405.bsp")
    print("the almanac, a century of every kind and body (1960-2060, '%s' and '%s'):" % (
        " ".join(RUNS[0]), " ".join(RUNS[1])))
    wall, cpu, events = program_seconds(program, [], a.runs)
    print("  series, whole processes (median of %d): %.3f s wall, %.3f s CPU, %d events" % (a.runs, wall, cpu,
                                                                                           events))
    if not os.path.exists(spk):
        print("  precise mode and Skyfield: %s is missing (make de405)" % spk)
        return
    p_wall, p_cpu, p_events = program_seconds(program, ["--ephemeris", spk], a.runs)
    print("  precise mode (--ephemeris %s), whole processes (median of %d): %.3f s wall, %.3f s CPU, %d events"
          % (spk, a.runs, p_wall, p_cpu, p_events))
    try:
        import skyfield  # noqa: F401
    except ImportError:
        print("  Skyfield: python3-skyfield is not installed; no reference")
        return
    sky_s, sky_events, groups = skyfield_seconds(spk)
    print("  Skyfield %s, the same searches on the same file (one run): %.1f s (%s), %d events" % (
        skyfield.__version__, sky_s, groups, sky_events))
    print("  Skyfield / precise mode: %.0f times (CPU %.0f); Skyfield / series: %.0f times (CPU %.0f)" % (
        sky_s / p_wall, sky_s / p_cpu, sky_s / wall, sky_s / cpu))


if __name__ == "__main__":
    main()
