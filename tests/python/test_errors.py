"""Bad input gives a Python exception with the library's message, naming the argument or the entry; never a
crash. RangeError is a ValueError; EphemerisError is a RuntimeError."""
import os

import numpy as np
import pytest
import zorev

from conftest import SOURCE_DIR

FILES = os.path.join(SOURCE_DIR, "tests", "e2e", "files")
# The committed SPK excerpts: without_pluto.bsp lacks Pluto (it covers 2000-01-01 to 2000-01-05),
# events_day.bsp covers 2027-06-20 to 2027-06-24.
WITHOUT_PLUTO = os.path.join(FILES, "without_pluto.bsp")
FOUR_DAYS = os.path.join(FILES, "events_day.bsp")

CASES = [
    # the moments
    (lambda: zorev.compute(np.array(["2027-01-01", "NaT"], "datetime64[s]")), ValueError, r"times\[1\] is NaT"),
    (lambda: zorev.compute(["2027-01-01", "tomorrow"]), ValueError, r"times\[1\] = 'tomorrow' is not a UTC"),
    (lambda: zorev.compute(["2027-01-01", "9000-01-01"]), zorev.RangeError,
     r"times\[1\] = 9000-01-01T00:00:00: the moment is outside the years \[-4712..8499\]"),
    (lambda: zorev.compute(np.datetime64("-5000-01-01")), zorev.RangeError, r"-4712..8499"),
    (lambda: zorev.compute(2461410.5), ValueError, r'scale="ut" or scale="tt"'),
    (lambda: zorev.compute(2461410.5, scale="tdb"), ValueError, r"scale"),
    (lambda: zorev.compute("2027-01-01", scale="ut"), ValueError, r"Julian dates only"),
    (lambda: zorev.compute([2461410.5, np.nan], scale="ut"), ValueError, r"times\[1\] = nan"),
    (lambda: zorev.compute(np.array([], "datetime64[s]")), ValueError, r"times is empty"),
    (lambda: zorev.compute(np.array([1, 2], "timedelta64[s]")), TypeError, r"datetime64"),
    # the options
    (lambda: zorev.compute("2027-01-01", bodies=["marz"]), ValueError, r"unknown body 'marz'"),
    (lambda: zorev.compute("2027-01-01", frame="horizontal"), ValueError, r"unknown frame 'horizontal'"),
    (lambda: zorev.compute("2027-01-01", frame=4), ValueError, r"unknown frame 4"),
    (lambda: zorev.compute("2027-01-01", frame="topocentric_horizontal", bodies=["earth"]), ValueError,
     r"earth has no records in the frame topocentric_horizontal"),
    (lambda: zorev.compute("2027-01-01", zenith_extinction_cmag=14), ValueError, r"zenith_extinction_cmag = 14"),
    (lambda: zorev.compute("2027-01-01", surface_azimuth_deg=400), ValueError, r"surface_azimuth_deg = 400"),
    (lambda: zorev.compute("2027-01-01", surface_height_deg=-91), ValueError, r"surface_height_deg"),
    (lambda: zorev.compute("2027-01-01", dut1_seconds=0.9), ValueError, r"dut1_seconds = 0.9"),
    (lambda: zorev.compute("2027-01-01", tt_minus_ut_seconds=float("inf")), ValueError, r"finite"),
    (lambda: zorev.compute("2027-01-01", calendar="mayan"), ValueError, r'unknown calendar "mayan"'),
    (lambda: zorev.compute("2027-01-01", observer=(16, 49)), TypeError, r"zorev.Observer"),
    # the observer
    (lambda: zorev.Observer(16.6, 95), ValueError, r"latitude_deg = 95.0 is outside \[-90.0, 90.0\]"),
    (lambda: zorev.Observer(-361, 0), ValueError, r"longitude_deg"),
    (lambda: zorev.Observer(0, 0, height_m=100000), ValueError, r"height_m = 100000.0 is outside \("),
    (lambda: zorev.Observer(0, 0, pressure_ratio=2.5), ValueError, r"pressure_ratio"),
    (lambda: zorev.Observer(0, 0, temperature_c=-101), ValueError, r"temperature_c"),
    (lambda: zorev.Observer(0, 0, humidity_percent=float("nan")), ValueError, r"humidity_percent"),
    # the ephemeris
    (lambda: zorev.Ephemeris("/nonexistent/de405.bsp"), zorev.EphemerisError, r"cannot open .*nonexistent"),
    (lambda: zorev.Ephemeris(os.path.join(SOURCE_DIR, "README.md")), zorev.EphemerisError, r"not an SPK file"),
    (lambda: zorev.Ephemeris(FILES), zorev.EphemerisError, r"files"),
    (lambda: zorev.compute("2000-01-02", bodies=["pluto"], ephemeris=WITHOUT_PLUTO), zorev.EphemerisError,
     r"times\[0\] = 2000-01-02T00:00:00: .*without_pluto.bsp\" has no segment for Pluto"),
    (lambda: zorev.compute(["2027-06-21", "2027-07-01"], ephemeris=zorev.Ephemeris(FOUR_DAYS)), zorev.RangeError,
     r"times\[1\] = 2027-07-01T00:00:00: the moment 2027-07-01 is outside the span .*2027-06-20 to 2027-06-24"),
    # the events
    (lambda: zorev.events("2027-01-01", bodies=["earth"]), ValueError, r"out of its range"),
    (lambda: zorev.events(["2027-01-01", "NaT"]), ValueError, r"days\[1\] is NaT"),
    (lambda: zorev.events("someday"), ValueError, r"not dates"),
    (lambda: zorev.events(2461410.5), TypeError, r"dates"),
    (lambda: zorev.events("9100-01-01"), zorev.RangeError, r"days\[0\] = 9100-01-01: the moment is outside"),
    (lambda: zorev.events("2027-01-01", horizon_height_deg=11), ValueError, r"horizon_height_deg"),
    (lambda: zorev.events("2027-01-01", ut_offset_hours=25), ValueError, r"ut_offset_hours"),
    (lambda: zorev.events("2027-07-01", ephemeris=FOUR_DAYS), zorev.RangeError, r"outside the span"),
    # the almanac: its start and span
    (lambda: zorev.almanac(["2027-01-01", "2028-01-01"]), ValueError, r"start is one date"),
    (lambda: zorev.almanac(np.datetime64("NaT", "D")), ValueError, r"start is NaT"),
    (lambda: zorev.almanac("someday"), ValueError, r"start is not a date"),
    (lambda: zorev.almanac(2461410.5), TypeError, r"start must be a date or a \(year, month, day\)"),
    (lambda: zorev.almanac((2027, 13, 1)), ValueError, r"start = \(2027, 13, 1\) is not a date: the month 1..12"),
    (lambda: zorev.almanac((2027, 1)), ValueError, r"not a \(year, month, day\) of whole numbers"),
    (lambda: zorev.almanac((2027, 1, 1.5)), ValueError, r"whole numbers"),
    (lambda: zorev.almanac("2027-01-01", 0), ValueError, r"days = 0 is outside \[1, 32768\]"),
    (lambda: zorev.almanac("2027-01-01", 32769), ValueError, r"days = 32769 is outside"),
    (lambda: zorev.almanac("2027-01-01", 10**30), ValueError, r"days = 1000000000000000000000000000000 is outside"),
    (lambda: zorev.almanac("2027-01-01", np.int64(-5)), ValueError, r"days = -5 is outside"),
    (lambda: zorev.almanac("2027-01-01", 1.5), TypeError, r"days must be a whole number of days, not 1.5"),
    (lambda: zorev.almanac("9100-01-01"), zorev.RangeError, r"start = 9100-01-01: the moment is outside the years"),
    (lambda: zorev.almanac("8499-12-10", 10), zorev.RangeError,
     r"start = 8499-12-10, days = 10: .*-4712..8499\] \(a moment of the span, or of the days the search reads"),
    (lambda: zorev.almanac((-4712, 1, 10), 30), zorev.RangeError, r"beyond its ends"),
    (lambda: zorev.almanac((2000000, 1, 1)), zorev.RangeError, r"outside the years"),
    (lambda: zorev.almanac((-10**40, 1, 1)), zorev.RangeError, r"outside the years"),
    # the almanac: its kinds, planets and time scales
    (lambda: zorev.almanac("2027-01-01", kinds=[]), ValueError, r"kinds is empty"),
    (lambda: zorev.almanac("2027-01-01", kinds="P"), ValueError,
     r"unknown kind 'P': one of \"phases\", \"seasons\", \"moon\", \"planets\""),
    (lambda: zorev.almanac("2027-01-01", kinds=["moon", 3]), ValueError, r"unknown kind 3"),
    (lambda: zorev.almanac("2027-01-01", kinds=3), TypeError, r"kinds must be a kind's name or a list"),
    (lambda: zorev.almanac("2027-01-01", bodies=["earth"]), ValueError, r"earth has no phenomena"),
    (lambda: zorev.almanac("2027-01-01", bodies=["mars", "moon"]), ValueError, r"moon has no phenomena"),
    (lambda: zorev.almanac("2027-01-01", bodies=[zorev.Body.SUN]), ValueError, r"sun has no phenomena"),
    (lambda: zorev.almanac("2027-01-01", bodies=["marz"]), ValueError, r"unknown body 'marz'"),
    (lambda: zorev.almanac("2027-01-01", bodies=[]), ValueError, r"bodies is empty"),
    (lambda: zorev.almanac("2027-01-01", kinds="phases", bodies=["mars"]), ValueError,
     r"kinds has no \"planets\""),
    (lambda: zorev.almanac("2027-01-01", ut_offset_hours=-24.5), ValueError, r"ut_offset_hours = -24.5"),
    (lambda: zorev.almanac("2027-01-01", tt_minus_ut_seconds=2e6), ValueError, r"tt_minus_ut_seconds = 2000000.0"),
    (lambda: zorev.almanac("2027-01-01", tt_minus_ut_seconds=float("nan")), ValueError, r"finite"),
    (lambda: zorev.almanac("2027-01-01", dut1_seconds=-1), ValueError, r"dut1_seconds = -1.0"),
    (lambda: zorev.almanac("2027-01-01", calendar="lunar"), ValueError, r'unknown calendar "lunar"'),
    # the almanac: the ephemeris file (the search reads 17 days beyond the span's ends)
    (lambda: zorev.almanac("2027-06-21", 2, ephemeris=FOUR_DAYS), zorev.RangeError,
     r"start = 2027-06-21, days = 2: the almanac of 2027-06-21 to 2027-06-22 reads places 17 days beyond .*"
     r"outside the span .*2027-06-20 to 2027-06-24"),
    (lambda: zorev.almanac("2000-01-02", 2, "planets", ["pluto"], WITHOUT_PLUTO), zorev.EphemerisError,
     r"start = 2000-01-02, days = 2: .*without_pluto.bsp\" has no segment for Pluto"),
    (lambda: zorev.almanac("2027-01-01", ephemeris="/nonexistent/de405.bsp"), zorev.EphemerisError,
     r"cannot open"),
]


@pytest.mark.parametrize("call,error,pattern", CASES, ids=[c[2] for c in CASES])
def test_error(call, error, pattern):
    with pytest.raises(error, match=pattern):
        call()


def test_exception_classes():
    assert issubclass(zorev.RangeError, ValueError)
    assert issubclass(zorev.EphemerisError, RuntimeError)


def test_after_an_error_the_module_still_computes():
    with pytest.raises(zorev.RangeError):
        zorev.compute(["2027-01-01", "9000-01-01"])
    assert np.isfinite(zorev.compute("2027-01-01", bodies=["sun"])["sun"]["lon"])
