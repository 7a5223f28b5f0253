#!/usr/bin/python3
"""Checks the values of the event goldens (tests/e2e/cases/events_*) against PyEphem set to the program's
conventions (tools/pyephem_events.py): every printed time against PyEphem's time rounded to the minute, or
within the tolerance of the accuracy test (tests/accuracy/events_vs_pyephem.py: 5 s for the Sun, 10 s for
the planets, 20 s for the Moon, or the time that the place's largest error takes to cross the line there)
and half a minute of rounding; every azimuth within 0.15 degree and what the place's error gives; every
transit height within 0.1 degree of PyEphem's refracted altitude for the same air (and the place's error);
every mark against PyEphem's events and classification; the times of the CSV and JSON records within the
tolerance, their alt the convention's line (the refracted altitude at transit).

  check_event_goldens.py [CASES_DIR]      exit 1 on a value that disagrees, 77 without python3-ephem
"""
import glob
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import ephem
    import pyephem_events as pe
except ImportError:
    print("check_event_goldens: python3-ephem is not installed; skipped")
    sys.exit(77)

NAMES = {"SUN": "sun", "Mercury": "mercury", "Venus": "venus", "Mars": "mars", "Jupiter": "jupiter",
         "Saturn": "saturn", "Uranus": "uranus", "Neptune": "neptune", "Pluto": "pluto", "Moon": "moon"}
KEYS = [k for k, _ in pe.BODIES]
faults = []
checked = 0


def options(args):
    o = {"lon": 16.6, "lat": 49.2, "ut": 1.0, "eh": 0.0, "er": False, "bodies": None, "pr": 0.97, "ct": 10.0}
    for a in args:
        u = a.upper()
        if u.startswith("L"):
            o["lon"] = -float(u[1:-1]) if u.endswith("W") else float(u[1:].rstrip("E"))
        elif u.startswith("F") and u[1:2] not in ("G", "J"):
            o["lat"] = -float(u[1:-1]) if u.endswith("S") else float(u[1:].rstrip("N"))
        elif u.startswith("UT"):
            o["ut"] = float(u[2:])
        elif u.startswith("EH"):
            o["eh"] = float(u[2:])
        elif u == "ER":
            o["er"] = True
        elif u.startswith("PR"):
            o["pr"] = float(u[2:])
        elif u.startswith("CT"):
            o["ct"] = float(u[2:])
        elif u.startswith("D"):
            d, m, y = (int(x) for x in u[1:].split("."))
            o["date"] = (y, m, d)
        elif u.startswith("C") and len(u) > 1 and u[1].isdigit():
            o["bodies"] = [KEYS[[0, 1, 2, None, 3, 4, 5, 6, 7, 8, 9][int(x)]] for x in u[1:].split(":")]
    return o


class Day:
    """PyEphem's events of one civil day at the case's place."""

    def __init__(self, opt, refraction_arcmin, date=None):
        self.o = pe.observer(opt["lon"], opt["lat"])
        self.opt = opt
        self.start = float(ephem.Date(date or opt["date"])) - opt["ut"] / 24
        self.end = self.start + 1
        self.r = refraction_arcmin / 60

    def line(self, key, level):
        if level != "rise":
            return dict(pe.TWILIGHTS)[level], True
        line = self.opt["eh"] - self.r
        return (line - 16 / 60 if key == "sun" else line), key != "moon"

    def events(self, key, level):
        body = dict(pe.BODIES)[key]()
        horizon, center = self.line(key, level)
        found, cls = pe.crossings(self.o, body, self.start, self.end, horizon, center)
        side = cls or ("up" if pe.height_over(self.o, body, self.start + 0.5, horizon, center) >= 0 else "down")
        return [(k, t) for k, t in found], side

    def transits(self, key):
        return pe.transits(self.o, dict(pe.BODIES)[key](), self.start, self.end)

    def az(self, key, t):
        body = dict(pe.BODIES)[key]()
        self.o.date = t
        body.compute(self.o)
        return (math.degrees(body.az) - 180 + 180) % 360 - 180

    def refracted_alt(self, key, t):
        o = self.o.copy()
        o.pressure = 1013.25 * self.opt["pr"]
        o.temp = self.opt["ct"]
        o.date = t
        body = dict(pe.BODIES)[key]()
        body.compute(o)
        return math.degrees(body.alt)

    def minute(self, t):
        m = math.floor((t - self.start) * 1440 + 0.5)
        return m, abs(((t - self.start) * 86400) % 60 - 30)


def check(ok, what):
    global checked
    checked += 1
    if not ok:
        faults.append(what)


