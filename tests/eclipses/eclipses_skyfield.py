"""The eclipse searches against Skyfield on DE405 over 1960-2059, and against published canon values.

    /usr/bin/python3 eclipses_skyfield.py DRIVER DE405_FILE

DRIVER is the eclipse driver (tests/eclipses/eclipse_driver.cpp) run with --ephemeris DE405_FILE. The
references, all measured here in the same run:
  lunar    Skyfield 1.45's eclipselib.lunar_eclipses on the same file (the Explanatory Supplement's method,
           Chauvenet's 1/50 enlargement of the shadow, as the driver's): every eclipse paired, none extra,
           the same kind, greatest eclipse and the umbral and penumbral magnitudes compared;
  solar    a computation of this script's own from Skyfield's apparent geocentric Sun and Moon on the
           true equator of date: the least distance of the shadow axis from the Earth's centre at every new
           Moon of Skyfield's moon_phases, the cones and the WGS84 ellipsoid as the header describes;
  canon    published values of the five millennium canon of solar eclipses (NASA, Espenak and Meeus), quoted
           below with each eclipse;
  transits Skyfield's apparent geocentric Sun, Mercury and Venus: the least separation and the contacts
           at every inferior conjunction, and the published contact times of NASA's transit pages (UT);
  local    Skyfield's apparent topocentric Sun and Moon at a WGS84 observer: the maximum and the contacts.
Exit 0 when every comparison holds, 1 otherwise, 77 (skipped) without Skyfield.
"""

import sys

from eclipse_checks import check, finish, pair, report, run_driver

try:
    import numpy as np
    from skyfield import almanac, eclipselib
    from skyfield.api import load, wgs84
    from skyfield.framelib import true_equator_and_equinox_of_date as tod
    from skyfield.searchlib import find_discrete
except ImportError:
    print("skipped: python3-skyfield is missing")
    sys.exit(77)

AU_M = 149597870700.0
A_M = 6378137.0
F = 1 / 298.257223563
AU_ER = AU_M / A_M
ARCSEC = np.pi / 648000
SUN_R = np.sin(959.63 * ARCSEC) * AU_ER  # Earth radii
K_PEN, K_UMB = 0.2725076, 0.272281
SUN_IAU_M = 695700e3
PLANET_R_M = {"mercury": 2439.4e3, "venus": 6051.8e3}

driver, spk = sys.argv[1], sys.argv[2]
ts = load.timescale()
eph = load(spk)
earth, sun, moon = eph["earth"], eph["sun"], eph["moon"]


def apparent_er(body, jd, observer=earth):
    """Apparent positions (3, N) of body at TT jd, true equator of date, Earth radii."""
    t = ts.tt_jd(jd)
    return observer.at(t).observe(body).apparent().frame_xyz(tod).au * AU_ER


def golden_minimum(f, a, b, iterations=45):
    """The minima of f over the intervals [a, b] (arrays), by golden sections."""
    g = (np.sqrt(5) - 1) / 2
    c, d = b - g * (b - a), a + g * (b - a)
    fc, fd = f(c), f(d)
    for _ in range(iterations):
        left = fc < fd
        b = np.where(left, d, b)
        a = np.where(left, a, c)
        c2, d2 = b - g * (b - a), a + g * (b - a)
        newx = np.where(left, c2, d2)
        fnew = f(newx)
        c, d = np.where(left, c2, d), np.where(left, c, d2)
        fc, fd = np.where(left, fnew, fd), np.where(left, fc, fnew)
    return (a + b) / 2


def bisect_root(f, inside, outside, iterations=45):
    """Where f (negative at inside, positive at outside) crosses 0 between them (arrays)."""
    for _ in range(iterations):
        mid = (inside + outside) / 2
        neg = f(mid) < 0
        inside, outside = np.where(neg, mid, inside), np.where(neg, outside, mid)
    return (inside + outside) / 2


