#!/usr/bin/env python3
"""Checks the CSV (OC) and JSON Lines (OJ) forms against the table, over generated command lines.

For every line the program runs three times: as the table, as CSV and as JSON Lines. Then:
  - every CSV output parses with the csv module (header of the field names, CR LF line ends, the same number
    of fields on every line), every JSON Lines output with the json module (LF line ends, one object a line,
    the keys in the order of the CSV header);
  - both forms hold the same records, field for field;
  - each record has the pair of its frame and none of the other pairs, and exactly the fields its row has;
  - every number the table prints equals the record's value rounded to the table's decimals (halves away
    from zero, on the shortest text of the value, as the table does), and the illumination texts, the Moon's
    age and the RA/Dec line likewise;
  - the warnings on standard error are the same in every form;
  - a line the table rejects (its message and the usage text) ends with exit code 2 in the other forms, with
    its message on standard error and nothing on standard output.

Usage: check_records.py PROGRAM [--count N] [--seed S] [--start I]
Exit status 0 when every line passes, 1 otherwise (the first failures are shown).
"""
import argparse
import csv
import io
import json
import os
import re
import subprocess
import sys
from decimal import ROUND_HALF_UP, Decimal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_command_lines  # noqa: E402

FIELDS = ["jd_ut", "jd_tt", "utc", "time_used", "body", "frame", "lon", "lat", "ra", "dec", "az", "alt", "ha",
          "distance_au", "distance_earth_radii", "l_minus_ls", "magnitude", "faintness", "air_mass",
          "illuminance_lux", "moon_age_days", "b", "pa", "cm", "cm_ii", "phase_angle", "colongitude",
          "topocentric", "angular_diameter_arcsec", "illuminated_fraction", "ephemeris"]
PAIRS = {"heliocentric_ecliptic": ("lon", "lat"), "geocentric_ecliptic": ("lon", "lat"),
         "geocentric_equatorial": ("ra", "dec"), "topocentric_horizontal": ("az", "alt"),
         "topocentric_hour_angle": ("ha", "dec")}
PAIR_NAMES = {"lon", "lat", "ra", "dec", "az", "alt", "ha"}
NAMES = {"SUN    ": "sun", "Mercury": "mercury", "Venus  ": "venus", "Earth  ": "earth", "Mars   ": "mars",
         "Jupiter": "jupiter", "Saturn ": "saturn", "Uranus ": "uranus", "Neptune": "neptune",
         "Pluto  ": "pluto", "Moon   ": "moon"}
BODY_ORDER = ["sun", "mercury", "venus", "earth", "mars", "jupiter", "saturn", "uranus", "neptune", "pluto",
              "moon"]
# A fixed moment first, so that no line reads the clock; the line's own D and T come later and win.
MOMENT = ["D24.12.2026", "T20"]

MJD_ROW = re.compile(r"^ *-?\d+\.\d{3}(?=[ :])")
SEXAGESIMAL = re.compile(r"=\s*-?\d+:\s*-?\d+(?::\s*-?\d+)?")
ZODIAC = re.compile(r"[A-Z][a-z]{2}\s*-?\d+\.\d+")
NUMBER = re.compile(r"-?\d+(?:\.\d+)?(?:E[+-]\d+)?d?")
UTC = re.compile(r"^[-+]?\d{4,}-\d\d-\d\dT\d\d:\d\d:\d\dZ$")
TIME_USED = re.compile(r"^[-+]?\d{4,}-\d\d-\d\dT\d\d:\d\d:\d\d[-+]\d\d:\d\d$")


class Failure(Exception):
    pass


class Num(Decimal):
    """A JSON number: its value, and its text as written."""

    def __new__(cls, text):
        number = Decimal.__new__(cls, text)
        number.text = text
        return number


def check(condition, what):
    if not condition:
        raise Failure(what)


def run(program, args):
    env = {"PATH": "/usr/bin:/bin", "TZ": "UTC", "LC_ALL": "C"}
    if "ASAN_OPTIONS" in os.environ:
        env["ASAN_OPTIONS"] = os.environ["ASAN_OPTIONS"]
    p = subprocess.run([program] + args, stdin=subprocess.DEVNULL, capture_output=True, env=env, timeout=120)
    return p.returncode, p.stdout, p.stderr


def fixed(value, decimals):
    """The table's w:d field of a value given as its shortest decimal text (a Decimal), blanks dropped."""
    q = value.quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    return f"{q:f}"


