#!/usr/bin/python3
"""The error of the program's series by century, from -1000 to 3000, against PyEphem; and its TT - UT.

Use (Debian's Python, with python3-ephem; the program built, e.g. with `make test` or cmake):
    /usr/bin/python3 tools/accuracy_by_century.py [--core build/libzorev.a] [--per-century 500]
        [--first -1000] [--last 3000] [--years 100] [--check-reference]
Prints Markdown tables (the ones in docs/accuracy.md).

What is compared. The program's places are those of its series (tools/series_places.cpp, built here
against libzorev.a): geometric geocentric places (no light time, no aberration), mean ecliptic and
equinox of date. PyEphem's own geocentric places are astrometric (corrected for light time: the planet
where it was when the light left it) or apparent, so they are not used. Instead the same geometric
quantity is formed from PyEphem's parts, which its library computes geometrically at the instant itself:
  - a planet's heliocentric longitude, latitude and distance (hlon, hlat, sun_distance: VSOP87 for
    Mercury to Neptune, Chapront's 1995 theory for Jupiter to Pluto within 1689-2247; mean ecliptic and
    equinox of date, no light time), turned into rectangular coordinates, minus the Earth's heliocentric
    vector at the same instant, from the Sun's geocentric place;
  - the Sun: its geocentric longitude hlon + 180 degrees, latitude -hlat, distance earth_distance (VSOP87
    Earth; no aberration);
  - the Moon: hlon, hlat, earth_distance, which PyEphem gives as the geocentric place of Moshier's lunar
    theory on the mean ecliptic and equinox of date (no light time; 1.3 s would move it by 0.7").
PyEphem stores these fields in single precision (about 0.1"), far below the errors measured here.
Outside 1689-2247 PyEphem has no theory of Pluto (it falls back to a fixed mean orbit), so Pluto is
compared only for the centuries 1700 to 2199.

Time. The error "at TT" compares both at the same instant of Terrestrial Time: the error of the series
alone. PyEphem takes Universal Time, so the instant handed to it is TT minus its own TT - UT, solved by
iteration. The error "at UT" compares what a user gets for a given UT: the program evaluates its series
at UT + its own TT - UT, the reference is taken at UT + the TT - UT of Espenak and Meeus (the polynomials
of the NASA eclipse pages, 2006, based on Morrison and Stephenson 2004). The script also prints how far
PyEphem's own delta_t, a different fit of the same kind, lies from it. Before about 1600 either model is
uncertain by minutes (about ten at -1000), and every model's values after today are predictions.

Moments: per century, evenly spaced in TT (at varying hours) from the Julian date of 1 January of its
first year (Julian years of 365.25 days from J2000.0; years in astronomical numbering, -1000 = 1001 BC).
"""
import argparse
import math
import os
import subprocess
import sys
import tempfile

