#!/usr/bin/python3
"""The almanac of the series (option Y without --ephemeris) against the precise mode over 1960-2060 (DE405)
and against PyEphem outside the file's span (1750-1960, 2060-2149): no event missed or extra, and every
event's time within what the series' place errors allow, a bound derived per event from the rate of the
event's function there.

    almanac_series.py ZOREV SPK [--group G ...] [--part precise|before|after ...]

Exit code 1 when a bound is passed or an event is unpaired, 77 (skipped) without python3-ephem (the rates
and the reference outside the file) or without the file (the part against the precise mode).

The bounds. E is the largest angular error of the series' place of a body (arcminutes): over 1960-2060 the
README's Accuracy table (against DE405, the Sun, Mercury and Venus against ERFA over 1900-2100); before and
after, the largest of docs/accuracy.md's centuries "at TT" that the years touch (1700-1999, 2000-2199:
against PyEphem, so that PyEphem's own error is within them). To E are added 0.05' for what the series'
apparent places simplify against the file's (the Sun's deflection, 0.4" at 1 degree from it and 1.75" at its
limb; light time and aberration to a fraction of an arcsecond) and, against PyEphem, 0.1' for PyEphem's
reduction to the ecliptic of date (its places lie within 0.05' of DE405; it turns them with the mean
obliquity). The distances' errors are the series' relative errors of docs/accuracy.md (the Sun 1.5e-4, the
Moon 1.2e-4 ...), times 1.6 outside 1960-2060 (the factor within which the series' errors stay there).
- A crossing (phases, equinoxes and solstices, nodes, conjunctions and oppositions): the function (a
  longitude less the Sun's, the Sun's longitude, the Moon's latitude) is off by at most the sum of the
  errors of the places in it, so the time by that over the function's rate: |dt| <= (E_body + E_sun) / |f'|.
  For a new Moon E = 1.47' + 0.49' and |f'| >= 10.9 degrees a day gives 3.9 min; for an equinox 0.49' at
  0.99 degree a day, 12 min; a conjunction of Mars, at 0.25 degree a day, 3.9 hours.
- An extremum (perigee, apogee, elongations, stations as extrema of the longitude, perihelion and
  aphelion): a function g = f + e with |e| <= d has its extremum where f's within f(t0) - f(t) <= 2 d,
  so |dt| <= 2 sqrt(d / |f''|). d is: for an elongation E_body + E_sun; for a station E_body (of the
  longitude); for the Moon's distance its relative error times the distance; for a heliocentric distance
  the errors of the two geocentric vectors it is formed of, Delta sqrt(E^2 + rho^2) for the body at its
  geocentric distance Delta and 1 AU sqrt(E_sun^2 + rho_sun^2) for the Sun.
The rates f' and f'' are PyEphem's, by central differences at the reference's event.
"""
import argparse
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import almanac_pairs as ap  # noqa: E402

try:
    import numpy
    import ephem
    from ephem import _libastro
except ImportError:
    print("skipped: PyEphem (python3-ephem) is not installed")
    sys.exit(77)

DUBLIN = 2415020.0
ARCMIN = 1.0 / 60.0
# The largest angular errors (arcminutes): 1960-2060 (README), 1750-1960 and 2060-2149 (docs/accuracy.md,
# the centuries at TT that the years touch).
ERRORS = {
    "precise": {"sun": 0.49, "mercury": 1.07, "venus": 2.19, "mars": 1.91, "jupiter": 0.65, "saturn": 5.83,
                "uranus": 0.58, "neptune": 1.82, "pluto": 48.5, "moon": 1.47},
    "before": {"sun": 0.44, "mercury": 0.78, "venus": 1.60, "mars": 1.84, "jupiter": 0.67, "saturn": 16.1,
               "uranus": 1.59, "neptune": 1.62, "pluto": 35.4, "moon": 2.09},
    "after": {"sun": 0.41, "mercury": 0.79, "venus": 1.41, "mars": 2.78, "jupiter": 1.28, "saturn": 15.7,
              "uranus": 0.68, "neptune": 5.56, "pluto": 51.7, "moon": 1.52},
}
RELATIVE = {"sun": 1.5e-4, "mercury": 2.7e-4, "venus": 3.4e-4, "mars": 1.1e-3, "jupiter": 4.6e-4,
            "saturn": 4.9e-4, "uranus": 1.4e-3, "neptune": 3.2e-4, "pluto": 2.5e-3, "moon": 1.2e-4}
