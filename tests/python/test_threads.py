"""Several Python threads at once: the same arrays give the same records in every thread, in both modes, and
the same events and almanac; the GIL is released while the library computes; 10^6 moments in one call."""
import threading
import time

import numpy as np
import pytest
import zorev

TIMES = np.datetime64("2027-01-01T00:00") + np.arange(3000) * np.timedelta64(7919, "s")


def same_records(a, b):
    assert list(a) == list(b)
    for body in a:
        for name, value in a[body].items():
            assert np.array_equal(value, b[body][name], equal_nan=np.asarray(value).dtype.kind == "f"), (body, name)


@pytest.mark.parametrize("precise", [False, True], ids=["series", "precise"])
def test_eight_threads_give_the_same_records(precise, request):
    ephemeris = request.getfixturevalue("de405") if precise else None
    times = TIMES[:600] if precise else TIMES
    kwargs = dict(frame="topocentric_horizontal", ephemeris=ephemeris, moon_age=True, illuminance=True,
                  observer=zorev.Observer(-70.7, -29.3, height_m=2200))
    expected = zorev.compute(times, **kwargs)
    results = [None] * 8
    errors = []
    start = threading.Barrier(8)

    def work(k):
        try:
            start.wait()
            # Each thread also computes another frame between, so that the threads' calls interleave.
            zorev.compute(times[::7], frame="geocentric_ecliptic", ephemeris=ephemeris)
            results[k] = zorev.compute(times, **kwargs)
        except Exception as e:  # noqa: BLE001 - reported below
            errors.append(e)

    threads = [threading.Thread(target=work, args=(k,)) for k in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert not errors
    for r in results:
        same_records(r, expected)


# The searches of the days' events and of the almanac, each a call of some length. (The name of the test
# below holds "events_in_threads", by which make test also runs it under ThreadSanitizer.)
SEARCHES = [
    ("events", lambda: zorev.events(np.datetime64("2027-01-01") + np.arange(40), twilight=True)),
    ("almanac", lambda: zorev.almanac("2020-01-01", 3000)),
]


@pytest.mark.parametrize("search", [s[1] for s in SEARCHES], ids=[s[0] for s in SEARCHES])
def test_almanac_and_events_in_threads(search):
    expected = search()
    results = [None] * 8

    def work(k):
        results[k] = search()

    threads = [threading.Thread(target=work, args=(k,)) for k in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for r in results:
        for name in expected:
            assert np.array_equal(r[name], expected[name], equal_nan=expected[name].dtype.kind == "f")


MINUTES = np.datetime64("2027-01-01") + np.arange(400000) * np.timedelta64(60, "s")
LONG_CALLS = [
    ("compute", lambda: zorev.compute(MINUTES, bodies=["sun", "moon"])),
    ("almanac", lambda: zorev.almanac("1950-01-01", 32768)),
]


@pytest.mark.parametrize("call", [c[1] for c in LONG_CALLS], ids=[c[0] for c in LONG_CALLS])
def test_the_gil_is_released_while_computing(call):
    """While one thread computes a long call, another runs Python code: its longest pause stays far below
    the call's length (with the GIL held, it would wait for the whole call)."""
    began = time.perf_counter()
    call()
    call_seconds = time.perf_counter() - began
    done = threading.Event()

    def work():
        call()
        done.set()

    worker = threading.Thread(target=work)
    last = time.perf_counter()
    longest = 0.0
    worker.start()
    while not done.is_set():
        now = time.perf_counter()
        longest, last = max(longest, now - last), now
    worker.join()
    assert longest < call_seconds / 2, "the main thread waited %.3f s of a %.3f s call" % (longest, call_seconds)


def test_a_million_moments():
    times = np.datetime64("2027-01-01") + np.arange(10**6) * np.timedelta64(30, "s")
    r = zorev.compute(times, frame="topocentric_horizontal", bodies=["sun"])
    alt = r["sun"]["alt"]
    assert alt.shape == (10**6,) and np.isfinite(alt).all()
    # The first and the last against single calls.
    for k in (0, 10**6 - 1):
        assert alt[k] == zorev.compute(times[k], frame="topocentric_horizontal", bodies=["sun"])["sun"]["alt"]
    assert r["sun"]["utc"][-1] == "2027-12-14T05:19:30Z"
