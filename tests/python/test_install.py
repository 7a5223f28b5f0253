"""The installed module: cmake --install of the build's python component into a DESTDIR under /usr puts
zorev alone in a dist-packages directory that Debian's /usr/bin/python3 searches (lib/python3/dist-packages
for a build configured for /usr, lib/python3.X/dist-packages for one configured for /usr/local), and the
interpreter imports it from there and computes."""
import os
import subprocess
import sys

import pytest

BUILD = os.environ.get("ZOREV_BUILD_DIR")
CMAKE = os.environ.get("CMAKE", "cmake")


def test_installed_module_imports_and_computes(tmp_path):
    if not BUILD:
        pytest.skip("ZOREV_BUILD_DIR is not set (ctest sets it)")
    subprocess.run([CMAKE, "--install", BUILD, "--prefix", "/usr", "--component", "python"], check=True,
                   capture_output=True, env=dict(os.environ, DESTDIR=str(tmp_path)))
    installed = sorted(str(p.relative_to(tmp_path)) for p in tmp_path.rglob("*") if p.is_file())
    assert len(installed) == 1, installed
    site = os.path.dirname(installed[0])
    searched = [os.path.relpath(p, "/") for p in sys.path if p.startswith("/usr/lib/") and "dist-packages" in p]
    assert site in searched and os.path.basename(installed[0]).startswith("zorev.cpython-"), (installed, searched)
    site = tmp_path / site
    code = ("import zorev; print(zorev.__file__); "
            "print(zorev.compute('2027-01-04T19:00', bodies=['sun'])['sun']['utc'])")
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, cwd=tmp_path,
                         env=dict(os.environ, PYTHONPATH=str(site)))
    assert out.returncode == 0, out.stderr
    path, utc = out.stdout.split()
    assert path.startswith(str(site)) and utc == "2027-01-04T19:00:00Z"
