#!/usr/bin/env python3
"""Seeded, deterministic command lines for the zorev program.

Each command line is a list of arguments (no program name). Line `index` of seed `seed` depends on
those two numbers only, so a line seen in a long run can be regenerated on its own:

    tools/gen_command_lines.py --seed 1 --count 10000          # one shell-quoted line each
    tools/gen_command_lines.py --seed 1 --index 4711           # just that line
    python3 -c 'import gen_command_lines as g; print(g.command_line(1, 4711))'

The lines exercise every option and their interplay: dates in all their forms (two-digit and
negative years, dates of the Julian era, days and months past their ends), times of day, the zone
offset, the place, the coordinate kinds, runs of moments and their steps, the switches, body lists,
illumination and air mass, the refraction inputs, a forced TT - UT and calendar, option prefixes and
lower case; in a small share of lines the used time of a time zone (UTZ, UTZ=Area/City) and the events
(E, ET, EH#, ER). A fraction of the values are invalid, so that the messages and the usage text are
exercised too. Most lines are valid and short (few moments); the moments lie mostly near the present
and otherwise anywhere in -1000..3000.
"""

import argparse
import random
import shlex
import sys

# --- values --------------------------------------------------------------------------------------


def _year(rng):
    """A year: mostly near the present, otherwise anywhere in -1000..3000."""
    r = rng.random()
    if r < 0.55:
        return int(round(rng.triangular(1950, 2100, 2026)))
    if r < 0.65:
        return rng.choice([1582, 1583, 1581, 1600, 1700, 1752, 1900, 2000, 0, -1, 1, -1000, 3000])
    return rng.randint(-1000, 3000)


def _day(rng):
    r = rng.random()
    if r < 0.9:
        return rng.randint(1, 28)
    if r < 0.98:
        return rng.randint(29, 31)
    return rng.choice([0, 32, 45, 99])  # carried into a neighbouring month


def _month(rng):
    return rng.randint(1, 12)


def _num(rng, lo, hi, decimals):
    """A real number in lo..hi written with the given decimals (no trailing-zero trimming)."""
    value = rng.uniform(lo, hi)
    return f"{value:.{decimals}f}"


def _sexa(rng, bound, fields, sep):
    """A sexagesimal value within +-bound: whole units, then minutes and seconds."""
    sign = "-" if rng.random() < 0.4 else ""
    whole = rng.randint(0, max(0, bound - 1))
    parts = [str(whole)] + [f"{rng.randint(0, 59):02d}" for _ in range(fields - 1)]
    return sign + sep.join(parts)


# --- options -------------------------------------------------------------------------------------
# Each maker returns a list of arguments (usually one).


def opt_date(rng):
    r = rng.random()
    d, m, y = _day(rng), _month(rng), _year(rng)
    if r < 0.08:
        return [f"D{d}"]
    if r < 0.18:
        return [f"D{d}.{m}"]
    if r < 0.26:
        return [f"D{d}.{m}.{abs(y) % 100:02d}" if rng.random() < 0.7 else f"D{d}.{m}.{abs(y) % 100}"]
    if r < 0.30:  # the calendar change of 1582 and its gap
        return [f"D{rng.randint(1, 20)}.10.1582"]
    if r < 0.33:
        sep = rng.choice(["/", "-", ":", ","])
        return [f"D{d}{sep}{m}{sep}{y}"]
    if r < 0.35:
        return [
            rng.choice(
                ["D", "Dx", "D5.x.2026", "D5.13.2026", "D5.0.2026", "D1.1.99999", "D.1.2026", "D-", "D+5", "D40000"]
            )
        ]
    return [f"D{d}.{m}.{y}"]


def opt_time(rng):
    r = rng.random()
    h, mi, s = rng.randint(0, 23), rng.randint(0, 59), rng.randint(0, 59)
    if r < 0.25:
        return [f"T{h}"]
    if r < 0.40:
        return [f"T{h}:{mi:02d}"]
    if r < 0.55:
        return [f"T{h}:{mi:02d}:{s:02d}"]
    if r < 0.65:
        return [f"T{h}.{mi:02d}.{s:02d}"]
    if r < 0.80:  # decimal hours
        return [f"T{h}.{rng.randint(0, 99):02d}" if rng.random() < 0.6 else f"T{h}.{rng.randint(0, 9999)}"]
    if r < 0.85:
        return [f"T{h}.{mi:02d}.{s:02d}.{rng.randint(0, 99):02d}"]
    if r < 0.96:
        return [rng.choice(["T0", "T24", "T23.59.59", "T0.0", "T23.999", "T12.5", "T00:00"])]
    return [rng.choice(["T", "Tx", "T25", "T12:61", "T-3", "T12.5.x", "T99.5", "T1e2", "T:"])]


