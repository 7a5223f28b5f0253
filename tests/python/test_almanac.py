"""zorev.almanac against the program's almanac (option Y): the same span, kinds and planets give the program's
OJ records field by field, bit for bit, in both modes; the spellings of an argument give the same events; a
span without events has the columns."""
import datetime

import numpy as np
import pandas as pd
import pytest
import zorev

from conftest import program_records

# The program's arguments and almanac's. Each kind stands alone once, so that a kind read as another would
# show; a tuple start is a date of the calendar (Julian before 1582 in the standard one), a text or a
# datetime64 one of NumPy's proleptic Gregorian calendar.
SERIES_CASES = [
    (["d1.1.2027", "UT0", "Y"], dict(start="2027-01-01")),
    (["d15.3.2030", "UT5.5", "YP", "N400"],
     dict(start=np.datetime64("2030-03-15"), days=401, kinds="phases", ut_offset_hours=5.5)),
    (["d1.1.2027", "UT-10", "YM", "N3000"],
     dict(start=datetime.date(2027, 1, 1), days=3001, kinds=["moon"], ut_offset_hours=-10)),
    (["d1.1.2027", "UT0", "YC", "C4:2", "N3000"],
     dict(start="2027-01-01", days=3001, kinds="planets", bodies=["mars", zorev.Body.VENUS])),
    (["d1.1.-500", "UT0", "YS", "FJ"], dict(start=(-500, 1, 1), kinds="seasons", calendar="julian")),
    (["d1.3.1500", "UT0", "Y"], dict(start=(1500, 3, 1))),
    (["d1.3.1500", "UT0", "Y"], dict(start="1500-03-11")),
    (["d1.3.1500", "UT0", "Y", "FG"], dict(start="1500-03-01", calendar="gregorian")),
    (["d1.1.2100", "UT0", "YS", "YC", "TT75.5", "N1000"],
     dict(start="2100-01-01", days=1001, kinds=["seasons", "planets"], tt_minus_ut_seconds=75.5)),
    # The longest span, 89 years.
    (["d1.1.1950", "UT0", "Y", "N32767"], dict(start="1950-01-01", days=32768)),
]
PRECISE_CASES = [
    (["d1.1.2030", "UT0", "Y", "TT70"], dict(start="2030-01-01", tt_minus_ut_seconds=70)),
    (["d1.6.1990", "UT3", "YP", "YC", "C1:5", "N500"],
     dict(start="1990-06-01", days=501, kinds=["planets", "phases"], bodies=["mercury", "jupiter"],
          ut_offset_hours=3)),
    (["d1.1.1965", "UT0", "YS", "YM", "N3000"], dict(start=(1965, 1, 1), days=3001, kinds=["seasons", "moon"])),
]


def assert_equals_the_program(almanac, args):
    expected = program_records(args)
    assert list(almanac) == zorev.almanac_field_names() == list(expected[0])
    assert len(almanac["event"]) == len(expected), " ".join(args)
    for k, record in enumerate(expected):
        for name, value in record.items():
            got = almanac[name][k]
            if value is None:
                assert (got == "") if isinstance(got, str) else np.isnan(got), (k, name)
            else:
                # The program writes the shortest text that reads back as the same double.
                assert got == value, (" ".join(args), k, name, got, value)


@pytest.mark.parametrize("args,kwargs", SERIES_CASES, ids=[" ".join(c[0]) for c in SERIES_CASES])
def test_series_almanac_equals_the_program(args, kwargs):
    # The program's eclipses are also seen from its place (L, F: the library's default observer).
    assert_equals_the_program(zorev.almanac(observer=zorev.Observer(), **kwargs), args)


@pytest.mark.parametrize("args,kwargs", PRECISE_CASES, ids=[" ".join(c[0]) for c in PRECISE_CASES])
def test_precise_almanac_equals_the_program(args, kwargs, de405, de405_path):
    assert_equals_the_program(zorev.almanac(ephemeris=de405, observer=zorev.Observer(), **kwargs),
                              args + ["--ephemeris", de405_path])


def same(a, b):
    assert list(a) == list(b)
    for name in a:
        assert np.array_equal(a[name], b[name], equal_nan=a[name].dtype.kind == "f"), name


def test_the_spellings_of_an_argument_give_the_same_events():
    """One kind as a name or a list, repeated or in another order; a body as a name or a member; the ephemeris
    as a path or opened; the start as any date of the same day."""
    reference = zorev.almanac("2027-01-01", 800, ["phases", "planets"], ["mars", "saturn"])
    for kwargs in (dict(kinds=["planets", "phases", "planets"], bodies=[zorev.Body.SATURN, "mars", "mars"]),
                   dict(start=np.datetime64("2027-01-01T23:59"), kinds=("phases", "planets"),
                        bodies=("saturn", "mars")),
                   dict(start=(2027, 1, 1), calendar="gregorian")):
        arguments = dict(start="2027-01-01", days=800, kinds=["phases", "planets"], bodies=["mars", "saturn"])
        arguments.update(kwargs)
        same(zorev.almanac(**arguments), reference)
    assert set(zorev.almanac("2027-01-01", 800, "planets", "mars")["body"]) == {"mars"}


def test_the_kinds_are_parts_of_the_whole():
    """Every kind's events are the whole almanac's of that kind (a search of one kind does not depend on
    the others), and the whole is in the order of time."""
    whole = pd.DataFrame(zorev.almanac("2031-07-01", 2000))
    assert whole.jd_ut.is_monotonic_increasing
    parts = pd.concat([pd.DataFrame(zorev.almanac("2031-07-01", 2000, kind))
                       for kind in ("phases", "seasons", "moon", "planets", "eclipses", "transits")])
    parts = parts.sort_values("jd_ut", kind="stable").reset_index(drop=True)
    pd.testing.assert_frame_equal(parts, whole)


@pytest.mark.parametrize("precise", [False, True], ids=["series", "precise"])
def test_a_span_without_events_has_the_columns(precise, request):
    ephemeris = request.getfixturevalue("de405") if precise else None
    empty = zorev.almanac("2027-01-01", 1, "seasons", ephemeris=ephemeris)
    assert list(empty) == zorev.almanac_field_names()
    for name, column in empty.items():
        assert column.shape == (0,), name
        texts = ("date", "body", "event", "utc", "time_used", "kind", "c1", "c2", "c3", "c4", "p1", "u1", "u2", "u3", "u4",
                 "p4", "t1", "t2", "t3", "t4")
        assert column.dtype.kind == ("U" if name in texts else "f"), name
    table = pd.DataFrame(empty)
    assert list(table.columns) == zorev.almanac_field_names() and len(table) == 0