REDUCTIONS = 0.05   # arcminutes, the series' apparent places against the file's
PYEPHEM = 0.1       # arcminutes, PyEphem's places and its reduction to the ecliptic of date
KM_PER_AU = 149597870.7
# The parts: the first days of the program's runs and the day after the last (each run at most 89 years,
# option N's limit).
PARTS = {
    "precise": ["1.1.1960", "1.1.2010", "1.1.2060"],
    "before": ["1.1.1750", "1.1.1830", "1.1.1910", "1.1.1960"],
    "after": ["1.1.2060", "1.1.2140", "1.1.2150"],
}
# How far beyond the ends of the spans the reference is searched, and an unpaired event's partner may lie.
END_DAYS = 10.0
# Each extremum kind with its opposite (the extremum of the other sense of the same function).
OPPOSITE = {"perihelion": "aphelion", "aphelion": "perihelion", "perigee": "apogee", "apogee": "perigee",
            "station_retrograde": "station_direct", "station_direct": "station_retrograde"}
# The grid steps of the searches (days): shorter than half the least interval between two events of a
# kind, so that an extremum has a grid point on each side and a crossing one interval of its own.
STATION_STEP = {"mercury": 2.0, "venus": 4.0, "mars": 4.0}
APSIS_STEP = {"mercury": 2.0, "venus": 4.0, "earth": 2.0, "mars": 8.0}


def wrap(x):
    return (x + 180.0) % 360.0 - 180.0


class Pe:
    """PyEphem's apparent geocentric places at a moment of TT (its own TT - UT)."""

    def __init__(self):
        self.bodies = {"sun": ephem.Sun(), "moon": ephem.Moon(), "mercury": ephem.Mercury(),
                       "venus": ephem.Venus(), "mars": ephem.Mars(), "jupiter": ephem.Jupiter(),
                       "saturn": ephem.Saturn(), "uranus": ephem.Uranus(), "neptune": ephem.Neptune(),
                       "pluto": ephem.Pluto()}

    @staticmethod
    def ut(jd_tt):
        d = jd_tt - DUBLIN
        return d - ephem.delta_t(d) / ap.DAY_S

    @staticmethod
    def tt(date):
        return float(date) + DUBLIN + ephem.delta_t(date) / ap.DAY_S

    def at(self, name, jd_tt):
        b = self.bodies["sun" if name == "earth" else name]
        d = self.ut(jd_tt)
        b.compute(d)
        return b, d

    def lonlat(self, name, jd_tt):
        b, d = self.at(name, jd_tt)
        lon, lat = _libastro.eq_ecl(d, b.g_ra, b.g_dec)
        return math.degrees(lon), math.degrees(lat)

    def lon(self, name, jd_tt):
        return self.lonlat(name, jd_tt)[0]

    def elongation(self, name, jd_tt):
        lon, lat = self.lonlat(name, jd_tt)
        slon, slat = self.lonlat("sun", jd_tt)
        c = (math.sin(math.radians(lat)) * math.sin(math.radians(slat)) + math.cos(math.radians(lat))
             * math.cos(math.radians(slat)) * math.cos(math.radians(lon - slon)))
        return math.degrees(math.acos(max(-1.0, min(1.0, c))))

    def distance(self, name, jd_tt):
        """The Moon's geocentric distance (km); a planet's (the Earth's) heliocentric one (AU)."""
        b, _ = self.at(name, jd_tt)
        if name == "moon":
            return b.earth_distance * KM_PER_AU
        return b.earth_distance if name == "earth" else b.sun_distance

    def geocentric_au(self, name, jd_tt):
        return self.at(name, jd_tt)[0].earth_distance


def refine_crossing(f, a, b, fa):
    while b - a > 1e-7:
        m = 0.5 * (a + b)
        fm = f(m)
        if (fm > 0) == (fa > 0):
            a, fa = m, fm
        else:
            b = m
    return 0.5 * (a + b)


def crossings(f, jd0, jd1, step):
    """Where f (an angle in (-180, 180]) goes through 0, not through its wrap at 180: (jd, rising)."""
    out = []
    t, ft = jd0, f(jd0)
    while t < jd1:
        u = min(t + step, jd1)
        fu = f(u)
        if (ft > 0) != (fu > 0) and abs(ft - fu) < 180.0:
            out.append((refine_crossing(f, t, u, ft), fu > 0))
        t, ft = u, fu
    return out


