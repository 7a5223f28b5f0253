#!/usr/bin/python3
"""The almanac in the precise mode (option Y with --ephemeris) against Skyfield 1.45 on the same SPK file:
every event of the program pairs one to one with Skyfield's (by kind, body and nearest time) and lies within
1 s of it; the kinds whose time is that of an extremum (perigee, apogee, greatest elongations, stations,
perihelion and aphelion) within 1 min (a planet's perihelion or aphelion: or the time its distance takes to
change by 1e-14 AU where that is longer), with the extremum's value within 1e-6 of its unit (degree, AU; the
Moon's distance within 5e-5 km, the last bit of a barycentric position) of Skyfield's. Every record's value must also be Skyfield's value at the record's own time within 1e-6 of
its unit (the value's definition, apart from the search). Prints a table per kind and body: count, largest
|dt|, largest |dvalue|.

    almanac_skyfield.py ZOREV SPK [--group G ...] [--span D.M.Y:N ...]

Default: every group over 1960-2060 (DE405's century), in two runs of the program (N is at most 32767).
Exit code 1 when a bound is passed or an event is unpaired, 77 (skipped) without Skyfield or the file.

Skyfield's searches. Its own almanac functions where it has them: moon_phases, seasons and moon_nodes
(find_discrete); its oppositions_conjunctions compares longitudes on the ecliptic of J2000, not of date, so
the same function is formed here on the ecliptic of date (over 1960-2060 Skyfield's own is up to 184 s from
it for Pluto, whose latitude reaches 17 degrees, and 47 s for Mars). The rest are find_discrete over a sign
of our own: the sign of the radial velocity for perigee, apogee, perihelion and aphelion (the distance's
rate, exact from the file's velocities, where the distance's extremum itself is too flat to place to a
second in double precision: 1e-15 of Pluto's distance at its perihelion moves it by 70 s), the sign of the
longitude's rate (a central difference of 0.001 day) for the stations; find_maxima of the separation from
the Sun for the greatest elongations. The searches' steps, each shorter than the least interval between two
events that the sign or the maximum could hide (the least intervals are those of 1960-2060):
- moon_phases 7 days and seasons 90 days (Skyfield's): the quarter index only grows, so a step holding two
  changes still shows one and is divided until both are found;
- the nodes 1 day (Skyfield's 12 days sits at the least interval between two nodes, 12.38 days);
- conjunctions and oppositions 5 days (two of Mercury's are at least 42.8 days apart);
- the Moon's apsides 1 day (at least 11.7 days apart); the planets' perihelia and aphelia 1 day for Mercury
  (44 days apart), 5 days for the others (the Sun's motion about the barycentre, period 11.9 years, adds
  extrema to Neptune's distance, at least 241 days apart);
- the stations 1 day (Mercury's retrograde arc lasts at least 19.8 days);
- the greatest elongations 1 day (two maxima of the separation are at least 38.8 days apart).
The searches reach 3 days beyond each end of the program's span; an event that only one side lists is
explained when it lies within the kind's bound of an end (its partner on the other side of the end), or
behind the Sun's disc (Sky.behind_the_sun).
The searches take Skyfield's IAU 2000B nutation, as its almanac functions do (within 1 mas of IAU 2000A:
0.03 s at most, for the Sun; the distances and the angle from the Sun do not depend on it), but for the
stations: the nutation in longitude adds to every longitude, and at a station of Pluto, whose rate changes
by 1.4" a day per day, a rate of 1 mas a day moves the station by a minute (over 1960-2060 the stations
with IAU 2000B are up to 49 s from those with IAU 2000A for Pluto, 44 s for Neptune, 26 s for Uranus, 10 s
for Saturn). The values are Skyfield's with its IAU 2000A nutation.
"""
import argparse
import math
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import almanac_pairs as ap  # noqa: E402

try:
    import numpy as np
    from skyfield import almanac
    from skyfield.api import load
    from skyfield.framelib import ecliptic_frame
    from skyfield.nutationlib import iau2000b_radians
    from skyfield.searchlib import find_discrete, find_maxima
