#!/usr/bin/python3
"""The largest angle between a planet's centre and its system's barycentre, seen from the Earth, 1960-2060.

  tools/centre_offsets.py SPK

The centre lies at -sum(GM_i r_i) / GM_system from the barycentre (r_i the moons' places about the
planet); its largest size is sum(GM_i a_i) / GM_system, all the moons in one line, which seen across the
line of sight at the system's least geocentric distance gives the largest angle. The least distance is
measured on the SPK file (python3-skyfield, one sample a day, the system barycentre from the Earth 399).

Sources: the moons' GM (km^3/s^2) and the systems' GM from JPL's Solar System Dynamics group, "Planetary
Satellite Physical Parameters" (ssd.jpl.nasa.gov/sats/phys_par/; Pluto and Charon from Brozovic et al.
2015, Icarus 246, 317); the semi-major axes (km) from its "Planetary Satellite Mean Elements"
(ssd.jpl.nasa.gov/sats/elem/). Mercury and Venus have no moons: their barycentre is their centre.
"""
import math
import sys

from skyfield.api import load, load_file

SYSTEMS = {
    # code: (name, system GM, [(moon, GM, a)])
    4: ("Mars", 42828.375, [("Phobos", 0.0007087, 9376.0), ("Deimos", 0.0000962, 23458.0)]),
    5: ("Jupiter", 126712764.1, [("Io", 5959.916, 421800.0), ("Europa", 3202.739, 671100.0),
                                  ("Ganymede", 9887.834, 1070400.0), ("Callisto", 7179.289, 1882700.0)]),
    6: ("Saturn", 37940584.8, [("Mimas", 2.503, 185540.0), ("Enceladus", 7.211, 238040.0),
                                ("Tethys", 41.21, 294670.0), ("Dione", 73.116, 377420.0),
                                ("Rhea", 153.94, 527070.0), ("Titan", 8978.14, 1221870.0),
                                ("Iapetus", 120.52, 3560840.0)]),
    7: ("Uranus", 5794556.4, [("Miranda", 4.4, 129900.0), ("Ariel", 83.43, 190900.0),
                               ("Umbriel", 85.1, 266000.0), ("Titania", 226.9, 436300.0),
                               ("Oberon", 205.3, 583500.0)]),
    8: ("Neptune", 6836527.1, [("Triton", 1428.495, 354759.0), ("Proteus", 2.58, 117647.0)]),
    9: ("Pluto", 975.5, [("Charon", 105.88, 19596.0)]),
}
MAS_PER_RAD = 180 / math.pi * 3600e3


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    kernel = load_file(sys.argv[1])
    ts = load.timescale(builtin=True)
    first, last = kernel.segments[0].spk_segment.start_jd, kernel.segments[0].spk_segment.end_jd
    times = ts.tt_jd([jd for jd in range(int(first) + 2, int(last) - 1)])
    earth = kernel[399]
    print("body      offset km  least distance AU  largest angle mas")
    for code, (name, gm_system, moons) in SYSTEMS.items():
        offset_km = sum(gm * a for _, gm, a in moons) / gm_system
        least_au = min(earth.at(times).observe(kernel[code]).distance().au)
        angle = offset_km / (least_au * 149597870.7) * MAS_PER_RAD
        print("%-8s %10.4g %18.3f %18.4g" % (name, offset_km, least_au, angle))


if __name__ == "__main__":
    main()
