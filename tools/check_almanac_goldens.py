#!/usr/bin/python3
"""Checks the values of the almanac goldens (tests/e2e/cases/almanac_*) against PyEphem 4.1: every event's
moment lies within the series' bound of the moment where PyEphem's places give the event (a root of the
event's function changes sign within it, an extreme is an extreme over it), its value within the places'
errors of PyEphem's value there, and in the table goldens every line's time is the record's moment in the
used time of the zone (Europe/Prague through zoneinfo). The bounds are the time that the series' largest
place error (docs/accuracy.md: the Sun 0.49', the Moon 1.47', Mercury 1.1', Venus 0.6') takes at the rate of
the event's function, with room for PyEphem's own error and the minute of the table:

  kind                    bound      why
  phases                  4 min      the Moon's 1.47' at its 0.5'/min against the Sun
  equinoxes, solstices    13 min     the Sun's 0.49' at 0.041'/min
  the planets' roots      90 min     1.1' of Mercury at its slowest 0.9'/h against the Sun
  extremes (flat)         2 days     Mercury's greatest elongations, the stations, the perihelia: a place error
                                     of an arcminute moves a flat extreme by hours

The eclipses and transits are checked against the published values below (the five millennium canons of
solar and lunar eclipses, NASA's local circumstances and transit contacts, to the minute), within the series'
bounds measured in docs/eclipses.md (greatest eclipse 5 min, gamma 0.035, magnitude 0.02, local contacts 5
min, transits' contacts 20 min), and the eclipse table golden line by line against the records golden of the
same events.

  check_almanac_goldens.py [CASES_DIR]      exit 1 on a value that disagrees, 77 without python3-ephem
"""
import datetime
import glob
import json
import math
import os
import sys

try:
    import ephem
except ImportError:
    print("check_almanac_goldens: python3-ephem is not installed; skipped")
    sys.exit(77)
try:
    from zoneinfo import ZoneInfo
except ImportError:
    ZoneInfo = None

DJD = 2415020.0  # ephem.Date 0 is JD 2415020.0 (1899-12-31 12:00 UT)
faults = []
checked = 0


def body(name):
    return {"sun": ephem.Sun, "moon": ephem.Moon, "mercury": ephem.Mercury, "venus": ephem.Venus,
            "mars": ephem.Mars, "jupiter": ephem.Jupiter, "saturn": ephem.Saturn, "uranus": ephem.Uranus,
            "neptune": ephem.Neptune, "pluto": ephem.Pluto}[name]()


def ecl(name, jd_ut):
    """Apparent geocentric ecliptic longitude and latitude of date (degrees) and distance (AU) at UT."""
    b = body(name)
    d = ephem.Date(jd_ut - DJD)
    b.compute(d, epoch=d)
    e = ephem.Ecliptic(b, epoch=d)
    dist = b.earth_distance
    return math.degrees(e.lon), math.degrees(e.lat), dist


def wrap(x):
    return (x + 180) % 360 - 180


def elongation(name, jd):
    b, s = body(name), ephem.Sun()
    d = ephem.Date(jd - DJD)
    b.compute(d)
    s.compute(d)
    return math.degrees(ephem.separation(b, s))


def function(event, name):
    """The event's function of UT (a root or an extreme) and whether it is a root."""
    quarters = {"new_moon": 0, "first_quarter": 90, "full_moon": 180, "last_quarter": 270}
    seasons = {"march_equinox": 0, "june_solstice": 90, "september_equinox": 180, "december_solstice": 270}
    if event in quarters:
        return (lambda t: wrap(ecl("moon", t)[0] - ecl("sun", t)[0] - quarters[event])), True
    if event in seasons:
        return (lambda t: wrap(ecl("sun", t)[0] - seasons[event])), True
    if event.endswith("conjunction"):
        return (lambda t: wrap(ecl(name, t)[0] - ecl("sun", t)[0])), True
    if event == "opposition":
        return (lambda t: wrap(ecl(name, t)[0] - ecl("sun", t)[0] - 180)), True
    if event.endswith("node"):
        return (lambda t: ecl("moon", t)[1]), True
    if event in ("perigee", "apogee"):
        return (lambda t: ecl("moon", t)[2]), False
    if event.startswith("greatest_elongation"):
        return (lambda t: elongation(name, t)), False
    if event.startswith("station"):
        return (lambda t: ecl(name, t)[0]), False
    if event in ("perihelion", "aphelion"):
        if name == "earth":
            return _sun_distance, False
        return (lambda t: _helio(name, t)), False
    raise ValueError(event)