import ephem

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TOOLS)
DUBLIN_JD = 2415020.0  # ephem.Date counts days from this Julian date
NAMES = ["Sun", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto", "Moon"]
PLANETS = {"Mercury": ephem.Mercury, "Venus": ephem.Venus, "Mars": ephem.Mars, "Jupiter": ephem.Jupiter,
           "Saturn": ephem.Saturn, "Uranus": ephem.Uranus, "Neptune": ephem.Neptune, "Pluto": ephem.Pluto}
PLUTO_YEARS = (1700, 2200)  # centuries inside PyEphem's Chapront theory of Pluto
EARTH_RADIUS_AU = 6378.14 / 149597870.7


def year_of(jd):
    return 2000.0 + (jd - 2451545.0) / 365.25


def jd_of_year(year):
    return 2451544.5 + (year - 2000) * 365.25


def delta_t_espenak_meeus(jd):
    """TT - UT in seconds, Espenak and Meeus (2006), from the decimal year."""
    y = year_of(jd)
    if y < -500:
        u = (y - 1820) / 100
        return -20 + 32 * u * u
    if y < 500:
        u = y / 100
        return 10583.6 + u * (-1014.41 + u * (33.78311 + u * (-5.952053 + u * (-0.1798452 + u * (
            0.022174192 + u * 0.0090316521)))))
    if y < 1600:
        u = (y - 1000) / 100
        return 1574.2 + u * (-556.01 + u * (71.23472 + u * (0.319781 + u * (-0.8503463 + u * (
            -0.005050998 + u * 0.0083572073)))))
    if y < 1700:
        t = y - 1600
        return 120 - 0.9808 * t - 0.01532 * t ** 2 + t ** 3 / 7129
    if y < 1800:
        t = y - 1700
        return 8.83 + 0.1603 * t - 0.0059285 * t ** 2 + 0.00013336 * t ** 3 - t ** 4 / 1174000
    if y < 1860:
        t = y - 1800
        return (13.72 - 0.332447 * t + 0.0068612 * t ** 2 + 0.0041116 * t ** 3 - 0.00037436 * t ** 4
                + 0.0000121272 * t ** 5 - 0.0000001699 * t ** 6 + 0.000000000875 * t ** 7)
    if y < 1900:
        t = y - 1860
        return (7.62 + 0.5737 * t - 0.251754 * t ** 2 + 0.01680668 * t ** 3 - 0.0004473624 * t ** 4
                + t ** 5 / 233174)
    if y < 1920:
        t = y - 1900
        return -2.79 + 1.494119 * t - 0.0598939 * t ** 2 + 0.0061966 * t ** 3 - 0.000197 * t ** 4
    if y < 1941:
        t = y - 1920
        return 21.20 + 0.84493 * t - 0.076100 * t ** 2 + 0.0020936 * t ** 3
    if y < 1961:
        t = y - 1950
        return 29.07 + 0.407 * t - t ** 2 / 233 + t ** 3 / 2547
    if y < 1986:
        t = y - 1975
        return 45.45 + 1.067 * t - t ** 2 / 260 - t ** 3 / 718
    if y < 2005:
        t = y - 2000
        return (63.86 + 0.3345 * t - 0.060374 * t ** 2 + 0.0017275 * t ** 3 + 0.000651814 * t ** 4
                + 0.00002373599 * t ** 5)
    if y < 2050:
        t = y - 2000
        return 62.92 + 0.32217 * t + 0.005589 * t ** 2
    u = (y - 1820) / 100
    if y < 2150:
        return -20 + 32 * u * u - 0.5628 * (2150 - y)
    return -20 + 32 * u * u


def build_series_places(core, out_dir):
    exe = os.path.join(out_dir, "series_places")
    subprocess.run(["g++", "-std=c++17", "-O2", "-I" + os.path.join(ROOT, "src"), "-I" + os.path.join(ROOT, "include"),
                    "-o", exe, os.path.join(TOOLS, "series_places.cpp"), core], check=True)
    return exe


def program_places(exe, jds):
    """{jd: (delta_t_s, {name: (lon, lat, dist_au)})} from the program's series."""
    text = subprocess.run([exe], input="\n".join("%.8f" % jd for jd in jds), capture_output=True,
                          text=True, check=True).stdout
    rows = []
    for line in text.splitlines():
        f = [float(v) for v in line.split()]
        places = {name: tuple(f[2 + 3 * k:5 + 3 * k]) for k, name in enumerate(NAMES)}
        lon, lat, dist = places["Moon"]
        places["Moon"] = (lon, lat, dist * EARTH_RADIUS_AU)
        rows.append((f[1], places))
    return rows


def unit(lon, lat):
    lon, lat = math.radians(lon), math.radians(lat)
    return (math.cos(lat) * math.cos(lon), math.cos(lat) * math.sin(lon), math.sin(lat))


def rect(lon, lat, r):
    return tuple(r * c for c in unit(lon, lat))


def spherical(v):
    x, y, z = v
    r = math.sqrt(x * x + y * y + z * z)
    return math.degrees(math.atan2(y, x)) % 360, math.degrees(math.asin(z / r)), r


def separation_arcmin(a, b):
    u, w = unit(a[0], a[1]), unit(b[0], b[1])
    cross = (u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0])
    return math.degrees(math.atan2(math.sqrt(sum(c * c for c in cross)), sum(p * q for p, q in zip(u, w)))) * 60


def pyephem_date(jd_tt):
    """The ephem.Date (UT) whose TT, by PyEphem's own TT - UT, is jd_tt."""
    ut = jd_tt - DUBLIN_JD
    for _ in range(4):
        ut = jd_tt - DUBLIN_JD - ephem.delta_t(ephem.Date(ut)) / 86400.0
    return ephem.Date(ut)


