#!/usr/bin/python3
"""Checks that every table row of an end-to-end case lies in the column grid of its options.

Each Sun, planet, Moon and note row is cut into fields of the widths the table uses for the options in
NAME.args; every field must be a right-aligned value of its form (fixed-point with its decimals,
hh:mm:ss, dd:mm, the zodiac sign, the illumination text) and the row must end where the grid ends, so a
widened or shifted field is reported. Use: tools/check_columns.py CASE_PATH_WITHOUT_SUFFIX...
"""
import re
import sys


def num(w, d):
    return (w, r' *-?\d+' + (r'\.\d{%d}' % d if d else ''))


def lit(text):
    return (len(text), re.escape(text))


SEXA = (8, r'[ \d]\d:[ \d]\d:[ \d]\d')
HM = (5, r'[ \d-]\d:[ \d]\d')
DM = (6, r'[ \d-][ \d-]\d:[ \d]\d')
SIGN = (3, r'Ari|Tau|Gem|Cnc|Leo|Vir|Lib|Sco|Sgr|Cap|Aqr|Psc')
ILLUM = (9, r'   0     |  \d\.\dE[-+]\d |  \d\.\dE[-+]\d\d| \d\d\.\dE[-+]\d | \d\d\.\dE[-+]\d\d')
PLANETS = ['Mercury', 'Venus  ', 'Earth  ', 'Mars   ', 'Jupiter', 'Saturn ', 'Uranus ', 'Neptune', 'Pluto  ']


def options(args):
    o = dict(k=2, k_given=False, bab=True, zod=False, mjd=False, illum=False, air=False, age=False, bodies=None)
    for a in args:
        a = a.upper().lstrip('-/')
        if re.match(r'^K\d$', a):
            o['k'], o['k_given'] = int(a[1]), True
        elif a == 'NB':
            o['bab'] = False
        elif a == 'Z':
            o['zod'] = True
        elif a == 'M':
            o['mjd'] = True
        elif a == 'A':
            o['age'] = True
        elif a == 'ZM':
            o['air'], o['bab'] = True, False
        elif re.match(r'^I([\d.:-]*)$', a):
            o['illum'], o['bab'] = True, False
        elif re.match(r'^C[\d:]+$', a):
            o['bodies'] = [int(x) for x in a[1:].split(':') if x]
    if not o['k_given'] and (o['air'] or o['illum']):
        o['k'] = 4
    if o['k'] != 2:
        o['zod'] = False
    return o


def lon_part(o, lead=' '):
    if not o['bab']:
        return [lit(' '), num(7, 2)]
    if o['k'] == 1:
        return [lit(':'), num(7, 2), lit(' = '), HM]
    if o['zod']:
        return [lit(lead), num(7, 2), lit(' '), SIGN, num(6, 2)]
    return [lit(':'), num(7, 2), lit(' ='), SEXA]


def lat_part(o):
    if not o['bab']:
        return [num(7, 2)]
    return [num(7, 2), lit(' = ' if o['k'] == 1 else ' ='), DM]


def first(o, name):
    return [(9, r'\d{5}\.\d{3}')] if o['mjd'] else [lit(name)]


def planet_grid(o, name):
    g = first(o, name) + lon_part(o) + lat_part(o) + [num(7, 2)]
    if o['k'] == 1:
        return g
    g += [num(5, 0), ILLUM if o['illum'] else num(5, 1), num(6, 1), num(6, 1)]
    if name in ('Mars   ', 'Jupiter'):
        g.append(num(4, 0))
    else:
        g.append(lit('    '))
    if name == 'Jupiter':
        g.append(num(4, 0))
    if name in ('Mercury', 'Venus  ', 'Mars   '):
        g.append(num(5, 0))
    return g


def sun_grid(o):
    g = first(o, 'SUN    ') + lon_part(o)
    if o['k'] == 2:
        g += [lit(' ' * (16 if o['bab'] else 8)), num(6, 2)]
    else:
        g += lat_part(o) + [num(7, 2)]
    g += [lit('     '), ILLUM] if o['illum'] else [num(10, 1)]
    return g + [num(6, 1), num(6, 1), num(6, 1)]


def moon_grid(o):
    g = first(o, 'Moon   ') + lon_part(o, ':') + lat_part(o) + [num(6, 1), num(6, 0)]
    if o['age']:
        g += [num(5, 1), lit('d')]
    elif o['illum']:
        g += [ILLUM, lit(' ')]
    elif o['air']:
        g += [num(5, 1), lit(' ')]
    else:
        g += [num(6, 1)]
    return g + [num(5, 1), num(6, 1), num(5, 1), num(6, 1)]


# The note line: its two 6:2 fields widen for azimuths of -100 and beyond.
NOTE = [lit('    (lunar coordinates are topocentric;  Azimuth = '), (-1, r' *-?\d+\.\d\d'), lit(',  Height = '),
        num(6, 2), lit(')')]


def fits(line, grid):
    pos = 0
    for width, pattern in grid:
        if width < 0:  # a field that may widen: at least 6 characters
            m = re.compile(pattern).match(line, pos)
            width = max(6, m.end() - pos) if m else 6
        field = line[pos:pos + width]
        if len(field) < width or not re.fullmatch(pattern, field):
            return 'field at %d..%d %r does not match %s' % (pos, pos + width, field, pattern)
        pos += width
    if pos != len(line):
        return 'row is %d characters, the grid %d' % (len(line), pos)
    return None


def check(case):
    args = [l.rstrip('\n') for l in open(case + '.args')]
    o = options(args)
    lines = open(case + '.out', 'rb').read().decode('latin-1').split('\r\n')
    count, bad = 0, 0
    for line in lines:
        grid = None
        if o['mjd'] and re.match(r'^\d{5}\.\d{3}', line):
            body = o['bodies'][0] if o['bodies'] and len(o['bodies']) == 1 else None
            if body is None:
                continue
            grid = sun_grid(o) if body == 0 else moon_grid(o) if body == 10 else planet_grid(o, PLANETS[body - 1])
        elif line.startswith('SUN    '):
            grid = sun_grid(o)
        elif line.startswith('Moon   '):
            grid = moon_grid(o)
        elif line[:7] in PLANETS:
            grid = planet_grid(o, line[:7])
        elif line.startswith('    (lunar'):
            grid = NOTE
        if grid is None:
            continue
        count += 1
        err = fits(line, grid)
        if err:
            bad += 1
            print('%s: %s\n    %r' % (case, err, line))
    print('%s: %d rows checked, %d off the grid' % (case, count, bad))
    return bad == 0 and count > 0


ok = all([check(c) for c in sys.argv[1:]])
sys.exit(0 if ok else 1)
