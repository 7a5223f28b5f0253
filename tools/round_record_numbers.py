#!/usr/bin/python3
"""Rewrites the full-precision numbers of record texts (golden files, README recipes) as the record writer
writes them now: each number rounded to 15 significant digits (half to even, from the exact value of the
double the old text reads back as), trailing zeros dropped, in the layout of the shortest text (the shorter
of the fixed and scientific forms, the fixed one when both are as long; exponent signed, two digits at
least). A number of 15 or fewer significant digits stays as it is, as the writer keeps it.

    round_record_numbers.py --json FILE          the values of a JSON Lines file, all but jd_ut and jd_tt
    round_record_numbers.py --lines FILE A-B     every number of the lines A to B (1-based) of a text file

The file is rewritten in place; the lines changed are printed (old and new) for checking by hand. Numbers of
2^49 or more in magnitude, or below 2^-960, are left alone (the writer keeps their shortest text).
"""
import decimal
import re
import sys

NUMBER = re.compile(r"-?(?:0|[1-9][0-9]*)(?:\.[0-9]+)?(?:[eE][-+]?[0-9]+)?")
KEEP = ("jd_ut", "jd_tt")


def significant_digits(text):
    digits = re.sub(r"[^0-9]", "", text.lower().split("e")[0]).strip("0")
    return len(digits)


def layout(negative, digits, exponent):
    """The shorter of the fixed and scientific forms of 0.digits... x 10^(exponent+1)."""
    count = len(digits)
    scientific = digits[0] + ("." + digits[1:] if count > 1 else "")
    scientific += "e%s%02d" % ("-" if exponent < 0 else "+", abs(exponent))
    if exponent >= count - 1:
        fixed = digits + "0" * (exponent + 1 - count)
    elif exponent >= 0:
        fixed = digits[: exponent + 1] + "." + digits[exponent + 1:]
    else:
        fixed = "0." + "0" * (-exponent - 1) + digits
    text = fixed if len(fixed) <= len(scientific) else scientific
    return ("-" if negative else "") + text


def rounded(text):
    if significant_digits(text) <= 15:
        return text
    value = float(text)
    if not (2.0 ** -960 <= abs(value) < 2.0 ** 49):
        return text
    exact = decimal.Decimal(value)  # the double, exactly
    sign, digits, exponent = decimal.Context(prec=15, rounding=decimal.ROUND_HALF_EVEN).plus(exact).as_tuple()
    first_exponent = exponent + len(digits) - 1  # of the first digit
    return layout(sign == 1, "".join(map(str, digits)).rstrip("0"), first_exponent)


def rewrite_json_line(line):
    out, pos = [], 0
    for m in re.finditer(r'("([a-z_0-9]+)":)(' + NUMBER.pattern + ")", line):
        out.append(line[pos:m.start()])
        out.append(m.group(0) if m.group(2) in KEEP else m.group(1) + rounded(m.group(3)))
        pos = m.end()
    out.append(line[pos:])
    return "".join(out)


def rewrite_text_line(line):
    return NUMBER.sub(lambda m: rounded(m.group(0)), line)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--json":
        path, lines_range, rewrite = sys.argv[2], None, rewrite_json_line
    elif len(sys.argv) == 4 and sys.argv[1] == "--lines":
        path, rewrite = sys.argv[2], rewrite_text_line
        first, last = map(int, sys.argv[3].split("-"))
        lines_range = (first, last)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines, start=1):
        if lines_range and not lines_range[0] <= i <= lines_range[1]:
            continue
        new = rewrite(line)
        if new != line:
            print("%s:%d\n  - %s\n  + %s" % (path, i, line, new))
            lines[i - 1] = new
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