def extrema(f, jd0, jd1, step, angle=False):
    """The local extrema of f on a grid of step: (jd, is_max). With angle, f is a longitude and its
    differences are wrapped. Each is refined by a parabola fitted to 41 values over two steps around it,
    twice, the second centred on the first's vertex: PyEphem's distances are single-precision numbers
    (a relative 6e-8), too coarse for a search by the sign of a difference near a flat extremum."""
    diff = (lambda a, b: wrap(b - a)) if angle else (lambda a, b: b - a)
    out = []
    grid = [jd0 + k * step for k in range(int((jd1 - jd0) / step) + 2)]
    values = [f(t) for t in grid]
    for k in range(1, len(grid) - 1):
        left, right = diff(values[k - 1], values[k]), diff(values[k], values[k + 1])
        if (left > 0) != (right > 0):
            centre = grid[k]
            for _ in range(2):
                times = numpy.linspace(centre - step, centre + step, 41)
                middle = f(centre)
                ys = [diff(middle, f(t)) for t in times]
                c2, c1, _ = numpy.polyfit(times - centre, ys, 2)
                centre += max(-step, min(step, -c1 / (2 * c2)))
            out.append((centre, left > 0))
    return out


def rate(f, t, h, angle=False):
    """f' at t by a central difference of step h (with angle, of a longitude: wrapped)."""
    d = wrap if angle else (lambda x: x)
    return d(f(t + h) - f(t - h)) / (2 * h)


def curvature(f, t, h, angle=False):
    """f'' at t: of a parabola fitted to 41 values over [t - h, t + h] (PyEphem's distances are single-
    precision numbers; a three-point difference of Neptune's over 30 days can come out 0)."""
    d = wrap if angle else (lambda x: x)
    middle = f(t)
    times = numpy.linspace(-h, h, 41)
    return 2.0 * numpy.polyfit(times, [d(f(t + x) - middle) for x in times], 2)[0]


