"""zorev.compute against the program's records: the same moments and options give the program's OJ (and OC)
text byte for byte, through the library's own writers (zorev.to_json_lines, zorev.to_csv); scalars, arrays
and Julian dates give the same values."""
import numpy as np
import pytest
import zorev

from conftest import program_records, run_program

# The moments as ISO texts of UTC and as the program's D and T (UT0: UTC). NumPy's dates are proleptic
# Gregorian: 1000-03-01 is 24 February 1000 of the Julian calendar that the program uses before 1582.
MOMENTS = [("2027-01-04T19:30:15", "d4.1.2027", "t19.30.15"),
           ("1995-06-15T03:05", "d15.6.1995", "t3.05.00"),
           ("2040-02-29T23:59:59", "d29.2.2040", "t23.59.59")]
EARLY_MOMENTS = [("1000-03-01T12:00", "d24.2.1000", "t12"), ("-2500-07-10T06:00:30", "d30.7.-2500", "t6.00.30")]

# The option sets: the program's options and compute's arguments.
OPTION_SETS = [
    ([], {}),
    (["K1"], dict(frame="heliocentric_ecliptic")),
    (["K3", "NT"], dict(frame=zorev.Frame.GEOCENTRIC_EQUATORIAL, topocentric_moon=False)),
    (["K4", "L-70.5", "F-30.25", "PR0.8", "CT-5", "RH40"],
     dict(frame="topocentric_horizontal", observer=zorev.Observer(-70.5, -30.25, pressure_ratio=0.8,
                                                                  temperature_c=-5, humidity_percent=40))),
    (["K5", "A"], dict(frame="topocentric_hour_angle", moon_age=True)),
    (["K4", "I"], dict(frame="topocentric_horizontal", illuminance=True)),
    (["K4", "I120:30"], dict(frame="topocentric_horizontal", illuminance=True, surface_azimuth_deg=120,
                             surface_height_deg=30)),
    (["K4", "ZE35", "C4:10"], dict(frame="topocentric_horizontal", zenith_extinction_cmag=35,
                                   bodies=["mars", zorev.Body.MOON])),
    (["K3", "C0:5:6", "L100", "F70"], dict(frame="geocentric_equatorial", bodies=["sun", "jupiter", "saturn"],
                                           observer=zorev.Observer(100, 70))),
    (["K2", "A", "TT75.5"], dict(moon_age=True, tt_minus_ut_seconds=75.5)),
]
IDS = [" ".join(args) or "default" for args, _ in OPTION_SETS]


def program_text(moments, args, form="OJ"):
    return b"".join(run_program([d, t, "UT0"] + args, form).split(b"\r\n", 1)[1] if form == "OC" and k
                    else run_program([d, t, "UT0"] + args, form) for k, (_, d, t) in enumerate(moments))


@pytest.mark.parametrize("args,kwargs", OPTION_SETS, ids=IDS)
def test_series_records_equal_the_program(args, kwargs):
    moments = MOMENTS + EARLY_MOMENTS
    records = zorev.compute(np.array([m[0] for m in moments]), **kwargs)
    assert zorev.to_json_lines(records).encode() == program_text(moments, args)


@pytest.mark.parametrize("args,kwargs", OPTION_SETS, ids=IDS)
def test_precise_records_equal_the_program(args, kwargs, de405, de405_path):
    kwargs = dict(kwargs)
    observer = kwargs.pop("observer", zorev.Observer())
    # The observer's height and UT1 - UTC, which only the precise mode uses.
    observer = zorev.Observer(observer.longitude_deg, observer.latitude_deg, height_m=350.5,
                              pressure_ratio=observer.pressure_ratio, temperature_c=observer.temperature_c,
                              humidity_percent=observer.humidity_percent)
    records = zorev.compute([m[0] for m in MOMENTS], observer, ephemeris=de405, dut1_seconds=-0.25, **kwargs)
    precise = ["--ephemeris", de405_path, "--height", "350.5", "--dut1", "-0.25"]
    assert zorev.to_json_lines(records).encode() == program_text(MOMENTS, args + precise)


def test_csv_equals_the_program():
    records = zorev.compute([m[0] for m in MOMENTS], frame="topocentric_horizontal")
    assert zorev.to_csv(records).encode() == program_text(MOMENTS, ["K4"], "OC")


