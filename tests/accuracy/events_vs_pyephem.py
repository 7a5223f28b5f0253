#!/usr/bin/python3
"""Rising, transit, setting and twilight of the program (option E with ET, records of OJ) against PyEphem set
to the same conventions (tools/pyephem_events.py), at 12 places from 0 to 80 degrees of latitude, both
hemispheres and both sides of the date line, over days spread through 1950-2050.

  events_vs_pyephem.py ZOREV [--runs N] [--days N]

Checks, at |latitude| <= 60 degrees: |difference| <= 5 s for the Sun (its twilights too), 10 s for the
planets and Pluto, 20 s for the Moon, or, where more, the time that the body's altitude (its hour angle at
transit) takes there to change by the largest error of its places (the README's Accuracy table: Saturn's
series are 5.8' off at worst, Pluto's 48.5'; a slow crossing of the Sun near the extreme of its curve takes
long for little) with 0.1' for what is left between the events' apparent places (light time, aberration,
nutation) and PyEphem's; and the printed minute equal to PyEphem's rounded minute for at least 97% of the
events of the bodies whose places err by 2' at most (all but Saturn and Pluto); at every latitude: no event
missed or extra but grazing ones (the altitude's extreme within 0.05 degree of the line, by PyEphem's own altitudes), and every day without a crossing classified as
PyEphem classifies it (AlwaysUpError / NeverUpError, or the side of its altitude). An event that PyEphem's
search misses although its own altitudes cross the line there is counted and listed, not failed.
Exit code 77 (skipped) without python3-ephem.
"""
import argparse
import json
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
try:
    import ephem  # noqa: F401
    import pyephem_events as pe
except ImportError:
    print("events_vs_pyephem: python3-ephem is not installed; skipped")
    sys.exit(77)

# (longitude east, latitude north, the used time's offset from UTC)
PLACES = [(-78.5, -0.2, -5), (103.8, 1.35, 8), (-157.9, 21.3, -10), (178.4, -18.1, 12), (-58.4, -34.6, -3),
          (174.8, -41.3, 12), (14.42, 50.09, 1), (-150.0, 60.0, -10), (-68.3, -54.8, -3), (18.96, 69.65, 1),
          (15.6, 80.0, 1), (166.7, -77.8, 12)]
# Runs at the edges of the polar day and night, where the Sun and the Moon graze the horizon: (place index,
# year, month, day, days).
EDGE_RUNS = [(9, 2027, 5, 8, 20), (9, 2027, 7, 15, 20), (10, 1998, 4, 8, 20), (10, 1998, 8, 20, 20),
             (11, 2040, 2, 12, 20), (11, 2040, 10, 15, 20)]
MINUTE_BODIES = [k for k in pe.PLACE_ERROR if pe.PLACE_ERROR[k] <= 2.2]
TOLERANCE, group, tolerance = pe.TOLERANCE, pe.group, pe.tolerance
altitude_rate, hour_angle_rate = pe.altitude_rate, pe.hour_angle_rate
MATCH = 10 / 1440  # events of one kind closer than 10 minutes are the same event
GRAZING = 0.05     # degrees


def minute(date, day_start):
    return math.floor((date - day_start) * 1440 + 0.5)


def Note(stats, key, kind, diff, allowed, where):
    """Adds an event's difference to the figures of its body and kind."""
    n, total, largest, within, share_used, at = stats.get((key, kind), (0, 0.0, 0.0, 0, 0.0, ""))
    if abs(diff) > largest:
        at = where
    stats[(key, kind)] = (n + 1, total + diff, max(largest, abs(diff)),
                          within + (abs(diff) <= TOLERANCE[group(key)]), max(share_used, abs(diff) / allowed), at)


