"""The precise mode against Skyfield (Debian's python3-skyfield), both reading the same DE405 file: apparent
geocentric right ascension and declination and ecliptic longitude and latitude of date, and topocentric
azimuth and altitude without refraction, within 0.1 mas at a table of moments.

The reference values are Skyfield's, computed here: earth.at(t).observe(body).apparent() with radec(epoch=
"date") and ecliptic_latlon(epoch="date"), and the topocentric place without the Earth's own deflection (as
tools/check_precise.py explains: Skyfield adds it with the Earth misplaced; the library leaves it out). Both
get the same TT and UT1: TT - UTC is the module's (precise_tt_minus_utc_seconds), UT1 - UTC the call's
dut1_seconds, and Skyfield takes their difference as its fixed TT - UT1.
"""
import math

import numpy as np
import pytest
import zorev

skyfield_api = pytest.importorskip("skyfield.api")

CODES = {"sun": 10, "mercury": 1, "venus": 2, "mars": 4, "jupiter": 5, "saturn": 6, "uranus": 7,
         "neptune": 8, "pluto": 9, "moon": 301}
LIMIT_MAS = 0.1
MAS = 3600e3

# The moments (UTC, to the second), the observer (longitude, latitude, height) and UT1 - UTC.
MOMENTS = [
    ("1961-03-07T04:11:09", 16.6, 49.2, 240.0, 0.12),
    ("1968-11-30T23:59:59", -155.47, 19.82, 4205.0, -0.31),
    ("1977-08-16T12:00:00", 0.0, 0.0, 0.0, 0.0),
    ("1984-02-29T06:30:30", 139.69, 35.69, 40.0, 0.45),
    ("1991-07-11T19:06:00", -70.4, -24.63, 2635.0, -0.65),
    ("1999-12-31T23:59:30", 2.35, 48.86, 35.0, 0.35),
    ("2006-05-05T05:05:05", 170.5, -45.9, 100.0, 0.18),
    ("2013-10-20T14:45:10", -3.7, 40.4, 667.0, 0.02),
    ("2020-06-21T06:43:00", 78.96, 69.0, 10.0, -0.22),
    ("2032-01-15T21:20:20", -118.06, 34.22, 1742.0, 0.8),
    ("2045-09-02T10:10:10", 115.86, -31.95, 20.0, -0.5),
    ("2058-12-24T18:00:00", -60.0, -80.0, 2800.0, 0.0),
]


def separation_mas(lon1, lat1, lon2, lat2):
    """Angle between two directions given in degrees, in mas (haversine)."""
    l1, b1, l2, b2 = (math.radians(v) for v in (lon1, lat1, lon2, lat2))
    h = math.sin((b2 - b1) / 2) ** 2 + math.cos(b1) * math.cos(b2) * math.sin((l2 - l1) / 2) ** 2
    return math.degrees(2 * math.asin(min(1.0, math.sqrt(h)))) * MAS


@pytest.mark.parametrize("text,lon,lat,height,dut1", MOMENTS, ids=[m[0] for m in MOMENTS])
def test_precise_places_equal_skyfield(text, lon, lat, height, dut1, de405, de405_path):
    observer = zorev.Observer(lon, lat, height_m=height, pressure_ratio=0)
    common = dict(ephemeris=de405, dut1_seconds=dut1)
    equatorial = zorev.compute(text, observer, "geocentric_equatorial", topocentric_moon=False, **common)
    ecliptic = zorev.compute(text, observer, "geocentric_ecliptic", topocentric_moon=False, **common)
    horizontal = zorev.compute(text, observer, "topocentric_horizontal", **common)

    eph = skyfield_api.load(de405_path)
    earth = eph[399]
    jd_ut = float(equatorial["sun"]["jd_ut"])
    tt_s = zorev.precise_tt_minus_utc_seconds(jd_ut)
    fixed = skyfield_api.load.timescale(delta_t=tt_s - dut1)
    # The moment in two parts, as the library forms it: 0 h of the day and the time of day.
    moment = np.datetime64(text, "s")
    day_jd = (moment.astype("datetime64[D]").astype(np.int64)) + 2440587.5
    seconds = (moment - moment.astype("datetime64[D]")).astype(np.int64)
    t = fixed.tt_jd(day_jd, (seconds + tt_s) / 86400)
    place = earth + skyfield_api.wgs84.latlon(lat, lon, elevation_m=height)
    worst = {}
    for body, code in CODES.items():
        app = earth.at(t).observe(eph[code]).apparent()
        ra, dec, _ = app.radec(epoch="date")
        lat_e, lon_e, _ = app.ecliptic_latlon(epoch="date")
        topocentric = place.at(t)
        topocentric._observer_gcrs_au = None  # without the Earth's deflection
        alt, az, _ = topocentric.observe(eph[code]).apparent().altaz()
        az_south = (az.degrees - 180 + 540) % 360 - 180
        h = horizontal[body]
        worst[body] = max(
            separation_mas(equatorial[body]["ra"], equatorial[body]["dec"], ra._degrees, dec.degrees),
            separation_mas(ecliptic[body]["lon"], ecliptic[body]["lat"], lon_e.degrees, lat_e.degrees),
            separation_mas(h["az"], h["alt"], az_south, alt.degrees) if abs(alt.degrees) < 89.9
            else abs(h["alt"] - alt.degrees) * MAS)
    assert max(worst.values()) < LIMIT_MAS, worst