def test_fields_and_values():
    """The mapping's keys are the records' names and fields; a null is NaN; the values are the program's."""
    records = zorev.compute(MOMENTS[0][0], frame="topocentric_horizontal", bodies=["moon", "mars"])
    assert list(records) == ["mars", "moon"]
    expected = {r["body"]: r for r in program_records([MOMENTS[0][1], MOMENTS[0][2], "UT0", "K4", "C4:10"])}
    for body, fields in records.items():
        assert list(fields) == zorev.record_field_names()
        for name, value in expected[body].items():
            got = fields[name]
            if value is None:
                assert np.isnan(got), (body, name)
            elif isinstance(value, str):
                assert got == value, (body, name)
            else:
                assert got == pytest.approx(value, rel=1e-14, abs=1e-14), (body, name)
    assert records["moon"]["topocentric"] == 1.0 and np.isnan(records["mars"]["topocentric"])


def same(a, b):
    return np.array_equal(np.asarray(a), np.asarray(b), equal_nan=np.asarray(a).dtype.kind == "f")


@pytest.mark.parametrize("ephemeris", [False, True], ids=["series", "precise"])
def test_scalars_arrays_and_shapes_agree(ephemeris, request):
    source = request.getfixturevalue("de405") if ephemeris else None
    texts = [m[0] for m in MOMENTS]
    times = np.array(texts, dtype="datetime64[s]")
    arrays = zorev.compute(times, ephemeris=source, frame="topocentric_horizontal")
    grid = zorev.compute(np.array([texts[:2], [texts[2], texts[0]]]), ephemeris=source,
                         frame="topocentric_horizontal")
    for k, text in enumerate(texts):
        for given in (text, times[k], times[k].astype("datetime64[ms]")):
            scalar = zorev.compute(given, ephemeris=source, frame="topocentric_horizontal")
            for body, fields in scalar.items():
                for name, value in fields.items():
                    assert np.ndim(value) == 0
                    assert same(value, arrays[body][name] if name in ("body", "frame", "ephemeris")
                                else arrays[body][name][k]), (body, name)
    for body, fields in grid.items():
        assert fields["alt"].shape == (2, 2)
        assert same(fields["alt"].ravel(), arrays[body]["alt"][[0, 1, 2, 0]])


@pytest.mark.parametrize("ephemeris", [False, True], ids=["series", "precise"])
def test_julian_dates_of_ut_and_tt(ephemeris, request):
    """Julian dates give the moments of the datetime64 values they name, to the rounding of the date."""
    source = request.getfixturevalue("de405") if ephemeris else None
    times = np.array([m[0] for m in MOMENTS], dtype="datetime64[s]")
    by_time = zorev.compute(times, ephemeris=source, frame="geocentric_equatorial", bodies=["moon", "sun"])
    jd_ut, jd_tt = by_time["sun"]["jd_ut"], by_time["sun"]["jd_tt"]
    for scale, jd in (("ut", jd_ut), ("tt", jd_tt)):
        by_jd = zorev.compute(jd, ephemeris=source, scale=scale, frame="geocentric_equatorial",
                              bodies=["moon", "sun"])
        for body in by_jd:
            assert np.allclose(by_jd[body]["jd_ut"], jd_ut, rtol=0, atol=1e-9)
            assert np.allclose(by_jd[body]["jd_tt"], jd_tt, rtol=0, atol=1e-9)
            assert np.allclose(by_jd[body]["ra"], by_time[body]["ra"], rtol=0, atol=1e-6)
            assert np.allclose(by_jd[body]["dec"], by_time[body]["dec"], rtol=0, atol=1e-6)


def test_events_equal_the_program():
    """zorev.events: the program's E records, day by day."""
    observer = zorev.Observer(-3.5, 64.1)
    events = zorev.events(["2027-06-20", "2027-12-21"], observer, twilight=True, horizon_height_deg=1.5)
    expected = [r for d in ("d20.6.2027", "d21.12.2027")
                for r in program_records([d, "UT0", "L-3.5", "F64.1", "E", "ET", "EH1.5"])]
    assert list(events) == zorev.event_field_names()
    assert len(events["date"]) == len(expected)
    for k, record in enumerate(expected):
        for name, value in record.items():
            got = events[name][k]
            if value is None:  # a text's null is empty
                assert got == "" if name in ("utc", "time_used", "date") else np.isnan(got), (k, name)
            elif isinstance(value, str):
                assert got == value, (k, name)
            else:
                assert got == pytest.approx(value, rel=1e-14, abs=1e-12), (k, name)


def test_precise_events_equal_the_program(de405, de405_path):
    observer = zorev.Observer(16.6, 49.2, height_m=420)
    events = zorev.events(np.datetime64("2030-03-20"), observer, ephemeris=de405, dut1_seconds=0.1)
    expected = program_records(["d20.3.2030", "UT0", "E", "--ephemeris", de405_path, "--height", "420",
                                "--dut1", "0.1"])
    assert list(events["event"]) == [r["event"] for r in expected]
    assert np.array_equal(events["jd_ut"], [r["jd_ut"] for r in expected])
