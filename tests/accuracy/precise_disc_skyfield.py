#!/usr/bin/python3
"""The precise mode's discs against Skyfield, both reading the same SPK file (the DE405 file of make de405):
at COUNT moments over 1960-2060 (the runs of tools/check_precise.py: random observers, ten moments a run) and
for every body, the angular diameter and the illuminated fraction of the records, geocentric (K2) and at the
observer (K4), against the same quantities formed here from Skyfield's states in this run.

    /usr/bin/python3 tests/accuracy/precise_disc_skyfield.py ZOREV DE405.bsp [--count 100]

Reference values, all from Skyfield (python3-skyfield) in this run:
  distance   |astrometric position| of Skyfield's observe() (light time, no aberration), from the geocentre
             or from the wgs84 observer of the run;
  diameter   2 asin(R / distance), with R the equatorial radius (the Moon: its mean radius) of the IAU
             Working Group on Cartographic Coordinates and Rotational Elements, report for 2015 (Archinal
             et al., Celest. Mech. Dyn. Astr. 130:22, 2018), and the Sun's nominal radius of IAU 2015
             Resolution B3;
  fraction   (1 + cos i) / 2 with i the angle at the body between the Sun (taken when the light left the
             body, at t minus the light time) and the observer; the Sun 1.
Limits: the two readings of one file put the bodies within metres of each other (the places agree within
0.1 mas, tools/check_precise.py). The program turns the file's distances (IAU 2012 au, 149597870.7 km) into
km with the au of its series (149597870 km), which makes its diameters larger by 4.7e-9 of their size; the
limit 1e-8 holds that and 2 m of the Moon's distance. The fractions agree within 1e-9 (a phase angle within
0.2 mas moves the fraction by at most 5e-10). Exits 1 when a limit is passed, 77 when Skyfield or the file is missing.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from check_precise import CODES, arguments, moment_of, run, runs  # noqa: E402 (exits 77 without Skyfield)
from skyfield import __version__ as skyfield_version  # noqa: E402
from skyfield.api import load, wgs84  # noqa: E402

RADIUS_KM = {"sun": 695700.0, "mercury": 2440.53, "venus": 6051.8, "mars": 3396.19, "jupiter": 71492.0,
             "saturn": 60268.0, "uranus": 25559.0, "neptune": 24764.0, "pluto": 1188.3, "moon": 1737.4}
AU_KM = 149597870.7
DIAMETER_LIMIT, FRACTION_LIMIT = 1e-8, 1e-9


def reference(eph, observer, name, t, ts):
    """Skyfield's diameter (arcsec) and illuminated fraction of body name seen from observer at t."""
    astrometric = observer.at(t).observe(eph[CODES[name]])
    p = astrometric.position.au
    distance = math.sqrt(sum(c * c for c in p))
    diameter = 2 * math.degrees(math.asin(RADIUS_KM[name] / (distance * AU_KM))) * 3600
    if name == "sun":
        return diameter, 1.0
    target = [a + b for a, b in zip(p, observer.at(t).position.au)]  # barycentric, at t - light time
    sun = eph[10].at(ts.tdb_jd(t.tdb - astrometric.light_time)).position.au
    helio = [a - b for a, b in zip(target, sun)]
    cos_i = sum(a * b for a, b in zip(helio, p)) / (math.sqrt(sum(c * c for c in helio)) * distance)
    return diameter, (1 + max(-1.0, min(1.0, cos_i))) / 2


def main():
    args = arguments(100)
    eph = load(args.spk)
    earth = eph[399]
    ts = load.timescale()
    worst = {"K2": [0.0, 0.0], "K4": [0.0, 0.0]}
    moments = 0
    for options, seconds, tt_s, lon, lat, height, dut1 in runs(args.count, ts):
        fixed = load.timescale(delta_t=tt_s - dut1)
        place = earth + wgs84.latlon(lat, lon, elevation_m=height)
        for frame, observer in (("K2", earth), ("K4", place)):  # K2 NT: the Moon geocentric too
            recs = run(args.zorev, args.spk, options + [frame] + (["NT"] if frame == "K2" else []))
            for rec in recs:
                if frame == "K2" and rec["body"] == "sun":
                    moments += 1
                t = moment_of(fixed, seconds, tt_s, recs[0]["jd_ut"], rec["jd_ut"])
                if rec["angular_diameter_arcsec"] is None or rec["illuminated_fraction"] is None:
                    raise SystemExit("FAILED: %s %s: the record has no disc" % (rec["body"], " ".join(options)))
                diameter, fraction = reference(eph, observer, rec["body"], t, fixed)
                w = worst[frame]
                w[0] = max(w[0], abs(rec["angular_diameter_arcsec"] / diameter - 1))
                w[1] = max(w[1], abs(rec["illuminated_fraction"] - fraction))
    print("moments: %d, every body; largest differences from Skyfield %s:" % (moments, skyfield_version))
    failed = False
    for frame, (d, f) in worst.items():
        print("  %s: diameter %.2e of its size (limit %.0e), illuminated fraction %.2e (limit %.0e)" % (
            frame, d, DIAMETER_LIMIT, f, FRACTION_LIMIT))
        failed = failed or d > DIAMETER_LIMIT or f > FRACTION_LIMIT
    print("FAILED" if failed else "ok")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
