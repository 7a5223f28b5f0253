"""What the almanac's accuracy checks share: the program's runs of option Y (its JSON Lines records), the
groups of event kinds, the pairing of two lists of events one to one, and the table of the figures.

A group is what one check (one ctest) covers: its sub-option of Y and the events of that sub-option it
compares. The events of YC come in four groups, so that the references' searches, which take most of the
time, run as separate tests in parallel.
"""
import json
import math
import subprocess

# group: (the program's sub-option, its events)
GROUPS = {
    "phases": ("YP", ("new_moon", "first_quarter", "full_moon", "last_quarter")),
    "seasons": ("YS", ("march_equinox", "june_solstice", "september_equinox", "december_solstice",
                       "perihelion", "aphelion")),
    "moon": ("YM", ("perigee", "apogee", "ascending_node", "descending_node")),
    "conjunctions": ("YC", ("conjunction", "inferior_conjunction", "superior_conjunction", "opposition")),
    "elongations": ("YC", ("greatest_elongation_east", "greatest_elongation_west")),
    "stations": ("YC", ("station_retrograde", "station_direct")),
    "apsides": ("YC", ("perihelion", "aphelion")),
}
PLANETS = ("mercury", "venus", "mars", "jupiter", "saturn", "uranus", "neptune", "pluto")
INNER = ("mercury", "venus")
# Kinds whose time is that of an extremum (a flat function): their bound is 1 minute, not 1 second.
EXTREMA = ("perigee", "apogee", "greatest_elongation_east", "greatest_elongation_west", "station_retrograde",
           "station_direct", "perihelion", "aphelion")
# The unit of each kind's value, for the table.
UNITS = {"perigee": "km", "apogee": "km", "perihelion": "AU", "aphelion": "AU"}
DAY_S = 86400.0


def unit(event):
    return UNITS.get(event, "deg")


def value_difference(event, a, b):
    """|a - b| of two values of an event kind: angles modulo 360 degrees (359.99999999 is near 0)."""
    d = a - b
    if unit(event) == "deg":
        d = (d + 180.0) % 360.0 - 180.0
    return abs(d)


def run_program(zorev, args, spk=None):
    """The program's events for args (with OJ), each a dict of its record; exits on a failed run."""
    command = [zorev] + args + ["OJ"] + (["--ephemeris", spk] if spk else [])
    out = subprocess.run(command, capture_output=True, text=True)
    if out.returncode != 0:
        raise SystemExit("failed: %s: exit %d: %s" % (" ".join(command), out.returncode, out.stderr.strip()))
    return [json.loads(line) for line in out.stdout.splitlines()], " ".join(command)


def check_records(events, command, first, days):
    """Faults of the records themselves, as (event, text): the fields' presence, time order, the UTC text
    against jd_ut (its second rounded, either way within 1 ms of a half second: the double of jd_ut holds
    the moment to some 40 microseconds), the moment within the run's span (from jd_ut first, 0 h UT, for
    days days), the date of the used time (UT0: the UTC date of the moment, before utc's rounding: an event
    at 23:59:59.6 has the date of its day and the utc text of the next)."""
    faults = []
    last = -math.inf
    for e in events:
        missing = [f for f in ("date", "body", "event", "jd_ut", "jd_tt", "utc", "value") if e.get(f) is None]
        if missing:
            faults.append((e.get("event"), "%s: a record without %s: %s" % (command, ", ".join(missing), e)))
            continue
        where = "%s: %s %s at %s" % (command, e["body"], e["event"], e["utc"])
        if e["jd_tt"] < last:
            faults.append((e["event"], where + ": out of time order"))
        last = e["jd_tt"]
        if e["utc"] not in (iso_of_jd(e["jd_ut"]), iso_of_jd(e["jd_ut"] + 1e-3 / DAY_S),
                            iso_of_jd(e["jd_ut"] - 1e-3 / DAY_S)):
            faults.append((e["event"], where + ": jd_ut %.8f is %s" % (e["jd_ut"], iso_of_jd(e["jd_ut"]))))
        if not 0 <= e["jd_ut"] - first < days:
            faults.append((e["event"], where + ": outside the span"))
        if e["date"] != iso_of_jd(math.floor(e["jd_ut"] + 0.5) - 0.5)[:10]:
            faults.append((e["event"], where + ": date %s, not the UTC date of jd_ut (UT0)" % e["date"]))
    return faults