def opt_ut(rng):
    r = rng.random()
    if r < 0.5:
        return [f"UT{rng.randint(-12, 14)}"]
    if r < 0.7:
        return [f"UT{_num(rng, -12, 14, rng.randint(1, 2))}"]
    if r < 0.85:
        return [f"UT{_sexa(rng, 14, rng.randint(2, 3), rng.choice(['.', ':']))}"]
    return [rng.choice(["UT", "U", "UT25", "UT24.5", "UT-24", "UT24", "UTx", "UT1.75", "Ux3"])]


def _place_option(rng, letter, bound, edges, invalid):
    """L or F: decimal degrees, sexagesimal degrees, values at the edges, invalid values."""
    r = rng.random()
    if r < 0.5:
        return [f"{letter}{_num(rng, -bound, bound, rng.randint(0, 4))}"]
    if r < 0.8:
        return [f"{letter}{_sexa(rng, bound, rng.randint(2, 3), rng.choice(['.', ':']))}"]
    if r < 0.88:
        return [rng.choice(edges)]
    return [rng.choice(invalid)]


def opt_long(rng):
    edges = ["L-359.99", "L359.5", "L0", "L180", "L-180", "L359.59.59"]
    invalid = ["L", "L360.5", "L400", "L-360.1", "Lx", "L14.75", "L12.30.99"]
    return _place_option(rng, "L", 180, edges, invalid)


def opt_lat(rng):
    edges = ["F90", "F-90", "F0", "F89.59.59", "F66.5", "F-66.5"]
    invalid = ["F91", "F-90.5", "Fx", "F100", "F45.75", "F"]
    return _place_option(rng, "F", 89, edges, invalid)


def opt_kind(rng):
    r = rng.random()
    if r < 0.95:
        return [f"K{rng.randint(1, 5)}"]
    return [rng.choice(["K0", "K6", "K", "Kx", "K-1", "K3.5", "K99999"])]


def opt_steps(rng):
    r = rng.random()
    if r < 0.55:
        return [f"N{rng.randint(0, 5)}"]
    if r < 0.85:
        return [f"N{rng.randint(6, 40)}"]
    if r < 0.90:  # a long run with a small step
        unit = rng.choice(["m", "M", "h"])
        return [f"N{rng.randint(100, 1500)}", f"S{rng.randint(1, 30)}{unit}"]
    if r < 0.95:
        return [rng.choice(["N-3", "N0", "N", "N-32768"])]
    return [rng.choice(["Nx", "N40000", "N3.5", "N1e3"])]


def opt_step(rng):
    r = rng.random()
    if r < 0.3:
        return [f"S{rng.randint(1, 30)}"]
    if r < 0.5:
        return [f"S{rng.randint(1, 12)}h"]
    if r < 0.65:
        return [f"S{rng.randint(1, 90)}m"]
    if r < 0.8:
        return [f"S{_num(rng, -3, 3, rng.randint(1, 3))}"]
    if r < 0.9:
        return [rng.choice(["S-1", "S0", "S1.5h", "S-6h", "S0.25", "S365.25", "S29.53"])]
    return [rng.choice(["Sx", "S", "Sh", "S1x", "S2hm"])]


def opt_switch(rng):
    return [rng.choice(["NE", "NB", "NT", "Z", "M", "A", "FJ", "FG", "F", "N"])]


def opt_bodies(rng):
    r = rng.random()
    if r < 0.15:
        return ["C"]
    if r < 0.45:
        return [f"C{rng.randint(0, 10)}"]
    if r < 0.75:
        bodies = rng.sample(range(11), rng.randint(2, 5))
        return ["C" + ":".join(str(b) for b in bodies)]
    if r < 0.85:
        return [f"CC{rng.choice('#;%*x!')}"]
    if r < 0.9:
        return ["C", f"C{rng.randint(0, 10)}"]
    return [rng.choice(["C11", "C-1", "Cx", "C1:x", "C1::2", "CC", "C 3"])]


