#!/usr/bin/python3
"""Skyfield's cost of the precise mode's work: the topocentric apparent azimuth and altitude of every body of
the table (the Sun, eight planets' system barycentres, Pluto, the Moon) from one observer, at COUNT moments
one day apart from 2027-01-01 0h UTC, read from the same SPK file.

    /usr/bin/python3 bench/skyfield_moments.py SPK COUNT

Prints two wall times in seconds, the file's loading left out: all the moments as one array of times
(Skyfield's fastest use), and the moments one at a time (as a program computing one moment does).
"""
import sys
import time

from skyfield.api import load, wgs84

CODES = [10, 1, 2, 4, 5, 6, 7, 8, 9, 301]


def work(eph, place, t):
    for code in CODES:
        place.at(t).observe(eph[code]).apparent().altaz()


def main():
    spk, count = sys.argv[1], int(sys.argv[2])
    eph = load(spk)
    ts = load.timescale(builtin=True)
    place = eph[399] + wgs84.latlon(49.2, 16.6)
    days = list(range(count))
    work(eph, place, ts.utc(2027, 1, 1))  # warm up: the first call builds Skyfield's caches
    start = time.perf_counter()
    work(eph, place, ts.utc(2027, 1, [1 + d for d in days]))
    array = time.perf_counter() - start
    start = time.perf_counter()
    for d in days:
        work(eph, place, ts.utc(2027, 1, 1 + d))
    one_by_one = time.perf_counter() - start
    print("%.6f %.6f" % (array, one_by_one))


if __name__ == "__main__":
    main()