# ---- The Moon's shadow, as the header of src/search/eclipses.h defines it.
def shadow(jd):
    s, m = apparent_er(sun, jd), apparent_er(moon, jd)
    g = s - m
    gl = np.linalg.norm(g, axis=0)
    ez = g / gl
    h = np.hypot(ez[0], ez[1])
    ex = np.array([-ez[1] / h, ez[0] / h, 0 * h])
    ey = np.cross(ez.T, ex.T).T
    x, y, z = (m * ex).sum(0), (m * ey).sum(0), (m * ez).sum(0)
    sf1, sf2 = (SUN_R + K_PEN) / gl, (SUN_R - K_UMB) / gl
    tf1, tf2 = sf1 / np.sqrt(1 - sf1**2), sf2 / np.sqrt(1 - sf2**2)
    l1 = z * tf1 + K_PEN * np.sqrt(1 + tf1**2)
    l2 = z * tf2 - K_UMB * np.sqrt(1 + tf2**2)
    return dict(m=m, ez=ez, x=x, y=y, z=z, l1=l1, l2=l2, tf1=tf1, tf2=tf2)


SPHERE = np.array([[1.0], [1.0], [1 / (1 - F)]])


def central_margin(jd):
    sh = shadow(jd)
    m, u = sh["m"] * SPHERE, sh["ez"] * SPHERE
    u = u / np.linalg.norm(u, axis=0)
    return np.linalg.norm(m - u * (m * u).sum(0), axis=0) - 1


def solar_reference():
    t, phase = almanac.find_discrete(ts.tt(1960, 1, 1), ts.tt(2060, 1, 1), almanac.moon_phases(eph))
    new = t.tt[phase == 0]
    tg = golden_minimum(lambda jd: (lambda s: s["x"] ** 2 + s["y"] ** 2)(shadow(jd)), new - 0.25, new + 0.25)
    sh = shadow(tg)
    m, u = sh["m"] * SPHERE, sh["ez"] * SPHERE
    u = u / np.linalg.norm(u, axis=0)
    b = (m * u).sum(0)
    foot = m - u * b
    f2 = (foot * foot).sum(0)
    central = f2 < 1
    hit = (m + u * (-b + np.sqrt(np.maximum(0, b * b - (m * m).sum(0) + 1)))) / SPHERE
    near = foot / np.sqrt(f2) / SPHERE
    point = np.where(central, hit, near)
    rel = point - sh["m"]
    off = np.where(central, 0, np.linalg.norm(rel - sh["ez"] * (rel * sh["ez"]).sum(0), axis=0))
    zeta = (point * sh["ez"]).sum(0)
    L1, L2 = sh["l1"] - zeta * sh["tf1"], sh["l2"] - zeta * sh["tf2"]
    found = off < L1
    L1u = L1 - (K_PEN - K_UMB) * np.sqrt(1 + sh["tf1"] ** 2)
    L2p = L2 + (K_UMB - K_PEN) * np.sqrt(1 + sh["tf2"] ** 2)
    mag = np.where(central, (L1u - L2) / (L1u + L2), (L1 - off) / (L1 + L2p))
    kind = np.where(central | (off < np.abs(L2)), np.where(L2 < 0, "total", "annular"), "partial")
    # Hybrid: the other kind at an end of the central line.
    for sign in (-1, 1):
        end = bisect_root(central_margin, tg, tg + sign * 0.125)
        other = (shadow(end)["l2"] < 0) != (L2 < 0)
        kind = np.where(central & other, "hybrid", kind)
    gamma = np.copysign(np.hypot(sh["x"], sh["y"]), sh["y"])
    return [(tg[i], kind[i], gamma[i], mag[i]) for i in np.nonzero(found)[0]]


rows = run_driver(driver, "--ephemeris", spk, "all", "1960", "2059")
ours_solar, ours_lunar, ours_transit = rows["solar"], rows["lunar"], rows["transit"]

