#!/usr/bin/python3
"""Checks the places in a table case against reference ephemerides.

For the first moment of an end-to-end case (tests/e2e/cases/NAME.args, with NAME.faketime when present) the
program is run again with only the options that fix the moment and the place, in the plain K2, K3 and K4
forms for all bodies, and its places are compared with ERFA (tools/ref_places.cpp: Sun, Mercury..Neptune,
Moon; geometric, mean equinox of date) and with the `ephem` module (Pluto, and the topocentric Moon).
Prints the differences in arcminutes.

Use: tools/check_places.py ZOREV_BINARY REF_PLACES_BINARY CASE_PATH_WITHOUT_SUFFIX
"""
import math
import os
import re
import subprocess
import sys

import ephem

zorev, ref_places, case = sys.argv[1:4]
args = [l.rstrip('\n') for l in open(case + '.args')] if os.path.exists(case + '.args') else []
faketime = open(case + '.faketime').read().split()[0] if os.path.exists(case + '.faketime') else None
# Options that fix the moment and the place (date, time, zone, TT - UT, longitude, latitude, calendar).
moment_args = [a for a in args if re.match(r'^[-/]?(D|T|UT|L|F|FJ|FG)', a, re.I)
               and not re.match(r'^[-/]?(TT)$', a, re.I)]


def run(extra):
    cmd = [zorev] + moment_args + extra
    if faketime:
        frozen = subprocess.run(['date', '-u', '-d', '@' + faketime, '+%Y-%m-%d %H:%M:%S'],
                                capture_output=True).stdout.decode().strip()
        cmd = ['faketime', '-f', frozen] + cmd  # a frozen clock at that Unix time
    env = dict(os.environ, TZ='UTC', LC_ALL='C')
    return subprocess.run(cmd, capture_output=True, env=env).stdout.decode().split('\r\n')


def rows(lines):
    out = {}
    for line in lines:
        name = line[:7].strip()
        if name in ('SUN', 'Mercury', 'Venus', 'Mars', 'Jupiter', 'Saturn', 'Uranus', 'Neptune', 'Pluto',
                    'Moon', 'Earth'):
            lat = line[15:22].strip()
            out[name] = (float(line[7:15]), float(lat) if lat else 0.0, float(line[22:29]))
    return out


def header(lines):
    jd = lst = None
    for line in lines:
        m = re.search(r'Julian date :\s+([\d.]+)\s+Local sidereal time :\s*(\d+):\s*(\d+):\s*(\d+)', line)
        if m:
            jd = float(m.group(1))
            lst = int(m.group(2)) + int(m.group(3)) / 60 + int(m.group(4)) / 3600
    return jd, lst


def angle_diff(a, b):
    d = (a - b + 180) % 360 - 180
    return d


ecl = rows(run(['K2', 'NB', 'NT', 'NE']))
equ_lines = run(['K3', 'NB', 'NT', 'NE'])
equ = rows(equ_lines)
hor = rows(run(['K4', 'NB', 'NE']))
jd, lst = header(equ_lines)
lat_deg, lon_deg = 49.2, 16.6
for a in moment_args:
    m = re.match(r'^[-/]?([LF])(-?[\d.]+)$', a, re.I)
    if m:
        if m.group(1).upper() == 'F':
            lat_deg = float(m.group(2))
        else:
            lon_deg = float(m.group(2))
# TT - UT of the program's model, from tools/delta_t.cpp built beside the reference program.
dt_hours = float(subprocess.run([os.path.join(os.path.dirname(ref_places), 'delta_t'), str(jd)],
                                capture_output=True).stdout)
ref = {}
for line in subprocess.run([ref_places, '%.6f' % jd, repr(dt_hours), repr(lst), repr(lat_deg)],
                           capture_output=True).stdout.decode().splitlines():
    f = line.split()
    if len(f) > 10 and f[1] == 'lon':
        ref[f[0]] = dict(lon=float(f[2]), lat=float(f[4]), ra=float(f[6]), dec=float(f[8]), dist=float(f[10]),
                         az=float(f[f.index('az') + 1]) if 'az' in f else None,
                         alt=float(f[f.index('alt') + 1]) if 'alt' in f else None)

