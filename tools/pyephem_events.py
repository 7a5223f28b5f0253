"""The events of a civil day by PyEphem, set to Zorev's conventions: no refraction (pressure 0, height 0),
the Sun's centre at -0:50, the planets' and Pluto's centre at -0:34, the Moon's upper limb at -0:34, the
twilights at -6, -12 and -18 degrees of the Sun's centre; transits by next_transit.

Dates are PyEphem's (Dublin Julian days of UT): a Julian date less 2415020.
"""
import math

import ephem

DUBLIN = 2415020.0
BODIES = [("sun", ephem.Sun), ("mercury", ephem.Mercury), ("venus", ephem.Venus), ("mars", ephem.Mars),
          ("jupiter", ephem.Jupiter), ("saturn", ephem.Saturn), ("uranus", ephem.Uranus),
          ("neptune", ephem.Neptune), ("pluto", ephem.Pluto), ("moon", ephem.Moon)]
# The levels: (name, horizon in degrees, use_center, the events up and down, the classifications).
HORIZON = {"sun": -50 / 60, "moon": -34 / 60}
TWILIGHTS = [("civil", -6.0), ("nautical", -12.0), ("astronomical", -18.0)]


def observer(lon, lat):
    o = ephem.Observer()
    o.lon = str(lon)
    o.lat = str(lat)
    o.elevation = 0
    o.pressure = 0
    return o


def levels(key, twilight):
    """(horizon degrees, use_center, up event, down event, above class, below class) of a body."""
    out = [(HORIZON.get(key, -34 / 60), key != "moon", "rise", "set", "above_all_day", "below_all_day")]
    if key == "sun" and twilight:
        for name, depression in TWILIGHTS:
            out.append((depression, True, name + "_dawn", name + "_dusk", name + "_above_all_day",
                        name + "_below_all_day"))
    return out


def height_over(o, body, date, horizon_deg, use_center):
    """The altitude (no refraction) less the line, degrees; the upper limb's for the Moon."""
    o.date = date
    body.compute(o)
    alt = math.degrees(body.alt) + (0 if use_center else math.degrees(body.radius))
    return alt - horizon_deg


def crossings(o, body, start, end, horizon_deg, use_center, every=True):
    """The risings and settings in [start, end) by next_rising and next_setting, and PyEphem's classification
    ('up', 'down' or None) when it raised AlwaysUpError or NeverUpError. every: look for further events after
    each one found (else one call of each)."""
    o.horizon = str(horizon_deg)
    found, classified = [], None
    for kind, search in (("up", o.next_rising), ("down", o.next_setting)):
        t = start
        for _ in range(6):
            try:
                e = float(search(body, start=t, use_center=use_center))
            except ephem.AlwaysUpError:
                classified = "up"
                break
            except ephem.NeverUpError:
                classified = "down"
                break
            if e >= end:
                break
            if e >= start:
                found.append((kind, e))
            if not every:
                break
            t = e + 1 / 1440
    return sorted(found, key=lambda x: x[1]), classified


def transits(o, body, start, end, every=True):
    out, t = [], start
    for _ in range(4):
        e = float(o.next_transit(body, start=t))
        if e >= end:
            break
        out.append(e)
        if not every:
            break
        t = e + 1 / 1440
    return out


def grazing_extreme(o, body, date, horizon_deg, use_center, window=3 / 24, step=5 / 1440):
    """The value nearest the line of the local extremes of the curve within +-window of date (degrees), or
    None when it has none there."""
    n = int(2 * window / step) + 1
    ts = [date - window + k * step for k in range(n)]
    fs = [height_over(o, body, t, horizon_deg, use_center) for t in ts]
    best = None
    for k in range(1, n - 1):
        if (fs[k] - fs[k - 1]) * (fs[k + 1] - fs[k]) <= 0:
            # The parabola's vertex through the three samples.
            c, s = (fs[k + 1] - 2 * fs[k] + fs[k - 1]) / 2, (fs[k + 1] - fs[k - 1]) / 2
            v = fs[k] - s * s / (4 * c) if c else fs[k]
            if best is None or abs(v) < abs(best):
                best = v
    return best


def confirmed(o, body, date, horizon_deg, use_center, half=2 / 1440):
    """Whether PyEphem's own altitudes cross the line within +-half of date."""
    a = height_over(o, body, date - half, horizon_deg, use_center)
    b = height_over(o, body, date + half, horizon_deg, use_center)
    return (a >= 0) != (b >= 0)


# The tolerances of the comparisons: the times the issue of the events sets, or where more the time that
# the curve takes to change by the largest error of the places.
TOLERANCE = {"sun": 5.0, "planet": 10.0, "moon": 20.0}
# The largest error of the places against DE405 (arcminutes, the README's Accuracy table), and what is left
# between the events' apparent places and PyEphem's (the nutation models, the Moon without aberration).
PLACE_ERROR = {"sun": 0.49, "mercury": 1.07, "venus": 2.19, "mars": 1.91, "jupiter": 0.65, "saturn": 5.83,
               "uranus": 0.58, "neptune": 1.82, "pluto": 48.5, "moon": 1.47}
APPARENT = 0.1


def group(body):
    return body if body in ("sun", "moon") else "planet"


def tolerance(key, seconds_per_degree):
    """The time tolerance of an event of body key, where the curve takes seconds_per_degree to change by a
    degree."""
    return max(TOLERANCE[group(key)], (PLACE_ERROR[key] + APPARENT) / 60 * seconds_per_degree)


def altitude_rate(o, body, t, horizon, use_center):
    """Seconds per degree of the curve at t (PyEphem's altitudes 1 minute either side)."""
    a = height_over(o, body, t - 1 / 1440, horizon, use_center)
    b = height_over(o, body, t + 1 / 1440, horizon, use_center)
    return 120 / max(abs(b - a), 1e-9)


def hour_angle_rate(o, body, t):
    """Seconds per degree of the body's motion across the meridian (15 degrees an hour times cos dec)."""
    o.date = t
    body.compute(o)
    return 240 / max(math.cos(body.dec), 1e-6)