# ---- Lunar eclipses against eclipselib.
t, code, details = eclipselib.lunar_eclipses(ts.tt(1960, 1, 1), ts.tt(2060, 1, 1), eph)
d = details
r = d["moon_radius_radians"]
sky_lunar = [
    (t.tt[i], ["penumbral", "partial", "total"][code[i]],
     (d["umbra_radius_radians"][i] + r[i] - d["closest_approach_radians"][i]) / (2 * r[i]),
     (d["penumbra_radius_radians"][i] + r[i] - d["closest_approach_radians"][i]) / (2 * r[i]))
    for i in range(len(t))
]
pairs = pair(ours_lunar, sky_lunar, "lunar eclipse")
kinds = sum(o[1] != s[1] for o, s in pairs)
print("lunar eclipses 1960-2059: %d here, %d in eclipselib, %d of another kind" % (len(ours_lunar), len(sky_lunar), kinds))
check(kinds == 0, "lunar kinds differ")
# eclipselib's Moon is geometric (no light time) and its shadow the aberrated Sun's: its greatest eclipse
# comes the Moon's light time (1.28 s) before that of the apparent places; the difference is shown as
# measured and bounded with the light time taken out.
dt = [(o[0] - s[0]) * 86400 for o, s in pairs]
print("lunar greatest eclipse here - eclipselib: mean %+.3f s, range %+.3f .. %+.3f s" % (np.mean(dt), min(dt), max(dt)))
report("lunar greatest eclipse less the light time", [x - 1.28 for x in dt], 1.0, "s")
# eclipselib's magnitudes as it gives them differ by its constants (the Moon's radius 1737.1 km, the
# Sun's 696,340 km, against k = 0.2725076 of 6378.137 km and 959.63" at 1 AU here) and by its reported
# least distance, which it forms from the Sun's place without the aberration that its search applies
# (about 2" off): shown as measured. The comparison of the method: eclipselib's moments and rule, the
# Moon's and the Sun's distances that its radii give back, the least distance of Skyfield's apparent
# places at its moment, and this program's constants.
print("lunar magnitudes here - eclipselib as it gives them: umbral max %.4f, penumbral max %.4f" % (
    max(abs(o[2] - s[2]) for o, s in pairs), max(abs(o[3] - s[3]) for o, s in pairs)))
observed = earth.at(t)
closest = np.pi - observed.observe(sun).apparent().separation_from(observed.observe(moon).apparent()).radians
dm = 1737.1 / np.sin(r)
ds = 1.02 * 2 * 696340.0 / (d["penumbra_radius_radians"] - d["umbra_radius_radians"])
moon_r = np.arcsin(K_PEN * A_M / 1e3 / dm)
parallax = 0.998340 * np.arcsin(A_M / 1e3 / dm) + np.arcsin(A_M / 1e3 / ds)
sun_semi = np.arcsin(SUN_R * A_M / 1e3 / ds)
umbra, penumbra = 1.02 * (parallax - sun_semi), 1.02 * (parallax + sun_semi)
aligned = {round(t.tt[i], 3): ((umbra[i] + moon_r[i] - closest[i]) / (2 * moon_r[i]),
                               (penumbra[i] + moon_r[i] - closest[i]) / (2 * moon_r[i])) for i in range(len(t))}
report("lunar umbral magnitude (the same constants)", [o[2] - aligned[round(s[0], 3)][0] for o, s in pairs], 0.001, "")
report("lunar penumbral magnitude (the same constants)", [o[3] - aligned[round(s[0], 3)][1] for o, s in pairs], 0.001, "")

# ---- Solar eclipses against the computation above.
sky_solar = solar_reference()
pairs = pair(ours_solar, sky_solar, "solar eclipse")
kinds = [(o[0], o[1], s[1]) for o, s in pairs if o[1] != s[1]]
print("solar eclipses 1960-2059: %d here, %d in the Skyfield computation, kinds differing: %s" % (len(ours_solar), len(sky_solar), kinds))
check(not kinds, "solar kinds differ")
report("solar greatest eclipse", [(o[0] - s[0]) * 86400 for o, s in pairs], 10.0, "s")
report("solar gamma", [o[2] - s[2] for o, s in pairs], 0.001, "")
report("solar magnitude", [o[3] - s[3] for o, s in pairs], 0.005, "")