except ImportError:
    print("skipped: Skyfield (python3-skyfield) is not installed")
    sys.exit(77)

CODES = {"sun": 10, "mercury": 1, "venus": 2, "earth": 399, "mars": 4, "jupiter": 5, "saturn": 6,
         "uranus": 7, "neptune": 8, "pluto": 9, "moon": 301}
PHASES = ("new_moon", "first_quarter", "full_moon", "last_quarter")
SEASONS = ("march_equinox", "june_solstice", "september_equinox", "december_solstice")
PAD_DAYS = 3.0
RATE_H = 0.001  # days, the half step of the longitude's central difference
VALUE_LIMIT = 1e-6
# The Moon's distance in km: both computations form it from barycentric positions in AU, whose last bit at
# 1 AU is 3.3e-5 km; 1e-6 km lies below what either can tell (measured over 1960-2060: 1.35e-5 km at most).
MOON_KM_LIMIT = 5e-5
# A planet's distance from the Sun at its perihelion or aphelion, AU: the last bits of a distance of 30 AU
# (3.6e-15 AU); where the curve is so flat that this much moves its extreme by more than a minute (Neptune's
# distance, wavering with the Sun's motion about the barycentre), the extreme's time is only known to that.
HELIO_NOISE_AU = 1e-14


def value_limit(event):
    return MOON_KM_LIMIT if event in ("perigee", "apogee") else VALUE_LIMIT


def bound_s(sky, event, body, jd):
    if event not in ap.EXTREMA:
        return 1.0
    if event in ("perihelion", "aphelion"):
        t = sky.ts.tt_jd(np.array([jd - 1.0, jd, jd + 1.0]))
        r = sky.helio(t, body).distance().au
        curvature = abs(r[0] - 2 * r[1] + r[2])  # AU a day per day
        if curvature > 0:
            return max(60.0, math.sqrt(2 * HELIO_NOISE_AU / curvature) * ap.DAY_S)
    return 60.0