# Pluto from ephem: astrometric J2000 place to the ecliptic and equator of date.
date = ephem.Date(jd - 2415020.0 + dt_hours / 24)  # ephem counts days from 1899 Dec 31 12:00
pl = ephem.Pluto(date)
eq = ephem.Equatorial(pl.a_ra, pl.a_dec, epoch=ephem.J2000)
eq_date = ephem.Equatorial(eq, epoch=date)
ec_date = ephem.Ecliptic(eq, epoch=date)
ref['Pluto'] = dict(lon=math.degrees(ec_date.lon), lat=math.degrees(ec_date.lat), ra=math.degrees(eq_date.ra),
                    dec=math.degrees(eq_date.dec), dist=pl.earth_distance, az=None, alt=None)

print('moment JD(UT) %.4f, TT-UT %.1f s, LST %.4f h, lat %.3f' % (jd, dt_hours * 3600, lst, lat_deg))
print('%-8s %8s %8s %8s %8s %8s   (differences program - reference, arcmin; dist in AU)' %
      ('body', 'dLon', 'dLat', 'dRA*cos', 'dDec', 'dDist'))
worst = {}
for name, key in [('SUN', 'Sun'), ('Mercury', 'Mercury'), ('Venus', 'Venus'), ('Mars', 'Mars'),
                  ('Jupiter', 'Jupiter'), ('Saturn', 'Saturn'), ('Uranus', 'Uranus'), ('Neptune', 'Neptune'),
                  ('Pluto', 'Pluto')]:
    if name not in ecl or key not in ref:
        continue
    r = ref[key]
    dlon = angle_diff(ecl[name][0], r['lon']) * 60
    dlat = (ecl[name][1] - r['lat']) * 60 if name != 'SUN' else 0.0
    dra = angle_diff(equ[name][0], r['ra']) * 60 * math.cos(math.radians(r['dec']))
    ddec = (equ[name][1] - r['dec']) * 60
    print('%-8s %8.2f %8.2f %8.2f %8.2f %8.3f' % (name, dlon, dlat, dra, ddec, equ[name][2] - r['dist']))

# The Moon: geocentric with NT (distance in Earth radii), topocentric azimuth and altitude with ephem.
if 'Moon' in ecl:
    r = ref['Moon']
    print('%-8s %8.2f %8.2f %8.2f %8.2f %8.2f   (dist in Earth radii)' % (
        'Moon', angle_diff(ecl['Moon'][0], r['lon']) * 60, (ecl['Moon'][1] - r['lat']) * 60,
        angle_diff(equ['Moon'][0], r['ra']) * 60 * math.cos(math.radians(r['dec'])),
        (equ['Moon'][1] - r['dec']) * 60, equ['Moon'][2] - r['dist'] * 149597870700 / 6378140))


def refraction_deg(h):
    # Saemundsson's formula for the true altitude h (degrees), scaled to 0.97 pressure at 10 C.
    if h < -1.5:
        return 0.0
    return 1.02 / math.tan(math.radians(h + 10.3 / (h + 5.11))) / 60 * 0.97 * 283 / 283


print('K4 (azimuth from South, altitude): program - reference (ERFA place + Saemundsson refraction), arcmin')
for name, key in [('SUN', 'Sun'), ('Mercury', 'Mercury'), ('Venus', 'Venus'), ('Mars', 'Mars'),
                  ('Jupiter', 'Jupiter'), ('Saturn', 'Saturn'), ('Uranus', 'Uranus'), ('Neptune', 'Neptune')]:
    if name in hor and ref[key]['alt'] is not None:
        r = ref[key]
        alt_ref = r['alt'] + (refraction_deg(r['alt']) if r['alt'] > math.degrees(-0.04) else 0.0)
        print('%-8s daz*cos %7.2f dalt %7.2f   (alt %.2f)' % (
            name, angle_diff(hor[name][0], r['az']) * 60 * math.cos(math.radians(r['alt'])),
            (hor[name][1] - alt_ref) * 60, hor[name][1]))
if 'Moon' in hor:
    obs = ephem.Observer()
    obs.lon, obs.lat, obs.elevation, obs.pressure = str(lon_deg), str(lat_deg), 0, 0
    obs.date = ephem.Date(jd - 2415020.0)
    obs.epoch = obs.date
    m = ephem.Moon(obs)
    az_s = (math.degrees(m.az) - 180 + 180) % 360 - 180  # from South, West positive
    alt = math.degrees(m.alt)
    alt_ref = alt + (refraction_deg(alt) if alt > math.degrees(-0.04) else 0.0)
    print('%-8s daz*cos %7.2f dalt %7.2f   (alt %.2f; topocentric, ephem)' % (
        'Moon', angle_diff(hor['Moon'][0], az_s) * 60 * math.cos(math.radians(alt)), (hor['Moon'][1] - alt_ref) * 60,
        hor['Moon'][1]))