# The canon (Espenak and Meeus, "Five Millennium Canon of Solar Eclipses", NASA/TP-2006-214141, and NASA's
# eclipse pages): greatest eclipse in TD where quoted, gamma, magnitude, kind. 2017 August 21: greatest
# 18:26:40 TD, which is 18:25:32 UT.
canon = [
    ((2017, 8, 21, 18, 26, 40), "total", 0.4367, 1.0306),
    ((1999, 8, 11, None, None, None), "total", 0.5062, 1.0286),
    ((2024, 4, 8, None, None, None), "total", 0.3431, 1.0566),
    ((2023, 4, 20, None, None, None), "hybrid", -0.3952, 1.0132),
    ((2023, 10, 14, None, None, None), "annular", 0.3753, 0.9520),
    ((2021, 6, 10, None, None, None), "annular", 0.9152, 0.9435),
    ((2022, 10, 25, None, None, None), "partial", 1.0701, 0.8619),
    ((2003, 5, 31, None, None, None), "annular", 0.9960, 0.9384),
    ((1986, 10, 3, None, None, None), "hybrid", 0.9931, 1.0000),
]
for (y, mo, da, hh, mi, ss), kind, gamma, mag in canon:
    day = ts.tt(y, mo, da).tt
    o = min(ours_solar, key=lambda e: abs(e[0] - day - 0.5))
    what = "canon %04d-%02d-%02d" % (y, mo, da)
    print("%s: %s gamma %.4f (%.4f) magnitude %.4f (%.4f)" % (what, o[1], o[2], gamma, o[3], mag))
    check(abs(o[0] - day - 0.5) < 1 and o[1] == kind, what + " kind or day")
    check(abs(o[2] - gamma) <= 0.001, what + " gamma")
    check(abs(o[3] - mag) <= 0.005, what + " magnitude")
    if hh is not None:
        dt = (o[0] - ts.tt(y, mo, da, hh, mi, ss).tt) * 86400
        print("%s: greatest eclipse %+.1f s from the canon's TD" % (what, dt))
        check(abs(dt) <= 10, what + " greatest eclipse")
# The canon's places of greatest eclipse (degrees and minutes; its UT from a predicted TT - UT, within a
# second of the measured one: 0.005 degree of longitude).
for (y, mo, da), lat, lon in (((2017, 8, 21), 36 + 58 / 60, -(87 + 40 / 60)), ((2024, 4, 8), 25 + 17 / 60, -(104 + 8 / 60))):
    day = ts.tt(y, mo, da).tt
    o = min(ours_solar, key=lambda e: abs(e[0] - day - 0.5))
    what = "canon %04d-%02d-%02d" % (y, mo, da)
    print("%s: greatest eclipse at %.4f %.4f (%.4f %.4f)" % (what, o[4], o[5], lat, lon))
    check(abs(o[4] - lat) <= 0.02 and abs(o[5] - lon) <= 0.02, what + " the place of greatest eclipse")


# ---- Transits against Skyfield's places.
def planet_on_sun(name, jd):
    p = eph[name + " barycenter"]
    t = ts.tt_jd(jd)
    e = earth.at(t)
    ps, ss = e.observe(p).apparent(), e.observe(sun).apparent()
    sep = ps.separation_from(ss).radians
    sun_semi = np.arcsin(SUN_IAU_M / AU_M / ss.distance().au)
    pl_semi = np.arcsin(PLANET_R_M[name] / AU_M / ps.distance().au)
    return sep, sun_semi, pl_semi