def _sun_distance(t):
    s = ephem.Sun()
    s.compute(ephem.Date(t - DJD))
    return s.earth_distance


def _helio(name, t):
    b = body(name)
    b.compute(ephem.Date(t - DJD))
    return b.sun_distance


def bound_days(event):
    if event in ("new_moon", "first_quarter", "full_moon", "last_quarter"):
        return 4 / 1440
    if event.endswith(("equinox", "solstice")):
        return 13 / 1440
    if event.endswith(("conjunction", "node")) or event == "opposition":
        return 90 / 1440
    return 2.0


# Published values: (event, date) -> checks. Times UT as "hh:mm".
CANON = {
    # 2024 April 8, total: greatest eclipse 18:18:29 TD (18:17:20 UT), gamma 0.3431, magnitude 1.0566, at
    # 25.3 N 104.1 W (the canon of solar eclipses).
    ("solar_eclipse", "2024-04-08"): {"kind": "total", "utc": "18:17", "gamma": 0.3431, "magnitude": 1.0566,
                                      "lat": 25.3, "lon": -104.1},
    # Dallas, 2024 April 8 (NASA's local circumstances to the minute): C1 17:23, C2 18:40, C3 18:44, C4 20:02.
    ("local_solar_eclipse", "2024-04-08"): {"kind": "total", "c1": "17:23", "c2": "18:40", "c3": "18:44",
                                            "c4": "20:02"},
    # 2024 March 25, penumbral: greatest eclipse about 07:13 UT (the canon of lunar eclipses).
    ("lunar_eclipse", "2024-03-25"): {"kind": "penumbral", "utc": "07:13"},
    # Mercury, 2032 November 13 (NASA): contacts I 06:41, IV 11:07, greatest 08:54 UT.
    ("transit", "2032-11-13"): {"utc": "08:54", "t1": "06:41", "t4": "11:07"},
}


def minutes_of(iso):
    return int(iso[11:13]) * 60 + int(iso[14:16]) + int(iso[17:19]) / 60 if len(iso) > 16 else None


def check_eclipse(where, rec):
    global checked
    checked += 1
    canon = CANON.get((rec["event"], rec["date"]))
    if canon is None:
        faults.append("%s: no published value for %s on %s" % (where, rec["event"], rec["date"]))
        return
    bound = {"transit": 20}.get(rec["event"], 5)
    ok = True
    for key, want in canon.items():
        have = rec.get(key)
        if key == "kind":
            ok = ok and have == want
        elif key == "utc" or key[0] in "ct":
            h, m = want.split(":")
            text = rec["utc"] if key == "utc" else have
            ok = ok and text is not None and abs(minutes_of(text) - (int(h) * 60 + int(m) + 0.5)) <= bound + 0.5
        elif key in ("lat", "lon"):
            ok = ok and have is not None and abs(have - want) < 2
        elif key == "gamma":
            ok = ok and have is not None and abs(have - want) < 0.035
        else:
            ok = ok and have is not None and abs(have - want) < 0.02
    if not ok:
        faults.append("%s: %s on %s disagrees with the published values" % (where, rec["event"], rec["date"]))


def check_event(where, rec):
    global checked
    if rec["event"] in ("solar_eclipse", "local_solar_eclipse", "lunar_eclipse", "transit"):
        check_eclipse(where, rec)
        return
    f, root = function(rec["event"], rec["body"])
    b = bound_days(rec["event"])
    t = rec["jd_ut"]
    if root:
        ok = (f(t - b) < 0) != (f(t + b) < 0)
    else:
        is_max = rec["event"] in ("apogee", "aphelion", "station_retrograde") or \
            rec["event"].startswith("greatest_elongation")
        s = 1 if is_max else -1
        if rec["event"].startswith("station"):
            ok = s * wrap(f(t) - f(t - b)) > 0 and s * wrap(f(t) - f(t + b)) > 0
        else:
            ok = s * (f(t) - f(t - b)) > 0 and s * (f(t) - f(t + b)) > 0
    if rec["event"].startswith("greatest_elongation"):
        east = wrap(ecl(rec["body"], t)[0] - ecl("sun", t)[0]) > 0
        ok = ok and east == rec["event"].endswith("east")
        ok = ok and abs(elongation(rec["body"], t) - rec["value"]) < 0.05
    if rec["event"] in ("inferior_conjunction", "superior_conjunction"):
        nearer = ecl(rec["body"], t)[2] < ecl("sun", t)[2]
        ok = ok and nearer == (rec["event"] == "inferior_conjunction")
    if rec["event"] in ("perigee", "apogee"):
        ok = ok and abs(ecl("moon", t)[2] * 149597870.7 - rec["value"]) < 50
    checked += 1
    if not ok:
        faults.append("%s: %s %s at %s" % (where, rec["body"], rec["event"], rec["utc"]))


