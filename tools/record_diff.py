"""The comparison of two outputs of the CSV and JSON Lines forms by their values (tools/compare_builds.py --records).

A record's numbers may move in their last bits from one build to another; its texts may not. Two outputs agree
when they have the same lines and line ends, every line that is not a record is the same bytes, and every pair
of records has the same keys, the same texts and nulls, the same jd_ut, jd_tt, utc, body and frame, and numbers
within 1e-9 x max(1, |v|) of each other in their own unit. The CSV records are the rows under a header that
names jd_ut: the moments' rows and the events' (whose jd_ut is the event's time).
"""

import csv
import json
import math

TOLERANCE = 1e-9
EXACT_FIELDS = frozenset(("jd_ut", "jd_tt", "utc", "body", "frame"))


class Field_Stats:
    """The largest difference seen per numeric field, with where it was seen."""

    def __init__(self):
        self.largest = {}  # name -> (difference, difference / tolerance, where)
        self.values = 0
        self.moved = 0

    def note(self, name, difference, allowed, where):
        self.values += 1
        if difference == 0:
            return
        self.moved += 1
        ratio = difference / allowed
        if name not in self.largest or difference > self.largest[name][0]:
            self.largest[name] = (difference, ratio, where)

    def merge(self, other):
        self.values += other.values
        self.moved += other.moved
        for name, entry in other.largest.items():
            if name not in self.largest or entry[0] > self.largest[name][0]:
                self.largest[name] = entry


def _number(text):
    """The value of a record's number text, or None when it is not one."""
    try:
        x = float(text)
    except ValueError:
        return None
    return x if math.isfinite(x) else None


def _compare_values(name, a, b, stats, where):
    """The reason two values of field `name` disagree, or None; a and b are texts (CSV) or JSON values."""
    if a == b and type(a) is type(b):
        if isinstance(a, (int, float)) and not isinstance(a, bool) or isinstance(a, str) and _number(a) is not None:
            stats.note(name, 0.0, 1.0, where)
        return None
    if name in EXACT_FIELDS:
        return f"{name}: {a!r} against {b!r} (compared exactly)"
    if isinstance(a, bool) or isinstance(b, bool) or a is None or b is None:
        return f"{name}: {a!r} against {b!r}"
    x = a if isinstance(a, (int, float)) else _number(a)
    y = b if isinstance(b, (int, float)) else _number(b)
    if x is None or y is None or isinstance(a, (int, float)) != isinstance(b, (int, float)):
        return f"{name}: {a!r} against {b!r} (texts)"
    allowed = TOLERANCE * max(1.0, abs(x))
    difference = abs(float(x) - float(y))
    if difference > allowed:
        return f"{name}: {a!r} against {b!r}, difference {difference:.3g} beyond {allowed:.3g}"
    stats.note(name, difference, allowed, where)
    return None


def _json_pairs(line):
    try:
        return json.loads(line, object_pairs_hook=list)
    except ValueError:
        return None


def compare_outputs(a, b, stats, where=""):
    """The first reason two outputs (bytes) disagree as records, or None when they agree; stats gathers the
    largest difference per field (only when they agree)."""
    if a == b:
        return None
    a_lines = a.decode("utf-8", errors="surrogateescape").split("\n")
    b_lines = b.decode("utf-8", errors="surrogateescape").split("\n")
    if len(a_lines) != len(b_lines):
        return f"{len(a_lines)} lines against {len(b_lines)}"
    local = Field_Stats()
    header = None
    for number, (x, y) in enumerate(zip(a_lines, b_lines), 1):
        if x == y and not x.startswith("{"):
            fields = next(csv.reader([x.rstrip("\r")]), [])
            if "jd_ut" in fields:  # a CSV header: the rows' (jd_ut,jd_tt,...), the events' (date,body,event,jd_ut,...)
                header = fields
                continue
        if x == y:  # count the numbers of a record that is the same bytes
            if x.startswith("{"):
                values = [(k, u) for k, u in (_json_pairs(x) or []) if isinstance(u, (int, float))]
            elif header is not None:
                values = [(k, u) for k, u in zip(header, next(csv.reader([x.rstrip("\r")]))) if _number(u) is not None]
            else:
                values = []
            for name, _ in values:
                if not isinstance(_, bool):
                    local.note(name, 0.0, 1.0, where)
            continue
        if x.endswith("\r") != y.endswith("\r"):
            return f"line {number}: its line end differs"
        x, y = x.rstrip("\r"), y.rstrip("\r")
        if x.startswith("{") and y.startswith("{"):
            px, py = _json_pairs(x), _json_pairs(y)
            if px is None or py is None:
                return f"line {number}: not a JSON record"
            if [k for k, _ in px] != [k for k, _ in py]:
                return f"line {number}: the keys differ"
            pairs = [(k, u, v) for (k, u), (_, v) in zip(px, py)]
        elif header is not None:
            fx, fy = next(csv.reader([x])), next(csv.reader([y]))
            if len(fx) != len(header) or len(fy) != len(header):
                return f"line {number}: not a CSV record of the header's {len(header)} fields"
            pairs = list(zip(header, fx, fy))
        else:
            return f"line {number}: differs and is not a record"
        for name, u, v in pairs:
            reason = _compare_values(name, u, v, local, where)
            if reason:
                return f"line {number}: {reason}"
    stats.merge(local)
    return None


def report(stats):
    """The closing lines: values compared and moved, and the largest difference per field."""
    lines = [f"record values: {stats.values} numbers compared, {stats.moved} moved within the tolerance"]
    if stats.largest:
        lines.append("largest difference per field (in the field's unit; as a fraction of its tolerance; where):")
        for name in sorted(stats.largest, key=lambda n: -stats.largest[n][1]):
            difference, ratio, where = stats.largest[name]
            lines.append(f"  {name:22s} {difference:.3g}  {ratio:.3g}  {where}")
    return lines