sky_transit = []
for name in ("mercury", "venus"):
    p = eph[name + " barycenter"]

    def lon_diff(t):
        e = earth.at(t)
        lp = e.observe(p).apparent().frame_latlon(tod)[1].degrees
        ls = e.observe(sun).apparent().frame_latlon(tod)[1].degrees
        return ((lp - ls + 180) % 360 - 180) > 0

    lon_diff.step_days = 10
    tc, _ = find_discrete(ts.tt(1960, 1, 1), ts.tt(2060, 1, 1), lon_diff)
    near = earth.at(tc).observe(p).distance().au < 1
    jc = tc.tt[near]
    tg = golden_minimum(lambda jd: planet_on_sun(name, jd)[0], jc - 0.5, jc + 0.5)
    sep, s, pl = planet_on_sun(name, tg)
    hit = sep < s + pl
    tg, sep = tg[hit], sep[hit]
    ext = lambda jd: (lambda q: q[0] - q[1] - q[2])(planet_on_sun(name, jd))
    inn = lambda jd: (lambda q: q[0] - q[1] + q[2])(planet_on_sun(name, jd))
    t1, t4 = bisect_root(ext, tg, tg - 0.4), bisect_root(ext, tg, tg + 0.4)
    t2, t3 = bisect_root(inn, tg, tg - 0.4), bisect_root(inn, tg, tg + 0.4)
    for i in range(len(tg)):
        sky_transit.append((tg[i], name, sep[i] / ARCSEC, t1[i], t2[i], t3[i], t4[i]))
sky_transit.sort()
pairs = pair(ours_transit, sky_transit, "transit")
print("transits 1960-2059: %d here, %d in the Skyfield computation" % (len(ours_transit), len(sky_transit)))
report("transit greatest", [(o[0] - s[0]) * 86400 for o, s in pairs], 1.0, "s")
report("transit least separation", [o[2] - s[2] for o, s in pairs], 0.01, "arcsec")
report("transit contacts I-IV", [(o[k] - s[k]) * 86400 for o, s in pairs for k in (3, 4, 5, 6) if np.isfinite(s[k]) and np.isfinite(o[k])], 1.0, "s")

# NASA's transit pages (Espenak), geocentric contacts in UT; the tolerance of a minute covers their Sun of
# 959.63" against the IAU 2015 radius here (about 0.3" of the Sun's limb).
published = [
    ("venus", 2004, 6, 8, ["05:13:29", "05:32:55", "11:06:33", "11:25:59"], "08:19:44", 626.9),
    ("venus", 2012, 6, 5, ["22:09:38", "22:27:34", "28:31:38", "28:49:35"], "25:29:36", 554.4),
    ("mercury", 2016, 5, 9, ["11:12:19", "11:15:30", "18:39:14", "18:42:26"], "14:57:26", 318.5),
    ("mercury", 2019, 11, 11, ["12:35:27", "12:37:08", "18:02:33", "18:04:14"], "15:19:48", 75.9),
]
for name, y, mo, da, contacts, greatest, sep in published:
    def tt_of(text):
        h, m, s = map(int, text.split(":"))
        return ts.utc(y, mo, da, h, m, s).tt
    day = tt_of("12:00:00")
    o = min((e for e in ours_transit if e[1] == name), key=lambda e: abs(e[0] - day))
    diffs = [(o[3 + k] - tt_of(c)) * 86400 for k, c in enumerate(contacts)] + [(o[0] - tt_of(greatest)) * 86400]
    what = "published transit of %s %04d-%02d-%02d" % (name, y, mo, da)
    print("%s: contacts I-IV, greatest %s s; separation %.2f (%.1f)\"" % (what, " ".join("%+.1f" % x for x in diffs), o[2], sep))
    check(max(abs(x) for x in diffs) <= 60, what + " contacts")
    check(abs(o[2] - sep) <= 1.0, what + " separation")