class Reference:
    """PyEphem's events of a group (as records: event, body, jd_tt) and the rates that bound them."""

    def __init__(self):
        self.pe = Pe()

    def repeated(self, searches, body, jd0, jd1):
        """The events of PyEphem's next_... functions over [jd0, jd1], each called from the last it found."""
        out = []
        for name, search in searches:
            d = self.pe.ut(jd0)
            while True:
                d = search(d)
                if self.pe.tt(d) > jd1:
                    break
                out.append((name, body, self.pe.tt(d)))
        return out

    def phases(self, jd0, jd1):
        return self.repeated((("new_moon", ephem.next_new_moon), ("first_quarter", ephem.next_first_quarter_moon),
                              ("full_moon", ephem.next_full_moon), ("last_quarter", ephem.next_last_quarter_moon)),
                             "moon", jd0, jd1)

    def seasons(self, jd0, jd1):
        return self.repeated((("march_equinox", ephem.next_vernal_equinox),
                              ("june_solstice", ephem.next_summer_solstice),
                              ("september_equinox", ephem.next_autumnal_equinox),
                              ("december_solstice", ephem.next_winter_solstice)),
                             "sun", jd0, jd1) + self.apsides(jd0, jd1, "earth")

    def apsides(self, jd0, jd1, name, low="perihelion", high="aphelion"):
        step = 1.0 if name == "moon" else APSIS_STEP.get(name, 30.0)
        return [(high if is_max else low, name, t)
                for t, is_max in extrema(lambda t: self.pe.distance(name, t), jd0, jd1, step)]

    def moon(self, jd0, jd1):
        nodes = [("ascending_node" if rising else "descending_node", "moon", t)
                 for t, rising in crossings(lambda t: self.pe.lonlat("moon", t)[1], jd0, jd1, 1.0)]
        return nodes + self.apsides(jd0, jd1, "moon", "perigee", "apogee")

    def conjunctions(self, jd0, jd1, name):
        def difference(t):
            return wrap(self.pe.lon(name, t) - self.pe.lon("sun", t))

        def opposite(t):
            return wrap(difference(t) + 180.0)
        out = []
        for t, _ in crossings(difference, jd0, jd1, 5.0):
            if name in ap.INNER:
                nearer = self.pe.geocentric_au(name, t) < self.pe.geocentric_au("sun", t)
                out.append(("inferior_conjunction" if nearer else "superior_conjunction", name, t))
            else:
                out.append(("conjunction", name, t))
        if name not in ap.INNER:
            out += [("opposition", name, t) for t, _ in crossings(opposite, jd0, jd1, 5.0)]
        return out

    def elongations(self, jd0, jd1, name):
        out = []
        for t, is_max in extrema(lambda t: self.pe.elongation(name, t), jd0, jd1, 2.0):
            if is_max:
                east = 0.0 < (self.pe.lon(name, t) - self.pe.lon("sun", t)) % 360.0 < 180.0
                out.append(("greatest_elongation_east" if east else "greatest_elongation_west", name, t))
        return out

    def stations(self, jd0, jd1, name):
        step = STATION_STEP.get(name, 10.0)
        return [("station_retrograde" if is_max else "station_direct", name, t)
                for t, is_max in extrema(lambda t: self.pe.lon(name, t), jd0, jd1, step, angle=True)]

    def group(self, group, jd0, jd1):
        if group in ("phases", "seasons", "moon"):
            found = getattr(self, group)(jd0, jd1)
        elif group == "conjunctions" or group == "stations" or group == "apsides":
            found = []
            for name in ap.PLANETS:
                found += (self.apsides(jd0, jd1, name) if group == "apsides"
                          else getattr(self, group)(jd0, jd1, name))
        else:
            found = []
            for name in ap.INNER:
                found += self.elongations(jd0, jd1, name)
        return [{"event": n, "body": b, "jd_tt": t} for n, b, t in found]

    @staticmethod
    def errors(body, part):
        """(E of the body, E of the Sun) in degrees with what is added to them, and the distances' factor."""
        errors = ERRORS[part]
        extra = REDUCTIONS + (PYEPHEM if part != "precise" else 0.0)
        return ((errors.get(body, 0.0) + extra) * ARCMIN, (errors["sun"] + extra) * ARCMIN,
                1.0 if part == "precise" else 1.6)

    def bound_s(self, event, body, jd_tt, part):
        """The bound of the series' event (seconds), from the rate of its function at jd_tt."""
        pe = self.pe
        e_body, e_sun, _ = self.errors(body, part)
        if event in ("new_moon", "first_quarter", "full_moon", "last_quarter"):
            f1 = rate(lambda t: pe.lon("moon", t) - pe.lon("sun", t), jd_tt, 0.01, True)
            return (e_body + e_sun) / abs(f1) * ap.DAY_S
        if body == "sun":
            return e_sun / abs(rate(lambda t: pe.lon("sun", t), jd_tt, 0.05, True)) * ap.DAY_S
        if event.endswith("_node"):
            return e_body / abs(rate(lambda t: pe.lonlat("moon", t)[1], jd_tt, 0.01)) * ap.DAY_S
        if "conjunction" in event or event == "opposition":
            f1 = rate(lambda t: pe.lon(body, t) - pe.lon("sun", t), jd_tt, 0.05, True)
            return (e_body + e_sun) / abs(f1) * ap.DAY_S
        f, d = self.function_and_error(event, body, jd_tt, part)
        h = {"greatest": 2.0, "station": STATION_STEP.get(body, 10.0)}.get(event.split("_")[0], 0.0)
        h = h or (1.0 if body == "moon" else APSIS_STEP.get(body, 100.0))
        second = curvature(f, jd_tt, h, event.startswith("station"))
        return 2.0 * math.sqrt(d / abs(second)) * ap.DAY_S if second else math.inf

    def function_and_error(self, event, body, jd_tt, part):
        """An extremum's function of jd_tt and d, the largest error the series' places allow in it there."""
        pe = self.pe
        e_body, e_sun, factor = self.errors(body, part)
        if event.startswith("greatest"):
            return (lambda t: pe.elongation(body, t)), e_body + e_sun
        if event.startswith("station"):
            return (lambda t: pe.lon(body, t)), e_body
        if body == "moon":
            return (lambda t: pe.distance("moon", t)), RELATIVE["moon"] * factor * pe.distance("moon", jd_tt)
        sun = math.hypot(math.radians(e_sun), RELATIVE["sun"] * factor)
        d = sun if body == "earth" else sun + pe.geocentric_au(body, jd_tt) * math.hypot(
            math.radians(e_body), RELATIVE[body] * factor)
        return (lambda t: pe.distance(body, t)), d


