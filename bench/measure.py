#!/usr/bin/env python3
"""Speed figures of a built Zorev, each next to a reference measured in the same run.

  bench/measure.py [--build DIR] [--program PATH] [--no-benchmarks] [--runs N]

- instructions per moment: callgrind, 'd1.1.2027 t0 K4 NE' with N100 minus N0, divided by 100, for the
  table and for the forms OC and OJ;
- start-up of one moment ('d1.1.2027 t0 K4 NE') against two empty C programs (bench/empty.c), linked
  dynamically like the program: with libc and libm, and with the libraries that the program loads (libc,
  libm and liberfa, in its order), for the program and its wholly static twin zorev_static, with the ERFA
  reference program (bench/erfa_moment_main.c) for one moment beside them (hyperfine, all of them in
  each of ten rounds);
- the whole process per moment: 'N32767' over 32768 moments against the ERFA reference program for as
  many moments (hyperfine, one run);
- wall time per moment in-process: the whole program (1001 moments minus one, over 1000), the series
  alone against ERFA's short series for the same bodies, and the rows alone against ERFA's short series
  with the same reductions (Google Benchmark, zorev_bench);
- peak memory (maximum resident set) of N32767 against one moment;
- the precise mode per moment (K4, every body, --ephemeris BUILD/de405.bsp from make de405): the whole
  process, 1000 moments a day apart minus one, against the default mode on the same moments and against
  Skyfield (bench/skyfield_moments.py, /usr/bin/python3) on the same work in the same run: the topocentric
  apparent places of the same bodies from the same file, as one array of times and one moment at a time.

Needs valgrind, hyperfine, GNU time (/usr/bin/time), a C compiler and ERFA. It reports; it never fails a
build.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
MOMENT = ["d1.1.2027", "t0", "K4", "NE"]


def callgrind_instructions(program, args):
    with tempfile.TemporaryDirectory() as tmp:
        run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + os.path.join(tmp, "cg"),
                              program] + args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    match = re.search(r"Collected : (\d+)", run.stderr)
    if not match:
        sys.exit("measure: callgrind gave no count:\n" + run.stderr)
    return int(match.group(1))


def peak_kb(program, args):
    run = subprocess.run(["/usr/bin/time", "-f", "%M", program] + args, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True)
    return int(run.stderr.strip().splitlines()[-1])


def c_program(build, name, source, libraries):
    path = os.path.join(build, name)
    subprocess.run(["cc", "-O2", "-o", path, os.path.join(HERE, source), "-Wl,--no-as-needed"] + libraries,
                   check=True)
    return path


def instructions_per_moment(program, extra):
    n0 = callgrind_instructions(program, MOMENT + extra + ["N0"])
    n100 = callgrind_instructions(program, MOMENT + extra + ["N100"])
    return n0, n100, (n100 - n0) / 100


def hyperfine_means(commands, runs, rounds=1):
    # The commands in one hyperfine run, so that they meet the same load of the machine; with several
    # rounds the runs of each command are spread over them (hyperfine runs one command after the other,
    # and the load of a shared machine drifts), and the figures are those of all its runs together.
    times = [[] for _ in commands]
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "h.json")
        for _ in range(rounds):
            subprocess.run(["hyperfine", "-N", "--warmup", str(50 // rounds), "--runs",
                            str(max(runs // rounds, 2)), "--export-json", out, "--style", "none"] + commands,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            with open(out) as f:
                for k, r in enumerate(json.load(f)["results"]):
                    times[k] += r["times"]
    # The median: a shared machine adds a long tail of slow runs that would dominate the mean.
    return [(statistics.median(t), statistics.stdev(t)) for t in times]


def benchmark_times(bench):
    # The shortest of five repetitions: the machine is shared, and other work only ever adds time.
    run = subprocess.run([bench, "--benchmark_format=json", "--benchmark_min_time=0.2",
                          "--benchmark_repetitions=5"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=True)
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    times = {}
    for b in json.loads(run.stdout)["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        name = b.get("run_name", b["name"])
        times[name] = min(times.get(name, float("inf")), b["real_time"] * scale[b["time_unit"]])
    return times


def precise_per_moment(program, spk, count=1000):
    if not os.path.exists(spk):
        print("precise mode: %s is missing (make de405); not measured" % spk)
        return
    moments = MOMENT + ["UT0", "S1"]
    precise = moments + ["--ephemeris", spk]
    means = hyperfine_means([" ".join([program] + precise + ["N0"]),
                             " ".join([program] + precise + ["N%d" % (count - 1)]),
                             " ".join([program] + moments + ["N0"]),
                             " ".join([program] + moments + ["N%d" % (count - 1)])], 10)
    ours = (means[1][0] - means[0][0]) / (count - 1)
    series = (means[3][0] - means[2][0]) / (count - 1)
    run = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "skyfield_moments.py"), spk, str(count)],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    print("precise mode per moment (K4, every body, whole process, %d moments minus one, median of 10 runs): "
          "%.2f us; default mode %.2f us, precise / default %.1f" % (count, ours * 1e6, series * 1e6,
                                                                     ours / series))
    if run.returncode != 0:
        print("  Skyfield: not measured (%s)" % run.stderr.strip().splitlines()[-1:])
        return
    array, one_by_one = (float(x) / count for x in run.stdout.split())
    print("  Skyfield, the same bodies and file: %.1f us per moment as one array of times (%.2f times the "
          "precise mode), %.0f us one moment at a time (%.0f times)" %
          (array * 1e6, array / ours, one_by_one * 1e6, one_by_one / ours))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="build tree with zorev and zorev_bench (default build)")
    parser.add_argument("--program", help="the zorev binary to measure (default BUILD/zorev)")
    parser.add_argument("--no-benchmarks", action="store_true", help="skip the Google Benchmark figures")
    parser.add_argument("--runs", type=int, default=1000, help="hyperfine runs per command (default 1000)")
    opts = parser.parse_args()
    program = opts.program or os.path.join(opts.build, "zorev")
    for tool in ("valgrind", "hyperfine", "cc"):
        if not shutil.which(tool):
            sys.exit("measure: %s is missing" % tool)

    for label, extra in (("table", []), ("OC", ["OC"]), ("OJ", ["OJ"])):
        n0, n100, each = instructions_per_moment(program, extra)
        print("instructions, 'd1.1.2027 t0 K4 NE' %s: N0 %d, N100 %d, per moment %.0f" % (label, n0, n100, each))

    empty = c_program(opts.build, "empty_dynamic", "empty.c", ["-lm"])
    # The loading of liberfa alone: the empty program with the program's libraries in its order.
    empty_erfa = c_program(opts.build, "empty_dynamic_erfa", "empty.c", ["-lc", "-lm", "-lerfa"])
    erfa = c_program(opts.build, "erfa_moment", "erfa_moment_main.c", ["-lerfa", "-lm"])
    programs = [program]
    static = os.path.join(opts.build, "zorev_static")
    if not opts.program and os.path.exists(static):
        programs.append(static)
    means = hyperfine_means([" ".join([p] + MOMENT) for p in programs] + [erfa + " 0", empty, empty_erfa],
                            opts.runs, rounds=10)
    (empty_mean, empty_sd), (erfa_empty_mean, erfa_empty_sd) = means[-2:]
    print("start-up, one moment (median of %d runs in 10 rounds); empty C programs, dynamic: libc + libm %.3f ms "
          "(sd %.3f), libc + libm + liberfa %.3f ms (sd %.3f, ratio %.2f)" %
          (opts.runs, empty_mean * 1e3, empty_sd * 1e3, erfa_empty_mean * 1e3, erfa_empty_sd * 1e3,
           erfa_empty_mean / empty_mean))
    for p, (mean, sd) in zip(programs + ["erfa_moment (reference)"], means):
        print("  %s %.3f ms (sd %.3f), ratio %.2f to libc + libm, %.2f to libc + libm + liberfa" %
              (os.path.basename(p), mean * 1e3, sd * 1e3, mean / empty_mean, mean / erfa_empty_mean))

    many = hyperfine_means([" ".join([program] + MOMENT + ["N32767"]), erfa + " 32767"], 10)
    ours, theirs = many[0][0] / 32768, many[1][0] / 32768
    print("whole process per moment (N32767 / 32768, median of 10 runs): zorev %.2f us, ERFA reference "
          "program %.2f us, ratio %.2f" % (ours * 1e6, theirs * 1e6, ours / theirs))

    one = peak_kb(program, MOMENT + ["N0"])
    many = peak_kb(program, MOMENT + ["N32767"])
    print("peak memory: one moment %d KB, N32767 %d KB, difference %d KB" % (one, many, many - one))

    precise_per_moment(program, os.path.join(opts.build, "de405.bsp"))

    bench = os.path.join(opts.build, "zorev_bench")
    if opts.no_benchmarks or not os.path.exists(bench):
        return
    t = benchmark_times(bench)
    per_moment = (t["BM_Program_1001_Moments"] - t["BM_Program_One_Moment"]) / 1000
    print("wall time per moment (K4, every body, in-process): whole program %.2f us" % (per_moment * 1e6))
    parts = [("series of every body", "BM_All_Bodies_One_Moment"),
             ("coordinate reductions", "BM_Coordinates_One_Moment"),
             ("row records (series and reductions)", "BM_Row_Records_One_Moment"),
             ("table writer", "BM_Table_Writer_One_Moment"), ("CSV writer", "BM_Csv_Writer_One_Moment"),
             ("JSON Lines writer", "BM_Json_Writer_One_Moment")]
    for label, name in parts:
        if name in t:
            print("  %s %.2f us" % (label, t[name] * 1e6))
    erfa_series = t.get("BM_Erfa_Short_Series_One_Moment")
    if erfa_series:
        print("  ERFA short series (eraPlan94 x 8, eraMoon98) %.2f us; whole program / ERFA %.2f, "
              "series / ERFA %.2f" % (erfa_series * 1e6, per_moment / erfa_series,
                                      t["BM_All_Bodies_One_Moment"] / erfa_series))
    erfa_rows = t.get("BM_Erfa_Rows_One_Moment")
    if erfa_rows and "BM_Row_Records_One_Moment" in t:
        print("  ERFA short series with the reductions of the rows %.2f us; rows / ERFA %.2f" %
              (erfa_rows * 1e6, t["BM_Row_Records_One_Moment"] / erfa_rows))


if __name__ == "__main__":
    main()