# ---- Local circumstances against Skyfield's topocentric places.
def local_reference(lat, lon, h, jd_guess):
    site = earth + wgs84.latlon(lat, lon, h)

    def discs(jd):
        t = ts.tt_jd(jd)
        o = site.at(t)
        s, m = o.observe(sun).apparent(), o.observe(moon).apparent()
        c = s.separation_from(m).radians
        ss = np.arcsin(SUN_R / (s.distance().au * AU_ER))
        mp = np.arcsin(K_PEN / (m.distance().au * AU_ER))
        mu = np.arcsin(K_UMB / (m.distance().au * AU_ER))
        return c, ss, mp, mu, o.observe(sun).apparent().altaz()[0].degrees

    tm = float(golden_minimum(lambda jd: discs(jd)[0], np.array([jd_guess - 0.125]), np.array([jd_guess + 0.125]))[0])
    c, ss, mp, mu, _ = discs(tm)
    outer = lambda jd: (lambda q: q[0] - q[1] - q[2])(discs(jd))
    inner = lambda jd: (lambda q: q[0] - abs(q[1] - q[3]))(discs(jd))
    one = lambda f, a, b: float(bisect_root(f, np.array([a]), np.array([b]))[0])
    c1, c4 = one(outer, tm, tm - 0.15), one(outer, tm, tm + 0.15)
    c2 = c3 = float("nan")
    if inner(tm) < 0:
        c2, c3 = one(inner, tm, tm - 0.01), one(inner, tm, tm + 0.01)
    altitudes = [discs(x)[4] if np.isfinite(x) else float("nan") for x in (c1, c2, c3, c4, tm)]
    # The obscuration: the lens of the two discs over the Sun's, 1 in a total phase, (m / s)^2 in an annular one.
    if c <= mu - ss:
        covered = 1.0
    elif c <= ss - mp:
        covered = (mp / ss) ** 2
    else:
        a1 = np.arccos((c * c + ss * ss - mp * mp) / (2 * c * ss))
        a2 = np.arccos((c * c + mp * mp - ss * ss) / (2 * c * mp))
        lens = ss * ss * a1 + mp * mp * a2 - 0.5 * np.sqrt((-c + ss + mp) * (c + ss - mp) * (c - ss + mp) * (c + ss + mp))
        covered = lens / (np.pi * ss * ss)
    return tm, c1, c2, c3, c4, (ss + mp - c) / (2 * ss), altitudes, covered


# Places (the last one sees the eclipse begin before sunrise, Philadelphia 2021): the greatest eclipse of 2017 near Hopkinsville, Kentucky; Dallas, Texas in 2024 (NASA's times to
# the minute, UT: C1 17:23, C2 18:40, C3 18:44, C4 20:02, and the duration of totality 3 min 52 s that
# the press published from NASA's and Space.com's tables; the place for which they were computed is not
# given, downtown Dallas here); Munich 1999; Albuquerque in the annular eclipse of 2023; Prague at the
# partial eclipse of 2022.
places = [
    (36.97, -87.67, 170, 2017, 8, 21, None, None),
    (32.7767, -96.7970, 140, 2024, 4, 8, ["17:23", "18:40", "18:44", "20:02"], 232),
    (48.137, 11.575, 520, 1999, 8, 11, None, None),
    (35.0844, -106.6504, 1500, 2023, 10, 14, None, None),
    (50.087, 14.421, 250, 2022, 10, 25, None, None),
    (39.9526, -75.1652, 10, 2021, 6, 10, None, None),
]
# And 16 places drawn at random (a fixed seed) over the half of the Earth under the eclipses of 2024 April 8
# and 2023 October 14: the edges of the penumbra, sunrise and sunset eclipses, places without one.
draw = np.random.default_rng(2024)
for (y, mo, da), lat0, lon0 in (((2024, 4, 8), 25.3, -104.1), ((2023, 10, 14), 11.4, -83.1)):
    for _ in range(8):
        lat = float(np.clip(lat0 + draw.uniform(-60, 60), -89, 89))
        lon = float((lon0 + draw.uniform(-90, 90) + 180) % 360 - 180)
        places.append((round(lat, 3), round(lon, 3), 0, y, mo, da, None, None))
