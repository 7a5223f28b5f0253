"""The eclipse searches on the series' places against the same searches on DE405, and over 1750-2149.

    /usr/bin/python3 eclipses_series.py DRIVER DE405_FILE

DRIVER is the eclipse driver (tests/eclipses/eclipse_driver.cpp). The references:
  1960-2059  the driver on the DE405 file (the precise results, themselves checked against Skyfield by
             eclipses_skyfield.py): every eclipse and transit paired, none extra, the greatest eclipse,
             gamma, the magnitudes and the contacts within the series' bounds below, the same kind except
             where the precise result lies nearer a kind's boundary than those bounds;
  1750-2149  the transits of Venus (1761, 1769, 1874, 1882, 2004, 2012, 2117, 2125: the dates every
             canon lists), the 28 transits of Mercury of 1901-2100 (NASA's tables); the counts of each kind by century are printed, measured and not asserted (no
             precise ephemeris here covers those years, and no canon list is at hand to pair them with).
The series' bounds follow from its largest place errors against DE405 and ERFA (docs/accuracy.md): the
Moon 1.47', the Sun 0.49', Mercury 1.07', Venus 2.19'.
  solar     the axis moves on the fundamental plane by the Moon's distance times the Moon's error plus
            the Sun's: 60.3 x (1.47' + 0.49') = 0.035 Earth radii (gamma); along the track the 1.96'
            at the Moon's 0.5' a minute relative to the Sun: 4 minutes (greatest eclipse; 5 allowed);
            a kind's boundary: |gamma| within 0.035 of 1 to 1 + |L2| (central, non-central and partial:
            0.965 to 1.065), or a central magnitude within 0.005 of 1 (total, annular and hybrid);
  lunar     the Moon's centre from the shadow's axis by 1.96', 0.065 of the Moon's diameter (the
            magnitudes); a kind's boundary: an umbral magnitude within 0.065 of 0 or 1, or a penumbral one
            within 0.065 of 0;
  transits  the relative error (Mercury 1.07' + 0.49', Venus 2.19' + 0.49') over the planet's rate across
            the Sun (about 0.1' a minute for Mercury, 0.067' for Venus): 16 and 40 minutes; 20 and 45
            allowed for the contacts, whose chords also change with the path's distance from the centre.
Exit 0 when every comparison holds, 1 otherwise.
"""

import sys

from eclipse_checks import check, finish, pair, report, run_driver

driver, spk = sys.argv[1], sys.argv[2]


def run(*args):
    return run_driver(driver, *args)


series = run("all", "1960", "2059")
precise = run("--ephemeris", spk, "all", "1960", "2059")
for kind in ("solar", "lunar", "transit"):
    s, p = series[kind], precise[kind]
    print("%s 1960-2059: %d series, %d precise" % (kind, len(s), len(p)))
    pairs = pair(s, p, kind, window=0.5)
    if kind == "solar":
        report("solar greatest eclipse", [(a[0] - b[0]) * 1440 for a, b in pairs], 5, "min")
        report("solar gamma", [a[2] - b[2] for a, b in pairs], 0.035, "")
        for a, b in pairs:
            margin = 0.965 <= abs(b[2]) <= 1.065 or (b[1] != "partial" and abs(b[3] - 1) < 0.005)
            if a[1] != b[1]:
                print("  solar JD %.4f: series %s, precise %s (gamma %.4f, magnitude %.4f)%s" % (
                    b[0], a[1], b[1], b[2], b[3], ", within the bounds of the boundary" if margin else ""))
                check(margin, "solar kind at JD %.4f" % b[0])
    elif kind == "lunar":
        report("lunar greatest eclipse", [(a[0] - b[0]) * 1440 for a, b in pairs], 5, "min")
        report("lunar umbral magnitude", [a[2] - b[2] for a, b in pairs], 0.065, "")
        report("lunar penumbral magnitude", [a[3] - b[3] for a, b in pairs], 0.065, "")
        for a, b in pairs:
            margin = min(abs(b[2]), abs(b[2] - 1), abs(b[3])) < 0.065
            if a[1] != b[1]:
                print("  lunar JD %.4f: series %s, precise %s (umbral %.4f, penumbral %.4f)%s" % (
                    b[0], a[1], b[1], b[2], b[3], ", within the bounds of the boundary" if margin else ""))
                check(margin, "lunar kind at JD %.4f" % b[0])
    else:
        for body, bound in (("mercury", 20), ("venus", 45)):
            these = [(a, b) for a, b in pairs if a[1] == body]
            report("transit of %s greatest" % body, [(a[0] - b[0]) * 1440 for a, b in these], bound, "min")
            report("transit of %s contacts" % body, [(a[k] - b[k]) * 1440 for a, b in these for k in (3, 4, 5, 6)
                                                     if a[k] == a[k] and b[k] == b[k]], bound, "min")

# 1750-2149 on the series alone.
whole = run("all", "1750", "2149")
venus_years = sorted(int(2000 + (t[0] - 2451545.0) / 365.25) for t in whole["transit"] if t[1] == "venus")
print("transits of Venus 1750-2149:", venus_years)
check(venus_years == [1761, 1769, 1874, 1882, 2004, 2012, 2117, 2125], "the transits of Venus")
# The transits of Mercury of 1901-2100 as NASA's tables list them (year, month): 14 in each century. That of
# 1999 November 15 only grazes the Sun's limb seen from the Earth's centre (interior contacts none).
mercury_listed = [(1907, 11), (1914, 11), (1924, 5), (1927, 11), (1937, 5), (1940, 11), (1953, 11), (1957, 5),
                  (1960, 11), (1970, 5), (1973, 11), (1986, 11), (1993, 11), (1999, 11), (2003, 5), (2006, 11),
                  (2016, 5), (2019, 11), (2032, 11), (2039, 11), (2049, 5), (2052, 11), (2062, 5), (2065, 11),
                  (2078, 11), (2085, 11), (2095, 5), (2098, 11)]


def year_month(jd):
    """The Gregorian year and month of a Julian date (Meeus, ch. 7)."""
    z = int(jd + 0.5)
    a = int((z - 1867216.25) / 36524.25)
    b = z + 1 + a - a // 4 + 1524
    c = int((b - 122.1) / 365.25)
    e = int((b - int(365.25 * c)) / 30.6001)
    month = e - 1 if e < 14 else e - 13
    return (c - 4716 if month > 2 else c - 4715), month


mercury_found = [year_month(t[0]) for t in whole["transit"] if t[1] == "mercury"]
mercury_found = [ym for ym in mercury_found if 1901 <= ym[0] <= 2100]
print("transits of Mercury 1901-2100: %d, as listed: %s" % (len(mercury_found), mercury_found == mercury_listed))
check(mercury_found == mercury_listed, "the transits of Mercury of 1901-2100")
for first in range(1750, 2150, 100):
    lo, hi = 2451545.0 + (first - 2000) * 365.25, 2451545.0 + (first + 100 - 2000) * 365.25
    counts = {}
    for kind in ("solar", "lunar"):
        for e in whole[kind]:
            if lo <= e[0] < hi:
                counts[kind + " " + e[1]] = counts.get(kind + " " + e[1], 0) + 1
    mercury = sum(1 for t in whole["transit"] if t[1] == "mercury" and lo <= t[0] < hi)
    print("%d-%d (measured): %s; transits of Mercury %d" % (
        first, first + 99, ", ".join("%s %d" % kv for kv in sorted(counts.items())), mercury))

finish("eclipses in the series")