class Wiggles:
    """Why an extremum that only one side lists may be missing on the other: it is one of a pair, a least
    and a greatest value next to each other, whose values differ by less than twice the error that the
    series' places allow there (the d of the bound): a wiggle that a function within d of the true one may
    have or not (Neptune's distance from the Sun wavers by 0.005 AU with the Sun's motion about the
    barycentre, its error is 0.015 AU)."""

    def __init__(self, ref, part, mine, theirs):
        self.ref, self.part = ref, part
        self.sides = [ap.by_kind(mine, OPPOSITE), ap.by_kind(theirs, OPPOSITE)]

    def explain(self, e):
        if e["event"] not in OPPOSITE:
            return None
        side = self.sides[0] if e in self.sides[0].get((e["event"], e["body"]), []) else self.sides[1]
        others = side.get((OPPOSITE[e["event"]], e["body"]), [])
        if not others:
            return None
        other = min(others, key=lambda o: abs(o["jd_tt"] - e["jd_tt"]))
        f, d = self.ref.function_and_error(e["event"], e["body"], e["jd_tt"], self.part)
        depth = abs(wrap(f(e["jd_tt"]) - f(other["jd_tt"])) if e["event"].startswith("station")
                    else f(e["jd_tt"]) - f(other["jd_tt"]))
        if depth >= 2 * d:
            return None
        return "with its %s at %s a wiggle of %.3g, less than twice the error %.3g of the series there" % (
            other["event"], ap.iso_of_jd(other["jd_tt"]), depth, d)


def spans(part):
    """The program's runs of a part as (D.M.Y, N, jd0, jd1), the span's ends in TT (0 h UT; TT - UT of
    PyEphem, a few seconds from the program's)."""
    days = [ap.julian_day(*(int(x) for x in d.split("."))) for d in PARTS[part]]
    return [(PARTS[part][k], int(days[k + 1] - days[k]) - 1, Pe.tt(days[k] - DUBLIN), Pe.tt(days[k + 1] - DUBLIN))
            for k in range(len(days) - 1)]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("zorev")
    parser.add_argument("spk")
    parser.add_argument("--group", action="append", choices=sorted(ap.GROUPS))
    parser.add_argument("--part", action="append", choices=sorted(PARTS))
    a = parser.parse_args()
    ref = Reference()
    failed = False
    for part in a.part or ["precise", "before", "after"]:
        if part == "precise" and not os.path.exists(a.spk):
            print("skipped: %s is missing (make de405)" % a.spk)
            sys.exit(77)
        runs = {}
        for group in a.group or list(ap.GROUPS):
            option, names = ap.GROUPS[group]
            if option not in runs:
                series, commands, precise, faults = [], [], [], []
                for start, n, _, _ in spans(part):
                    events, command = ap.run_program(a.zorev, ["d" + start, "UT0", "N%d" % n, option])
                    faults += ap.check_records(events, command, ap.julian_day(*(int(x) for x in start.split("."))),
                                               n + 1)
                    series += events
                    commands.append(command)
                    if part == "precise":
                        precise += ap.run_program(a.zorev, ["d" + start, "UT0", "N%d" % n, option], a.spk)[0]
                runs[option] = (series, commands, precise, faults)
            series, commands, precise, faults = runs[option]
            keep = (lambda e: e["event"] in names and (group != "apsides" or e["body"] != "earth"))
            mine = [e for e in series if keep(e)]
            ss = spans(part)
            ends = [s[2] for s in ss] + [ss[-1][3]]
            if part == "precise":
                theirs = [e for e in precise if keep(e)]
                title = "%s: %s against the precise mode (--ephemeris %s)" % (group, "; ".join(commands), a.spk)
            else:
                theirs = [e for e in ref.group(group, ends[0] - END_DAYS, ends[-1] + END_DAYS) if keep(e)]
                title = "%s: %s against PyEphem %s" % (group, "; ".join(commands), ephem.__version__)
            figures = ap.Figures(title)
            figures.failures += [text for event, text in faults if event is None or event in names]
            bounds = {}

            def bound(event, body, jd_tt):
                k = (event, body, round(jd_tt, 5))
                if k not in bounds:
                    bounds[k] = ref.bound_s(event, body, jd_tt, part)
                return bounds[k]
            ap.compare(mine, theirs, names, ends, figures, bound, Wiggles(ref, part, mine, theirs).explain,
                       END_DAYS)
            figures.table()
            print()
            failed = failed or bool(figures.failures)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
