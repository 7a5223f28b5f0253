#!/usr/bin/python3
"""Rising, transit, setting and twilight in the precise mode (option E with --ephemeris) against Skyfield's
places from the same SPK file: at each event time the program gives (its JSON Lines records, OJ), Skyfield's
apparent topocentric altitude of the body, without refraction and without the Earth's own deflection (as
tools/check_precise.py forms it), must stand on the event's line within what 1 second of the body's motion
there changes it by, and at a transit the hour angle must be 0 within 1 second of its motion.

The lines are Skyfield's own, not the program's records: the Sun's centre at -50' (34' refraction, 16'
semidiameter), the Moon's upper limb at -34' (its semidiameter from Skyfield's distance and the Moon's radius
0.2725076 Earth radii of 6378.14 km), the planets' and Pluto's centre at -34', each raised by EH#; the Sun's
centre at -6, -12 and -18 degrees at the twilights. The record's altitude and azimuth must agree with
Skyfield's (0.001 degree); at a transit, with PR0 (no refraction), the altitude is the unrefracted one. Every
run also counts the days' events against the series' run of the same options: the same kinds for every body
(the series' places differ by a few arcminutes at most: a grazing pass may differ, none here does).

    events_precise_skyfield.py ZOREV SPK                  the runs below (SPK: build/de405.bsp, make de405)
    events_precise_skyfield.py ZOREV SPK --case CASE      the records of an end-to-end case (CASE.args, its
                                                          JSON Lines output CASE.out) instead

TT - UTC is given to both (option TT, Skyfield's delta_t = TT - UTC - DUT1), as tools/check_precise.py does.
Exit code 77 (skipped) without python3-skyfield or without the SPK file.
"""
import argparse
import json
import math
import os
import subprocess
import sys

# The codes, Skyfield and its topocentric place without the Earth's deflection as the precise mode's own
# check forms them (it exits with 77 without Skyfield).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from check_precise import CODES, apparent_without_earth_deflection, load, skyfield_version, wgs84  # noqa: E402
MOON_RADIUS_KM = 0.2725076 * 6378.14
TWILIGHT_LINE = {"civil": -6.0, "nautical": -12.0, "astronomical": -18.0}
TIME_LIMIT_S = 1.0
ANGLE_LIMIT_DEG = 0.001

# (date, longitude east, latitude, height m, DUT1 s, TT - UTC s, days N, extra options): places from the
# equator to the polar circle, both hemispheres, over 1960-2059; a local horizon of EH and ER with PR0.
RUNS = [
    ("d1.1.2027", 16.6, 49.2, 250.0, 0.123, 69.184, 2, ["ET"]),
    ("d21.6.1965", -70.4, -33.4, 800.0, -0.4, 35.4, 1, ["ET"]),
    ("d15.3.1999", 103.8, 1.35, 15.0, 0.6, 64.184, 2, ["ET"]),
    ("d10.12.2045", -150.0, 64.5, 0.0, -0.2, 76.0, 2, ["ET"]),
    ("d5.9.1983", 174.8, -41.3, 100.0, 0.3, 53.184, 1, ["EH1.5"]),
    ("d30.4.2059", -3.7, 40.4, 650.0, 0.0, 93.0, 1, ["ER"]),
    ("d20.12.2012", 18.96, 65.9, 40.0, 0.25, 66.184, 2, ["ET"]),
    ("d1.7.1972", 139.7, 35.7, 40.0, -0.1, 42.184, 1, ["EH-0.8", "ET"]),
]


def run(zorev, args):
    out = subprocess.run([zorev] + args, capture_output=True, text=True)
    if out.returncode != 0:
        raise SystemExit("zorev %s: exit %d: %s" % (" ".join(args), out.returncode, out.stderr))
    return [json.loads(line) for line in out.stdout.splitlines()]


def option_value(args, prefix, default):
    """The number of the first option that starts with prefix (upper case), or default."""
    for a in args:
        u = a.upper()
        if u.startswith(prefix) and len(u) > len(prefix) and (u[len(prefix)] in "-+.0123456789"):
            return float(a[len(prefix):])
    return default


def long_value(args, name, default):
    for k, a in enumerate(args):
        if a == "--" + name and k + 1 < len(args):
            return args[k + 1]
        if a.startswith("--" + name + "="):
            return a.split("=", 1)[1]
    return default