def run_zorev(zorev, lon, lat, offset, year, month, day, days):
    args = [zorev, "OJ", "E", "ET", "N%d" % (days - 1), "d%d.%d.%d" % (day, month, year), "L%s" % lon,
            "F%s" % lat, "UT%s" % offset]
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    return [json.loads(line) for line in out.splitlines()]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zorev")
    parser.add_argument("--runs", type=int, default=6, help="runs of days per place")
    parser.add_argument("--days", type=int, default=15, help="days per run")
    a = parser.parse_args()

    stats = {}
    same_minute = compared_minutes = 0
    faults, reference_misses, grazing_excused = [], [], 0
    classified = 0

    def compare(o, lat, offset, key, body, label, ours, ref, run_start, run_end, rate_of, line):
        """Pairs our events (kind, date) with PyEphem's of one body and level over a run; the figures and
        faults. rate_of(t): seconds per degree of the compared curve at t; line: (horizon, use_center) of
        the crossings, None for transits."""
        nonlocal same_minute, compared_minutes, grazing_excused
        ref = list(ref)
        for kind, t in ours:
            allowed = tolerance(key, rate_of(t))
            window = max(MATCH, 2 * allowed / 86400)
            near = [x for x in ref if x[0] == kind and abs(x[1] - t) < window]
            where = "%s %s lat %s lon %s %s %s" % (ephem.Date(t), key, lat, o.lon, label, kind)
            if near:
                x = min(near, key=lambda x: abs(x[1] - t))
                ref.remove(x)
                if abs(lat) <= 60:
                    diff = (t - x[1]) * 86400
                    Note(stats, key, label, diff, allowed, where)
                    if abs(diff) > allowed:
                        faults.append("%s: %+.1f s from PyEphem (%.1f s allowed)" % (where, diff, allowed))
                    if key in MINUTE_BODIES:
                        day_start = math.floor(x[1] + 0.5 + offset / 24) - 0.5 - offset / 24
                        compared_minutes += 1
                        same_minute += minute(t, day_start) == minute(x[1], day_start)
                continue
            if t - run_start < window or run_end - t < window:
                continue  # its partner may lie beyond the run
            if line is None:
                faults.append("%s: extra" % where)
                continue
            extreme = pe.grazing_extreme(o, body, t, *line)
            if extreme is not None and abs(extreme) < GRAZING:
                grazing_excused += 1
            elif pe.confirmed(o, body, t, *line):
                reference_misses.append(where)
            else:
                faults.append("%s: extra" % where)
        for kind, t in ref:
            window = max(MATCH, 2 * tolerance(key, rate_of(t)) / 86400)
            if t - run_start < window or run_end - t < window:
                continue
            where = "%s %s lat %s lon %s %s %s" % (ephem.Date(t), key, lat, o.lon, label, kind)
            extreme = pe.grazing_extreme(o, body, t, *line) if line else None
            if extreme is not None and abs(extreme) < GRAZING:
                grazing_excused += 1
            else:
                faults.append("%s: missed" % where)

    runs = [(p, 1950 + (p * 7 + r * 17) % 101, (p + 3 * r) % 12 + 1, 1 + (p * 5 + r * 11) % 20, a.days)
            for p in range(len(PLACES)) for r in range(a.runs)] + EDGE_RUNS
    for p, year, month, day, days in runs:
        lon, lat, offset = PLACES[p]
        o = pe.observer(lon, lat)
        records = run_zorev(a.zorev, lon, lat, offset, year, month, day, days)
        dates = sorted({rec["date"] for rec in records})
        starts = {}
        for date in dates:
            y, m, d = (int(x) for x in date.split("-"))
            starts[date] = float(ephem.Date((y, m, d))) - offset / 24
        run_start, run_end = starts[dates[0]], starts[dates[-1]] + 1
        for key, make in pe.BODIES:
            body = make()
            ours = [rec for rec in records if rec["body"] == key]
            for horizon, use_center, up, down, above, below in pe.levels(key, True):
                label = up + "/" + down
                mine = [(("up" if e["event"] == up else "down"), e["jd_ut"] - pe.DUBLIN) for e in ours
                        if e["event"] in (up, down)]
                ref = []
                for date in dates:
                    start = starts[date]
                    crossings, ref_class = pe.crossings(o, body, start, start + 1, horizon, use_center)
                    ref += crossings
                    day_mine = [e for e in ours if e["date"] == date and e["event"] in (up, down)]
                    mine_class = [e["event"] for e in ours if e["date"] == date and e["event"] in (above, below)]
                    if day_mine or crossings:
                        if mine_class:
                            faults.append("%s %s %s: classified %s beside events" % (date, key, label, mine_class))
                        continue
                    classified += 1
                    side = ref_class or ("up" if pe.height_over(o, body, start + 0.5, horizon, use_center) >= 0
                                         else "down")
                    expected = above if side == "up" else below
                    if mine_class != [expected]:
                        extreme = pe.grazing_extreme(o, body, start + 0.5, horizon, use_center, 0.5)
                        if extreme is None or abs(extreme) >= GRAZING:
                            faults.append("%s %s lat %s: classified %s, PyEphem %s" %
                                          (date, key, lat, mine_class, expected))
                compare(o, lat, offset, key, body, label, mine, ref, run_start, run_end,
                        lambda t: altitude_rate(o, body, t, horizon, use_center), (horizon, use_center))
            mine_t = [("transit", e["jd_ut"] - pe.DUBLIN) for e in ours if e["event"] == "transit"]
            ref_t = [("transit", t) for date in dates for t in pe.transits(o, body, starts[date], starts[date] + 1)]
            compare(o, lat, offset, key, body, "transit", mine_t, ref_t, run_start, run_end,
                    lambda t: hour_angle_rate(o, body, t), None)

    share = same_minute / compared_minutes if compared_minutes else 0
    print("events against PyEphem at %d places, %d runs of %d days each and %d runs at the edges of the polar"
          " day:" % (len(PLACES), a.runs, a.days, len(EDGE_RUNS)))
    print("  at |lat| <= 60: body, events, count, mean and largest |difference| (s), share within the"
          " issue's %s s, largest share of the allowed time, where the largest is" %
          "/".join("%g" % TOLERANCE[g] for g in TOLERANCE))
    for (key, kind), (n, total, largest, within, share_used, where) in sorted(stats.items()):
        print("    %-8s %-36s %5d %+6.2f %7.2f %6.1f%% %5.2f  %s" % (key, kind, n, total / n, largest,
                                                                 100 * within / n, share_used, where))
    print("  printed minute equal to PyEphem's rounded minute: %.2f%% of %d (at least 97%%)" %
          (100 * share, compared_minutes))
    print("  days without a crossing, classified as PyEphem: %d; grazing events set aside: %d" %
          (classified, grazing_excused))
    print("  events PyEphem's search missed though its altitudes cross the line: %d" % len(reference_misses))
    for line in reference_misses[:10]:
        print("    " + line)
    if share < 0.97:
        faults.append("printed minutes equal for only %.2f%%" % (100 * share))
    if faults:
        print("%d faults:" % len(faults))
        for line in faults[:40]:
            print("  " + line)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
