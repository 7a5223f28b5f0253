"""Reader of the JPL DE405 ephemeris as Debian ships it for casacore (package casacore-data-jpl-de405).

The table /usr/share/casacore/data/ephemerides/DE405 holds the JPL Chebyshev records, one 32-day record a
row (column MJD: the first day of the record, TDB; column x: the coefficients in JPL's order without the two
date words) and the layout of the coefficients in the keyword "Description" of column x (start word, number
of coefficients, number of sub-intervals, for the 13 items of the JPL files). Positions are in km on the
ICRF axes: the planets, Pluto and the Sun relative to the solar-system barycentre, the Earth-Moon
barycentre too, and the Moon relative to the Earth. The table covers 1960 to 2060.

Read with python3-casacore (Debian's /usr/bin/python3). python3-jplephem cannot read it: it reads SPK
(.bsp) files only.
"""
import numpy as np
import casacore.tables

TABLE = "/usr/share/casacore/data/ephemerides/DE405"

# JPL item numbers (0-based) of the bodies read here.
MERCURY, VENUS, EMB, MARS, JUPITER, SATURN, URANUS, NEPTUNE, PLUTO, MOON, SUN = range(11)


class De405:
    def __init__(self, path=TABLE):
        table = casacore.tables.table(path, ack=False)
        self.keywords = table.getkeywords()
        self.first_mjd = table.getcol("MJD")
        self.records = table.getcol("x")
        layout = table.getcoldesc("x")["keywords"]["Description"]
        self.layout = np.array(layout).reshape(3, 13)
        self.span = float(self.keywords["dMJD"])  # days per record
        self.au_km = float(self.keywords["AU"])
        self.emrat = float(self.keywords["EMRAT"])  # Earth mass / Moon mass
        table.close()

    def first_jd(self):
        return self.first_mjd[0] + 2400000.5

    def last_jd(self):
        return self.first_mjd[-1] + self.span + 2400000.5

    def position_km(self, item, jd):
        """Position (km, ICRF axes) of one JPL item at the TDB Julian date jd."""
        mjd = jd - 2400000.5
        row = int((mjd - self.first_mjd[0]) // self.span)
        if row < 0 or row >= len(self.first_mjd):
            raise ValueError("JD %.3f outside DE405 table" % jd)
        start, count, sub = (int(v) for v in self.layout[:, item])
        length = self.span / sub
        offset = mjd - self.first_mjd[row]
        k = min(int(offset // length), sub - 1)
        tau = 2 * (offset - k * length) / length - 1
        poly = np.empty(count)
        poly[0], poly[1] = 1.0, tau
        for n in range(2, count):
            poly[n] = 2 * tau * poly[n - 1] - poly[n - 2]
        base = start - 3 + k * count * 3  # start counts the two date words, 1-based
        coeffs = self.records[row][base:base + 3 * count].reshape(3, count)
        return coeffs @ poly

    def earth_km(self, jd):
        """The Earth's barycentric position (km)."""
        return self.position_km(EMB, jd) - self.position_km(MOON, jd) / (1 + self.emrat)

    def geocentric_au(self, item, jd):
        """Geometric geocentric vector (AU, ICRF axes) of the Sun, a planet, Pluto or the Moon at jd."""
        if item == MOON:
            return self.position_km(MOON, jd) / self.au_km
        return (self.position_km(item, jd) - self.earth_km(jd)) / self.au_km
