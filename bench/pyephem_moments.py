#!/usr/bin/python3
"""PyEphem's cost of a moment of the program's table 'd1.1.2027 t0 K4 NE' (bench/peers.py): the Sun, Mercury ..
Neptune, Pluto and the Moon computed for one observer (16.6 E, 49.2 N, 0.97 of the standard pressure, 10 C,
places referred to the equinox of date), and per body the values of the table's row read back: azimuth,
altitude, distance, elongation, magnitude, phase (for the Moon also its colongitude).

    /usr/bin/python3 bench/pyephem_moments.py COUNT [--rows]

COUNT moments an hour apart from 2026 December 31, 23:00 UT (2027 January 1, 0:00 in the used time of the
program's season rule). Prints the wall time per moment in seconds (time.perf_counter around the loop, after
one moment to warm up) and a checksum of the values read; --rows prints the first moment's rows before them.
"""
import math
import sys
import time

import ephem

START = ephem.Date("2026/12/31 23:00:00")


def bodies():
    return [ephem.Sun(), ephem.Mercury(), ephem.Venus(), ephem.Mars(), ephem.Jupiter(), ephem.Saturn(),
            ephem.Uranus(), ephem.Neptune(), ephem.Pluto(), ephem.Moon()]


def moment(place, date, every):
    """Computes every body at date for place; returns the sum of the values of their rows."""
    place.date = date
    place.epoch = date
    total = 0.0
    for body in every:
        body.compute(place)
        total += body.az + body.alt + body.earth_distance + body.elong + body.mag + body.phase
    return total + every[-1].colong


def main():
    count = int(sys.argv[1])
    place = ephem.Observer()
    place.lon, place.lat = math.radians(16.6), math.radians(49.2)
    place.elevation = 0.0
    place.pressure = 0.97 * 1013.25
    place.temp = 10.0
    every = bodies()
    moment(place, START, every)  # warm up
    if "--rows" in sys.argv[2:]:
        for body in every:
            az = math.degrees(body.az) - 180  # from South, positive toward West, as the program's
            print("%-8s az %8.2f alt %7.2f dist %8.3f elong %6.1f mag %5.1f phase %6.2f" %
                  (body.name, az if az > -180 else az + 360, math.degrees(body.alt), body.earth_distance,
                   math.degrees(body.elong), body.mag, body.phase))
    checksum = 0.0
    start = time.perf_counter()
    for i in range(count):
        checksum += moment(place, ephem.Date(START + i / 24.0), every)
    seconds = time.perf_counter() - start
    print("%.9f %.6f" % (seconds / count, checksum))


if __name__ == "__main__":
    main()
