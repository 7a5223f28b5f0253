#!/usr/bin/env python3
"""Builds a revision and the working tree and compares what the two programs write.

    tools/compare_builds.py REV [--count 10000] [--seed S] [--jobs J] [--keep]
    tools/compare_builds.py --against-dir DIR      # another source tree instead of a revision
    tools/compare_builds.py --binaries OLD NEW     # two programs already built

Both programs run on every command line of tools/gen_command_lines.py (seed S, lines 0..count-1)
with standard input from /dev/null, TZ=UTC, LC_ALL=C and a frozen clock (faketime); their standard
output bytes, standard error bytes and exit codes must be identical. The summary gives the number of
command lines and of differences, then the first differences with a unified diff of the two outputs.
Exit status: 0 with no difference, 1 with differences, 2 when a build or the tool's input fails.

Builds (Release, the program only) go to build-compare/ in the working tree: the working tree's
own build there is kept between runs (so a rerun rebuilds only what changed); the revision is
exported with `git archive` and built beside it, then removed unless --keep is given (a kept
revision build is reused by the next run).
"""

import argparse
import concurrent.futures
import difflib
import os
import shlex
import shutil
import subprocess
import sys
import tarfile
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import gen_command_lines  # noqa: E402
import record_diff  # noqa: E402

REPO = Path(__file__).resolve().parent.parent
BUILD_ROOT = REPO / "build-compare"
DEFAULT_CLOCK = "2026-12-24 19:00:00"
PROGRAM = "zorev"


class ToolError(Exception):
    pass


def _git(*args, cwd=REPO):
    done = subprocess.run(["git", *args], cwd=cwd, capture_output=True, text=True)
    if done.returncode != 0:
        raise ToolError(f"git {' '.join(args)}: {done.stderr.strip()}")
    return done.stdout.strip()


def export_revision(rev, dest):
    """Writes the tree of `rev` into dest/src; returns the full commit id."""
    commit = _git("rev-parse", "--verify", f"{rev}^{{commit}}")
    src = dest / "src"
    if (src / "CMakeLists.txt").exists():
        return commit
    shutil.rmtree(src, ignore_errors=True)
    src.mkdir(parents=True)
    archive = subprocess.Popen(["git", "archive", "--format=tar", commit], cwd=REPO, stdout=subprocess.PIPE)
    with tarfile.open(fileobj=archive.stdout, mode="r|") as tar:
        tar.extractall(src)
    if archive.wait() != 0:
        raise ToolError(f"git archive {commit} failed")
    return commit


def build(source, build_dir, jobs, label):
    """Configures and builds the program of `source` in `build_dir`; returns the program's path."""
    build_dir.mkdir(parents=True, exist_ok=True)
    log = build_dir / "compare-build.log"
    steps = [
        [
            "cmake", "-S", str(source), "-B", str(build_dir), "-DCMAKE_BUILD_TYPE=Release",
            "-DZOREV_TESTS=OFF", "-DZOREV_BENCH=OFF", "-DZOREV_SANITIZE=OFF", "-DZOREV_FUZZ=OFF",
        ],
        ["cmake", "--build", str(build_dir), "--target", PROGRAM, "-j", str(jobs)],
    ]
    with open(log, "wb") as out:
        for step in steps:
            if subprocess.run(step, stdout=out, stderr=subprocess.STDOUT).returncode != 0:
                tail = log.read_text(errors="replace").splitlines()[-40:]
                raise ToolError(f"building {label} failed ({log}):\n" + "\n".join(tail))
    program = build_dir / PROGRAM
    if not program.exists():
        raise ToolError(f"building {label} gave no {program}")
    return program


class Result:
    __slots__ = ("code", "out", "err")

    def __init__(self, code, out, err):
        self.code, self.out, self.err = code, out, err

    def __eq__(self, other):
        return (self.code, self.out, self.err) == (other.code, other.out, other.err)


def run_one(program, args, clock, env, timeout):
    cmd = ["faketime", "-f", clock, str(program), *args]
    try:
        done = subprocess.run(cmd, stdin=subprocess.DEVNULL, capture_output=True, env=env, timeout=timeout)
        return Result(done.returncode, done.stdout, done.stderr)
    except subprocess.TimeoutExpired as e:
        return Result("timeout", e.stdout or b"", e.stderr or b"")