def julian_day(day, month, year):
    """Julian date of 0 h of a Gregorian date."""
    a = (14 - month) // 12
    y, m = year + 4800 - a, month + 12 * a - 3
    return day + (153 * m + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045 - 0.5


def iso_of_jd(jd):
    """ISO text of a Julian date (Gregorian), to the second, rounded."""
    seconds = round((jd + 0.5) * DAY_S)
    days, s = divmod(seconds, 86400)
    z = days
    a = z + 32044
    b = (4 * a + 3) // 146097
    c = a - 146097 * b // 4
    d = (4 * c + 3) // 1461
    e = c - 1461 * d // 4
    m = (5 * e + 2) // 153
    day = e - (153 * m + 2) // 5 + 1
    month = m + 3 - 12 * (m // 10)
    year = 100 * b + d - 4800 + m // 10
    return "%04d-%02d-%02dT%02d:%02d:%02dZ" % (year, month, day, s // 3600, s // 60 % 60, s % 60)


def pair(mine, theirs):
    """Pairs two lists of events of one kind and body (each sorted by jd_tt) one to one: every event with the
    nearest of the other list when each is the other's nearest. Returns (pairs, unpaired of mine, unpaired
    of theirs)."""
    def nearest(x, ys):
        best = None
        for k, y in enumerate(ys):
            if best is None or abs(y["jd_tt"] - x["jd_tt"]) < abs(ys[best]["jd_tt"] - x["jd_tt"]):
                best = k
        return best

    pairs, used_mine, used_theirs = [], set(), set()
    for i, a in enumerate(mine):
        j = nearest(a, theirs)
        if j is not None and nearest(theirs[j], mine) == i:
            pairs.append((a, theirs[j]))
            used_mine.add(i)
            used_theirs.add(j)
    return (pairs, [a for i, a in enumerate(mine) if i not in used_mine],
            [b for j, b in enumerate(theirs) if j not in used_theirs])


def by_kind(events, names):
    """The events of the given names, by (event, body), each list in time order."""
    out = {}
    for e in events:
        if e["event"] in names:
            out.setdefault((e["event"], e["body"]), []).append(e)
    for v in out.values():
        v.sort(key=lambda e: e["jd_tt"])
    return out


def compare(program, reference, names, ends, figures, bound, explain=lambda e: None, end_days=math.inf):
    """Pairs the program's events with the reference's kind by kind and notes each pair's |dt| against
    bound(event, body, jd_tt of the reference), and the record's dvalue where it has one (at an extremum
    the larger of it and the difference from the reference's value); returns the pairs.

    An event of either side without a partner fails unless it lies within its bound, and end_days at most,
    of one of the ends (the program's first moment, the moments where one of its runs ends and the next
    begins, the last end): its partner may lie beyond, where the reference is searched for that pairing
    only; or unless explain(event) gives the reason (noted, not failed)."""
    mine, theirs = by_kind(program, names), by_kind(reference, names)
    out = []
    for key in sorted(set(mine) | set(theirs)):
        event, body = key
        pairs, only_mine, only_theirs = pair(mine.get(key, []), theirs.get(key, []))
        for a, b in pairs:
            dvalue = a.get("dvalue")
            if dvalue is not None and event in EXTREMA:
                dvalue = max(dvalue, value_difference(event, a["value"], b["value"]))
            figures.add(event, body, (a["jd_tt"] - b["jd_tt"]) * DAY_S, bound(event, body, b["jd_tt"]), dvalue,
                        a["utc"])
        out += pairs
        for e, whose in [(a, "the program's") for a in only_mine] + [(b, "the reference's") for b in only_theirs]:
            if e["jd_tt"] < ends[0] or e["jd_tt"] > ends[-1]:
                continue
            edge = min(abs(e["jd_tt"] - x) for x in ends) * DAY_S
            text = "%s %s at %s (jd_tt %.6f): %s only" % (body, event, iso_of_jd(e["jd_tt"]), e["jd_tt"], whose)
            limit = min(bound(event, body, e["jd_tt"]), end_days * DAY_S)
            if edge <= limit:
                figures.notes.append(text + " (%.0f s from an end of a run, within the bound %.0f s)" % (
                    edge, limit))
            elif explain(e):
                figures.notes.append(text + " (%s)" % explain(e))
            else:
                figures.failures.append(text)
    return out


class Figures:
    """The per-kind figures of a comparison (count, largest |dt|, largest |dvalue|, the share of the bound
    used) and the failures, printed as a table."""

    def __init__(self, title):
        self.title = title
        self.rows = {}
        self.failures = []
        self.notes = []

    def add(self, event, body, dt_s, bound_s, dvalue=None, where=""):
        key = (event, body)
        row = self.rows.setdefault(key, {"n": 0, "dt": 0.0, "dv": 0.0, "share": 0.0, "at": "", "bound": 0.0})
        row["n"] += 1
        row["bound"] = max(row["bound"], bound_s)
        if abs(dt_s) >= row["dt"]:
            row["dt"], row["at"] = abs(dt_s), where
        if dvalue is not None:
            row["dv"] = max(row["dv"], abs(dvalue))
        row["share"] = max(row["share"], abs(dt_s) / bound_s)
        if abs(dt_s) > bound_s:
            self.failures.append("%s %s at %s: |dt| %.3f s beyond %.3f s" % (body, event, where, abs(dt_s),
                                                                              bound_s))

    def table(self):
        """The figures per kind and body: the bound is the largest of the kind's events (the bounds of the
        series are per event), the share the largest |dt| / bound of one event."""
        print(self.title)
        print("| kind | body | count | max abs dt (s) | largest bound (s) | share of the bound | max abs dvalue "
              "| at |")
        print("|---|---|---:|---:|---:|---:|---:|---|")
        for (event, body), r in sorted(self.rows.items()):
            print("| %s | %s | %d | %.3f | %.4g | %.3f | %.3g %s | %s |" % (
                event, body, r["n"], r["dt"], r["bound"], r["share"], r["dv"], unit(event), r["at"]))
        for note in self.notes:
            print("note: " + note)
        for failure in self.failures[:40]:
            print("FAIL: " + failure)
        if len(self.failures) > 40:
            print("FAIL: ... and %d more" % (len(self.failures) - 40))

    def totals(self):
        """(count, largest |dt| in s) per event kind, over the bodies."""
        out = {}
        for (event, _), r in self.rows.items():
            n, dt = out.get(event, (0, 0.0))
            out[event] = (n + r["n"], max(dt, r["dt"]))
        return out
