#!/usr/bin/env python3
"""The program's speed against its peers, in one run, on the work of the table 'd1.1.2027 t0 K4 NE': per
moment the Sun, Mercury .. Neptune, Pluto and the Moon, their places of date reduced to azimuth and
refracted altitude for the default place (16.6 E, 49.2 N), with distance, elongation, phase and magnitude.

  bench/peers.py [--build DIR] [--count N] [--runs N]

- Zorev: the whole process 'd1.1.2027 t0 K4 NE N9999 S1h' over 10000 moments an hour apart (hyperfine), and
  in-process (zorev_bench, Google Benchmark): the whole program and the rows alone (series and reductions,
  no text);
- ERFA: the reference of bench/measure.py, its short series with the rows' reductions (bench/erfa_moment.h),
  in-process (zorev_bench) and as a whole program printing its rows (bench/erfa_moment_main.c);
- libnova (libnova-dev): bench/libnova_moment.c, its full series, and with the Moon's series truncated to
  3e-5 rad (within an arcminute of the full one), COUNT moments in-process;
- PyEphem (python3-ephem): bench/pyephem_moments.py under /usr/bin/python3, COUNT moments in-process.

Every ratio is Zorev's time over the peer's for the same kind of figure: in-process against the rows alone,
a whole process against the whole process. A peer that is missing is reported and left out; the script
reports, it never fails a build.
"""
import argparse
import os
import shutil
import subprocess
import sys

from measure import benchmark_times, c_program, hyperfine_means

HERE = os.path.dirname(os.path.abspath(__file__))
MOMENT = ["d1.1.2027", "t0", "K4", "NE"]
BENCHMARKS = ["BM_Program_One_Moment", "BM_Program_1001_Moments", "BM_Row_Records_One_Moment",
              "BM_Erfa_Rows_One_Moment"]
LIBNOVA_MOON_PRECISION = "3e-5"


def run_peer(command):
    """The time per moment (seconds) that a peer's program prints first, or None and why not."""
    try:
        run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    except OSError as error:
        return None, str(error)
    if run.returncode != 0:
        return None, (run.stderr.strip().splitlines() or ["exit code %d" % run.returncode])[-1]
    return float(run.stdout.split()[0]), None


def libnova_program(build):
    if not os.path.exists("/usr/include/libnova/libnova.h"):
        return None, "libnova-dev is not installed"
    try:
        return c_program(build, "libnova_moment", "libnova_moment.c", ["-lnova", "-lm"]), None
    except subprocess.CalledProcessError:
        return None, "bench/libnova_moment.c did not build"


def in_process_zorev(build):
    bench = os.path.join(build, "zorev_bench")
    if not os.path.exists(bench):
        return {}
    # Only the benchmarks of these figures (Google Benchmark reads its filter from the environment too).
    os.environ["BENCHMARK_FILTER"] = "^(%s)$" % "|".join(BENCHMARKS)
    try:
        return benchmark_times(bench)
    finally:
        del os.environ["BENCHMARK_FILTER"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="build tree with zorev and zorev_bench (default build)")
    parser.add_argument("--count", type=int, default=10000, help="moments of each measurement (default 10000)")
    parser.add_argument("--runs", type=int, default=10, help="hyperfine runs of the whole processes (default 10)")
    opts = parser.parse_args()
    if not 2 <= opts.count <= 32768:
        parser.error("--count is 2 to 32768 (the program's run of further moments is at most 32767)")
    program = os.path.join(opts.build, "zorev")
    if not os.path.exists(program):
        print("peers: %s is missing; nothing measured" % program)
        return
    count = opts.count
    rows = []  # (figure, seconds per moment or None, Zorev's figure to set it against, note)

    bench = in_process_zorev(opts.build)
    ours_rows = bench.get("BM_Row_Records_One_Moment")
    if "BM_Program_1001_Moments" in bench:
        whole = (bench["BM_Program_1001_Moments"] - bench["BM_Program_One_Moment"]) / 1000
        rows.append(("Zorev, whole program in-process (1001 moments minus one)", whole, None, ""))
    rows.append(("Zorev, the rows in-process (series and reductions)", ours_rows, None,
                 "" if ours_rows else "zorev_bench is missing"))

    if shutil.which("hyperfine") and shutil.which("cc") and os.path.exists("/usr/include/erfa.h"):
        erfa = c_program(opts.build, "erfa_moment", "erfa_moment_main.c", ["-lerfa", "-lm"])
        means = hyperfine_means([" ".join([program] + MOMENT + ["N%d" % (count - 1), "S1h"]),
                                 "%s %d" % (erfa, count - 1)], opts.runs)
        ours_process, erfa_process = means[0][0] / count, means[1][0] / count
        rows.append(("Zorev, whole process 'N%d S1h' / %d" % (count - 1, count), ours_process, None, ""))
        rows.append(("ERFA reference program, whole process", erfa_process, ours_process, ""))
    else:
        ours_process = None
        rows.append(("whole processes", None, None, "hyperfine, cc or liberfa-dev is missing"))
    rows.append(("ERFA short series with the rows' reductions, in-process", bench.get("BM_Erfa_Rows_One_Moment"),
                 ours_rows, "" if "BM_Erfa_Rows_One_Moment" in bench else "not in zorev_bench"))

    libnova, why = libnova_program(opts.build)
    for label, extra in (("libnova, full series, in-process", []),
                         ("libnova, the Moon's series truncated to %s rad, in-process" % LIBNOVA_MOON_PRECISION,
                          [LIBNOVA_MOON_PRECISION])):
        seconds, reason = run_peer([libnova, str(count)] + extra) if libnova else (None, why)
        rows.append((label, seconds, ours_rows, reason or ""))

    seconds, reason = run_peer(["/usr/bin/python3", os.path.join(HERE, "pyephem_moments.py"), str(count)])
    rows.append(("PyEphem, in-process", seconds, ours_rows, reason or ""))
    rows.append(("Astronomy Engine", None, None, "not a Debian package, and nothing is downloaded"))

    print("peers, per moment (the work of 'd1.1.2027 t0 K4 NE', %d moments an hour apart):" % count)
    width = max(len(r[0]) for r in rows)
    for label, seconds, ours, note in rows:
        if seconds is None:
            print("  %-*s  not measured: %s" % (width, label, note))
            continue
        line = "  %-*s %10.2f us" % (width, label, seconds * 1e6)
        if ours:
            ratio = ours / seconds
            line += "   Zorev / this %.3g" % ratio
            if ratio < 0.5:
                line += " (%.0f times faster)" % (1 / ratio)
        print(line)


if __name__ == "__main__":
    sys.exit(main())