def sci_text(lux):
    """The illumination column's text of an illuminance (a Decimal), blanks dropped: 2.54e-6 -> 2.5E-6."""
    if lux == 0:
        return "0"
    field = "%.14E" % float(lux)  # d.ddddddddddddddE-dd: the mantissa is cut to 12 decimals, then rounded
    mantissa, exponent = field.split("E")
    mantissa = Decimal(mantissa[: mantissa.index(".") + 13])
    return f"{fixed(mantissa, 1)}E{exponent[0]}{int(exponent[1:])}"


def parse_json(text):
    check(b"\r" not in text, "JSON Lines output holds a CR")
    records = []
    for line in text.decode("utf-8").split("\n")[:-1]:
        obj = json.loads(line, parse_float=Num, parse_int=Num)
        check(list(obj) == FIELDS, f"JSON keys out of order: {list(obj)}")
        records.append(obj)
    check(text == b"" or text.endswith(b"\n"), "JSON Lines output does not end with LF")
    return records


def parse_csv(text):
    check(text.endswith(b"\r\n"), "CSV output does not end with CR LF")
    check(b"\n" not in text.replace(b"\r\n", b""), "CSV output has a bare LF")
    rows = list(csv.reader(io.StringIO(text.decode("utf-8"), newline="")))
    check(rows and rows[0] == FIELDS, f"CSV header: {rows[:1]}")
    for row in rows:
        check(len(row) == len(FIELDS), f"CSV row of {len(row)} fields")
    return rows[1:]


def same_records(csv_rows, json_records):
    check(len(csv_rows) == len(json_records), f"{len(csv_rows)} CSV rows, {len(json_records)} JSON records")
    for row, rec in zip(csv_rows, json_records):
        for name, text in zip(FIELDS, row):
            value = rec[name]
            if value is None:
                expected = ""
            elif isinstance(value, bool):
                expected = "true" if value else "false"
            elif isinstance(value, Num):
                expected = value.text
            else:
                expected = value
            check(text == expected, f"{name}: CSV {text!r}, JSON {value!r}")


def check_fields(rec, radec, age_wanted, illumination):
    check(UTC.match(rec["utc"]), f"utc {rec['utc']}")
    check(TIME_USED.match(rec["time_used"]), f"time_used {rec['time_used']}")
    check(rec["body"] in BODY_ORDER, f"body {rec['body']}")
    check(rec["frame"] in PAIRS, f"frame {rec['frame']}")
    body, frame = rec["body"], rec["frame"]
    present = {"jd_ut", "jd_tt", "utc", "time_used", "body", "frame", "ephemeris"} | set(PAIRS[frame])
    if not radec:
        present |= {"distance_au"}
        if frame != "heliocentric_ecliptic":
            present |= {"magnitude", "b", "pa"}
            if body != "earth":
                present |= {"angular_diameter_arcsec", "illuminated_fraction"}
            if frame.startswith("topocentric"):
                present |= {"faintness", "air_mass"}
            if illumination:
                present |= {"illuminance_lux"}
            if body != "sun":
                present |= {"l_minus_ls", "phase_angle"}
            if body in ("sun", "mars", "jupiter", "moon"):
                present |= {"cm"}
            if body == "jupiter":
                present |= {"cm_ii"}
            if body == "moon":
                present |= {"distance_earth_radii", "colongitude", "topocentric"}
                if age_wanted:
                    present |= {"moon_age_days"}
    for name in FIELDS:
        check((rec[name] is not None) == (name in present), f"{body} {frame}: {name} = {rec[name]}")
    check(isinstance(rec["topocentric"], bool) or rec["topocentric"] is None, "topocentric not a truth value")


def table_rows(lines):
    """The data rows of the table: (first column, rest of the line)."""
    rows = []
    for line in lines:
        if line[:7] in NAMES:
            rows.append((line[:7], line[7:]))
            continue
        m = MJD_ROW.match(line)
        if m:
            rows.append((m.group(0).strip(), line[m.end():]))
    return rows


def numbers_of(rest):
    rest = SEXAGESIMAL.sub(" ", ZODIAC.sub(" ", rest))
    return NUMBER.findall(rest.replace(":", " "))


