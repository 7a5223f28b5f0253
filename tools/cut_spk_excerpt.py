#!/usr/bin/python3
"""Cuts an excerpt of a type-2 SPK file: for each chosen moment, the records of every segment that cover
the moment and the 0.35 days before it (the light time of Pluto is under 0.3 days), as segments of their
own; the moments' segments follow one another, so one body has several segments in the excerpt.

    /usr/bin/python3 tools/cut_spk_excerpt.py IN.bsp OUT.bsp [--big-endian] [--moments JD,JD,...]
                                              [--without CODE,CODE,...]

The committed excerpt tests/accuracy/de405_excerpt.bsp is cut from build/de405.bsp (make de405) with the
default moments, the fuzz seeds with --moments of one moment (one of them --big-endian). The end-to-end
cases' file without Pluto, tests/e2e/files/without_pluto.bsp, is cut from the committed excerpt:
    tools/cut_spk_excerpt.py tests/accuracy/de405_excerpt.bsp tests/e2e/files/without_pluto.bsp \
        --moments 2451545.0 --without 9
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import spk_write  # noqa: E402

# Ten moments (TDB Julian dates) spread over 1960-2060.
MOMENTS = [2437300.8, 2440587.8, 2444239.3, 2447892.6, 2451545.0, 2453371.1, 2455197.9, 2458849.4,
           2462502.2, 2469807.7]
BEFORE, AFTER = 0.35, 0.05  # days


def cut(segments, moments, without=()):
    out = []
    for jd in moments:
        low, high = (jd - BEFORE - 2451545.0) * 86400.0, (jd + AFTER - 2451545.0) * 86400.0
        for seg in segments:
            if seg.target in without:
                continue
            first = max(0, int(math.floor((low - seg.init_et) / seg.interval_s)))
            last = min(len(seg.records) - 1, int(math.floor((high - seg.init_et) / seg.interval_s)))
            init = seg.init_et + first * seg.interval_s
            records = seg.records[first:last + 1]
            if not records:  # a segment of an excerpt for another moment
                continue
            out.append(spk_write.Segment(seg.target, seg.centre, init, init + len(records) * seg.interval_s,
                                         init, seg.interval_s, records, "excerpt %.1f" % jd))
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("--big-endian", action="store_true")
    parser.add_argument("--moments", default=",".join(str(m) for m in MOMENTS))
    parser.add_argument("--without", default="", help="NAIF codes of the targets to leave out")
    args = parser.parse_args()
    moments = [float(m) for m in args.moments.split(",")]
    without = {int(c) for c in args.without.split(",") if c}
    spk_write.write(args.output, cut(spk_write.read(args.input), moments, without), "DE405 excerpt",
                    ">" if args.big_endian else "<")
    print("%s: %d bytes" % (args.output, os.path.getsize(args.output)))


if __name__ == "__main__":
    main()