def reference_places(jd_tt, with_pluto):
    """Geometric geocentric places (mean ecliptic and equinox of date) from PyEphem at the TT jd_tt."""
    date = pyephem_date(jd_tt)
    sun = ephem.Sun(date)
    sun_place = (math.degrees(sun.hlon) + 180.0, -math.degrees(sun.hlat), sun.earth_distance)
    earth = rect(sun_place[0] + 180.0, -sun_place[1], sun_place[2])
    places = {"Sun": sun_place}
    for name, body_class in PLANETS.items():
        if name == "Pluto" and not with_pluto:
            continue
        body = body_class(date)
        helio = rect(math.degrees(body.hlon), math.degrees(body.hlat), body.sun_distance)
        places[name] = spherical(tuple(p - e for p, e in zip(helio, earth)))
    moon = ephem.Moon(date)
    places["Moon"] = (math.degrees(moon.hlon), math.degrees(moon.hlat), moon.earth_distance)
    return places


def century_moments(start_year, count, years):
    first, last = jd_of_year(start_year), jd_of_year(start_year + years)
    return [first + (last - first) * (i + 0.5) / count + 0.137 * (i % 7) for i in range(count)]


def measure(exe, per_century, first_year, last_year, years):
    table = []
    count = max(1, per_century * years // 100)
    for start in range(first_year, last_year, years):
        with_pluto = PLUTO_YEARS[0] <= start and start + years <= PLUTO_YEARS[1]
        grid = century_moments(start, count, years)
        at_tt = program_places(exe, grid)  # the grid read as TT; also the program's TT - UT at the grid
        program_tt = [jd + dt / 86400.0 for jd, (dt, _) in zip(grid, at_tt)]
        at_ut = program_places(exe, program_tt)  # the grid read as UT, the program's own TT
        errors = {name: [] for name in NAMES}
        errors_ut = {name: [] for name in NAMES}
        dt_diff = []
        for jd, (dt, ours), (_, ours_ut) in zip(grid, at_tt, at_ut):
            dt_model = delta_t_espenak_meeus(jd)
            dt_diff.append(dt - dt_model)
            ref = reference_places(jd, with_pluto)
            ref_ut = reference_places(jd + dt_model / 86400.0, with_pluto)
            for name in ref:
                errors[name].append(separation_arcmin(ours[name], ref[name]))
                errors_ut[name].append(separation_arcmin(ours_ut[name], ref_ut[name]))
        mid = jd_of_year(start + years / 2)
        table.append(dict(start=start, years=years, errors=errors, errors_ut=errors_ut,
                          dt_program=at_tt[count // 2][0], dt_model=delta_t_espenak_meeus(mid),
                          dt_diff_max=max(dt_diff, key=abs)))
    return table


def largest(values):
    return max(values) if values else None


def rms(values):
    return math.sqrt(sum(v * v for v in values) / len(values)) if values else None


def cell(value):
    if value is None:
        return "—"
    if value >= 100:
        return "%.0f" % value
    if value >= 10:
        return "%.1f" % value
    return "%.2f" % value


def century_label(row):
    return "%d to %d" % (row["start"], row["start"] + row["years"] - 1)


def print_table(title, table, key, stat):
    print("\n%s\n" % title)
    print("| Years | " + " | ".join(NAMES) + " |")
    print("|---|" + "---:|" * len(NAMES))
    for row in table:
        print("| %s | " % century_label(row)
              + " | ".join(cell(stat(row[key][name])) for name in NAMES) + " |")


def print_delta_t(table):
    print("\nTT - UT (seconds) in the middle of each row, the program's and Espenak and Meeus's, the "
          "largest difference within the row, and the Sun's and the Moon's largest error at UT "
          "(arcminutes)\n")
    print("| Years | program | Espenak-Meeus | largest difference | Sun at UT | Moon at UT |")
    print("|---|---:|---:|---:|---:|---:|")
    for row in table:
        print("| %s | %.0f | %.0f | %+.0f | %s | %s |" % (
            century_label(row), row["dt_program"], row["dt_model"], row["dt_diff_max"],
            cell(largest(row["errors_ut"]["Sun"])), cell(largest(row["errors_ut"]["Moon"]))))


def check_pyephem_delta_t():
    worst, worst_year = 0.0, None
    for year in range(-1000, 3001, 10):
        jd = jd_of_year(year) + 182.6
        ours = delta_t_espenak_meeus(jd)
        theirs = ephem.delta_t(pyephem_date(jd + ours / 86400.0))
        if abs(ours - theirs) > abs(worst):
            worst, worst_year = ours - theirs, year
    print("Espenak-Meeus TT - UT here minus PyEphem's delta_t, every 10 years -1000..3000: largest %+.0f s "
          "(in %d)" % (worst, worst_year))


def check_reference():
    """PyEphem's geometric places (as formed here) and ERFA's against JPL DE405, at the moments of the DE405
    fixture of the accuracy test (1960-2060)."""
    import numpy as np
    import erfa
    sys.path.insert(0, TOOLS)
    import de405
    import make_de405_fixture
    eph = de405.De405()
    items = {"Sun": de405.SUN, "Mercury": de405.MERCURY, "Venus": de405.VENUS, "Mars": de405.MARS,
             "Jupiter": de405.JUPITER, "Saturn": de405.SATURN, "Uranus": de405.URANUS,
             "Neptune": de405.NEPTUNE, "Pluto": de405.PLUTO, "Moon": de405.MOON}
    erfa_planets = {"Mercury": 1, "Venus": 2, "Mars": 4, "Jupiter": 5, "Saturn": 6, "Uranus": 7, "Neptune": 8}
    worst = {name: 0.0 for name in NAMES}
    worst_erfa = {name: 0.0 for name in NAMES if name != "Pluto"}
    jds = make_de405_fixture.moments()
    for jd in jds:
        ref = reference_places(jd, True)
        rot = erfa.rx(erfa.obl80(jd, 0.0), np.eye(3)) @ erfa.pmat76(jd, 0.0)
        earth = erfa.epv00(jd, 0.0)[0]["p"]
        for name in NAMES:
            truth = spherical(tuple(rot @ eph.geocentric_au(items[name], jd)))
            worst[name] = max(worst[name], separation_arcmin(truth, ref[name]))
            if name == "Pluto":
                continue
            if name == "Sun":
                vector = -earth
            elif name == "Moon":
                vector = erfa.moon98(jd, 0.0)["p"]
            else:
                vector = erfa.plan94(jd, 0.0, erfa_planets[name])["p"] - earth
            worst_erfa[name] = max(worst_erfa[name], separation_arcmin(truth, spherical(tuple(rot @ vector))))
    print("Against JPL DE405, %d moments 1960-2060, largest error (arcminutes):" % len(jds))
    print("  PyEphem (as formed here): " + ", ".join("%s %.4f" % (n, worst[n]) for n in NAMES))
    print("  ERFA epv00, plan94, moon98: " + ", ".join("%s %.4f" % (n, v) for n, v in worst_erfa.items()))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--core", default=os.path.join(ROOT, "build", "libzorev.a"))
    parser.add_argument("--per-century", type=int, default=500)
    parser.add_argument("--first", type=int, default=-1000)
    parser.add_argument("--last", type=int, default=3000)
    parser.add_argument("--years", type=int, default=100, help="years per row (100: by century)")
    parser.add_argument("--check-reference", action="store_true",
                        help="also measure PyEphem's places against JPL DE405 (python3-casacore, erfa)")
    args = parser.parse_args()
    print("PyEphem %s; %d moments per century, rows of %d years" % (ephem.__version__, args.per_century, args.years))
    check_pyephem_delta_t()
    if args.check_reference:
        check_reference()
    with tempfile.TemporaryDirectory() as tmp:
        exe = build_series_places(args.core, tmp)
        table = measure(exe, args.per_century, args.first, args.last, args.years)
    print_table("Largest angular error at TT (arcminutes)", table, "errors", largest)
    print_table("RMS angular error at TT (arcminutes)", table, "errors", rms)
    print_table("Largest angular error at UT, with each side's TT - UT (arcminutes)", table, "errors_ut",
                largest)
    print_delta_t(table)


if __name__ == "__main__":
    main()