def _visible(data):
    """The lines of an output for a diff: CR shown as ^M, undecodable bytes escaped."""
    text = data.decode("utf-8", errors="backslashreplace")
    return [line.replace("\r", "^M") for line in text.split("\n")]


def describe(index, args, clock, old, new, old_name, new_name, max_lines):
    lines = [f"--- line {index} (clock {clock}): {shlex.join(args) or '(no arguments)'}"]
    if old.code != new.code:
        lines.append(f"exit code: {old_name} {old.code}, {new_name} {new.code}")
    for stream, a, b in (("stdout", old.out, new.out), ("stderr", old.err, new.err)):
        if a == b:
            continue
        diff = list(
            difflib.unified_diff(
                _visible(a), _visible(b), f"{old_name} {stream}", f"{new_name} {stream}", n=1, lineterm=""
            )
        )
        if not diff:  # the same lines: the difference is in bytes the split hides
            diff = [f"{stream}: {len(a)} bytes against {len(b)} bytes"]
        if len(diff) > max_lines:
            diff = diff[:max_lines] + [f"... ({len(diff) - max_lines} more diff lines)"]
        lines += diff
    return "\n".join(lines)


def compare(old, new, lines, clocks, env, jobs, timeout, show, max_diff_lines, old_name, new_name, records=False):
    """Runs both programs on every line under every clock; returns (runs, differences, exit codes, timeouts,
    record statistics). With `records`, standard output is compared by record_diff (numbers within the
    tolerance) and standard error and the exit code byte for byte."""
    reasons = {}
    tasks = [(i, args, clock) for i, args in lines for clock in clocks]
    lock = threading.Lock()
    differing = []
    stats = record_diff.Field_Stats() if records else None
    codes = {}
    timeouts = [0]

    def task(item):
        i, args, clock = item
        a = run_one(old, args, clock, env, timeout)
        b = run_one(new, args, clock, env, timeout)
        with lock:
            codes[b.code] = codes.get(b.code, 0) + 1
            if "timeout" in (a.code, b.code):
                timeouts[0] += 1
            if records:
                if (a.code, a.err) != (b.code, b.err):
                    differing.append((i, args, clock, a, b))
                else:
                    reason = record_diff.compare_outputs(a.out, b.out, stats, f"line {i}")
                    if reason:
                        differing.append((i, args, clock, a, b))
                        reasons[i] = reason
            elif a != b:
                differing.append((i, args, clock, a, b))

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for _ in pool.map(task, tasks, chunksize=16):
            pass
    differing.sort(key=lambda d: (d[0], clocks.index(d[2])))
    for i, args, clock, a, b in differing[:show]:
        print(describe(i, args, clock, a, b, old_name, new_name, max_diff_lines))
        if i in reasons:
            print(f"records: {reasons[i]}")
    return len(tasks), len(differing), codes, timeouts[0], stats


def _programs(ns, cleanup):
    """The two programs to compare and their names: given, or built (both builds at once)."""
    if ns.binaries:
        old, new = (Path(p).resolve() for p in ns.binaries)
        for p in (old, new):
            if not os.access(p, os.X_OK):
                raise ToolError(f"{p} is not an executable program")
        return old, new, "old", "new"
    if ns.rev:
        commit = _git("rev-parse", "--verify", f"{ns.rev}^{{commit}}")
        dest = BUILD_ROOT / f"rev-{commit[:12]}"
        if not ns.keep:
            cleanup.append(dest)
        export_revision(commit, dest)
        old_source, old_build, old_name = dest / "src", dest / "build", commit[:12]
    else:
        old_source = Path(ns.against_dir).resolve()
        if not (old_source / "CMakeLists.txt").exists():
            raise ToolError(f"{old_source} holds no CMakeLists.txt")
        old_build = BUILD_ROOT / ("dir-" + str(old_source).strip("/").replace("/", "_"))
        old_name = str(old_source)
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        old_f = pool.submit(build, old_source, old_build, ns.jobs, old_name)
        new_f = pool.submit(build, REPO, BUILD_ROOT / "work", ns.jobs, "the working tree")
        return old_f.result(), new_f.result(), old_name, "work"