def opt_illum(rng):
    r = rng.random()
    if r < 0.4:
        return ["I"]
    if r < 0.8:
        return [f"I{rng.randint(-180, 180)}:{rng.randint(-90, 90)}"]
    if r < 0.9:
        return [f"I{_num(rng, -180, 180, 1)}:{_num(rng, 0, 90, 1)}"]
    return [rng.choice(["I30:xx", "I400:0", "Ix:30", "I30:45:10", "I0:361"])]


def opt_zenith(rng):
    r = rng.random()
    if r < 0.5:
        return ["ZM"]
    if r < 0.85:
        return [f"ZE{rng.randint(15, 60)}"]
    return [rng.choice(["ZE14", "ZE-5", "ZE", "ZEx", "ZX", "ZE15"])]


def opt_atmosphere(rng):
    r = rng.random()
    if r < 0.3:
        return [f"PR{_num(rng, 0.5, 1.05, 2)}"]
    if r < 0.6:
        return [f"CT{rng.randint(-40, 40)}"]
    if r < 0.85:
        return [f"RH{rng.randint(1, 100)}"]
    return [rng.choice(["PR0.01", "PR0.02", "RH0", "CT-274", "CT-273", "PR", "PX1", "RX", "CTx", "PRx"])]


def opt_tt(rng):
    r = rng.random()
    if r < 0.4:
        return [f"TT{rng.randint(-30, 200)}"]
    if r < 0.75:
        unit = rng.choice(["s", "m", "min", "h", "d", "S", "M", "H", "D"])
        return [f"TT{_num(rng, -2, 5, rng.randint(0, 2))}{unit}"]
    if r < 0.85:
        return [rng.choice(["TT65", "TT1.1m", "TT1h", "TT30min", "TT0"])]
    return [rng.choice(["TT", "TT5x", "TTx", "TT-", "TT1E", "TT1e400", "TT.s"])]


def opt_other(rng):
    """Help, ignored letters and odd prefixes."""
    return [rng.choice(["?", "H", "-", "--", "/", "X5", "B", "Q", "-h", "/?", "", "W3"])]


# (maker, weight): how often each kind of option is picked for the extra options of a line.
_MAKERS = [
    (opt_ut, 6),
    (opt_long, 6),
    (opt_lat, 6),
    (opt_kind, 14),
    (opt_steps, 9),
    (opt_step, 5),
    (opt_switch, 14),
    (opt_bodies, 8),
    (opt_illum, 4),
    (opt_zenith, 4),
    (opt_atmosphere, 4),
    (opt_tt, 4),
    (opt_other, 1),
]
_MAKER_FUNCS = [m for m, _ in _MAKERS]
_MAKER_WEIGHTS = [w for _, w in _MAKERS]


def _spell(rng, arg):
    """Writes an option as a user might: lower case, or with a "/" or "-" before it."""
    r = rng.random()
    if r < 0.12:
        arg = arg.lower()
    elif r < 0.16:
        arg = "".join(c.lower() if rng.random() < 0.5 else c for c in arg)
    r = rng.random()
    if arg and arg[0] not in "-/" and r < 0.06:
        arg = "/" + arg
    elif arg and arg[0] not in "-/" and r < 0.10:
        arg = "-" + arg
    return arg


def opt_form(rng):
    """The output form: mostly CSV or JSON Lines, now and then the table or a text O does not know."""
    r = rng.random()
    if r < 0.9:
        return [rng.choice(["OC", "OJ"])]
    if r < 0.95:
        return ["OT"]
    return [rng.choice(["O", "OX", "OCJ"])]


# The zones of UTZ=: north and south of the equator (their daylight-saving seasons opposite), half-hour
# offsets, and a zone without daylight-saving time.
_ZONES = ["America/New_York", "Australia/Adelaide", "Asia/Kolkata", "Europe/Prague"]