def check_row(first, rest, rec, air_mass_column):
    body = rec["body"]
    if first in NAMES:
        check(NAMES[first] == body, f"row {first.strip()} against record {body}")
    else:
        mjd = Decimal(repr(float(rec["jd_ut"]) - 2400000.5))
        check(first == fixed(mjd, 3), f"MJD {first} against {rec['jd_ut']}")
    tokens = numbers_of(rest)
    lon, lat = PAIRS[rec["frame"]]
    expected = [fixed(rec[lon], 2)]
    if not (body == "sun" and rec["frame"] == "geocentric_ecliptic"):
        expected.append(fixed(rec[lat], 2))
    if rec["frame"] == "heliocentric_ecliptic":
        expected.append(fixed(rec["distance_au"], 2))
    else:
        if body == "moon":
            expected.append(fixed(rec["distance_earth_radii"], 1))
        else:
            expected.append(fixed(rec["distance_au"], 2))
        if body != "sun":
            expected.append(fixed(rec["l_minus_ls"], 0))
        if body == "moon" and rec["moon_age_days"] is not None:
            expected.append(fixed(rec["moon_age_days"], 1) + "d")
        elif rec["illuminance_lux"] is not None:
            expected.append(sci_text(rec["illuminance_lux"]))
        elif air_mass_column:
            expected.append(fixed(rec["air_mass"], 1))
        elif rec["faintness"] is not None:
            expected.append(fixed(rec["faintness"], 1))
        else:
            expected.append(fixed(rec["magnitude"], 1))
        expected += [fixed(rec["b"], 1), fixed(rec["pa"], 1)]
        if body in ("sun", "moon"):
            expected.append(fixed(rec["cm"], 1))
        elif rec["cm"] is not None:
            expected.append(fixed(rec["cm"], 0))
            if rec["cm_ii"] is not None:
                expected.append(fixed(rec["cm_ii"], 0))
        if body == "moon":
            expected.append(fixed(rec["colongitude"], 1))
        elif body in ("mercury", "venus", "mars"):
            expected.append(fixed(rec["phase_angle"], 0))
    check(tokens == expected, f"{body}: table {tokens} against records {expected}\n    {first}{rest}")


def check_line(program, args):
    t_code, t_out, t_err = run(program, MOMENT + args)
    c_code, c_out, c_err = run(program, MOMENT + args + ["OC"])
    j_code, j_out, j_err = run(program, MOMENT + args + ["OJ"])
    check(c_code == j_code, f"exit codes: CSV {c_code}, JSON {j_code}")
    if j_code == 2:
        check(t_code == 0, f"table exit code {t_code} where the records end with 2")
        check(j_err.startswith(b"zorev: ") and c_err.startswith(b"zorev: "), "no message on standard error")
        # An error before the first moment leaves standard output empty (CSV: not even the header).
        if j_out == b"":
            check(c_out == b"", "CSV output after an error before the first moment")
        return "rejected"
    check(j_code == 0, f"JSON exit code {j_code}")
    # Warnings stay on standard error, the same in every form.
    check(j_err == t_err and c_err == t_err, f"standard error: {j_err[:200]!r} against {t_err[:200]!r}")
    records = parse_json(j_out)
    same_records(parse_csv(c_out), records)
    table = t_out.decode("latin-1").split("\r\n")
    if t_code == 1:  # the RA/Dec line
        check(len(records) == 1 and len(table) == 2, "RA/Dec: one record")
        rec = records[0]
        check_fields(rec, True, False, False)
        check(table[0] == f"RA{fixed(rec['ra'], 3)} De{fixed(rec['dec'], 3)}", f"{table[0]} against {rec}")
        return "radec"
    check(t_code == 0, f"table exit code {t_code}")
    illumination = bool(records) and records[0]["illuminance_lux"] is not None
    age_wanted = any(r["moon_age_days"] is not None for r in records)
    header = next((line for line in table if " L-LS " in line), "")
    air_mass_column = " L-LS  Air " in header
    rows = table_rows(table)
    check(len(rows) == len(records), f"{len(rows)} table rows, {len(records)} records")
    for (first, rest), rec in zip(rows, records):
        check_fields(rec, False, age_wanted, illumination)
        check((rec["illuminance_lux"] is not None) == illumination, "illuminance in some rows only")
        check_row(first, rest, rec, air_mass_column)
    return "table"


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("--count", type=int, default=300)
    parser.add_argument("--seed", type=int, default=9)
    parser.add_argument("--start", type=int, default=0)
    parser.add_argument("--show", type=int, default=5)
    opts = parser.parse_args(argv)
    kinds, failures = {}, 0
    # Without the E options: the event records are not rows of the table (tools/check_event_goldens.py).
    for i, args in enumerate(gen_command_lines.generate(opts.count, opts.seed, opts.start, events=False)):
        try:
            kind = check_line(opts.program, args)
            kinds[kind] = kinds.get(kind, 0) + 1
        except (Failure, ValueError, json.JSONDecodeError, csv.Error) as e:
            failures += 1
            if failures <= opts.show:
                print(f"line {opts.start + i}: {' '.join(args)}\n  {e}")
    summary = ", ".join(f"{k} {v}" for k, v in sorted(kinds.items()))
    print(f"{opts.count} command lines ({summary}), {failures} failing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
