"""The Sun's position angle of the pole near J2000.0, against the rule computed here in double precision.

The rule's steps, in Python's float64 and independent of the program: the Sun's ecliptic longitude of date
(from the record, geocentric ecliptic frame) to right ascension and declination with the mean obliquity of
jd_ut; both it and the celestial pole of date referred to J2000 by the IAU 1976 precession, applied as
P(epoch)^-1 by Gaussian elimination with partial pivoting (DECOMP and SOLVE of Forsythe, Malcolm and Moler),
whose pole is taken as exactly (360, 90) where that solution's third coordinate is exactly 1; then the
position angle of the Sun's pole (286.12, 63.87) about the Sun from the pole of date, by two turns about the
second axis. Within about an hour of J2000.0 the elimination rounds the pole of date onto the axis, and the
program once kept it 6.4e-7 degree from it at 11:00 UT (pa 6.8e-7 degree off).
"""
import math

import pytest

from conftest import program_records

DEG = 57.295779513  # the precession's degree
J2000 = 2451545.0


def rot_matrix(axis, theta):
    c, s = math.cos(theta), math.sin(theta)
    if axis == 1:
        return [[1, 0, 0], [0, c, s], [0, -s, c]]
    return [[c, 0, -s], [0, 1, 0], [s, 0, c]]


def mat_vec(m, v):
    return [sum(m[i][j] * v[j] for j in range(3)) for i in range(3)]


def dir_to_vec(lon, lat):
    return [math.cos(lat) * math.cos(lon), math.cos(lat) * math.sin(lon), math.sin(lat)]


def vec_to_dir(v):
    """Rect_To_Sph's longitude and latitude (radians)."""
    x, y, z = v
    if x == 0:
        lon = math.pi / 2 if y >= 0 else -math.pi / 2
    else:
        lon = math.atan(y / x)
        if x < 0:
            lon += math.pi
        elif y < 0:
            lon += 2 * math.pi
    rho2 = x * x + y * y
    lat = (math.pi / 2 if z >= 0 else -math.pi / 2) if rho2 == 0 else math.atan(z / math.sqrt(rho2))
    return lon, lat


def prec_matrix(dt):
    t = dt / 100
    zeta = ((5.0e-6 * t + 8.39e-5) * t + 0.6406161) * t / DEG
    z = ((5.1e-6 * t + 0.0003041) * t + 0.6406161) * t / DEG
    theta = (0.556753 - (1.16e-5 * t + 0.0001185) * t) * t / DEG
    cZ, sZ, cz, sz, ct, st = (math.cos(zeta), math.sin(zeta), math.cos(z), math.sin(z), math.cos(theta),
                              math.sin(theta))
    return [[cZ * cz * ct - sZ * sz, -sZ * cz * ct - cZ * sz, -cz * st],
            [cZ * sz * ct + sZ * cz, -sZ * sz * ct + cZ * cz, -sz * st],
            [cZ * st, -sZ * st, ct]]


def lu_solve(a, b):
    """x of a x = b: DECOMP's elimination with partial pivoting, then SOLVE, for order 3."""
    a, b = [row[:] for row in a], b[:]
    for k in range(2):
        m = k
        for i in range(k + 1, 3):
            if abs(a[i][k]) > abs(a[m][k]):
                m = i
        a[m][k], a[k][k] = a[k][k], a[m][k]
        b[m], b[k] = b[k], b[m]
        if a[k][k] == 0:
            continue
        for i in range(k + 1, 3):
            a[i][k] = -a[i][k] / a[k][k]
        for j in range(k + 1, 3):
            a[m][j], a[k][j] = a[k][j], a[m][j]
            if a[k][j] != 0:
                for i in range(k + 1, 3):
                    a[i][j] += a[i][k] * a[k][j]
        for i in range(k + 1, 3):
            b[i] += a[i][k] * b[k]
    for k in (2, 1, 0):
        b[k] /= a[k][k]
        for i in range(k):
            b[i] -= a[i][k] * b[k]
    return b


def prec_apply(p, lon, lat):
    """A direction of date (degrees) referred to J2000: P^-1 by elimination, the rule's angles."""
    w = lu_solve(p, dir_to_vec(lon / DEG, lat / DEG))
    if w[2] == 1 or w[2] == -1:
        return 360.0, math.copysign(90.0, w[2])
    rho = math.sqrt(w[0] ** 2 + w[1] ** 2)
    lat = 90 - math.atan(rho / w[2]) * DEG if w[2] >= 0.7 else math.atan(w[2] / rho) * DEG
    if abs(w[0]) > abs(w[1]):
        lon = math.atan(w[1] / w[0]) * DEG
        lon += 180 if w[0] < 0 else (360 if w[1] < 0 else 0)
    else:
        lon = 90 - math.atan(w[0] / w[1]) * DEG + (180 if w[1] < 0 else 0)
    return lon, lat


def rotate_west(theta, a, b):
    v = mat_vec(rot_matrix(2, theta), dir_to_vec(-a, b))
    a2, b2 = vec_to_dir(v)
    return 2 * math.pi - a2, b2


def bas_int(x, n):
    r = math.fmod(x, 1) + math.fmod(math.trunc(x), n)
    return r + n if r < 0 else r


def rule_pa(jd_ut, sun_lon):
    t = (jd_ut - J2000) / 36525
    eps = math.radians(((5.39e-7 * t - 1.64e-6) * t - 0.0130042) * t + 23.4392911)
    ra, dec = vec_to_dir(mat_vec(rot_matrix(1, -eps), dir_to_vec(math.radians(sun_lon), 0.0)))
    d1 = (jd_ut - J2000) / 365.25
    p = prec_matrix(d1) if d1 != 0 else [[1.0, 0.0, 0.0], [0.0, 1.0, 0.0], [0.0, 0.0, 1.0]]
    ra, dec = prec_apply(p, math.degrees(ra), math.degrees(dec))
    pole_lon, pole_lat = prec_apply(p, 0.0, 90.0)
    a_b, _ = rotate_west(math.radians(90 - dec), math.radians(ra - 286.12), math.radians(63.87))
    a_a, _ = rotate_west(math.radians(90 - dec), math.radians(ra - pole_lon), math.radians(pole_lat))
    pa = bas_int(math.degrees(a_b - a_a), 360)
    return pa - 360 if pa > 180 else pa


# 1 January 2000 (UT), from a day before J2000.0 (12:00 UT) to a day after: those within about an hour of it
# have the pole of date on the axis, 10:00 and 14:00 UT not.
MOMENTS = [("d31.12.1999", "t12"), ("d1.1.2000", "t10"), ("d1.1.2000", "t11"), ("d1.1.2000", "t11:30"),
           ("d1.1.2000", "t12"), ("d1.1.2000", "t12:30"), ("d1.1.2000", "t13"), ("d1.1.2000", "t14"),
           ("d2.1.2000", "t12")]


@pytest.mark.parametrize("date,time", MOMENTS)
def test_the_suns_position_angle_near_j2000_is_the_rules(date, time):
    record = program_records(["K2", "C0", "UT0", date, time])[0]
    expected = rule_pa(record["jd_ut"], record["lon"])
    # The program's arithmetic is not the rule's to the last bit (its turns by the transposed matrix, its
    # conversions): within 3e-13 degree here, against the 3.4e-7 to 6.8e-7 of a pole off the axis.
    assert abs(record["pa"] - expected) < 1e-11, (date, time, record["pa"], expected)