class Sky:
    """Skyfield's places and searches on one file."""

    def __init__(self, spk, exact_stations=True):
        """exact_stations: the stations with IAU 2000A (the comparison), else with IAU 2000B as the other
        searches (the bench: the cost of Skyfield's almanac, whose functions take IAU 2000B)."""
        self.exact_stations = exact_stations
        self.eph = load(spk)
        self.ts = load.timescale()
        self.earth, self.sun, self.moon = self.eph["earth"], self.eph[10], self.eph["moon"]

    def body(self, name):
        return self.eph[CODES[name]]

    def apparent(self, t, name):
        return self.earth.at(t).observe(self.body(name)).apparent()

    def lon(self, t, name):
        return self.apparent(t, name).frame_latlon(ecliptic_frame)[1].degrees

    def lat(self, t, name):
        return self.apparent(t, name).frame_latlon(ecliptic_frame)[0].degrees

    def separation(self, t, name):
        e = self.earth.at(t)
        return e.observe(self.body(name)).apparent().separation_from(e.observe(self.sun).apparent()).degrees

    def helio(self, t, name):
        return (self.body(name) - self.sun).at(t)

    def moon_km(self, t):
        return self.earth.at(t).observe(self.moon).distance().km

    def value(self, event, body, t):
        """The record's value of an event of body at the times t (IAU 2000A nutation)."""
        if body == "moon":
            return self.moon_km(t) if event in ("perigee", "apogee") else self.lon(t, "moon")
        if body == "sun":
            return self.lon(t, "sun")
        if event in ("perihelion", "aphelion"):
            return self.helio(t, body).distance().au
        if event.startswith("station"):
            return self.lon(t, body)
        return self.separation(t, body)

    def behind_the_sun(self, record):
        """Why a planet's event at a record's jd_tt is not comparable, or None: the planet stands behind the
        Sun's disc, where Skyfield deflects its light without limit to 1" from the Sun's centre and the
        program, as ERFA, with its deflection limited within about 5' of the centre (30" apart at 3'; at
        2.3' Skyfield's deflection turns Uranus back for 8 minutes, two stations that the program rightly
        does not list)."""
        if record["body"] in ("sun", "moon", "earth"):
            return None
        t = self.ts.tt_jd(record["jd_tt"])
        separation = self.separation(t, record["body"]) * 60.0
        sun_au = self.earth.at(t).observe(self.sun).distance().au
        radius = 959.63 / sun_au / 60.0
        if separation >= radius or self.earth.at(t).observe(self.body(record["body"])).distance().au < sun_au:
            return None
        return "behind the Sun's disc: %.2f' from its centre, its radius %.2f'" % (separation, radius)

    def fast(self, t):
        """t with IAU 2000B nutation, as Skyfield's almanac searches take it."""
        t._nutation_angles_radians = iau2000b_radians(t)
        return t

    # The searches: each gives (event, body, jd_tt) of [jd0, jd1].

    def discrete(self, jd0, jd1, f, step, names):
        f.step_days = step
        t, y = find_discrete(self.ts.tt_jd(jd0), self.ts.tt_jd(jd1), f)
        return [(names(int(k), tk), tk.tt) for tk, k in zip(t, y)]

    def phases(self, jd0, jd1):
        f = almanac.moon_phases(self.eph)
        return [(n, "moon", jd) for n, jd in self.discrete(jd0, jd1, f, 7.0, lambda k, t: PHASES[k])]

    def seasons(self, jd0, jd1):
        f = almanac.seasons(self.eph)
        return [(n, "sun", jd) for n, jd in self.discrete(jd0, jd1, f, 90.0, lambda k, t: SEASONS[k])]

    def nodes(self, jd0, jd1):
        f = almanac.moon_nodes(self.eph)
        names = lambda k, t: "ascending_node" if k else "descending_node"  # noqa: E731
        return [(n, "moon", jd) for n, jd in self.discrete(jd0, jd1, f, 1.0, names)]

    def apsides(self, jd0, jd1, name, step, low="perihelion", high="aphelion"):
        """The distance's extremes by the sign of its rate: from the Sun's centre (the Earth's centre, a
        planet's system barycentre), or the Moon's from the Earth at the moment its light left it."""
        if name == "moon":
            def rising(t):
                a = self.earth.at(self.fast(t)).observe(self.moon)
                return np.sum(a.position.au * a.velocity.au_per_d, axis=0) > 0
        else:
            vector = self.body(name) - self.sun

            def rising(t):
                p = vector.at(t)
                return np.sum(p.position.au * p.velocity.au_per_d, axis=0) > 0
        names = lambda k, t: low if k else high  # noqa: E731
        return [(n, name, jd) for n, jd in self.discrete(jd0, jd1, rising, step, names)]

    def conjunctions(self, jd0, jd1, name):
        """The planet's longitude less the Sun's through 0 and 180 degrees, on the ecliptic of date (the
        function of almanac.oppositions_conjunctions, there on the ecliptic of J2000)."""
        body = self.body(name)

        def side(t):
            e = self.earth.at(self.fast(t))
            slon = e.observe(self.sun).apparent().frame_latlon(ecliptic_frame)[1].radians
            plon = e.observe(body).apparent().frame_latlon(ecliptic_frame)[1].radians
            return ((slon - plon) / math.pi % 2.0).astype("int8")

        def names(k, t):
            e = self.earth.at(t)
            p, s = e.observe(body).apparent(), e.observe(self.sun).apparent()
            d = (p.frame_latlon(ecliptic_frame)[1].degrees - s.frame_latlon(ecliptic_frame)[1].degrees
                 + 180.0) % 360.0 - 180.0
            if abs(d) > 90.0:
                return "opposition"
            if name in ap.INNER:
                return "inferior_conjunction" if p.distance().au < s.distance().au else "superior_conjunction"
            return "conjunction"
        return [(n, name, jd) for n, jd in self.discrete(jd0, jd1, side, 5.0, names)]

    def stations(self, jd0, jd1, name):
        def direct(t):
            jd = t.tt
            nutation = (lambda t: t) if self.exact_stations else self.fast
            later = self.lon(nutation(self.ts.tt_jd(jd + RATE_H)), name)
            earlier = self.lon(nutation(self.ts.tt_jd(jd - RATE_H)), name)
            return (later - earlier + 180.0) % 360.0 - 180.0 > 0
        names = lambda k, t: "station_direct" if k else "station_retrograde"  # noqa: E731
        return [(n, name, jd) for n, jd in self.discrete(jd0, jd1, direct, 1.0, names)]

    def elongations(self, jd0, jd1, name):
        def separation(t):
            return self.separation(self.fast(t), name)
        separation.step_days = 1.0
        t, y = find_maxima(self.ts.tt_jd(jd0), self.ts.tt_jd(jd1), separation)
        # The last grid may hold the same maximum more than once (the separation's rounding, 1e-14 degree,
        # at a step of 1 s): of maxima within a day the highest.
        kept = []
        for k in range(len(t)):
            if kept and t[k].tt - t[kept[-1]].tt < 1.0:
                if y[k] > y[kept[-1]]:
                    kept[-1] = k
            else:
                kept.append(k)
        out = []
        for tk in (t[k] for k in kept):
            d = (self.lon(tk, name) - self.lon(tk, "sun")) % 360.0
            out.append(("greatest_elongation_east" if 0.0 < d < 180.0 else "greatest_elongation_west", name,
                        tk.tt))
        return out

    def group(self, group, jd0, jd1):
        """Skyfield's events of a group over [jd0, jd1] (TT), as records: event, body, jd_tt, value."""
        found = []
        if group == "phases":
            found = self.phases(jd0, jd1)
        elif group == "seasons":
            found = self.seasons(jd0, jd1) + self.apsides(jd0, jd1, "earth", 1.0)
        elif group == "moon":
            found = self.nodes(jd0, jd1) + self.apsides(jd0, jd1, "moon", 1.0, "perigee", "apogee")
        elif group == "conjunctions":
            for name in ap.PLANETS:
                found += self.conjunctions(jd0, jd1, name)
        elif group == "elongations":
            for name in ap.INNER:
                found += self.elongations(jd0, jd1, name)
        elif group == "stations":
            for name in ap.PLANETS:
                found += self.stations(jd0, jd1, name)
        elif group == "apsides":
            for name in ap.PLANETS:
                found += self.apsides(jd0, jd1, name, 1.0 if name == "mercury" else 5.0)
        return self.with_values(found)

    def with_values(self, found):
        out = [{"event": n, "body": b, "jd_tt": jd} for n, b, jd in found]
        self.fill(out, "value")
        return out

    def fill(self, records, field):
        """Sets records' field to Skyfield's value at their jd_tt, one array of times per kind and body."""
        for (event, body), group in ap.by_kind(records, {r["event"] for r in records}).items():
            t = self.ts.tt_jd(np.array([r["jd_tt"] for r in group]))
            for r, v in zip(group, np.atleast_1d(self.value(event, body, t))):
                r[field] = float(v)


