"""Shared pieces of the Python module's tests: the program, the DE405 file, the program's OJ records.

The tests run under /usr/bin/python3 -m pytest with the module's build directory on PYTHONPATH; ctest gives
ZOREV_PROGRAM (the program of the same build) and ZOREV_DE405 (build/de405.bsp of make de405, written by
the test precise.against_skyfield when it is missing).
"""
import json
import os
import subprocess

import pytest

PROGRAM = os.environ.get("ZOREV_PROGRAM", "zorev")
DE405 = os.environ.get("ZOREV_DE405", "")
SOURCE_DIR = os.environ.get("ZOREV_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))


def run_program(args, form="OJ"):
    """The program's output (bytes) for the arguments, in UTC, with the form OJ or OC."""
    out = subprocess.run([PROGRAM, form] + args, capture_output=True, env=dict(os.environ, TZ="UTC"))
    assert out.returncode == 0, "zorev %s: exit %d: %s" % (" ".join(args), out.returncode, out.stderr)
    return out.stdout


def program_records(args):
    """The program's OJ records as dictionaries."""
    return [json.loads(line) for line in run_program(args).decode().splitlines()]


@pytest.fixture(scope="session")
def de405_path():
    if not DE405 or not os.path.exists(DE405):
        pytest.skip("the DE405 file (make de405) is missing")
    return DE405


@pytest.fixture(scope="session")
def de405(de405_path):
    import zorev
    return zorev.Ephemeris(de405_path)