class Checker:
    def __init__(self, spk):
        self.eph = load(spk)
        self.worst = {}  # kind -> (time error s, record angle error deg)
        self.count = 0
        self.failures = []

    def check(self, events, lon, lat, height, dut1, tt_s, horizon_height, horizon_refraction, pressure):
        ts = load.timescale(delta_t=tt_s - dut1)
        earth = self.eph[399]
        place = earth + wgs84.latlon(lat, lon, elevation_m=height)

        def at(body, jd_ut):
            app = apparent_without_earth_deflection(place.at(ts.tt_jd(jd_ut + tt_s / 86400)), body)
            alt, az, distance = app.altaz()
            ha, _, _ = app.hadec()
            return alt.degrees, (az.degrees - 180 + 540) % 360 - 180, ha.hours * 15, distance.km

        for e in events:
            if e["jd_ut"] is None:
                continue
            self.count += 1
            body = self.eph[CODES[e["body"]]]
            jd = e["jd_ut"]
            kind = e["event"]
            dt = 30.0 / 86400
            alt, az, ha, km = at(body, jd)
            alt0, az0, ha0, km0 = at(body, jd - dt)
            alt1, az1, ha1, km1 = at(body, jd + dt)
            # The record's azimuth (and height) is of the place computed last, within 0.5 s of the time.
            az_allowed = abs((az1 - az0 + 180) % 360 - 180) / 60 * TIME_LIMIT_S + 1e-6
            alt_allowed = abs(alt1 - alt0) / 60 * TIME_LIMIT_S + 1e-6
            if kind == "transit":
                ha_rate = ((ha1 - ha0 + 540) % 360 - 180) / 60  # degrees per second
                time_error = abs(((ha + 180) % 360 - 180) / ha_rate)
                # With PR0 the height is unrefracted; else the refraction is the program's own formula.
                angle_error = max(0.0, abs(e["alt"] - alt) - alt_allowed) if pressure == 0 else 0.0
            else:
                sd = lambda d: math.degrees(math.asin(MOON_RADIUS_KM / d)) if e["body"] == "moon" else 0.0
                name = kind.split("_")[0]
                if name in TWILIGHT_LINE:
                    line = TWILIGHT_LINE[name]
                else:
                    line = horizon_height - horizon_refraction - (16.0 / 60 if e["body"] == "sun" else 0.0)
                rate = ((alt1 + sd(km1)) - (alt0 + sd(km0))) / 60
                time_error = abs((alt + sd(km) - line) / rate)
                angle_error = abs(e["alt"] - (line - sd(km)))
            az_error = max(0.0, abs((e["az"] - az + 180) % 360 - 180) - az_allowed) if abs(alt) < 89 else 0.0
            angle_error = max(angle_error, az_error)
            key = e["body"] + " " + ("transit" if kind == "transit" else
                                      "twilight" if "_" in kind else "rise/set")
            w = self.worst.setdefault(key, [0.0, 0.0])
            w[0], w[1] = max(w[0], time_error), max(w[1], angle_error)
            if time_error > TIME_LIMIT_S or angle_error > ANGLE_LIMIT_DEG:
                self.failures.append("%s %s %s: %.3f s, %.5f deg" % (e["date"], e["body"], kind, time_error,
                                                                      angle_error))

    def report(self):
        print("events: %d; largest differences from Skyfield %s" % (self.count, skyfield_version))
        print("%-22s %10s %12s" % ("body, event", "time (s)", "angle (deg)"))
        for key in sorted(self.worst):
            print("%-22s %10.4f %12.6f" % (key, self.worst[key][0], self.worst[key][1]))
        for f in self.failures:
            print("FAILED " + f)
        print("limits: %.1f s, %.3f degree: %s" % (TIME_LIMIT_S, ANGLE_LIMIT_DEG,
                                                  "failed" if self.failures else "passed"))
        return 1 if self.failures else 0


def kinds(events):
    """The events' (date, body, kind), without those within 30 minutes of the day's ends (UT0), which may
    fall on the neighbouring day by the series' error (Pluto's places err by up to 48', some minutes)."""
    kept = []
    for e in events:
        fraction = (e["jd_ut"] - 0.5) % 1 if e["jd_ut"] is not None else 0.5
        if 30 / 1440 < fraction < 1 - 30 / 1440:
            kept.append((e["date"], e["body"], e["event"]))
    return sorted(kept)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zorev")
    parser.add_argument("spk")
    parser.add_argument("--case", help="an end-to-end case (without .args/.out) to check instead")
    args = parser.parse_args()
    checker = None
    if args.case:
        with open(args.case + ".args") as f:
            case_args = [line.rstrip("\n") for line in f if line.strip()]
        with open(args.case + ".out") as f:
            events = [json.loads(line) for line in f]
        spk = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", long_value(case_args, "ephemeris", ""))
        spk = args.spk if os.path.exists(args.spk) else spk
        checker = Checker(spk)
        checker.check(events, option_value(case_args, "L", 16.6), option_value(case_args, "F", 49.2),
                      float(long_value(case_args, "height", 0)), float(long_value(case_args, "dut1", 0)),
                      option_value(case_args, "TT", None), option_value(case_args, "EH", 0.0), 34.0 / 60,
                      option_value(case_args, "PR", 0.97))
        return checker.report()
    if not os.path.exists(args.spk):
        print("events_precise_skyfield: %s is missing (make de405); skipped" % args.spk)
        return 77
    checker = Checker(args.spk)
    mismatched = []
    for date, lon, lat, height, dut1, tt_s, days, extra in RUNS:
        options = [date, "L%.5f" % lon, "F%.5f" % lat, "UT0", "TT%.3f" % tt_s, "N%d" % days, "PR0", "E",
                   "OJ"] + extra
        precise = run(args.zorev, options + ["--ephemeris", args.spk, "--height", "%.1f" % height,
                                             "--dut1", "%.3f" % dut1])
        series = run(args.zorev, options)
        if kinds(precise) != kinds(series):
            a, b = set(kinds(precise)), set(kinds(series))
            mismatched.append("%s (precise only %s, series only %s)" % (date, sorted(a - b), sorted(b - a)))
        # With ER and PR0 the refraction at the horizon is 0; else the standard 34'.
        refraction = 0.0 if "ER" in extra else 34.0 / 60
        checker.check(precise, lon, lat, height, dut1, tt_s, option_value(extra, "EH", 0.0), refraction, 0.0)
    status = checker.report()
    if mismatched:
        print("FAILED the events' kinds differ from the series' on the runs of " + ", ".join(mismatched))
        status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