def check_values(sky, pairs, figures):
    """The record's value against Skyfield's at the record's time, and at an extremum against Skyfield's
    extremum (within VALUE_LIMIT of the unit); a planet's angle from the Sun where it stands behind the Sun's
    disc is noted, not checked (sky.behind_the_sun)."""
    for a, b in pairs:
        if ap.value_difference(a["event"], a["value"], a["sky_value"]) > value_limit(a["event"]):
            hidden = sky.behind_the_sun(a)
            text = "%s %s at %s: value %.15g, Skyfield's at that time %.15g" % (
                a["body"], a["event"], a["utc"], a["value"], a["sky_value"])
            if hidden:
                figures.notes.append(text + " (%s)" % hidden)
            else:
                figures.failures.append(text)
        if a["event"] in ap.EXTREMA and ap.value_difference(a["event"], a["value"], b["value"]) > value_limit(
                a["event"]):
            figures.failures.append("%s %s at %s: value %.15g, Skyfield's extremum %.15g" % (
                a["body"], a["event"], a["utc"], a["value"], b["value"]))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("zorev")
    parser.add_argument("spk")
    parser.add_argument("--group", action="append", choices=sorted(ap.GROUPS))
    parser.add_argument("--span", action="append", metavar="D.M.Y:N",
                        help="a run of the program from D.M.Y over N + 1 days (default 1.1.1960:18262 and "
                             "1.1.2010:18261, the century in two runs: N is at most 32767)")
    a = parser.parse_args()
    if not os.path.exists(a.spk):
        print("skipped: %s is missing (make de405)" % a.spk)
        sys.exit(77)
    sky = Sky(a.spk)
    spans = []
    for text in a.span or ["1.1.1960:18262", "1.1.2010:18261"]:
        start, n = text.split(":")
        day, month, year = (int(x) for x in start.split("."))
        spans.append((start, int(n), ap.julian_day(day, month, year), sky.ts.utc(year, month, day).tt,
                      sky.ts.utc(year, month, day + int(n) + 1).tt))
    ends = [s[3] for s in spans] + [spans[-1][4]]
    failed = False
    runs = {}
    for group in a.group or list(ap.GROUPS):
        option, names = ap.GROUPS[group]
        if option not in runs:
            clock = time.perf_counter()
            events, commands, faults = [], [], []
            for start, n, utc0, _, _ in spans:
                found, command = ap.run_program(a.zorev, ["d" + start, "UT0", "N%d" % n, option], a.spk)
                faults += ap.check_records(found, command, utc0, n + 1)
                events += found
                commands.append(command)
            runs[option] = (events, "; ".join(commands), faults, time.perf_counter() - clock)
        events, command, faults, program_s = runs[option]
        program = [dict(e) for e in events
                   if e["event"] in names and (group != "apsides" or e["body"] != "earth")]
        sky.fill(program, "sky_value")
        for e in program:
            e["dvalue"] = ap.value_difference(e["event"], e["value"], e["sky_value"])
        clock = time.perf_counter()
        reference = sky.group(group, ends[0] - PAD_DAYS, ends[-1] + PAD_DAYS)
        sky_s = time.perf_counter() - clock
        figures = ap.Figures("%s: %s against Skyfield %s (the program %.2f s, Skyfield %.1f s)" % (
            group, command, a.spk, program_s, sky_s))
        figures.failures += [text for event, text in faults if event is None or event in names]
        tt_utc_check(sky, program, figures)
        pairs = ap.compare(program, reference, names, ends, figures, lambda event, body, jd: bound_s(sky, event, body, jd),
                           sky.behind_the_sun)
        check_values(sky, pairs, figures)
        figures.table()
        print()
        failed = failed or bool(figures.failures)
    sys.exit(1 if failed else 0)


def tt_utc_check(sky, program, figures):
    """From 1972 on (whole leap seconds, the same table in both): the record's jd_tt - jd_ut is Skyfield's
    TT - UTC at that moment within 1 ms."""
    later = [e for e in program if e["jd_ut"] >= 2441317.5]
    if not later:
        return
    t = sky.ts.tt_jd(np.array([e["jd_tt"] for e in later]))
    year, month, day, hour, minute, second = t.utc
    for k, e in enumerate(later):
        utc = ap.julian_day(int(day[k]), int(month[k]), int(year[k])) + (
            hour[k] * 3600 + minute[k] * 60 + second[k]) / ap.DAY_S
        d = ((e["jd_tt"] - e["jd_ut"]) - (e["jd_tt"] - utc)) * ap.DAY_S
        if abs(d) > 1e-3:
            figures.failures.append("%s %s at %s: TT - UTC %.4f s, Skyfield's %.4f s" % (
                e["body"], e["event"], e["utc"], (e["jd_tt"] - e["jd_ut"]) * ap.DAY_S,
                (e["jd_tt"] - utc) * ap.DAY_S))
            return


if __name__ == "__main__":
    main()