def allowed(day, key, level, t):
    """The tolerance (seconds) of an event at t: level "transit", "rise" or a twilight."""
    body = dict(pe.BODIES)[key]()
    if level == "transit":
        return pe.tolerance(key, pe.hour_angle_rate(day.o, body, t))
    return pe.tolerance(key, pe.altitude_rate(day.o, body, t, *day.line(key, level)))


def angle_allowance(key):
    return (pe.PLACE_ERROR[key] + pe.APPARENT) / 60


def check_time(day, text, t, what, key, level):
    h, m = text.split(":")
    mine = int(h) * 60 + int(m)
    ref, from_half = day.minute(t)
    off = abs(mine * 60 - (t - day.start) * 86400)
    check(mine == ref or off <= 30 + allowed(day, key, level, t),
          "%s: %s, PyEphem %s (%.0f s from the half minute)" % (what, text, ephem.Date(t + day.opt["ut"] / 24),
                                                                 from_half))


def field(line, a, b):
    return line[a:b].strip()


def check_table(name, opt, lines, refraction):
    day = None
    k = 0
    while k < len(lines):
        line = lines[k].lstrip("#")
        if line.startswith("on "):
            y, m, d = (int(x) for x in line[3:13].replace(" ", "").split("-"))
            day = Day(opt, refraction, (y, m, d))
        if line[:7].strip() in NAMES and line[7:8] == ":" and day:
            key = NAMES[line[:7].strip()]
            rows = [line]
            while k + 1 < len(lines) and lines[k + 1].startswith("       :"):
                k += 1
                rows.append(lines[k])
            twilight = rows[0][8:].count(":") == 6 and len(rows[0]) < 52 and "." not in rows[0][8:]
            if twilight:
                check_twilight(name, day, rows)
            else:
                check_rise_set(name, key, day, rows)
        k += 1


def check_marks(name, key, day, level, columns, events, side):
    """columns: (text of the first line's up column, down column)."""
    ups = [t for kind, t in events if kind == "up"]
    downs = [t for kind, t in events if kind == "down"]
    for text, mine, kind in ((columns[0], ups, "up"), (columns[1], downs, "down")):
        if text in ("++:++", "--:--"):
            check(not events and text == ("++:++" if side == "up" else "--:--"),
                  "%s %s %s: mark %s, PyEphem %s %s" % (name, key, level, text, events, side))
        elif text == "..:..":
            check(not mine and events, "%s %s %s: mark ..:.., PyEphem %s" % (name, key, level, events))
    return ups, downs


def check_rise_set(name, key, day, rows):
    events, side = day.events(key, "rise")
    ups, downs = check_marks(name, key, day, "rise", (field(rows[0], 8, 15), field(rows[0], 33, 40)), events, side)
    transits = day.transits(key)
    for n, row in enumerate(rows):
        row = row.ljust(52)
        for text, az, refs, what in ((field(row, 8, 15), field(row, 15, 22), ups, "rise"),
                                     (field(row, 33, 40), field(row, 45, 52), downs, "set")):
            if ":" in text and text[0] not in "+-.":
                if n >= len(refs):
                    check(False, "%s %s: %s %s has no PyEphem event" % (name, key, what, text))
                    continue
                check_time(day, text, refs[n], "%s %s %s" % (name, key, what), key, "rise")
                check(abs(float(az) - day.az(key, refs[n])) <= 0.15 + 2 * angle_allowance(key),
                      "%s %s %s azimuth %s, PyEphem %.2f" % (name, key, what, az, day.az(key, refs[n])))
        text, height = field(row, 22, 30), field(row, 30, 37)
        if ":" in text and text[0] != ".":
            if n >= len(transits):
                check(False, "%s %s: transit %s has no PyEphem transit" % (name, key, text))
                continue
            check_time(day, text, transits[n], "%s %s transit" % (name, key), key, "transit")
            ref = day.refracted_alt(key, transits[n])
            check(abs(float(height) - ref) <= 0.1 + angle_allowance(key), "%s %s height %s, PyEphem %.2f" % (name, key, height, ref))
        elif text == "..:..":
            check(not transits, "%s %s: ..:.. transit, PyEphem %s" % (name, key, transits))


def check_twilight(name, day, rows):
    for j, (level, _) in enumerate(pe.TWILIGHTS):
        events, side = day.events("sun", level)
        a = 8 + 14 * j
        ups, downs = check_marks(name, "sun", day, level, (field(rows[0], a, a + 7), field(rows[0], a + 7, a + 14)),
                                 events, side)
        for n, row in enumerate(rows):
            row = row.ljust(50)
            for text, refs, what in ((field(row, a, a + 7), ups, "dawn"), (field(row, a + 7, a + 14), downs, "dusk")):
                if ":" in text and text[0] not in "+-.":
                    check(n < len(refs) and True, "%s %s %s: no PyEphem event" % (name, level, what))
                    if n < len(refs):
                        check_time(day, text, refs[n], "%s %s %s" % (name, level, what), "sun", level)


