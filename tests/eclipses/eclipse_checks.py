"""What the eclipse comparisons share: the driver's lines read into rows, the checks and their report."""

import subprocess
import sys

failures = []


def check(ok, text):
    if not ok:
        failures.append(text)
        print("FAIL " + text)


def report(what, diffs, bound, unit):
    """The largest |diff| of a comparison beside its bound, a failure beyond it."""
    worst = max(abs(d) for d in diffs) if diffs else 0
    print("%-46s n=%4d  max |diff| %.5g %s (bound %g)" % (what, len(diffs), worst, unit, bound))
    check(worst <= bound, "%s: %.5g > %g" % (what, worst, bound))


def pair(ours, theirs, what, window=0.2):
    """Pairs of (ours, theirs) by time (the first item) within window days, each one to one; every unpaired
    one a failure."""
    pairs, used = [], set()
    for o in ours:
        j = min(range(len(theirs)), key=lambda k: abs(theirs[k][0] - o[0]))
        if abs(theirs[j][0] - o[0]) < window and j not in used:
            used.add(j)
            pairs.append((o, theirs[j]))
        else:
            check(False, "%s at JD %.5f: none in the reference" % (what, o[0]))
    for j, th in enumerate(theirs):
        check(j in used, "%s at JD %.5f of the reference: not found" % (what, th[0]))
    return pairs


def run_driver(driver, *args):
    """The driver's lines by kind: [jd, kind or body, numbers...] (a transit's jd first, then its body)."""
    rows = {"solar": [], "lunar": [], "transit": [], "local": []}
    out = subprocess.run([driver, *args], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        f = line.split()
        if f[0] == "transit":
            rows["transit"].append([float(f[2]), f[1]] + [float(x) for x in f[3:]])
        else:
            rows[f[0]].append([float(f[1]), f[2]] + [float(x) for x in f[3:]])
    return rows


def finish(what):
    if failures:
        print("%d comparison(s) failed" % len(failures))
        sys.exit(1)
    print("%s: every comparison holds" % what)