local_diffs, local_mag, local_alt, local_obscuration = [], [], [], []
for lat, lon, h, y, mo, da, minutes, duration in places:
    row = run_driver(driver, "--ephemeris", spk, "local", str(y), str(mo), str(da), str(lat), str(lon), str(h))["local"]
    what = "local %04d-%02d-%02d at %.2f %.2f" % (y, mo, da, lat, lon)
    if len(row) != 1:
        # None here: Skyfield's discs stay apart too (their least separation beyond the sum of the radii).
        t_guess = min(ours_solar, key=lambda e: abs(e[0] - ts.tt(y, mo, da).tt - 0.5))[0]
        site = earth + wgs84.latlon(lat, lon, h)
        times = ts.tt_jd(t_guess + np.linspace(-0.17, 0.17, 409))
        o = site.at(times)
        sa, ma = o.observe(sun).apparent(), o.observe(moon).apparent()
        gap = sa.separation_from(ma).radians - np.arcsin(SUN_R / (sa.distance().au * AU_ER)) - np.arcsin(
            K_PEN / (ma.distance().au * AU_ER))
        print("%s: no eclipse here; Skyfield's discs at least %.1f\" apart" % (what, gap.min() / ARCSEC))
        check(gap.min() > 0, what + ": no eclipse here, one in Skyfield's places")
        continue
    r = row[0]
    ours = [r[0], r[4], r[5], r[6], r[7]]
    ref = local_reference(lat, lon, h, ours[0])
    print("%s: %s magnitude %s obscuration %s; max, C1..C4 here - Skyfield: %s s" % (
        what, r[1], r[2], r[3], " ".join("%+.2f" % ((a - b) * 86400) if np.isfinite(b) else "-" for a, b in zip(ours, ref))))
    for a, b in zip(ours, ref):
        check(np.isfinite(a) == np.isfinite(b), what + ": contacts differ in kind")
        if np.isfinite(a) and np.isfinite(b):
            local_diffs.append((a - b) * 86400)
    local_mag.append(r[2] - ref[5])
    local_obscuration.append(r[3] - ref[7])
    # The Sun's geometric altitude at C1, C2, C3, C4 and the maximum (Skyfield's of the apparent place,
    # without refraction).
    ours_alt = r[8:13]
    local_alt += [a - b for a, b in zip(ours_alt, ref[6]) if np.isfinite(a) and np.isfinite(b)]
    print("%s: the Sun's altitude at C1 %.2f, at the maximum %.2f; visible %d" % (what, ours_alt[0], ours_alt[4], r[13]))
    if max(x for x in ref[6] if np.isfinite(x)) > 0:
        check(r[13] == 1, what + ": the Sun up at a contact or the maximum, and not visible")
    if minutes:
        # Published to the minute (rounded or cut off): within a minute of its middle.
        for k, text in zip((1, 2, 3, 4), minutes):
            hh, mi = map(int, text.split(":"))
            dt = (ours[k] - ts.utc(y, mo, da, hh, mi, 30).tt) * 86400
            print("%s: C%d %+.0f s from the middle of the published minute %s UT" % (what, k, dt, text))
            check(abs(dt) <= 60, "%s C%d against the published minute" % (what, k))
    if duration:
        dt = (ours[3] - ours[2]) * 86400
        print("%s: totality %.1f s, published %d s" % (what, dt, duration))
        check(abs(dt - duration) <= 5, what + " the duration of totality")
# Skyfield's UT1 from its tables, the span source's UTC + DUT1 with DUT1 = 0: the observer turned by up to
# 0.9 s of the Earth's rotation, which moves the contacts by up to about 0.5 s.
report("local maximum and contacts", local_diffs, 1.0, "s")
report("local magnitude", local_mag, 1e-4, "")
report("local altitudes of the Sun", local_alt, 0.01, "degree")
report("local obscuration", local_obscuration, 1e-4, "")
philadelphia = [r for r in run_driver(driver, "--ephemeris", spk, "local", "2021", "6", "10", "39.9526", "-75.1652", "10")["local"]]
check(len(philadelphia) == 1 and philadelphia[0][8] < 0 < philadelphia[0][11] and philadelphia[0][13] == 1,
      "Philadelphia 2021: C1 below the horizon, the end seen")

finish("eclipses")
