#!/usr/bin/env python3
"""The records comparison of tools/compare_builds.py --records (tools/record_diff.py): which pairs of outputs
agree and which do not, one case per row."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import record_diff  # noqa: E402

CSV_HEADER = "jd_ut,jd_tt,utc,body,frame,lon,lat,distance_au,magnitude,topocentric\r\n"


def csv_output(*rows):
    return (CSV_HEADER + "".join(r + "\r\n" for r in rows)).encode()


def json_output(*rows):
    return "".join(r + "\n" for r in rows).encode()


EVENT_HEADER = "date,body,event,jd_ut,utc,az,alt\r\n"


def event_output(alt):
    return (EVENT_HEADER + "2018-02-22,jupiter,transit,2458171.672667937,2018-02-22T04:08:39Z,1.5e-08," + alt +
            "\r\n").encode()


CSV_ROW = "2461406.5,2461406.50080,2027-01-01T00:00:00Z,mars,geocentric_ecliptic,{lon},1.25,{dist},{mag},"
JSON_ROW = '{{"jd_ut":2461406.5,"body":"{body}","lon":{lon},"magnitude":{mag},"topocentric":{topo}}}'

# (what the case pins, old output, new output, agree)
CASES = [
    ("the same bytes", csv_output(CSV_ROW.format(lon=10, dist=1.5, mag=0.3)),
     csv_output(CSV_ROW.format(lon=10, dist=1.5, mag=0.3)), True),
    ("a longitude moved by 1e-7 of 360 degrees: within 1e-9 x |v|",
     csv_output(CSV_ROW.format(lon=360.0, dist=1.5, mag=0.3)),
     csv_output(CSV_ROW.format(lon=360.0 + 3e-7, dist=1.5, mag=0.3)), True),
    ("a longitude moved beyond 1e-9 x |v|", csv_output(CSV_ROW.format(lon=360.0, dist=1.5, mag=0.3)),
     csv_output(CSV_ROW.format(lon=360.0 + 4e-7, dist=1.5, mag=0.3)), False),
    ("a small value is held to 1e-9 absolute", csv_output(CSV_ROW.format(lon=10, dist=1.5, mag=1e-12)),
     csv_output(CSV_ROW.format(lon=10, dist=1.5, mag=9e-10)), True),
    ("a small value beyond 1e-9 absolute", csv_output(CSV_ROW.format(lon=10, dist=1.5, mag=1e-12)),
     csv_output(CSV_ROW.format(lon=10, dist=1.5, mag=2e-9)), False),
    ("an empty CSV field against a number", csv_output(CSV_ROW.format(lon=10, dist=1.5, mag="")),
     csv_output(CSV_ROW.format(lon=10, dist=1.5, mag=0.3)), False),
    ("jd_ut is compared exactly",
     csv_output(CSV_ROW.format(lon=10, dist=1.5, mag=0.3)),
     csv_output(CSV_ROW.format(lon=10, dist=1.5, mag=0.3).replace("2461406.5,", "2461406.5000000001,", 1)),
     False),
    ("the body is a text", json_output(JSON_ROW.format(body="mars", lon=1.5, mag=0.3, topo="true")),
     json_output(JSON_ROW.format(body="venus", lon=1.5, mag=0.3, topo="true")), False),
    ("a JSON number within the tolerance", json_output(JSON_ROW.format(body="mars", lon=1.5, mag=0.3, topo="true")),
     json_output(JSON_ROW.format(body="mars", lon=1.5000000001, mag=0.3, topo="true")), True),
    ("a JSON null against a number", json_output(JSON_ROW.format(body="mars", lon=1.5, mag="null", topo="true")),
     json_output(JSON_ROW.format(body="mars", lon=1.5, mag=0.3, topo="true")), False),
    ("a truth value", json_output(JSON_ROW.format(body="mars", lon=1.5, mag=0.3, topo="true")),
     json_output(JSON_ROW.format(body="mars", lon=1.5, mag=0.3, topo="false")), False),
    ("JSON keys in another order", json_output('{"lon":1,"lat":2}'), json_output('{"lat":2,"lon":1}'), False),
    ("a line end LF against CR LF", csv_output(CSV_ROW.format(lon=10, dist=1.5, mag=0.3)),
     csv_output(CSV_ROW.format(lon=10, dist=1.5, mag=0.3)).replace(b"\r\n", b"\n"), False),
    ("one record more", json_output('{"lon":1}'), json_output('{"lon":1}', '{"lon":1}'), False),
    ("a table line that is not a record", b"Mars  10.5\r\n", b"Mars  10.6\r\n", False),
    ("an event's altitude within the tolerance", event_output("23.476058445204945"),
     event_output("23.47605844520494"), True),
    ("an event's altitude beyond it", event_output("23.476058445204945"), event_output("23.4760585"), False),
    ("an event's time is compared exactly", event_output("23.5"),
     event_output("23.5").replace(b"2458171.672667937", b"2458171.6726679371"), False),
    ("an event's kind is a text", event_output("23.5"), event_output("23.5").replace(b"transit", b"rise"), False),
]


class Records_Comparison(unittest.TestCase):
    def test_cases(self):
        for what, old, new, agree in CASES:
            with self.subTest(what):
                reason = record_diff.compare_outputs(old, new, record_diff.Field_Stats())
                self.assertEqual(reason is None, agree, reason)

    def test_largest_difference_per_field(self):
        stats = record_diff.Field_Stats()
        for lon in (360.0 + 1e-7, 360.0 + 2e-7, 360.0 - 5e-8):
            old = csv_output(CSV_ROW.format(lon=360.0, dist=1.5, mag=0.3))
            new = csv_output(CSV_ROW.format(lon=lon, dist=1.5 + 1e-12, mag=0.3))
            self.assertIsNone(record_diff.compare_outputs(old, new, stats, "case"))
        self.assertAlmostEqual(stats.largest["lon"][0], 2e-7, delta=1e-12)
        self.assertAlmostEqual(stats.largest["distance_au"][0], 1e-12, delta=1e-15)
        self.assertNotIn("magnitude", stats.largest)
        self.assertEqual(stats.values, 3 * 6)  # jd_ut, jd_tt, lon, lat, distance_au, magnitude per record
        self.assertEqual(stats.moved, 3 * 2)


if __name__ == "__main__":
    unittest.main()