def records(path):
    text = open(path, encoding="utf-8").read()
    if path.endswith("_json.out"):
        return [json.loads(line) for line in text.splitlines() if line.strip()]
    lines = text.splitlines()
    head = lines[0].split(",")
    out = []
    for line in lines[1:]:
        r = dict(zip(head, line.split(",")))
        for k in ("jd_ut", "jd_tt", "value"):
            r[k] = float(r[k])
        out.append(r)
    return out


def check_eclipse_table(path, args):
    """An eclipse table golden against the records golden of the same run in JSON (NAME_table against
    NAME_json): each event's line at its record's moment in the used time of the UT option, to the minute, and
    each contact's time to the second."""
    global checked
    json_path = path.replace("_table.out", "_json.out")
    offset = [float(a[2:]) for a in args if a.upper().startswith("UT") and a[2:3] in "-+0123456789"]
    offset = offset[0] if offset else 0.0
    recs = records(json_path)
    lines = open(path, encoding="utf-8").read().splitlines()
    text = "\n".join(lines)
    for rec in recs:
        local = datetime.datetime.fromisoformat(rec["utc"][:19]) + datetime.timedelta(hours=offset)
        # The line's time, as the table rounds it (30 s and more up).
        shown = local + datetime.timedelta(seconds=30)
        head = "%s  %2d:%2d" % (rec["date"], shown.hour, shown.minute)
        ok = any(line.startswith(head) for line in lines)
        for key in ("c1", "c2", "c3", "c4", "p1", "u1", "u2", "u3", "u4", "p4"):
            if rec.get(key):
                t = datetime.datetime.fromisoformat(rec[key][:19]) + datetime.timedelta(hours=offset)
                ok = ok and ("%s %2d:%02d:%02d" % (key.upper(), t.hour, t.minute, t.second)) in text
        checked += 1
        if not ok:
            faults.append("%s: the line of %s %s does not show its record" % (path, rec["event"], rec["date"]))


def check_table(path, args):
    """The table lines: their date and time the moment in the zone's used time, against PyEphem."""
    global checked
    zone = [a.split("=", 1)[1] for a in args if a.upper().startswith("UTZ=")]
    if not zone or ZoneInfo is None:
        return
    z = ZoneInfo(zone[0])
    names = {"new Moon": "new_moon", "first quarter": "first_quarter", "full Moon": "full_moon",
             "last quarter": "last_quarter"}
    for line in open(path, encoding="utf-8").read().splitlines():
        parts = line.split()
        if len(parts) < 5 or not parts[0][:4].isdigit():
            continue
        event = " ".join(parts[3:5])
        if event not in names:
            continue
        hh, mm = line[12:17].split(":")
        local = datetime.datetime.fromisoformat(parts[0]) + datetime.timedelta(hours=int(hh), minutes=int(mm))
        utc = local.replace(tzinfo=z).astimezone(datetime.timezone.utc).replace(tzinfo=None)
        jd = (utc - datetime.datetime(2000, 1, 1, 12)).total_seconds() / 86400 + 2451545.0
        check_event(path, {"event": names[event], "body": "moon", "jd_ut": jd, "utc": str(utc), "value": 0})


def main():
    cases = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "tests",
                                                                "e2e", "cases")
    for out in sorted(glob.glob(os.path.join(cases, "almanac_*.out"))):
        args = open(out[:-4] + ".args").read().split()
        if os.path.exists(out[:-4] + ".code"):
            continue
        if any(a.upper() in ("OJ", "OC") for a in args):
            for rec in records(out):
                check_event(out, rec)
        elif out.endswith("_table.out"):
            check_eclipse_table(out, args)
        else:
            check_table(out, args)
    for f in faults:
        print("disagrees:", f)
    print("check_almanac_goldens: %d events checked, %d disagree" % (checked, len(faults)))
    return 1 if faults or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