def check_line(name, opt, text, refraction):
    day = Day(opt, refraction)
    key = (opt["bodies"] or ["sun"])[0]
    events, side = day.events(key, "rise")
    ups, downs = check_marks(name, key, day, "rise", (text[1:6].strip(), text[15:20].strip()), events, side)
    for t, refs in ((text[1:6].strip(), ups), (text[15:20].strip(), downs)):
        if t[0] not in "+-.":
            check_time(day, t, refs[0], name, key, "rise")
    transits = day.transits(key)
    if text[8:13].strip()[0] != ".":
        check_time(day, text[8:13].strip(), transits[0], name + " transit", key, "transit")


def check_records(name, opt, records, refraction):
    days = {}
    for r in records:
        y, m, d = (int(x) for x in r["date"].split("-"))
        day = days.setdefault(r["date"], Day(opt, refraction, (y, m, d)))
        key, event = r["body"], r["event"]
        level = "rise" if event in ("rise", "set", "above_all_day", "below_all_day") else event.split("_")[0]
        if event == "transit":
            ref = [t for t in day.transits(key) if abs(t - (r["jd_ut"] - pe.DUBLIN)) < 0.01]
            check(len(ref) == 1 and abs(ref[0] - (r["jd_ut"] - pe.DUBLIN)) * 86400 <=
                  allowed(day, key, "transit", ref[0]), "%s %s transit %s, PyEphem %s" % (name, key, r["utc"], ref))
            if ref:
                check(abs(r["alt"] - day.refracted_alt(key, ref[0])) < 0.1, "%s %s transit alt" % (name, key))
            continue
        events, side = day.events(key, level)
        if r["jd_ut"] is None:
            cls = "above" if "above" in event else "below"
            check(not events and side == ("up" if cls == "above" else "down") and r["az"] is None and r["alt"] is None,
                  "%s %s %s, PyEphem %s %s" % (name, key, event, events, side))
            continue
        kind = "up" if event in ("rise",) or event.endswith("dawn") else "down"
        ref = [t for k, t in events if k == kind and abs(t - (r["jd_ut"] - pe.DUBLIN)) < 0.01]
        check(len(ref) == 1 and abs(ref[0] - (r["jd_ut"] - pe.DUBLIN)) * 86400 <= allowed(day, key, level, ref[0]),
              "%s %s %s %s, PyEphem %s" % (name, key, event, r["utc"], [str(ephem.Date(t)) for k, t in events]))
        line, center = day.line(key, level)
        if ref:
            check(abs(r["az"] - day.az(key, ref[0])) <= 0.15 + 2 * angle_allowance(key),
                  "%s %s %s az" % (name, key, event))
            expected = line if center else None
            if expected is not None:
                check(abs(r["alt"] - expected) < 1e-9, "%s %s %s alt %s, the line %s" % (name, key, event, r["alt"], line))
            else:  # the Moon's centre: the line less its semidiameter (15 to 17 arcminutes)
                check(-17.5 / 60 < r["alt"] - line < -14.5 / 60, "%s moon %s alt" % (name, event))


def main():
    cases = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "tests", "e2e",
                                                                 "cases")
    for path in sorted(glob.glob(os.path.join(cases, "events_*.args"))):
        name = os.path.basename(path)[:-5]
        args = open(path).read().split()
        out = open(path[:-5] + ".out", newline="").read()
        opt = options(args)
        if "date" not in opt or not out.strip() or out.lstrip("#").startswith("The "):
            continue  # the refused options: their messages are checked by hand
        lines = out.replace("\r\n", "\n").split("\n")
        refraction = 34.0
        for line in lines:
            if "of refraction" in line:
                refraction = float(line.split(" less ")[1].split("'")[0])
        upper = [a.upper() for a in args]
        if "OJ" in upper:
            check_records(name, opt, [json.loads(l) for l in lines if l.strip()], refraction)
        elif "OC" in upper:
            head = lines[0].split(",")
            recs = []
            for l in lines[1:]:
                if not l.strip():
                    continue
                v = dict(zip(head, l.split(",")))
                for f in ("jd_ut", "az", "alt"):
                    v[f] = float(v[f]) if v[f] else None
                recs.append(v)
            check_records(name, opt, recs, refraction)
        elif "C" in upper:
            check_line(name, opt, lines[0], refraction)
        else:
            check_table(name, opt, lines, refraction)
    print("event goldens against PyEphem: %d values checked, %d disagree" % (checked, len(faults)))
    for f in faults:
        print("  " + f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