def opt_zone(rng):
    """The used time of a time zone: the machine's (UTZ) or a named one, now and then one the system does
    not know, an empty name or a lower-cased name (zone names are case-sensitive)."""
    r = rng.random()
    if r < 0.25:
        return ["UTZ"]
    if r < 0.85:
        return [f"UTZ={rng.choice(_ZONES)}"]
    if r < 0.92:
        return [f"utz={rng.choice(_ZONES).lower()}"]
    return [rng.choice(["UTZ=", "UTZ=Nowhere/City", "UTZ=UTC", "UTZX", "UTZ=America/New_York/x"])]


def opt_events(rng):
    """Option E and its forms (ET twilight, EH# horizon height, ER refraction from the air), with a body
    list and a run of days now and then; a few invalid forms."""
    r = rng.random()
    if r < 0.9:
        args = ["E"] if rng.random() < 0.5 else []
        for form in ("ET", "ER"):
            if rng.random() < 0.3:
                args.append(form)
        if rng.random() < 0.25:
            args.append(f"EH{_num(rng, -10, 10, rng.randint(0, 2))}")
        args = args or ["E"]
    else:
        args = [rng.choice(["EH", "EH11", "EH-10.5", "EHx", "EX", "ETT", "EH10"])]
    if rng.random() < 0.5:
        args += opt_bodies(rng)
    if rng.random() < 0.4:
        args.append(f"N{rng.randint(1, 12)}")
    return args


def _zone_and_event_options(seed, index, events):
    """UTZ and E options for a small share of lines, from a stream of their own, so that the other
    arguments of line `index` stay those it had before these options were drawn. Without `events` the E
    options are drawn but left out (the zones stay as they are)."""
    rng = random.Random(f"zorev-zones-events:{seed}:{index}")
    args = []
    if rng.random() < 0.05:
        args += opt_zone(rng)
    if rng.random() < 0.05:
        event_args = opt_events(rng)
        if events:
            args += event_args
    return rng, [_spell(rng, a) if not a.upper().startswith("UTZ") else a for a in args]


def command_line(seed, index, forms=False, events=True):
    """Line `index` of the lines of `seed`: a list of argument strings. With `forms`, an output form option
    joins the line (the other arguments are those of the line without it); without `events`, no E option."""
    rng = random.Random(f"zorev-lines:{seed}:{index}")
    args = []
    if rng.random() < 0.85:
        args += opt_date(rng)
    if rng.random() < 0.8:
        args += opt_time(rng)
    extra = min(int(rng.expovariate(1 / 2.2)), 9)
    for _ in range(extra):
        args += rng.choices(_MAKER_FUNCS, _MAKER_WEIGHTS)[0](rng)
    rng.shuffle(args)
    args = [_spell(rng, a) for a in args]
    # The zone and event options join at places drawn among the arguments above, and the output form
    # before the argument it stood before without them: a line with the form is the line without it plus
    # the form, and a line without zone or event options is what it was before they were drawn.
    form_place = None
    if forms:
        form_rng = random.Random(f"zorev-forms:{seed}:{index}")
        form_place = form_rng.randint(0, len(args))
        form = opt_form(form_rng)[0]
    ordered = list(range(len(args)))  # an argument of the line by its index, an added one as its text
    extra_rng, extra_args = _zone_and_event_options(seed, index, events)
    for arg in extra_args:
        ordered.insert(extra_rng.randint(0, len(ordered)), arg)
    line = []
    for item in ordered:
        if item == form_place:
            line.append(form)
        line.append(args[item] if isinstance(item, int) else item)
    if form_place == len(args):
        line.append(form)
    return line


def generate(count, seed, start=0, forms=False, events=True):
    """The lines start .. start+count-1 of `seed` (with an output form option when `forms`, without the E
    options unless `events`)."""
    return [command_line(seed, i, forms, events) for i in range(start, start + count)]


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=20)
    parser.add_argument("--start", type=int, default=0, help="the index of the first line")
    parser.add_argument("--index", type=int, help="write only this line")
    parser.add_argument("--forms", action="store_true", help="add an output form option (OC, OJ, ...) to each line")
    ns = parser.parse_args(argv)
    if ns.index is not None:
        lines = [command_line(ns.seed, ns.index, ns.forms)]
    else:
        lines = generate(ns.count, ns.seed, ns.start, ns.forms)
    for args in lines:
        sys.stdout.write(shlex.join(args) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