def main(argv=None):
    parser = argparse.ArgumentParser(
        description="Build a revision and the working tree and compare their outputs and exit codes.",
        epilog="Example: tools/compare_builds.py HEAD --count 10000",
    )
    parser.add_argument("rev", nargs="?", help="the revision to compare the working tree with (e.g. HEAD)")
    parser.add_argument("--against-dir", metavar="DIR", help="compare with the source tree DIR instead of REV")
    parser.add_argument("--binaries", nargs=2, metavar=("OLD", "NEW"), help="compare two programs, no builds")
    parser.add_argument("--count", type=int, default=10000, help="command lines (default 10000)")
    parser.add_argument("--seed", type=int, default=1, help="generator seed (default 1)")
    parser.add_argument("--start", type=int, default=0, help="index of the first line (default 0)")
    parser.add_argument("--jobs", "-j", type=int, default=4, help="parallel runs and build jobs (default 4)")
    parser.add_argument(
        "--clock", action="append", metavar="'YYYY-MM-DD hh:mm:ss'",
        help=f"frozen clock, UTC (default {DEFAULT_CLOCK}); give it twice to run every line under both",
    )
    parser.add_argument("--env", action="append", default=[], metavar="NAME=VALUE", help="extra environment")
    parser.add_argument("--timeout", type=float, default=60, help="seconds per run (default 60)")
    parser.add_argument("--show", type=int, default=5, help="differences to print (default 5)")
    parser.add_argument("--diff-lines", type=int, default=40, help="diff lines per difference (default 40)")
    parser.add_argument("--keep", action="store_true", help="keep the revision's source and build")
    parser.add_argument("--forms", action="store_true",
                        help="add an output form option to every line, so that CSV and JSON Lines are compared")
    parser.add_argument("--records", action="store_true",
                        help="with --forms: compare the CSV and JSON Lines numbers within 1e-9 x max(1, |v|), "
                             "texts, nulls, jd_ut, jd_tt, utc, body and frame exactly, every other line byte for "
                             "byte; report the largest difference per field")
    ns = parser.parse_args(argv)

    if sum(x is not None for x in (ns.rev, ns.against_dir, ns.binaries)) != 1:
        parser.error("give exactly one of REV, --against-dir DIR, --binaries OLD NEW")
    if ns.records and not ns.forms:
        parser.error("--records compares the records of --forms: give both")
    if ns.count < 0 or ns.jobs < 1:
        parser.error("--count must be >= 0 and --jobs >= 1")
    if shutil.which("faketime") is None:
        raise ToolError("faketime is not installed (apt-get install faketime)")
    clocks = ns.clock or [DEFAULT_CLOCK]
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TZ": "UTC", "LC_ALL": "C"}
    for item in ns.env:
        name, sep, value = item.partition("=")
        if not sep or not name:
            parser.error(f"--env wants NAME=VALUE, not {item!r}")
        env[name] = value

    started = time.monotonic()
    cleanup = []
    try:
        old, new, old_name, new_name = _programs(ns, cleanup)
        built = time.monotonic()
        lines = list(enumerate(gen_command_lines.generate(ns.count, ns.seed, ns.start, ns.forms), ns.start))
        runs, differences, codes, timeouts, stats = compare(
            old, new, lines, clocks, env, ns.jobs, ns.timeout, ns.show, ns.diff_lines, old_name, new_name,
            ns.records,
        )
    finally:
        for path in cleanup:
            shutil.rmtree(path, ignore_errors=True)
    done = time.monotonic()

    per_code = ", ".join(f"{c}: {n}" for c, n in sorted(codes.items(), key=lambda kv: str(kv[0])))
    print(f"programs: {old} ({old_name}) and {new} ({new_name})")
    print(f"seed {ns.seed}, lines {ns.start}..{ns.start + ns.count - 1}, clocks: {', '.join(clocks)}")
    print(f"exit codes of {new_name}: {per_code or 'none'}")
    if timeouts:
        print(f"runs that exceeded {ns.timeout:g} s: {timeouts}")
    print(f"time: build {built - started:.1f} s, runs {done - built:.1f} s")
    what = f"{len(lines)} command lines" + (f" x {len(clocks)} clocks = {runs} runs" if len(clocks) > 1 else "")
    if stats is not None:
        for line in record_diff.report(stats):
            print(line)
    print(f"{what}, {differences} difference{'s' if differences != 1 else ''}")
    return 0 if differences == 0 else 1


if __name__ == "__main__":
    try:
        sys.exit(main())
    except ToolError as e:
        print(f"compare_builds: {e}", file=sys.stderr)
        sys.exit(2)
    except KeyboardInterrupt:
        sys.exit(130)
